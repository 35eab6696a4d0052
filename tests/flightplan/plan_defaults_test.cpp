// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_defaults.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Checks the values a new plan starts with and what the reset functions clear. InitNewPlan fills a
// FlightPlan from the settings given here, and the reset tests then change some fields and call
// one of the reset functions. These work on the plan's route and on the PlanState holding the
// loaded charts, so both have to be passed. Many lists keep an unused entry 0, so a size of 1
// means empty.
NewPlanSettings Settings() {
    NewPlanSettings s;
    s.defWeatherType = 1;
    return s;
}

TEST(PlanDefaults, NewPlanHasThreeDefaultWeatherAreas) {
    PlanState state;
    FlightPlan plan;
    InitNewPlan(plan, state, Settings());
    ASSERT_EQ(plan.WeatherAreas.size(), 3u);
    // The areas are compared as a whole with the plan's own weather, so a field left out of one of
    // the copies would show.
    for (const auto& area : plan.WeatherAreas) EXPECT_EQ(area, plan.Weather);
    EXPECT_EQ(plan.Weather.WeatherModel, 1);
    EXPECT_EQ(plan.Weather.Visibility, 40);
}

TEST(PlanDefaults, NewPlanChartListsHoldTheVectorsEntryChosen) {
    PlanState state;
    FlightPlan plan;
    InitNewPlan(plan, state, Settings());
    const PlanRoute& r = plan.Route;
    for (const auto* list : {&r.SidCharts, &r.StarCharts, &r.ApproachCharts}) {
        // Entry 0 is unused and entry 1 is the vectors choice, with -1 both as its id and as the
        // mark that it is selected. A new plan therefore has a valid choice before any chart is
        // picked.
        ASSERT_EQ(list->size(), 2u);
        EXPECT_EQ((*list)[1].Id, -1);
        EXPECT_EQ((*list)[1].Selected, -1);
    }
    // No legs can be offered while no chart is chosen, so these lists hold nothing beyond the
    // unused entry.
    for (const auto* list : {&r.SidLegs, &r.StarLegs, &r.ApproachTransitions})
        EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(r.DepRunways.size(), 1u);
    EXPECT_EQ(r.DestRunwayChosen.size(), 1u);
    for (int32_t mode : r.SlotMode) EXPECT_EQ(mode, kSlotModeAtc);
    EXPECT_EQ(r.Airspace, kAirspaceUpper);
    EXPECT_EQ(r.CruiseAltitude, 7620.0f);
    EXPECT_EQ(r.RadarVectorsToIaf, 0);
}

TEST(PlanDefaults, NewPlanDefaultsOfTargetsAtcAndAirplane) {
    PlanState state;
    FlightPlan plan;
    InitNewPlan(plan, state, Settings());
    EXPECT_EQ(plan.Targets.ProFlightCallsign, "101");
    EXPECT_EQ(plan.Targets.DepartureTime, "12:00");
    EXPECT_EQ(plan.Targets.Fs2000Ifr, 1);
    EXPECT_EQ(plan.Targets.Season, 1);
    EXPECT_EQ(plan.Atc.Freq[0], 0);
    EXPECT_EQ(plan.Atc.Freq[11], 123.7f);
    // The frequencies rise by 0.5 for each index: 11 * 0.5 + 118.2 = 123.7 and 29 * 0.5 + 118.2 =
    // 132.7. Index 0 is outside the row and stays 0. The sum is made in double and then narrowed,
    // so that the exact comparison holds.
    EXPECT_EQ(plan.Atc.Freq[29], static_cast<float>(29 * 0.5 + 118.2));
    EXPECT_EQ(plan.Atc.Callsign, "(none)");
    EXPECT_EQ(plan.Atc.HashOut, 1);
    EXPECT_EQ(plan.Airplane.Name, "unknown");
    EXPECT_EQ(plan.Airplane.MinTakeoffRunway, 1219.2f);
    EXPECT_EQ(plan.Airplane.OptimalFlightLevel, 350);
    EXPECT_EQ(plan.Copilot.TakeoffAnnouncements, 1);
}

// A new plan's "(none)" and the empty text both read as no call sign.
TEST(PlanDefaults, CallsignNoneAndEmptyBothMeanNoCallsign) {
    EXPECT_TRUE(IsNoCallsign("(none)"));
    EXPECT_TRUE(IsNoCallsign(""));
    EXPECT_FALSE(IsNoCallsign("Swiss"));
    // The parentheses belong to the marker; the bare word is taken as a real call sign.
    EXPECT_FALSE(IsNoCallsign("none"));
}

