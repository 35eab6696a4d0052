// SPDX-License-Identifier: GPL-3.0-or-later
// The map pick: the nearest shown object to a right click within a radius, searched in the
// fixed table order NDB, VOR, ILS, airports, runways, markers, intersections (ties keep the
// earlier table and the lower index), and that object as a chart navaid.
#pragma once

#include <cstdint>
#include <memory>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/records/scenery_tables.h"
#include "core/world/world_records.h"
#include "platform/canvas.h"

namespace vp {

// The tables a pick searches, in their search order.
enum class PickTable : uint8_t { Ndb, Vor, Ils, Airport, Runway, Marker, Intersection, Count };

struct MapPickTables {
    const SceneryTables& Scenery;
    const IntersectionSet& Intersections;  // the on-airway table
    bool DateLineMode = false;             // intersections keep -180..180; the map then runs 0..360
};

struct MapPickQuery {
    float X = 0, Y = 0;  // longitude, latitude of the click
    float RadiusMetres = 0;
    ViewRect View{};  // normalised visible rectangle
    // View menu ticks by PickTable.
    bool Shown[static_cast<int>(PickTable::Count)] = {};
    bool IntersectionsAtNavaids = false;  // [Views] ShowISCsOnNavaids
};

// The plain pick: every record of every shown table. ObjectId of the best, 0 when none.
int32_t PickMapObjectLinear(const MapPickTables& tables, const MapPickQuery& query);

// The same pick over a grid of the tables' positions, rebuilt whenever the tables change.
class MapPickIndex {
  public:
    MapPickIndex();
    ~MapPickIndex();
    int32_t Pick(const MapPickTables& tables, const MapPickQuery& query);
    // Builds now (when the tables changed); true when it rebuilt.
    bool Update(const MapPickTables& tables);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The pick with its object built as a chart navaid into result; returns the ObjectId, 0 (and
// result untouched) when nothing is near.
int32_t PickMapObjectAsNavaid(ChartNavaid& result, MapPickIndex& index, const MapPickTables& tables,
                              const MapPickQuery& query, const ChartEnv& env);

// Whether a chart navaid may be used in a chart of the kind (2 SID, 3 en route, 4 STAR,
// 5 approach).
bool NavaidFitsChartKind(const ChartNavaid& navaid, int32_t chartKind);

}  // namespace vp
