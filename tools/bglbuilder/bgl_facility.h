// SPDX-License-Identifier: GPL-3.0-or-later
// Builder of scenery files that carry the extended facility section: the facility marker,
// the head table at 0x94 / 0x9C, subrecord chains in the file's leading bytes, block heads
// and their records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/bglbuilder/bgl_builder.h"
#include "tools/bglbuilder/byte_writer.h"

namespace vp::bglbuild {

struct FacilitySubrecord {
    uint32_t Type = 0;
    Bytes Data;                   // from +8
    std::optional<int32_t> Size;  // instead of the data's length
};
FacilitySubrecord FacilityPosition(double lat, double lon);
struct FacilityRunwaySpec {
    double Lat = 0, Lon = 0;
    int Elevation = 0;
    double Heading = 0;  // degrees
    int Length = 0, Width = 0;
    int32_t Side = 0, Number = 0, SurfaceCode = 0;
};
FacilitySubrecord FacilityRunway(const FacilityRunwaySpec& r);
FacilitySubrecord FacilityLengthCheck(double lat, double lon, int32_t side);
FacilitySubrecord FacilityIcao(const std::string& icao);
FacilitySubrecord FacilityFrequency(double mhz, int32_t kind);

struct FacilityRecordSpec {
    int Kind = 1;     // 1: facility record
    int Subkind = 5;  // 4 region, 5 airport
    std::string Text;
    std::vector<FacilitySubrecord> Chain;  // ended by a type-0 subrecord
    bool LeadingTypeOne = false;           // chain starts with a 16-byte type-1 block
};
struct FacilityHeadSpec {
    uint32_t Id = 0x04099999u;
    std::vector<FacilityRecordSpec> Records;
    bool Chained = true;  // false: the words 1 and 3 are missing
};

// A whole file: header with the facility marker, head count n at 0x94, first head offset at
// 0x9C + 4n, the subrecord chains, then the heads with their records. The header takes its
// other fields (the coverage bounds) from header, which holds no sections.
Bytes BuildFacilityFile(const std::vector<FacilityHeadSpec>& heads, int32_t n = 1,
                        BglFileBuilder header = {});

}  // namespace vp::bglbuild
