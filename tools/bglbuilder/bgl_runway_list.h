// SPDX-License-Identifier: GPL-3.0-or-later
// Builder of the runway-list (ATIS) section and of the facility section of a scenery file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/bglbuilder/byte_writer.h"

namespace vp::bglbuild {

// VHF frequency in MHz as two BCD bytes (1xx.xx; the leading 1 is implied).
std::array<uint8_t, 2> EncodeBcdMhz(double mhz);
// Eight BCD digits of value x 10000, most significant in the last byte.
std::array<uint8_t, 4> EncodeBcd4(double value);

struct RunwayListRecordSpec {
    double Lat = 0, Lon = 0;  // runway end
    int Elevation = 0;        // metres
    double Heading = 0;       // magnetic degrees
    double AtisMhz = 120.0, IlsMhz = 110.0;
    double IlsCourse = 0;
    std::string Text;
    std::optional<int> Length;  // record length instead of 28 + text
};
struct RunwayListEntrySpec {
    std::string City;
    std::vector<RunwayListRecordSpec> Records;  // none: list offset 0
    std::optional<int> Size;                    // entry size instead of 8 + city
};
// The two records of one runway whose ends lie lengthMetres apart on either side of the centre,
// along the heading (degrees; without a variation grid magnetic and true are the same). The
// first record is the end the heading leaves from, the second the far end looking back.
std::array<RunwayListRecordSpec, 2> RunwayListEnds(double centreLat, double centreLon,
                                                   double heading, double lengthMetres,
                                                   const std::string& text0,
                                                   const std::string& text1);
// The point metres away from (lat, lon) along the course, on the program's sphere (a short,
// flat step: good to centimetres over a few kilometres). Returns {lat, lon}.
std::array<double, 2> StepAlongCourse(double lat, double lon, double course, double metres);

// Entries first (ended by a 0 byte), then each entry's record list (ended by a 0 byte).
Bytes BuildRunwayListSection(const std::vector<RunwayListEntrySpec>& entries);

}  // namespace vp::bglbuild
