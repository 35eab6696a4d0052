// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped world data of db\System, held in one object for the whole run: the five map
// layers (borders, world rivers, lakes, lower and upper airway lines), the runway surface
// table, countries, intersections on and off airways and the airway descriptions.
#pragma once

#include "core/records/scenery_tables.h"
#include "core/world/world_records.h"

namespace vp {

struct WorldData {
    // Map layers: line headers over their point tables, both used from index 1. Point Level is
    // the drawing rank 1..4; points the program inserts itself (seams) carry 5 or more.
    Table1<PolylineHeader> BorderLines;
    Table1<PolylinePoint> BorderPoints;
    Table1<PolylineHeader> RiverMapLines;
    Table1<PolylinePoint> RiverMapPoints;
    Table1<PolylineHeader> LakeLines;
    Table1<PolylinePoint> LakePoints;
    Table1<PolylineHeader> LowerAirwayLines;
    Table1<PolylinePoint> LowerAirwayPoints;
    Table1<PolylineHeader> UpperAirwayLines;
    Table1<PolylinePoint> UpperAirwayPoints;

    RunwaySurfaceTable RunwaySurfaces;
    Table1<CountryRecord> CountryTable;

    // IntersectionTable with IntersectionGrid (ObjectId 700000 + index).
    IntersectionSet Intersections;
    // OffAirwayIntersectionTable with its grid.
    IntersectionSet OffAirwayIntersections;

    Table1<AirwayRecord> AirwayTable;
    // Ordered by FromPoint, then ToPoint; two-way segments are stored from both ends.
    Table1<AirwaySegment> AirwaySegmentTable;
    // Per on-airway intersection: index of its first segment in AirwaySegmentTable. When no
    // segment leaves the intersection, the segment found there starts at another one.
    Table1<int32_t> AirwayIndexTable;
};

}  // namespace vp
