// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the shipped world tables, read as the start reads them and written and read
// again. The first byte chooses the file: 0 InterSections.dbf, 1 Countries.dbf, 2 the three
// airway description files (then a 16-bit little-endian count of on-airway intersections, and
// the rest of the input split by two 16-bit lengths).
#include <cstddef>
#include <cstdint>

#include "core/world/world_files.h"
#include "fuzz/fuzz_support.h"
#include "tools/worlddata/world_writers.h"

namespace {

void Intersections(std::span<const uint8_t> bytes) {
    const auto path = vp::fuzz::PutFile("InterSections.dbf", bytes);
    vp::IntersectionSet set;
    if (!vp::ReadIntersectionFile(path, set)) return;
    const auto written = vp::SerializeIntersections(set);
    vp::fuzz::PutFile("InterSections.dbf", written);
    vp::IntersectionSet again;
    if (!vp::ReadIntersectionFile(path, again)) std::abort();
    vp::fuzz::RequireSame(written, vp::SerializeIntersections(again), "InterSections.dbf");
}

void Countries(std::span<const uint8_t> bytes) {
    const auto path = vp::fuzz::PutFile("Countries.dbf", bytes);
    vp::Table1<vp::CountryRecord> table;
    if (!vp::ReadCountriesFile(path, table)) return;
    const auto written = vp::SerializeCountries(table);
    vp::fuzz::PutFile("Countries.dbf", written);
    vp::Table1<vp::CountryRecord> again;
    if (!vp::ReadCountriesFile(path, again)) std::abort();
    vp::fuzz::RequireSame(written, vp::SerializeCountries(again), "Countries.dbf");
}

// Takes a 16-bit little-endian number from the front of bytes (0 when too short).
size_t TakeWord(std::span<const uint8_t>& bytes) {
    if (bytes.size() < 2) return 0;
    const size_t word = bytes[0] | (size_t{bytes[1]} << 8);
    bytes = bytes.subspan(2);
    return word;
}

// Takes a part of at most the given 16-bit length from the front of bytes.
std::span<const uint8_t> TakePart(std::span<const uint8_t>& bytes) {
    // (The length first: it shortens bytes, and a call's arguments come in no set order.)
    const size_t length = TakeWord(bytes);
    const size_t n = std::min(length, bytes.size());
    auto part = bytes.first(n);
    bytes = bytes.subspan(n);
    return part;
}

std::vector<uint8_t> AirwayFiles(const vp::WorldData& world) {
    auto all = vp::SerializeAirways(world.AirwayTable);
    for (const auto& part : {vp::SerializeAirwaySegments(world.AirwaySegmentTable),
                             vp::SerializeAirwayIndex(world.AirwayIndexTable)})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

bool ReadAirways(vp::WorldData& world, int32_t onAirwayCount) {
    const std::string base = (vp::fuzz::ScratchFolder() / "Airway").string();
    return vp::ReadAirwayDescriptions(base, world, onAirwayCount);
}

void Airways(std::span<const uint8_t> bytes) {
    const auto onAirwayCount = static_cast<int32_t>(TakeWord(bytes));
    const auto descr = TakePart(bytes);
    const auto segments = TakePart(bytes);
    vp::fuzz::PutFile("AirwayDescr.dbf", descr);
    vp::fuzz::PutFile("AirwaySegDescr.dbf", segments);
    vp::fuzz::PutFile("AirwayDescrInd.dbf", bytes);
    vp::WorldData world;
    if (!ReadAirways(world, onAirwayCount)) return;
    const auto written = AirwayFiles(world);
    vp::fuzz::PutFile("AirwayDescr.dbf", vp::SerializeAirways(world.AirwayTable));
    vp::fuzz::PutFile("AirwaySegDescr.dbf", vp::SerializeAirwaySegments(world.AirwaySegmentTable));
    vp::fuzz::PutFile("AirwayDescrInd.dbf", vp::SerializeAirwayIndex(world.AirwayIndexTable));
    vp::WorldData again;
    if (!ReadAirways(again, onAirwayCount)) std::abort();
    vp::fuzz::RequireSame(written, AirwayFiles(again), "the airway description files");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            Intersections(rest);
            break;
        case 1:
            Countries(rest);
            break;
        default:
            Airways(rest);
            break;
    }
    return 0;
}
