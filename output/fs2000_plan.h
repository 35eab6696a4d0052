// SPDX-License-Identifier: GPL-3.0-or-later
// The Flight Simulator 2000 plan file (".PLN" in the simulator's plan folder).
#pragma once

#include <string>

#include "core/geo/geodesy.h"
#include "core/world/world_records.h"
#include "output/plan_file_inputs.h"

namespace vp {

inline constexpr const char* kFs2000Target =
    "Flightplan for Flight Simulator 2000 will not be available.";

// «N47* 26.99'», «W122* 18.00'»; a longitude of 180 or more counts as 360 minus it, west.
std::string FormatLatLonDegMin(float value, bool isLongitude);
// Whole feet (halves to even) as six digits and ".00": «001416.00», "-000100.00".
std::string FormatElevation6(float feet);

// The smallest rhumb distance below limit of a kind-4 intersection named name (exact case)
// in the grid cells around the point, or limit; fills found when one is closer.
float FindIntersectionInGrid(IntersectionRecord& found, const std::string& name, float lon,
                             float lat, const IntersectionSet& set, float limit);
float NearestIntersectionByName(IntersectionRecord& found, const std::string& name, float lon,
                                float lat, float distance, const IntersectionSet& set);
// The Country of the nearest such intersection closer than distance, or 0.
int32_t FindNamedIntersection(const std::string& name, float lon, float lat, float distance,
                              const IntersectionSet& set);

// The point 150 ft inside the threshold of end 0 of a runway.
GeoPoint Fs2000AirportPoint(const RunwayRecord& runway);
// That point of the plan's first runway, or the airport's centre when the list holds none.
GeoPoint Fs2000AirportPoint(const Table1<RunwayRecord>& runways, const AirportRecord& airport);

// The header lines; departure and destination get the airport points the waypoint lines reuse.
std::string WriteFs2000Header(GeoPoint& departure, GeoPoint& destination, const PlanFileData& data);
std::string Fs2000PlanText(const PlanFileData& data);
// Writes the file when it is wanted; false when it could not be written.
bool WriteFs2000Plan(const PlanFileData& data);

}  // namespace vp
