// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_defaults.h"

namespace vp {

namespace {

// Gives a plan its starting values and empties single route slots. InitNewPlan resets the header,
// route, targets, ATC, weather, airplane and copilot data in turn. Its route step, ResetPlanRoute,
// first blanks the header of each slot and then runs the four chart slot resets, while
// ResetRouteSlot runs the one reset that fits a slot. The route and PlanState are changed
// together, because the chart a slot's header names is held in the state's RouteCharts.
constexpr ChoiceEntry kVectorsChosen{-1, -1};

// Only Kind is cleared in the header; its other fields stay unless the caller blanks the whole
// header, as ResetPlanRoute does beforehand.
void ResetChartSlot(PlanRoute& route, PlanState& state, int slot) {
    route.SlotChart[slot].Kind = 0;
    route.SlotMode[slot] = kSlotModeAtc;
    ClearChart(state.RouteCharts[slot]);
}

// A chart list holding the spare and the "(Vectors)" entry, chosen.
void ResetChartList(Table1<ChoiceEntry>& charts) {
    charts.Reset();
    charts.push_back(kVectorsChosen);
}

}  // namespace

void ResetEnRouteSlot(PlanRoute& route, PlanState& state, bool clearAirports,
                      const AirportRecord& emptyAirport) {
    ResetChartSlot(route, state, kSlotEnRoute);
    route.Airspace = kAirspaceUpper;
    route.CruiseAltitude = kDefaultCruiseAltitude;
    // Airports and their runway lists are cleared together or not at all, since runways left from
    // another airport would not fit the new one.
    if (!clearAirports) return;
    route.Departure = emptyAirport;
    route.Destination = emptyAirport;
    route.DepRunways.Reset();
    route.DepRunwayChosen.Reset();
    route.DestRunways.Reset();
    route.DestRunwayChosen.Reset();
}

void ResetSidSlot(PlanRoute& route, PlanState& state) {
    ResetChartSlot(route, state, kSlotSid);
    ResetChartList(route.SidCharts);
    route.SidChart = 0;
    route.SidLegs.Reset();
}

void ResetStarSlot(PlanRoute& route, PlanState& state) {
    ResetChartSlot(route, state, kSlotStar);
    ResetChartList(route.StarCharts);
    route.StarChart = 0;
    route.StarLegs.Reset();
}

void ResetApproachSlot(PlanRoute& route, PlanState& state) {
    ResetChartSlot(route, state, kSlotApproach);
    ResetChartList(route.ApproachCharts);
    route.ApproachChart = 0;
    route.ApproachTransitions.Reset();
    route.RadarVectorsToIaf = 0;
}

void ResetRouteSlot(PlanRoute& route, PlanState& state, int slot,
                    const AirportRecord& emptyAirport) {
    switch (slot) {
        case kSlotSid:
            ResetSidSlot(route, state);
            break;
        case kSlotEnRoute:
            // Passing false keeps both airports and their runways, so resetting this one slot does
            // not lose the ends of the route.
            ResetEnRouteSlot(route, state, false, emptyAirport);
            break;
        case kSlotStar:
            ResetStarSlot(route, state);
            break;
        case kSlotApproach:
            ResetApproachSlot(route, state);
            break;
        case kSlotDeparture:
        case kSlotDestination:
            // These two slots clear no entry of RouteCharts and leave the airport records in the
            // route as they are.
            route.SlotChart[slot] = ChartHeader{};
            route.SlotMode[slot] = kSlotModeAtc;
            break;
        default:
            break;
    }
}

void ResetPlanRoute(PlanRoute& route, PlanState& state, const AirportRecord& emptyAirport) {
    // Covers the departure and destination slots too, which none of the resets further down
    // touches.
    for (int k = 0; k < kRouteSlots; ++k) {
        route.SlotChart[k] = ChartHeader{};
        route.SlotMode[k] = kSlotModeAtc;
    }
    // The preview numbers are cleared along with the preview chart, so that they do not point into
    // a chart that is gone.
    state.PreviewChartIndex = 0;
    state.PreviewLeg = 0;
    state.PreviewLastLeg = 0;
    ClearChart(state.PreviewChart);
    ResetEnRouteSlot(route, state, true, emptyAirport);
    ResetSidSlot(route, state);
    ResetStarSlot(route, state);
    ResetApproachSlot(route, state);
}

void SetNewPlanTargets(ExportTargets& t) {
    // Fields not set below take the defaults of ExportTargets, so nothing carries over from the
    // former plan.
    t = ExportTargets{};
    t.Fs2000Ifr = 1;
    t.ProFlightCallsign = "101";
    t.ProFlightIfr = 1;
    t.DepartureTime = "12:00";
    t.PilotVoice = 1;
    t.Season = 1;
}

void SetNewPlanAtc(AtcSetup& atc, const AtcComDefaults& stored) {
    // Starts at 1, so frequency slot 0 is not written.
    for (int slot = 1; slot < kAtcFrequencySlots; ++slot)
        atc.Freq[static_cast<size_t>(slot)] = DefaultAtcFrequency(slot, stored);
    atc.HashOut = 1;
    atc.HashIn = 0;
    atc.Callsign = kNoCallsign;
    atc.FlightNumber = "101";
}

void SetNewPlanCopilot(CopilotSetup& c) {
    // Every switch, the two landing and autopilot-mode switches included: a new plan must not
    // inherit them from the plan open before.
    c = CopilotSetup{};
    c.TakeoffAnnouncements = 1;
}

// Sets the fields one by one, without a reset of the whole record: a field added to AirplaneData
// needs a line here, or it keeps the former plan's value.
void SetNewPlanAirplane(AirplaneData& a) {
    a.Heavy = 0;
    a.MachSpeeds = 0;
    a.StallSpeed = 120;
    a.CockpitHeight = 9;
    a.TurnRate = 2.1f;
    a.TurnSpeed = 201;
    a.MinTakeoffRunway = 1219.2f;
    a.MinLandingRunway = 1524;
    a.V1 = 110;
    a.V2 = 150;
    a.Vr = 135;
    a.ClimbSpeed = 310;
    a.ClimbRate = 1.8f;
    a.ClimbFuel = 150;
    a.CruiseSpeed = 286;
    a.OptimalFlightLevel = 350;
    a.CruiseFuel = 53;
    a.DescentSpeed = 340;
    a.DescentRate = 1.8f;
    a.DescentFuel = 4;
    a.Name = "unknown";
}

void InitNewPlan(FlightPlan& plan, PlanState& state, const NewPlanSettings& settings) {
    ChartHeader& h = plan.Header;
    h.Kind = 0;
    h.Name.clear();
    h.DepName.clear();
    h.DestName.clear();
    // Zero marks a plan without a catalogue slot; FileAdvModel::SaveClicked then enters it as a
    // new one.
    h.FileNumber = 0;
    h.Number = 0;
    ResetPlanRoute(plan.Route, state, settings.emptyAirport);
    SetNewPlanTargets(plan.Targets);
    SetNewPlanAtc(plan.Atc, settings.atcComDefaults);
    // Must come before the next step, which fills the weather areas with copies of plan.Weather.
    InitAreaWeather(plan.Weather, settings.defWeatherType);
    plan.WeatherAreas.assign(kNewPlanWeatherAreas, plan.Weather);
    SetNewPlanAirplane(plan.Airplane);
    SetNewPlanCopilot(plan.Copilot);
}

}  // namespace vp
