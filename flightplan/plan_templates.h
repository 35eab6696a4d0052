// What flight planning keeps beside the data store's catalogues: the weather and plane
// templates and the predefined call signs, read at start and written back when changed.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "flightplan/flight_plan.h"
#include "weather/area_weather.h"

namespace vp {

struct PlanTemplates {
    Table1<WeatherTemplate> WeatherTemplates;
    Table1<PlaneTemplate> PlaneTemplates;
    std::vector<std::string> CallsignList{kNoCallsign};
};

}  // namespace vp
