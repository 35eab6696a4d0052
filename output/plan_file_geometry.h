// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry the external plan files share: the turn radius, the point where an early turn
// starts, and the box around two airports that the weather of a file covers.
#pragma once

#include "core/geo/geodesy.h"
#include "core/units/length_units.h"
#include "flightplan/plan_rows.h"
#include "mainwindow/map/map_view.h"

namespace vp {

// Metres; 0 (no early turn) when turn rate or turn speed is not above 0.
float TurnRadius(float speedKt, float turnRate, float turnSpeedKt);

// Where the turn onto the next leg starts: back along the inbound leg by the lead distance and
// the turn's tangent length, never beyond the waypoint and never further back than the leg
// allows. The waypoint itself when not enabled (enabled != 1) or at a fly-over row.
GeoPoint GetEarlyTurnPoint(const PlanWaypoint& row, float turnRate, float turnSpeedKt,
                           int32_t enabled, float leadSeconds);

struct WeatherAreaBox {
    float West = 0, North = 0, East = 0, South = 0;
};

// The box holding both points with marginNm on each side, inside the map's world bounds. The
// longitude margin is the latitude margin over the cosine of the middle latitude.
WeatherAreaBox GetWeatherAreaBox(float lon1, float lat1, float lon2, float lat2, float marginNm,
                                 const MapWorldBounds& bounds);

}  // namespace vp
