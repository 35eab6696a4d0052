// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/democharts/demo_charts.h"

#include "charts/chart_upkeep.h"
#include "core/charts/chart_codes.h"
#include "core/store/catalogue_files.h"
#include "core/store/data_store.h"
#include "platform/message_service.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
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

// ZUE 2B: from ZUE over a fix north-east of Zurich down to 5000 ft.
Chart BuildZurichStar(const DemoChartWorld& w) {
    const ChartEnv env = w.Env();
    Chart c = StartDemoChart(kChartStar);
    TakeDemoAirport(c, w, kDemoLszh, false);
    const VorRecord& zueVor = w.Scenery.VorTable[kDemoZue];
    const int32_t zue = AddDemoVor(c, w, kDemoZue);
    const GeoPoint airport = At(c.DestAirport);

    const int32_t main = SetChartLeg(c, 0, kLegStarMain, "ZUE", "2B", kTrue);
    LegBuilder m{c, main, env};
    const int32_t first = m.Next(zueVor.Ident, zueVor.Name, At(zueVor), 8000, kAltitudeAtOrAbove);
    Tune(c, first, zue, false);
    m.Next("ZH401", "", From(airport, 10, 20), 6000);
    m.Next("ZH402", "", From(airport, 8, 330), 5000);
    FillChartHeader(c);
    return c;
}

// A fixture chart of the airport's own records: the fixture's legs, the real airport.
Chart WithAirport(Chart c, const DemoChartWorld& w, int32_t airport, bool departure) {
    TakeDemoAirport(c, w, airport, departure);
    return c;
}

fixtures::FixtureAirport FixtureOf(const DemoChartWorld& w, int32_t airport) {
    const AirportRecord& a = w.Scenery.AirportTable[static_cast<size_t>(airport)];
    return {a.Name, a.Icao, static_cast<float>(a.Lon), static_cast<float>(a.Lat)};
}

}  // namespace

std::vector<Chart> BuildDemoSwissCharts(const DemoChartWorld& w) {
    const fixtures::FixtureAirport zurich = FixtureOf(w, kDemoLszh);
    const fixtures::FixtureAirport geneva = FixtureOf(w, kDemoLsgg);
    Chart route =
        fixtures::RouteChart("Company Route", zurich, geneva, {"ZUE", "WIL", "FRI", "LAS"});
    TakeDemoAirport(route, w, kDemoLsgg, false);
    return {
        BuildZurichSid(w),
        BuildZurichStar(w),
        WithAirport(fixtures::SimpleProcedure(kChartApproach, "ILS Rwy 14", zurich), w, kDemoLszh,
                    false),
        WithAirport(std::move(route), w, kDemoLszh, true),
        WithAirport(fixtures::SimpleProcedure(kChartStar, "GVA 1C", geneva), w, kDemoLsgg, false),
    };
}

bool WriteDemoCharts(const std::filesystem::path& home, std::string* error) {
    DataStore store;
    store.HomeFolder = home;
    // A missing or damaged catalogue is no question here: the demo store writes a fresh one.
    ScriptedMessages quiet;
    quiet.QueueAnswer(MsgAnswer::Yes);
    quiet.QueueAnswer(MsgAnswer::Yes);
    SetMessageService(&quiet);
    const StoreReadResult read = ReadChartCatalogue(store);
    SetMessageService(nullptr);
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
