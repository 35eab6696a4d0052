// SPDX-License-Identifier: GPL-3.0-or-later
// The ProFlight ATC file (".pfp"): the flight's identity and time, the weather box with three
// weather blocks, both airports in full and the route rows, each with the nearer airport.
#pragma once

#include <string>

#include "output/plan_file_inputs.h"

namespace vp {

inline constexpr const char* kProFlightTarget = "Flightplan for Proflight will not be available.";

// «N 47 26.99», «E 008 33.00»; a longitude of 180 or more counts as 360 minus it, west.
std::string FormatLatLonDegMinSpaced(float value, bool isLongitude);
// Degrees with three decimals cut toward zero: «-0.500», «1.050».
std::string FormatVariationField(float degrees);
// Frequency and ILS kind of a runway's approach aid, or "000.00,NO ILS".
std::string FormatIlsEntry(const ChartNavaid& navaid);
// The airport's lines joined by CR LF (no line end after the last).
std::string FormatProFlightAirport(const AirportRecord& airport,
                                   const Table1<RunwayRecord>& runways, const PlanFileData& data,
                                   bool isDeparture);
// One route row up to its IFR field.
std::string FormatProFlightRow(const PlanWaypoint& row, const PlanFileData& data,
                               bool useEarlyTurn);
std::string WriteProFlightHeader(const PlanFileData& data);
std::string WriteProFlightWeather(const PlanFileData& data);

std::string ProFlightPlanText(const PlanFileData& data);
// Writes the file when it is wanted; false when it could not be written.
bool WriteProFlightPlan(const PlanFileData& data);

}  // namespace vp
