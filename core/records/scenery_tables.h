// The scenery tables: one growable array per kind, used from index 1 (element 0 exists and is
// empty, so a table's upper bound is its record count). Owned by one SceneryTables object.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/records/scenery_records.h"

namespace vp {

// A table used from index 1: element 0 always exists.
template <typename T>
struct Table1 : std::vector<T> {
    Table1() : std::vector<T>(1) {}
    // Upper bound = record count.
    int32_t UpperBound() const { return static_cast<int32_t>(this->size()) - 1; }
    int32_t Count() const { return UpperBound(); }
    void Reset() {
        this->clear();
        this->resize(1);
    }
};

struct SceneryTables {
    Table1<AirportRecord> AirportTable;
    Table1<RunwayRecord> RunwayTable;
    Table1<MarkerRecord> MarkerTable;
    Table1<NdbRecord> NdbTable;
    Table1<VorRecord> VorTable;
    Table1<IlsRecord> IlsTable;
    Table1<BuildingRecord> BuildingTable;
    Table1<PolylineHeader> TaxiwayLines;
    Table1<PolylinePoint> TaxiwayPoints;
    Table1<PolylineHeader> RoadLines;
    Table1<PolylinePoint> RoadPoints;
    Table1<PolylineHeader> RiverLines;
    Table1<PolylinePoint> RiverPoints;
    Table1<SurfaceRecord> SurfaceTable;
    Table1<SurfacePoint> SurfacePointTable;
    Table1<ExclusionRecord> ExclusionTable;

    // ResetSceneryArrays: every table back to element 0 only.
    void ResetSceneryArrays();
};

// Appends lines and their points behind existing ones, raising the appended headers'
// FirstPoint and LastPoint by the point table's upper bound before the append.
void AppendPolylines(Table1<PolylineHeader>& lines, Table1<PolylinePoint>& points,
                     const Table1<PolylineHeader>& newLines,
                     const Table1<PolylinePoint>& newPoints);

// Appends surfaces and their points, raising each appended FirstPoint likewise.
void AppendSurfaces(Table1<SurfaceRecord>& surfaces, Table1<SurfacePoint>& points,
                    const Table1<SurfaceRecord>& newSurfaces,
                    const Table1<SurfacePoint>& newPoints);

}  // namespace vp
