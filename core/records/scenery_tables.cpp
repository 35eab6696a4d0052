// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records/scenery_tables.h"

#include <span>

#include "platform/busy_work.h"

namespace vp {

namespace {

// Elements 1..n of a table; none when the table lost even its element 0.
template <typename T>
auto Records(const Table1<T>& t) {
    // Empties the scenery tables and appends newly read lines and surfaces to existing ones. Real
    // entries start at index 1, and element 0 is only a placeholder that is skipped when copying.
    // Lines and surfaces refer to their points by index, so appending shifts those references by
    // the number of points already present. The empty check matters because cutting one element
    // from an empty span is undefined.
    return std::span<const T>(t.data(), t.size()).subspan(t.empty() ? 0 : 1);
}

// Supplies the placeholder, so that the first record appended lands at index 1.
template <typename T>
void EnsureElementZero(Table1<T>& t) {
    if (t.empty()) t.resize(1);
}

}  // namespace

void SceneryTables::ResetSceneryArrays() {
    // Stays in scope until the last table is reset. Lines, surfaces and their point tables are
    // emptied together, so no index outlives its points.
    BusyWork busy;
    AirportTable.Reset();
    RunwayTable.Reset();
    MarkerTable.Reset();
    NdbTable.Reset();
    VorTable.Reset();
    IlsTable.Reset();
    BuildingTable.Reset();
    TaxiwayLines.Reset();
    TaxiwayPoints.Reset();
    RoadLines.Reset();
    RoadPoints.Reset();
    RiverLines.Reset();
    RiverPoints.Reset();
    SurfaceTable.Reset();
    SurfacePointTable.Reset();
    ExclusionTable.Reset();
}

void AppendPolylines(Table1<PolylineHeader>& lines, Table1<PolylinePoint>& points,
                     const Table1<PolylineHeader>& newLines,
                     const Table1<PolylinePoint>& newPoints) {
    EnsureElementZero(lines);
    EnsureElementZero(points);
    // Taken before any point is added. With points 1..10 present, base is 10 and a new line over
    // 1..4 becomes 11..14.
    const int32_t base = points.UpperBound();
    const auto added = Records(newLines);
    lines.reserve(lines.size() + added.size());
    // Works on a copy, so the source table keeps its own indices.
    for (PolylineHeader h : added) {
        h.FirstPoint += base;
        h.LastPoint += base;
        lines.push_back(h);
    }
    // Leaving out the source's element 0 puts its point 1 at base + 1, just where the shifted
    // lines look for it.
    const auto addedPoints = Records(newPoints);
    points.insert(points.end(), addedPoints.begin(), addedPoints.end());
}

void AppendSurfaces(Table1<SurfaceRecord>& surfaces, Table1<SurfacePoint>& points,
                    const Table1<SurfaceRecord>& newSurfaces,
                    const Table1<SurfacePoint>& newPoints) {
    EnsureElementZero(surfaces);
    EnsureElementZero(points);
    const int32_t base = points.UpperBound();
    const auto added = Records(newSurfaces);
    surfaces.reserve(surfaces.size() + added.size());
    for (SurfaceRecord s : added) {
        // Only the start moves: PointCount is a length, and its negative sign for hidden surfaces
        // must survive.
        s.FirstPoint += base;
        surfaces.push_back(s);
    }
    const auto addedPoints = Records(newPoints);
    points.insert(points.end(), addedPoints.begin(), addedPoints.end());
}

}  // namespace vp