// A new plan must not take the landing announcements and the autopilot mode of the plan
// that was open before.
TEST(PlanDefaults, NewPlanResetsEveryCopilotSwitch) {
    PlanState state;
    FlightPlan plan;
    // Nine of the ten values are 1, so a switch that InitNewPlan left alone would still read 1
    // below.
    plan.Copilot = {1, 1, 0, 1, 1, 1, 1, 1, 1, 1};
    InitNewPlan(plan, state, Settings());
    EXPECT_EQ(plan.Copilot.AltitudeAnnouncements, 0);
    EXPECT_EQ(plan.Copilot.SetApMode, 0);
    EXPECT_EQ(plan.Copilot.SetCom, 0);
    EXPECT_EQ(plan.Copilot.Reserved, 0);
    // The reset loads defaults instead of clearing everything: this switch is on in a new plan.
    EXPECT_EQ(plan.Copilot.TakeoffAnnouncements, 1);
}

TEST(PlanDefaults, EnRouteResetKeepsAirportsUnlessAsked) {
    PlanState state;
    FlightPlan plan;
    InitNewPlan(plan, state, Settings());
    plan.Route.Departure.Name = "Bern";
    // Two runways besides the unused entry. The list of chosen runways gets the same length, as
    // the two run in parallel.
    plan.Route.DepRunways.resize(3);
    plan.Route.DepRunwayChosen.resize(3);
    plan.Route.SlotMode[kSlotEnRoute] = kSlotModeList;
    plan.Route.CruiseAltitude = 100;
    // With false the airport and its runways stay, while mode and cruise altitude go back to the
    // values of a new plan.
    ResetEnRouteSlot(plan.Route, state, false, AirportRecord{});
    EXPECT_EQ(plan.Route.Departure.Name, "Bern");
    EXPECT_EQ(plan.Route.DepRunways.size(), 3u);
    EXPECT_EQ(plan.Route.SlotMode[kSlotEnRoute], kSlotModeAtc);
    EXPECT_EQ(plan.Route.CruiseAltitude, 7620.0f);
    // With true the departure is replaced by the record passed in, here an empty one, and both
    // runway lists shrink to their unused entry together.
    ResetEnRouteSlot(plan.Route, state, true, AirportRecord{});
    EXPECT_EQ(plan.Route.Departure.Name, "");
    EXPECT_EQ(plan.Route.DepRunways.size(), 1u);
    EXPECT_EQ(plan.Route.DepRunwayChosen.size(), 1u);
}

TEST(PlanDefaults, RouteResetClearsPreviewAndRouteCharts) {
    PlanState state;
    state.PreviewChartIndex = 4;
    state.PreviewLeg = 2;
    // The preview and the route charts live in PlanState, not in the plan. If they stayed, a chart
    // of the old route would remain loaded beside an empty one.
    state.PreviewChart.Legs.resize(3);
    state.RouteCharts[kSlotStar].Legs.resize(2);
    FlightPlan plan;
    plan.Route.SlotChart[kSlotStar].Kind = 4;
    plan.Route.SlotChart[kSlotStar].Name = "STAR";
    plan.Route.StarChart = 12;
    // The plan was not initialised first, so the reset has to work on a route that still has its
    // default values.
    ResetPlanRoute(plan.Route, state, AirportRecord{});
    EXPECT_EQ(state.PreviewChartIndex, 0);
    EXPECT_EQ(state.PreviewLeg, 0);
    EXPECT_EQ(state.PreviewChart.Legs.size(), 1u);
    EXPECT_EQ(state.RouteCharts[kSlotStar].Legs.size(), 1u);
    EXPECT_EQ(plan.Route.SlotChart[kSlotStar].Kind, 0);
    EXPECT_EQ(plan.Route.SlotChart[kSlotStar].Name, "");
    EXPECT_EQ(plan.Route.StarChart, 0);
}

TEST(PlanDefaults, SingleSlotResets) {
    PlanState state;
    FlightPlan plan;
    InitNewPlan(plan, state, Settings());
    plan.Route.ApproachChart = 5;
    plan.Route.RadarVectorsToIaf = 1;
    plan.Route.ApproachTransitions.resize(4);
    plan.Route.SlotMode[kSlotDestination] = kSlotModeVisual;
    plan.Route.SlotChart[kSlotDestination].Name = "x";
    // Resetting the approach slot also takes back what depends on the chosen chart: the
    // transitions and the vectors to the initial fix.
    ResetRouteSlot(plan.Route, state, kSlotApproach, AirportRecord{});
    EXPECT_EQ(plan.Route.ApproachChart, 0);
    EXPECT_EQ(plan.Route.RadarVectorsToIaf, 0);
    EXPECT_EQ(plan.Route.ApproachTransitions.size(), 1u);
    // The destination slot returns to the mode of a new plan, and its chart name is cleared with
    // it.
    ResetRouteSlot(plan.Route, state, kSlotDestination, AirportRecord{});
    EXPECT_EQ(plan.Route.SlotMode[kSlotDestination], kSlotModeAtc);
    EXPECT_EQ(plan.Route.SlotChart[kSlotDestination].Name, "");
}

}  // namespace
}  // namespace vp
