// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own external plan format (".ovp" in the home folder's FlightPlans folder) and
// the routines the other plan files reuse: the waypoint line, the weather block and the
// frequency text.
#pragma once

#include <string>

#include "flightplan/plan_rows.h"
#include "output/plan_file_inputs.h"
#include "weather/area_weather.h"

namespace vp {

inline constexpr const char* kOwnPlanTarget =
    "External Orvenstack Flightplan will not be available.";

// "000.00" for 0 or less; else the whole MHz (or kHz), ".", two digits (113.9 → "113.90").
std::string FormatFrequency(float frequency);

std::string FormatLatitudeField(const PlanWaypoint& row);   // 10 characters
std::string FormatLongitudeField(const PlanWaypoint& row);  // 11 characters

// Appends the row's waypoint line (without a name column) and CR LF; returns 1.
int FormatOwnWaypointLine(std::string& text, const PlanWaypointList& rows,
                          const PlanNavaidList& navaids, size_t index);

// Appends the twelve weather lines of one area. surfaceDirection above -400 sets an unset
// surface wind to that direction and raises the surface wind to 5 kt at least.
void WriteWeatherBlock(std::string& text, const AreaWeather& area, float cruiseFt,
                       float surfaceDirection);

// The whole file text.
std::string OwnFlightPlanText(const PlanFileData& data);
// Writes it unless the own-format name is empty; false when the file could not be written.
bool WriteOwnFlightPlan(const PlanFileData& data);

}  // namespace vp
