// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's charts, built with the chart operations from the Demo World's records of Zurich
// (LSZH), Munich (EDDM), Geneva (LSGG) and the radio aids between them: an en-route chart LSZH →
// EDDM over the VOR/DMEs ZUE, KPT and MAH (each its fix's navaid 1) and the ILS approach EDDM 26R
// on IMNW (missed approach, final approach, one initial approach). The records come from the
// apt.dat and nav.dat lines the demo world is made of, kept here as text.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/magvar/mag_var.h"
#include "core/records/scenery_tables.h"
#include "core/store/data_store.h"

namespace vp::demo {

// The source lines of the demo world's data (every row of the three airports in apt-core.dat,
// the nav.dat rows 3, 4, 6 and 12 of the radio aids) after the two header lines of their files,
// exactly as data/navdata holds them (a test compares them).
extern const char* const kDemoChartAirportLines;
extern const char* const kDemoChartNavaidLines;

struct DemoChartWorld {
    SceneryTables Scenery;
    Table1<int32_t> ElevationFt;       // by airport, as the source gives it
    std::unique_ptr<MagVarGrid> Grid;  // variation 0 everywhere unless set
    ChartEnv Env() const;
};
// Airports LSZH (1), EDDM (2) and LSGG (3) with their runways in source order (surfaces as the
// demo scenery gives them) and frequencies, VORs ZUE, KPT, MAH, WIL, FRI, SPR, GVA (1..7),
// ILS IMNW (1) and IZH (2).
void BuildDemoChartWorld(DemoChartWorld& world);
inline constexpr int32_t kDemoLszh = 1, kDemoEddm = 2, kDemoLsgg = 3;
inline constexpr int32_t kDemoZue = 1, kDemoKpt = 2, kDemoMah = 3, kDemoWil = 4, kDemoFri = 5,
                         kDemoSpr = 6, kDemoGva = 7;
inline constexpr int32_t kDemoImnw = 1, kDemoIzh = 2;

// Runways of an airport of the world, in table order, from index 1.
Table1<RunwayRecord> DemoRunwaysOf(const DemoChartWorld& world, int32_t airport);

// A company route: departure leg to WP/1 6 NM out towards the first VOR, route leg over the
// VORs (each at or above RouteFeet, each its fix's navaid 1), destination leg from the last VOR
// to the airport; both airports' runway ends.
struct DemoRouteSpec {
    int32_t Departure = 0, Destination = 0;
    std::vector<int32_t> Vors;
    float RouteFeet = 0;
    const char* DestinationLegName = "";
    const char* Name = "";
};
Chart BuildDemoRouteChart(const DemoChartWorld& world, const DemoRouteSpec& spec);

inline constexpr const char* kDemoEnRouteName = "LSZH - EDDM";
// A cleared chart of the kind.
Chart StartDemoChart(int16_t kind);
// The airport of the world and both ends of its runways, as the design windows keep them, as
// the chart's departure or destination.
void TakeDemoAirport(Chart& chart, const DemoChartWorld& world, int32_t airport, bool departure);
// The index of the runway end of that designator in the list, 0 when it has none.
int32_t DemoRunwayEnd(const Table1<RunwayRecord>& ends, const std::string& designator);
// The chart's navaid of a VOR of the world, added when the chart does not hold it yet.
int32_t AddDemoVor(Chart& chart, const DemoChartWorld& world, int32_t vor);

// "LSZH - EDDM": departure leg to the fix 6 NM out, route leg over ZUE, KPT, MAH, destination
// leg from MAH to the airport; both airports' runway ends.
Chart BuildDemoEnRouteChart(const DemoChartWorld& world);
// "ILS 26R": missed approach (leg 1), final approach from the FAF 7.5 NM out on the localizer
// over the middle-marker fix to the threshold (leg 2), initial approach "MAH" from MAH over an
// IAF 12 NM out into the FAF (leg 3); every final segment holds IMNW in slot 1.
Chart BuildDemoApproachChart(const DemoChartWorld& world);

// An ILS approach: missed approach (leg 1) climbing 2 NM past the localizer antenna to 3500 ft
// and on to a VOR (5000 ft) to hold there, final approach (leg 2) from the FAF 7.5 NM out on the
// localizer (4500 ft) over the middle-marker fix (0.6 NM, 1700 ft) to the threshold, initial
// approach (leg 3) from a fix 20 NM out over an IAF 12 NM out into the FAF; every final
// segment holds the localizer in slot 1.
struct DemoApproachSpec {
    int32_t Airport = 0;
    const char* Runway = "";  // the end landed on
    int32_t Ils = 0, MissedVor = 0;
    const char* MissedVorName = "";
    float HoldCourse = 0;
    const char* InitialIdent = "";
    const char* InitialName = "";
};
Chart BuildDemoIlsApproach(const DemoChartWorld& world, const DemoApproachSpec& spec);

// Appends the chart to the store's catalogue with the next chart number and saves it.
bool AddToCatalogue(DataStore& store, Chart& chart);

// Saves both charts into the catalogue of the home's data store (once: charts of the same name
// already listed are kept). False with the reason in *error.
bool AddDemoCharts(const std::filesystem::path& home, std::string* error);
// The same for any charts: each saved into the home's catalogue unless one of its name is
// listed already.
bool AddChartsToHome(const std::filesystem::path& home, std::vector<Chart> charts,
                     std::string* error);

}  // namespace vp::demo
