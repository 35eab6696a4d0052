// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the ground surfaces and buildings of a scan that belong to an airport, turning
// road- and water-coloured surfaces into lines, and appending the scan's lines.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"
#include "scenery/merge/merge_progress.h"

namespace vp {

// The box an airport had before the scan widened it (0.4 of its size plus 600 m per side).
AirportBox InnerAirportBox(const AirportBox& box);
// One inner box per airport, same index.
void BuildInnerAirportBoxes(const Table1<AirportRecord>& airports, Table1<AirportBox>& inner);
// The inner box as a view rectangle (west, south, east, north).
void GetInnerAirportBox(ViewRect& out, const AirportBox& box);

// True when the surface's outline does not belong to the airport: a point outside its box,
// three sides of the inner box crossed, or two sides crossed by an outline that is large
// against the inner box. A point range outside the table counts as leaving.
bool SurfaceLeavesAirport(const Table1<SurfacePoint>& points, int32_t first, int32_t count,
                          const AirportBox& box, const AirportBox& inner);

struct SurfaceMergeOptions {
    bool RestrictToAirports = true;
    bool ScanRoads = true;   // road-coloured surfaces dropped from the airports become roads
    bool ScanRivers = true;  // water-coloured ones become rivers
};

// Appends the kept scan surfaces (with altitudes relative to their airport) to the master
// tables; dropped road- and water-coloured surfaces of 4 or more points become lines.
void MergeGroundSurfaces(Table1<SurfaceRecord>& master, Table1<SurfacePoint>& masterPoints,
                         const Table1<SurfaceRecord>& scan, const Table1<SurfacePoint>& scanPoints,
                         Table1<PolylineHeader>& riverLines, Table1<PolylinePoint>& riverPoints,
                         Table1<PolylineHeader>& roadLines, Table1<PolylinePoint>& roadPoints,
                         const Table1<AirportRecord>& airports,
                         const Table1<AirportBox>& innerBoxes, const SurfaceMergeOptions& options,
                         MergeProgress* progress);

// Appends the surface's outline as one open line of level-5 points.
void AddSurfaceAsLine(const SurfaceRecord& surface, const Table1<SurfacePoint>& points,
                      Table1<PolylineHeader>& lines, Table1<PolylinePoint>& linePoints);

// Appends the scan buildings that stand inside an airport's box.
void KeepAirportBuildings(Table1<BuildingRecord>& master, const Table1<BuildingRecord>& scan,
                          const Table1<AirportRecord>& airports, MergeProgress* progress);

// Appends scan lines and their points behind the master's.
void AppendLines(Table1<PolylineHeader>& masterLines, const Table1<PolylineHeader>& scanLines,
                 Table1<PolylinePoint>& masterPoints, const Table1<PolylinePoint>& scanPoints,
                 MergeProgress* progress);

}  // namespace vp
