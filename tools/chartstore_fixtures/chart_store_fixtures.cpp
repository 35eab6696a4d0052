// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/chartstore_fixtures/chart_store_fixtures.h"

#include "charts/chart_files.h"

namespace vp::fixtures {

namespace {

// Makes small charts with matching catalogue headers and puts them into a data store. A bare chart
// gets its header and airports, legs are then appended as chains of fixes along one parallel, and
// the route and procedure builders combine these steps. Storing comes last, because it hands out
// the numbers that tie a chart to its catalogue entry.
AirportRecord Airport(const FixtureAirport& a) {
    AirportRecord r;
    r.Name = a.Name;
    r.Icao = a.Icao;
    r.Lon = a.Lon;
    r.Lat = a.Lat;
    return r;
}

int32_t AddWaypoint(Chart& chart, const std::string& ident, float lon, float lat) {
    ChartWaypoint w;
    w.Ident = ident;
    w.DisplayName = ident;
    w.Lon = lon;
    w.Lat = lat;
    chart.Waypoints.push_back(w);
    return chart.Waypoints.UpperBound();
}

}  // namespace

// An airport counts as absent when its Name is empty, whatever its Icao says. BareChart applies
// the same test, so header and airport records agree.
ChartHeader CatalogueEntry(int kind, const std::string& name, const FixtureAirport& dep,
                           const FixtureAirport& dest) {
    ChartHeader h;
    h.Kind = static_cast<int16_t>(kind);
    h.Name = name;
    h.DepName = dep.Name;
    h.DepIcao = dep.Icao;
    h.DepLon = dep.Name.empty() ? kNoAirportPosition : dep.Lon;
    h.DepLat = dep.Name.empty() ? kNoAirportPosition : dep.Lat;
    h.DestName = dest.Name;
    h.DestIcao = dest.Icao;
    h.DestLon = dest.Name.empty() ? kNoAirportPosition : dest.Lon;
    h.DestLat = dest.Name.empty() ? kNoAirportPosition : dest.Lat;
    return h;
}

Chart BareChart(int kind, const std::string& name, const FixtureAirport& dep,
                const FixtureAirport& dest) {
    Chart c;
    c.Header = CatalogueEntry(kind, name, dep, dest);
    if (!dep.Name.empty()) c.DepAirport = Airport(dep);
    if (!dest.Name.empty()) c.DestAirport = Airport(dest);
    return c;
}

int32_t AddNamedLeg(Chart& chart, int32_t legType, const std::string& ident,
                    const std::string& displayName, const std::vector<std::string>& fixIdents) {
    const int32_t leg = SetChartLeg(chart, 0, legType, ident, "", kTrue);
    chart.Legs[leg].DisplayName = displayName;
    // The start moves 0.01 degrees east for each waypoint already in the chart, so a later leg
    // does not begin on top of an earlier one. Further fixes follow at 0.05 degree intervals.
    float lon = 7.0f + 0.01f * static_cast<float>(chart.Waypoints.size());
    int32_t from = fixIdents.empty() ? 0 : AddWaypoint(chart, fixIdents[0], lon, 47.0f);
    // Each pair of neighbouring fixes makes one segment, so three idents give two. A single ident
    // leaves a waypoint without a segment, and an empty list leaves an empty leg.
    for (size_t i = 1; i < fixIdents.size(); ++i) {
        lon += 0.05f;
        const int32_t to = AddWaypoint(chart, fixIdents[i], lon, 47.0f);
        ChartSegment s;
        InitSegment(s, kSegmentStandard, kTrue, kTrue, true, kFalse, 0, 0, from, to);
        chart.Segments.push_back(s);
        chart.Legs[leg].Segments.push_back(chart.Segments.UpperBound());
        from = to;
    }
    return leg;
}

Chart RouteChart(const std::string& name, const FixtureAirport& dep, const FixtureAirport& dest,
                 const std::vector<std::string>& toFixes) {
    Chart c = BareChart(kChartEnRoute, name, dep, dest);
    AddNamedLeg(c, kLegEnRouteDeparture, "DEP", "Departure", {"RW", "START"});
    // START is added a second time as its own waypoint, 0.03 degrees west of the first. The two
    // legs therefore meet by ident, not by index.
    std::vector<std::string> fixes{"START"};
    fixes.insert(fixes.end(), toFixes.begin(), toFixes.end());
    AddNamedLeg(c, kLegEnRouteRoute, "RTE", "Route", fixes);
    return c;
}

Chart SimpleProcedure(int kind, const std::string& name, const FixtureAirport& airport) {
    const bool departure = kind == kChartSid;
    Chart c = BareChart(kind, name, departure ? airport : FixtureAirport{},
                        departure ? FixtureAirport{} : airport);
    // Kinds other than SID and STAR get a final approach leg, and all but the SID have the airport
    // as destination.
    const int32_t mainType = kind == kChartSid    ? kLegSidMain
                             : kind == kChartStar ? kLegStarMain
                                                  : kLegFinalApproach;
    AddNamedLeg(c, mainType, name.substr(0, 5), name, {"FIX1", "FIX2"});
    if (kind == kChartApproach) {
        // Leg 2 is the final approach: a first leg ahead of it.
        AddNamedLeg(c, kLegMissedApproach, "MA", "Missed", {"FIX2", "FIX3"});
    }
    return c;
}

bool StoreCharts(DataStore& store, std::vector<Chart>& charts) {
    bool ok = true;
    for (Chart& c : charts) {
        // Taken before the push, this is the index the header is about to get in the catalogue. It
        // has to fit the 16 bits of FileNumber.
        const int32_t slot = store.ChartCatalog.UpperBound() + 1;
        c.Header.Number = ++store.NextChartNumber;
        c.Header.FileNumber = static_cast<int16_t>(slot);
        c.Header.SaveCount = 0;
        store.ChartCatalog.push_back(c.Header);
        // SaveChart stands on the left of the && so that it still runs after an earlier failure.
        // One failed save makes the result false but does not keep later charts from being stored.
        ok = SaveChart(c, store) && ok;
    }
    return ok;
}

}  // namespace vp::fixtures
