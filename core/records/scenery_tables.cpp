// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records/scenery_tables.h"

namespace vp {

void SceneryTables::ResetSceneryArrays() {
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
                     const Table1<PolylineHeader>& newLines, const Table1<PolylinePoint>& newPoints) {
    const int32_t base = points.UpperBound();
    lines.reserve(lines.size() + newLines.size() - 1);
    for (size_t i = 1; i < newLines.size(); ++i) {
        PolylineHeader h = newLines[i];
        h.FirstPoint += base;
        h.LastPoint += base;
        lines.push_back(h);
    }
    points.insert(points.end(), newPoints.begin() + 1, newPoints.end());
}

void AppendSurfaces(Table1<SurfaceRecord>& surfaces, Table1<SurfacePoint>& points,
                    const Table1<SurfaceRecord>& newSurfaces, const Table1<SurfacePoint>& newPoints) {
    const int32_t base = points.UpperBound();
    surfaces.reserve(surfaces.size() + newSurfaces.size() - 1);
    for (size_t i = 1; i < newSurfaces.size(); ++i) {
        SurfaceRecord s = newSurfaces[i];
        s.FirstPoint += base;
        surfaces.push_back(s);
    }
    points.insert(points.end(), newPoints.begin() + 1, newPoints.end());
}

}  // namespace vp
