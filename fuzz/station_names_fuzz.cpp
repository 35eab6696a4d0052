// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: an ICAO NAME.CFG read and matched against positions named like its lines,
// in the order of both simulators.
#include <cstddef>
#include <cstdint>

#include "core/start/program_settings.h"
#include "fuzz/fuzz_support.h"
#include "weather/station_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    const auto path = vp::fuzz::PutFile("sim/Weather/ICAO NAME.CFG", {data, size});
    std::vector<vp::StationNameEntry> names;
    if (!vp::ReadStationNames(path, names, nullptr) || names.size() < 2) return 0;
    ++vp::fuzz::AcceptedCount();
    std::vector<vp::StationPosition> positions;
    for (size_t i = names.size(); i-- > 1 && positions.size() < 500;)
        positions.push_back({names[i].Icao});
    vp::MatchStationNames(positions, names, vp::kSimFs2000);
    vp::MatchStationNames(positions, names, vp::kSimFs98);
    return 0;
}
