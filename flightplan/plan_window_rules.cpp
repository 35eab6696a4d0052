// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_window_rules.h"

namespace vp {

namespace {

// Gives the plan window its caption and button state and brings the plan's header in line with its
// route. An airport counts as chosen when its name is not empty, and a plan counts as saved when
// its file number is above 0. RefreshPlanHeader finds changed airports by comparing names with the
// header.
constexpr const char* kNoIcao = "ZZZZ";

void SetHeaderEnd(const AirportRecord& airport, std::string& name, std::string& icao, float& lon,
                  float& lat) {
    name = airport.Name;
    if (name.empty()) {
        icao.clear();
        lon = kNoAirportPosition;
        lat = kNoAirportPosition;
        return;
    }
    icao = airport.Icao.empty() ? kNoIcao : airport.Icao;
    lon = static_cast<float>(airport.Lon);
    lat = static_cast<float>(airport.Lat);
}

}  // namespace

std::string FlightPlanCaption(const FlightPlan& plan) {
    return "Flightplan: " + (plan.Header.FileNumber > 0 ? plan.Header.Name : std::string("(New)"));
}

bool PlanButtonsEnabled(const FlightPlan& plan) {
    return !plan.Route.Departure.Name.empty() && !plan.Route.Destination.Name.empty();
}

void RefreshPlanHeader(FlightPlan& plan) {
    ChartHeader& h = plan.Header;
    const PlanRoute& route = plan.Route;
    // Both comparisons are made before SetHeaderEnd overwrites the header names they read.
    const bool depChanged = route.Departure.Name != h.DepName;
    const bool destChanged = route.Destination.Name != h.DestName;
    // Setting the number to 0 makes the next save go through Save As, so the stored plan is not
    // overwritten.
    if (h.FileNumber <= 0 || (depChanged && destChanged)) {
        h.FileNumber = 0;
        SetHeaderEnd(route.Departure, h.DepName, h.DepIcao, h.DepLon, h.DepLat);
        SetHeaderEnd(route.Destination, h.DestName, h.DestIcao, h.DestLon, h.DestLat);
        h.Name = route.SlotChart[kSlotEnRoute].Name;
        h.Kind = 0;
        return;
    }
    if (depChanged) SetHeaderEnd(route.Departure, h.DepName, h.DepIcao, h.DepLon, h.DepLat);
    if (destChanged) SetHeaderEnd(route.Destination, h.DestName, h.DestIcao, h.DestLon, h.DestLat);
}

}  // namespace vp
