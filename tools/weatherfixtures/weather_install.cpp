// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/weatherfixtures/weather_install.h"

#include <utime.h>

#include <fstream>

namespace vp::fixtures {

namespace {

// Puts fixture bytes on disk under a simulator folder, creating missing folders first. The station
// files come from two lists filled in one pass, so the nth position record and the nth name line
// describe the same station. Pilots files are written first and get their time stamp afterwards.
void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

void WriteStationFiles(const std::filesystem::path& sim,
                       const std::vector<FixtureStation>& stations) {
    std::vector<PosRecord> records;
    std::vector<std::string> lines;
    for (const auto& s : stations) {
        records.push_back({s.Icao, s.Lat, s.Lon, s.ElevationM});
        lines.push_back(NameLine(s.Icao, s.Name));
    }
    const auto pos = PosBinBytes(records);
    WriteBytes(sim / "Weather" / "ICAO POS.BIN", std::string(pos.begin(), pos.end()));
    WriteBytes(sim / "Weather" / "ICAO NAME.CFG", NameCfgText(lines));
}

void WritePilotsFile(const std::filesystem::path& sim, const std::string& fileName,
                     const std::vector<uint8_t>& bytes, std::time_t modified) {
    const auto p = sim / "Pilots" / fileName;
    WriteBytes(p, std::string(bytes.begin(), bytes.end()));
    // WriteBytes has closed its temporary stream by now, so the stamp holds; writing after this
    // point would replace it.
    utimbuf times{modified, modified};
    ::utime(p.c_str(), &times);
}

}  // namespace vp::fixtures
