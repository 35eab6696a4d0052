// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the shipped world data tables from the navigation data: intersections on and off
// airways with their grids, countries (ICAO regions), airways, segments, the segment index and
// the lower and upper airway lines.
#pragma once

#include <string>
#include <vector>

#include "core/world/world_data.h"
#include "tools/worlddata/icao_regions.h"
#include "tools/worlddata/navdata.h"

namespace vp {

struct BuiltAirways {
    IntersectionSet OnAirway;
    IntersectionSet OffAirway;
    Table1<CountryRecord> Countries;
    Table1<AirwayRecord> Airways;
    Table1<AirwaySegment> Segments;
    Table1<int32_t> Index;
    Table1<PolylinePoint> LowerPoints, UpperPoints;
    Table1<PolylineHeader> LowerLines, UpperLines;
};

// Intersection kinds: plain fixes are "on request" reporting points; airway points that are no
// fix of the fix list are radio navaids.
inline constexpr uint8_t kFixKind = 2;
inline constexpr uint8_t kNavaidKind = 4;

// Every two-way segment is stored in both directions with OneWay 0 and Mea = base FL x 100 ft.
BuiltAirways BuildAirwayData(const std::vector<SourceFix>& fixes,
                             const std::vector<SourceAirwaySegment>& segments,
                             const std::vector<SourceAirport>& airports);

}  // namespace vp
