// SPDX-License-Identifier: GPL-3.0-or-later
// The navaids a new chart offers: the radio aids of the loaded scenery near its airport, or
// along the great circle between the two airports of an en-route chart, and the two navaid
// combos of the design window.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_combo_list.h"
#include "charts/chart_env.h"
#include "core/charts/chart_record.h"

namespace vp {

// The airport pair (X1, Y1) departure, (X2, Y2) destination; one airport passes itself twice.
class NavaidNearness {
  public:
    NavaidNearness(const ViewRect& airportPair, float radius);
    bool Passes(float lon, float lat) const;

  private:
    float aLon_, aLat_, bLon_, bLat_, radius_;
    float c0_ = 0, c1_ = 0;
    bool oneAirport_ = false;  // a plain circle around the airport
};

// The records of a table that pass the nearness test, in table order, from index 1.
template <typename Record>
void CollectNearby(Table1<Record>& result, const Table1<Record>& table, const ViewRect& airportPair,
                   float radius) {
    result.Reset();
    if (table.UpperBound() < 1) return;
    const NavaidNearness near(airportPair, radius);
    for (int32_t i = 1; i <= table.UpperBound(); ++i)
        if (near.Passes(table[static_cast<size_t>(i)].Lon, table[static_cast<size_t>(i)].Lat))
            result.push_back(table[static_cast<size_t>(i)]);
}
inline void CollectNearbyIls(Table1<IlsRecord>& r, const Table1<IlsRecord>& t, const ViewRect& p,
                             float radius) {
    CollectNearby(r, t, p, radius);
}
inline void CollectNearbyVor(Table1<VorRecord>& r, const Table1<VorRecord>& t, const ViewRect& p,
                             float radius) {
    CollectNearby(r, t, p, radius);
}
inline void CollectNearbyNdb(Table1<NdbRecord>& r, const Table1<NdbRecord>& t, const ViewRect& p,
                             float radius) {
    CollectNearby(r, t, p, radius);
}
inline void CollectNearbyMarkers(Table1<MarkerRecord>& r, const Table1<MarkerRecord>& t,
                                 const ViewRect& p, float radius) {
    CollectNearby(r, t, p, radius);
}

// Replaces navaids by the collected ILS, VOR, NDB and (with a marker name) marker navaids.
void CollectChartNavaids(Table1<ChartNavaid>& navaids, const Table1<IlsRecord>& ils,
                         const Table1<VorRecord>& vor, const Table1<NdbRecord>& ndb,
                         const Table1<MarkerRecord>& markers, const ViewRect& airportPair,
                         float radius, const std::string& markerName, const ChartEnv& env);

void AddRunwaysAsNavaids(Table1<ChartNavaid>& navaids, const Table1<RunwayRecord>& runways,
                         const ChartEnv& env);

// The combo text of a navaid: ident, kind text and name.
std::string NavaidComboText(const ChartNavaid& navaid);
// Adds the navaid's entry (item data = its index), kept sorted by text.
void AddNavaidComboItem(ComboList& combo, const ChartNavaid& navaid, int32_t index);
void FillNavaidCombos(ComboList& combo0, ComboList& combo1, const Table1<ChartNavaid>& navaids);

}  // namespace vp
