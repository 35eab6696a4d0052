// Builders of simulator weather files from stated values, byte by byte and independent of the
// program's own writers: station position and name files, ".WX" reports and ".STN" chunks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/store_fixtures/hand_bytes.h"

namespace vp::fixtures {

// One 16-byte ICAO POS.BIN record.
struct PosRecord {
    std::string Icao;  // padded or cut to 4 characters
    float Lat = 0, Lon = 0, ElevationM = 0;
};
std::vector<uint8_t> PosBinBytes(const std::vector<PosRecord>& records);

// ICAO NAME.CFG text: a header line, then one line per entry as given, CR LF endings.
std::string NameCfgText(const std::vector<std::string>& lines);
// One name line: the code, a blank, the name.
std::string NameLine(const std::string& icao, const std::string& name);

// A ".WX" report described by its values; the layers are written as given (the counts say
// how many the file claims).
struct HandWind {
    float Altitude = 0, Speed = 0, Gust = 0, Direction = 0;
    int32_t Spare = 0, Turbulence = 0, WindShear = 0;
};
struct HandCloud {
    int32_t Type = 0;
    float Base = 0, Top = 0, Spare = 30;
    int32_t Cover = 0, Spare2 = 0, Turbulence = 0, PrecipType = 0, Spare3 = 0, PrecipRate = 0,
            Icing = 0;
};
struct HandTemp {
    float Altitude = 0, Temperature = 0, Spare = 3, DewPoint = 0;
};
struct HandReport {
    int32_t AloftCount = 0, SurfaceCount = 1, CloudCount = 0, TempCount = 0;
    int32_t Time = 0, StationIndex = 0, Carried1 = 0;
    std::vector<HandWind> Winds;        // surface first
    std::vector<uint8_t> ExtraSurface;  // written after the winds as they are
    std::array<float, 3> Visibility{};
    std::vector<HandCloud> Clouds;
    std::vector<HandTemp> Temps;
    int32_t Carried2 = 0;
    float Qnh = 1013, SurfaceTemp = 15;
};
void AppendReport(HandBytes& out, const HandReport& r);
std::vector<uint8_t> WxBytes(const std::vector<HandReport>& reports);

// Situation chunks: type, length (4 + data unless given) and data.
void AppendChunk(HandBytes& out, uint16_t type, const std::vector<uint8_t>& data,
                 int lengthOverride = -1);

// One situation area of 86 bytes.
struct HandArea {
    int16_t Flag = 1;
    int32_t Lat1 = 0, Lon1 = 0, Lat2 = 0, Lon2 = 0, DoubleSize = 0, Fixed10000 = 10000;
    int32_t MidLat = 0;
    int16_t Fixed16384 = 16384;
    std::string Name;
};
// Chunk-126 data (462 bytes): the two areas and the three weather blocks of 47 words.
std::vector<uint8_t> WeatherChunkData(const HandArea& departure, const HandArea& destination,
                                      const std::array<std::array<int16_t, 47>, 3>& blocks);
// Chunk-133 data (60 bytes).
std::vector<uint8_t> DetailChunkData(const std::array<std::array<int16_t, 10>, 3>& details);

}  // namespace vp::fixtures
