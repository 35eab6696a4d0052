// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/map_pick.h"

#include "chartdesign/map_pick_records.h"
#include "charts/chart_navaid_builders.h"
#include "core/geo/geodesy.h"
#include "mainwindow/map/map_geometry.h"

namespace vp {

// Finds the shown object nearest to a click and turns it into a chart navaid. This plain scan
// visits the tables in enum order, while PickMapObjectAsNavaid gets its id from the grid index and
// copies the record that id names. NavaidFitsChartKind is a separate test that neither pick
// applies.
int32_t PickMapObjectLinear(const MapPickTables& tables, const MapPickQuery& q) {
    float best = q.RadiusMetres;
    int32_t bestId = 0;
    for (int t = 0; t < static_cast<int>(PickTable::Count); ++t) {
        if (!q.Shown[t]) continue;
        const PickTable table = static_cast<PickTable>(t);
        ForEachPickRecord(tables, table, [&](int32_t i, float lon, float lat, bool atNavaid) {
            if (atNavaid && !q.IntersectionsAtNavaids) return;
            if (!PointInRect(lon, lat, q.View)) return;
            const float d = RhumbDistance(q.X, q.Y, lon, lat);
            // The strict comparison keeps the first of two equally near objects and leaves out one
            // exactly at the radius, since best starts there.
            if (d < best) {
                best = d;
                bestId = EncodeObjectId(ObjectKindOf(table), i);
            }
        });
    }
    return bestId;
}

int32_t PickMapObjectAsNavaid(ChartNavaid& result, MapPickIndex& index, const MapPickTables& tables,
                              const MapPickQuery& query, const ChartEnv& env) {
    const int32_t id = index.Pick(tables, query);
    // The id holds the table kind and the record index, so it must be resolved against the same
    // tables that were searched.
    const ObjectRef ref = DecodeObjectId(id);
    const SceneryTables& s = tables.Scenery;
    switch (ref.Kind) {
        case ObjectKind::Ndb:
            NavaidFromNdb(result, s.NdbTable[ref.Index]);
            break;
        case ObjectKind::Vor:
            NavaidFromVor(result, s.VorTable[ref.Index]);
            break;
        case ObjectKind::Ils:
            NavaidFromIls(result, s.IlsTable[ref.Index], env);
            break;
        case ObjectKind::Airport:
            NavaidFromAirport(result, s.AirportTable[ref.Index], env);
            break;
        case ObjectKind::Runway:
            NavaidFromRunway(result, s.RunwayTable[ref.Index], env);
            break;
        case ObjectKind::Marker:
            NavaidFromMarker(result, s.MarkerTable[ref.Index], "");
            break;
        case ObjectKind::Intersection:
            NavaidFromIntersection(result, tables.Intersections.Records[ref.Index], env);
            break;
        case ObjectKind::Airway:
        case ObjectKind::None:
            return 0;
    }
    return id;
}

bool NavaidFitsChartKind(const ChartNavaid& navaid, int32_t chartKind) {
    // The ranges rely on the numeric order of the kind constants. The first matching test decides,
    // so a VOR kind fits every chart kind except 0, and an unlisted navaid kind fits none.
    const int32_t k = navaid.Kind;
    if (k >= kNavLoc && k <= kNavIlsDme) return chartKind != 2 && chartKind != 3;
    if ((k >= kNavVorInop && k <= kNavNdb) || k == kNavIntersection) return chartKind != 0;
    if ((k >= kNavMarker && k <= kNavOuterMarker) || k == kNavRunwayEnd) return chartKind == 5;
    if (k == kNavAirport) return chartKind == 3;
    return false;
}

}  // namespace vp
