// SPDX-License-Identifier: GPL-3.0-or-later
// The default en-route chart between two airports (also built by flight planning for a plan
// without an en-route chart): where "WP/1" and "WP/2" lie, the minimum altitude of the last
// route segment, and the square map box over the airport pair.
#pragma once

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/geo/geodesy.h"
#include "core/records/scenery_records.h"
#include "mainwindow/map/map_view.h"

namespace vp {

// "EnRouteFixHeightFt": height of the route above the destination.
inline constexpr double kEnRouteFixHeightFt = 3000;

// Distance of "WP/1" and "WP/2" from their airports: a third of the distance below 240 NM,
// else 80 NM. Metres.
float EnRouteEntryDistance(float distance);

struct EnRouteWaypoints {
    GeoPoint Wp1, Wp2;
};
// "WP/1" on the initial great-circle course from the departure, "WP/2" on the course from the
// destination back towards the departure, each reached by a rhumb line of the entry distance.
EnRouteWaypoints DefaultEnRouteWaypoints(float depLon, float depLat, float destLon, float destLat);

// Destination elevation (m) plus 3000 ft, rounded to whole thousands of feet, in metres.
float EnRouteMinimumAltitude(float destElevation);

// The square box (degrees, 1 degree margin) over the two airports, clamped to the world.
void AirportPairMapBox(ViewRect& box, const AirportRecord& first, const AirportRecord& second,
                       const MapWorldBounds& bounds = {});

// Appends the three default legs (departure airport, route "WP", destination airport) and their
// fixes to a chart whose airports are set and whose pools are empty.
void BuildDefaultEnRouteLegs(Chart& chart, const ChartEnv& env);

}  // namespace vp
