// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/democharts/demo_charts.h"

#include "charts/chart_upkeep.h"
#include "core/charts/chart_codes.h"
#include "core/store/catalogue_files.h"
#include "core/store/data_store.h"
#include "platform/message_service.h"
#include "tools/demoroute/demo_leg_builder.h"
#include "tools/demoroute/demo_route_charts.h"

namespace vp::demo {

namespace {

// The runway ends Zurich departs from, each with its own runway leg into ZUE 1A.
constexpr const char* kZurichDepartureEnds[] = {"28", "32", "34", "16"};

// ZUE 1A: a main leg from a fix west of ZUE to ZUE (9000 ft), reached from each departure
// runway by a runway leg from its threshold, 3 NM straight out and on to the main leg's first
// fix.
Chart BuildZurichSid(const DemoChartWorld& w) {
    const ChartEnv env = w.Env();
    Chart c = StartDemoChart(kChartSid);
    TakeDemoAirport(c, w, kDemoLszh, true);
    const VorRecord& zueVor = w.Scenery.VorTable[kDemoZue];
    const int32_t zue = AddDemoVor(c, w, kDemoZue);

    const int32_t main = SetChartLeg(c, 0, kLegSidMain, "ZUE", "1A", kTrue);
    LegBuilder m{c, main, env};
    const int32_t entry = m.Next("ZH501", "", From(At(zueVor), 7, 250), 6000, kAltitudeAtOrAbove);
    const int32_t end = m.Next(zueVor.Ident, zueVor.Name, At(zueVor), 9000);
    Tune(c, end, zue, false);

    const auto fieldFeet = static_cast<float>(c.DepAirport.Elevation * kDemoFeetPerMetre);
    for (const char* designator : kZurichDepartureEnds) {
        const int32_t runway = DemoRunwayEnd(c.DepRunways, designator);
        if (runway == 0) continue;
        const RunwayRecord& r = c.DepRunways[static_cast<size_t>(runway)];
        const std::string ident = std::string("RW") + designator;
        const int32_t leg = SetChartLeg(c, 0, kLegRunwayDeparture, ident, "", kTrue);
        c.Legs[static_cast<size_t>(leg)].Runway = runway;
        LegBuilder l{c, leg, env};
        // From the threshold where the take-off starts, at the field's elevation.
        const GeoPoint threshold =
            From(At(r), r.Length / kDemoFeetPerMetre / kDemoNm / 2, r.Heading + 180);
        l.Next(ident, "Runway " + std::string(designator), threshold, fieldFeet);
        l.Next("D" + std::string(designator), "", From(threshold, 3, r.Heading), 3000,
               kAltitudeAtOrAbove);
        l.NextAt(m.FixOf(entry));
        c.Legs[static_cast<size_t>(leg)].NextLeg = {main, 2};
    }
    FillChartHeader(c);
    return c;
}

// A STAR whose main leg flies over the VORs at their altitudes (at or above on the first).
Chart BuildStar(const DemoChartWorld& w, int32_t airport, const char* ident, const char* name,
                const std::vector<std::pair<int32_t, float>>& vors, GeoPoint between,
                float betweenFeet) {
    const ChartEnv env = w.Env();
    Chart c = StartDemoChart(kChartStar);
    TakeDemoAirport(c, w, airport, false);
    const int32_t main = SetChartLeg(c, 0, kLegStarMain, ident, name, kTrue);
    LegBuilder m{c, main, env};
    for (size_t i = 0; i < vors.size(); ++i) {
        const VorRecord& v = w.Scenery.VorTable[static_cast<size_t>(vors[i].first)];
        const int32_t s = m.Next(v.Ident, v.Name, At(v), vors[i].second,
                                 i == 0 ? kAltitudeAtOrAbove : kAltitudeAt);
        Tune(c, s, AddDemoVor(c, w, vors[i].first), false);
        if (i == 0) m.Next(std::string(ident).substr(0, 2) + "501", "", between, betweenFeet);
    }
    FillChartHeader(c);
    return c;
}

}  // namespace

std::vector<Chart> BuildDemoSwissCharts(const DemoChartWorld& w) {
    const GeoPoint zurich = At(w.Scenery.AirportTable[kDemoLszh]);
    const GeoPoint geneva = At(w.Scenery.AirportTable[kDemoLsgg]);
    return {
        BuildZurichSid(w),
        // ZUE 2B: from ZUE to a fix 10 NM north-north-east of Zurich.
        BuildStar(w, kDemoLszh, "ZUE", "2B", {{kDemoZue, 8000}}, From(zurich, 10, 20), 6000),
        // ILS/DME Rwy 16 on IZH, the missed approach to ZUE.
        BuildDemoIlsApproach(
            w, {kDemoLszh, "16", kDemoIzh, kDemoZue, "Zurich East", 70, "ZH601", "ZH601"}),
        BuildDemoRouteChart(w, {kDemoLszh,
                                kDemoLsgg,
                                {kDemoWil, kDemoFri, kDemoSpr},
                                14000,
                                "Geneva",
                                "Company Route"}),
        // GVA 1C: from St. Prex over a fix north of the field to GVA.
        BuildStar(w, kDemoLsgg, "GVA", "1C", {{kDemoSpr, 9000}, {kDemoGva, 6000}},
                  From(geneva, 8, 30), 7000),
    };
}

bool WriteDemoCharts(const std::filesystem::path& home, std::string* error) {
    DataStore store;
    store.HomeFolder = home;
    // A missing or damaged catalogue is no question here (Yes, the first button): the demo store
    // writes a fresh one. The service in use before comes back after.
    StoreReadResult read = StoreReadResult::EndProgram;
    {
        ScopedQuietMessages quiet;
        read = ReadChartCatalogue(store);
    }
    if (read == StoreReadResult::EndProgram) {
        if (error) *error = "the chart catalogue of " + home.string() + " cannot be read";
        return false;
    }
    if (store.ChartCatalog.UpperBound() > 0) return true;
    DemoChartWorld world;
    BuildDemoChartWorld(world);
    for (Chart& chart : BuildDemoSwissCharts(world)) {
        if (!AddToCatalogue(store, chart)) {
            if (error) *error = "the demo chart " + chart.Header.Name + " cannot be saved";
            return false;
        }
    }
    return true;
}

}  // namespace vp::demo
