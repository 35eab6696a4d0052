// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: an area file read as a load reads it (into empty tables, with its scenery
// part), then written and read again.
#include <cstddef>
#include <cstdint>

#include "core/areas/area_file.h"
#include "fuzz/fuzz_support.h"

namespace {

// Reads bytes into fresh tables; the airports and runways go into the tables the area file
// writer stores.
bool ReadInto(std::span<const uint8_t> bytes, vp::SceneryTables& tables) {
    vp::Table1<vp::AirportRecord> airports;
    vp::Table1<vp::RunwayRecord> runways;
    if (vp::ReadAreaFile(bytes, airports, runways, tables, false, true, vp::SilentProgress()) !=
        vp::AreaFileRead::Read)
        return false;
    tables.AirportTable = std::move(airports);
    tables.RunwayTable = std::move(runways);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    vp::SceneryTables first;
    if (!ReadInto({data, size}, first)) return 0;
    const auto written = vp::WriteAreaFile(first, true, vp::SilentProgress());
    vp::SceneryTables second;
    if (!ReadInto(written, second)) std::abort();
    vp::fuzz::RequireSame(written, vp::WriteAreaFile(second, true, vp::SilentProgress()),
                          "an area file");
    return 0;
}
