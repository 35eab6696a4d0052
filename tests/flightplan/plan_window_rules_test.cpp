// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_window_rules.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Checks the rules behind the flight-plan window's caption, its buttons and the plan header,
// without opening a window. The file number decides whether a plan counts as stored, and the
// header repeats the airports of the route. RefreshPlanHeader compares the two: it rebuilds the
// header of a new plan, updates one changed end of a stored plan, and turns a stored plan into a
// new one when both ends differ.
TEST(PlanWindowRules, CaptionNamesSavedPlansOnly) {
    FlightPlan plan;
    plan.Header.Name = "Zurich Munich";
    EXPECT_EQ(FlightPlanCaption(plan), "Flightplan: (New)");
    plan.Header.FileNumber = -1;
    EXPECT_EQ(FlightPlanCaption(plan), "Flightplan: (New)");
    plan.Header.FileNumber = 1;
    EXPECT_EQ(FlightPlanCaption(plan), "Flightplan: Zurich Munich");
}

TEST(PlanWindowRules, ButtonsNeedBothAirports) {
    // The airport names decide, not the codes: no case sets an Icao.
    const struct {
        const char* dep;
        const char* dest;
        bool enabled;
    } cases[] = {
        {"", "", false}, {"Zurich", "", false}, {"", "Munich", false}, {"Zurich", "Munich", true}};
    for (const auto& c : cases) {
        FlightPlan plan;
        plan.Route.Departure.Name = c.dep;
        plan.Route.Destination.Name = c.dest;
        EXPECT_EQ(PlanButtonsEnabled(plan), c.enabled) << c.dep << "|" << c.dest;
    }
}

AirportRecord Airport(const char* name, const char* icao, double lon, double lat) {
    AirportRecord a;
    a.Name = name;
    a.Icao = icao;
    a.Lon = lon;
    a.Lat = lat;
    return a;
}

// A stored plan Zurich - Munich, slot 4.
FlightPlan StoredPlan() {
    // Header and route must agree on both airports, or a refresh would see a replaced end. The
    // header's coordinates stay at their defaults, and the unchanged case at the end shows that
    // this difference alone doesn't trigger an update.
    FlightPlan plan;
    plan.Header.Name = "Zurich Munich";
    plan.Header.FileNumber = 4;
    plan.Header.DepName = "Zurich";
    plan.Header.DepIcao = "LSZH";
    plan.Header.DestName = "Munich";
    plan.Header.DestIcao = "EDDM";
    plan.Route.Departure = Airport("Zurich", "LSZH", 8.55, 47.46);
    plan.Route.Destination = Airport("Munich", "EDDM", 11.79, 48.35);
    plan.Route.SlotChart[kSlotEnRoute].Name = "LSZH - EDDM";
    return plan;
}

TEST(PlanWindowRules, HeaderOfANewPlanFollowsItsAirportsAndEnRouteChart) {
    FlightPlan plan = StoredPlan();
    plan.Header.FileNumber = 0;
    plan.Route.Destination = Airport("Somewhere", "", 10, 48);
    RefreshPlanHeader(plan);
    EXPECT_EQ(plan.Header.Name, "LSZH - EDDM");
    EXPECT_EQ(plan.Header.DepIcao, "LSZH");
    EXPECT_FLOAT_EQ(plan.Header.DepLon, 8.55f);
    EXPECT_EQ(plan.Header.DestName, "Somewhere");
    EXPECT_EQ(plan.Header.DestIcao, "ZZZZ");  // an airport without code
    // An empty airport is not the same as one without a code: its code stays empty instead of
    // ZZZZ, and -500, outside any real longitude or latitude, marks the missing position.
    plan.Route.Destination = AirportRecord{};
    RefreshPlanHeader(plan);
    EXPECT_EQ(plan.Header.DestIcao, "");
    EXPECT_FLOAT_EQ(plan.Header.DestLon, -500);
    EXPECT_FLOAT_EQ(plan.Header.DestLat, -500);
}

TEST(PlanWindowRules, BothAirportsReplacedMakeANewPlanOneReplacedRefreshesThatEnd) {
    FlightPlan both = StoredPlan();
    both.Route.Departure = Airport("Geneva", "LSGG", 6.1, 46.2);
    both.Route.Destination = Airport("Vienna", "LOWW", 16.6, 48.1);
    RefreshPlanHeader(both);
    // Dropping slot 4 keeps the next save from overwriting the old Zurich - Munich plan, because
    // number 0 leads to the Save As dialog.
    EXPECT_EQ(both.Header.FileNumber, 0);
    EXPECT_EQ(both.Header.DepName, "Geneva");
    EXPECT_EQ(both.Header.DestName, "Vienna");

    // One end: the catalogue must list the plan under its new airport, in its own slot.
    FlightPlan one = StoredPlan();
    one.Route.Destination = Airport("Vienna", "LOWW", 16.6, 48.1);
    RefreshPlanHeader(one);
    EXPECT_EQ(one.Header.FileNumber, 4);
    EXPECT_EQ(one.Header.Name, "Zurich Munich");
    EXPECT_EQ(one.Header.DepName, "Zurich");
    EXPECT_EQ(one.Header.DestName, "Vienna");
    EXPECT_EQ(one.Header.DestIcao, "LOWW");
    EXPECT_FLOAT_EQ(one.Header.DestLon, 16.6f);

    FlightPlan none = StoredPlan();
    const ChartHeader before = none.Header;
    RefreshPlanHeader(none);
    EXPECT_EQ(none.Header, before);
}

}  // namespace
}  // namespace vp
