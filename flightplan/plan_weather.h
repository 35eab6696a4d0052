// SPDX-License-Identifier: GPL-3.0-or-later
// The open plan's weather at a point and altitude of its route: the plan's weather areas stand
// at equal steps of the great circle from the departure to the destination airport.
#pragma once

#include <cstdint>

#include "flightplan/flight_plan.h"
#include "weather/area_weather.h"

namespace vp {

struct PointWeather {
    // From the wind layer that contains the altitude (all 0 when none does).
    int16_t WindPresent = 0;
    int16_t WindGust = 0;
    int16_t WindBase = 0;       // metres
    int16_t WindTop = 0;        // metres
    int16_t WindSpeed = 0;      // knots
    int16_t WindDirection = 0;  // degrees
    int16_t WindTurbulence = 0;
    int16_t WindLevelCode = 0;
    // The area's own values.
    float Visibility = 0;  // statute miles
    int16_t PrecipType = 0;
    int16_t PrecipRate = 0;
    float Temperature = 0;  // degrees Celsius at sea level
    float Qnh = 0;          // hPa
    float WindShear = 0;
    float SurfaceGust = 0;
};

// Index into plan.WeatherAreas of the area nearest along the route to a point's distance from
// the departure. A plan with one area, or whose departure is its destination, gives 0.
int32_t WeatherAreaIndexAt(float lon, float lat, const FlightPlan& plan);

// Fills the wind fields from the highest-numbered layer of the area whose base and top
// (inclusive, metres) contain the altitude; zero when none does.
void PickWindLayer(PointWeather& out, const AreaWeather& area, float altitudeM);

// The plan's area at the point; a plan without areas gives a calm, zeroed one.
const AreaWeather& WeatherAreaAt(float lon, float lat, const FlightPlan& plan);

// The weather of the area at the point, with the wind of the layer at the altitude.
void GetWeatherAtPoint(PointWeather& out, float lon, float lat, float altitudeM,
                       const FlightPlan& plan);

}  // namespace vp
