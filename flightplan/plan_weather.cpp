// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_weather.h"

#include <cmath>

#include "core/geo/geodesy.h"

namespace vp {

// Looks up the plan's weather for a point by its distance from the departure, then takes the wind
// from the layer at the given altitude. GetWeatherAtPoint joins the steps: area first, wind layer
// second, then the area's own values. Only the distance counts, so a point far to the side of the
// route gets an area as if it lay on it.
int32_t WeatherAreaIndexAt(float lon, float lat, const FlightPlan& plan) {
    const int32_t last = plan.WeatherAreas.UpperBound();
    if (last <= 0) return 0;
    const auto& dep = plan.Route.Departure;
    const auto& dest = plan.Route.Destination;
    const double route =
        GreatCircleDistance(static_cast<float>(dep.Lon), static_cast<float>(dep.Lat),
                            static_cast<float>(dest.Lon), static_cast<float>(dest.Lat));
    const double spacing = route / last;
    const double step = std::nearbyint(spacing);
    if (step <= 0) return 0;  // departure at the destination: no spacing to divide by
    const double d =
        GreatCircleDistance(static_cast<float>(dep.Lon), static_cast<float>(dep.Lat), lon, lat);
    // Adding half a spacing before the division picks the nearest area. With a route of 400 and
    // last index 4 the spacing is 100: distance 140 gives 190 / 100, area 1, and 160 gives 210 /
    // 100, area 2.
    const double index = std::trunc(std::nearbyint(d + spacing / 2) / step);
    // A point farther away than the destination gets the last area.
    return index >= last ? last : static_cast<int32_t>(index);
}

void PickWindLayer(PointWeather& out, const AreaWeather& area, float altitudeM) {
    out.WindPresent = out.WindGust = out.WindBase = out.WindTop = 0;
    out.WindSpeed = out.WindDirection = out.WindTurbulence = out.WindLevelCode = 0;
    for (int k = 0; k < kWindLayers; ++k) {
        // There is no break after a match, so where layers overlap the later one overwrites the
        // earlier.
        if (area.WindBase[k] > altitudeM || altitudeM > area.WindTop[k]) continue;
        out.WindPresent = area.WindPresent[k];
        out.WindGust = area.WindGust[k];
        out.WindBase = area.WindBase[k];
        out.WindTop = area.WindTop[k];
        out.WindSpeed = area.WindSpeed[k];
        out.WindDirection = area.WindDirection[k];
        out.WindTurbulence = area.WindTurbulence[k];
        out.WindLevelCode = area.WindLevelCode[k];
    }
}

const AreaWeather& WeatherAreaAt(float lon, float lat, const FlightPlan& plan) {
    // Static because the function returns a reference to it.
    static const AreaWeather kNoWeather{};
    // Has to come before the lookup, which answers 0 for an empty table too, where there is no
    // entry 0.
    if (plan.WeatherAreas.empty()) return kNoWeather;
    return plan.WeatherAreas[static_cast<size_t>(WeatherAreaIndexAt(lon, lat, plan))];
}

void GetWeatherAtPoint(PointWeather& out, float lon, float lat, float altitudeM,
                       const FlightPlan& plan) {
    const AreaWeather& area = WeatherAreaAt(lon, lat, plan);
    PickWindLayer(out, area, altitudeM);
    out.Visibility = area.Visibility;
    out.PrecipType = area.PrecipType;
    out.PrecipRate = area.PrecipRate;
    out.Temperature = area.Temperature;
    out.Qnh = area.Qnh;
    out.WindShear = area.WindShear;
    out.SurfaceGust = area.SurfaceGust;
}

}  // namespace vp
