// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/winds_aloft.h"

#include <cmath>

#include "core/geo/geodesy.h"
#include "weather/weather_layers.h"

namespace vp {

// Gives reports with fewer than four wind layers the missing ones. BuildWindsAloft spaces their
// altitudes up to the model top, and LayerWindAtLevel works out each from the report's first wind
// plus a prevailing wind set by latitude and height. Between 20 and 30 degrees the prevailing
// direction turns 18 degrees per degree of latitude, so the belts join: 25 north gives 0, and
// nearing 30 north it approaches -90, the same as 270.
float PrevailingWindDirection(float lat) {
    if (lat >= 30) return 270;
    if (lat >= 20) return 90 - (lat - 20) * 18;
    if (lat >= -20) return 90;
    if (lat >= -30) return 90 - (lat + 20) * 18;
    return 270;
}

// FL200 gives 30 kt and FL500 gives 45 kt; from the ceiling up nothing is added.
float WindSpeedIncrement(int32_t fl) {
    if (fl < 100) return static_cast<float>(fl * 0.1);
    if (fl < 350) return static_cast<float>((fl - 50) * 0.2);
    if (fl < kWindModelCeilingFL) return static_cast<float>((kWindModelCeilingFL - fl) * 0.3);
    return 0;
}

void LayerWindAtLevel(float& speed, float& direction, float surfaceSpeed, float surfaceDirection,
                      float altitudeM, float latitude) {
    const int32_t fl = MetresToFlightLevel(static_cast<int32_t>(std::lrint(altitudeM)));
    const double p = PrevailingWindDirection(latitude);
    const double inc = WindSpeedIncrement(fl);
    // Directions say where the wind blows from, hence the minus signs when both winds are added as
    // vectors.
    const double x =
        -surfaceSpeed * std::sin(surfaceDirection * kDegToRad) - inc * std::sin(p * kDegToRad);
    const double y =
        -surfaceSpeed * std::cos(surfaceDirection * kDegToRad) - inc * std::cos(p * kDegToRad);
    speed = static_cast<float>(std::sqrt(x * x + y * y));
    // The share of the turn left is 1 at FL0, 0.5 at FL325 and 0 at the ceiling, where only the
    // prevailing direction remains.
    double turn = static_cast<double>(kWindModelCeilingFL - fl) / kWindModelCeilingFL *
                  -NegateAngle180(static_cast<float>(surfaceDirection - p));
    // A 10 kt surface wind keeps half the turn, a calm one none.
    if (surfaceSpeed < kFullVeeringKt) turn *= surfaceSpeed / kFullVeeringKt;
    direction = Normalize360(static_cast<float>(p + turn));
}

void BuildWindsAloft(std::vector<WxStation>& reports, const std::vector<StationPosition>& positions,
                     int32_t windAltFL) {
    for (size_t r = 1; r < reports.size(); ++r) {
        WxStation& s = reports[r];
        if (s.StationIndex < 0 || static_cast<size_t>(s.StationIndex) >= positions.size()) continue;
        const int32_t j = LastWind(s);
        if (j >= 4) continue;
        const StationPosition& station = positions[s.StationIndex];
        double base = 0;
        WxWindLayer baseWind;  // calm
        if (j == 1) {
            base = station.ElevationM + FlightLevelToMetres(windAltFL);
        } else if (j >= 2) {
            base = s.Winds[j].Altitude;
        }
        if (base > kWindsAloftTopM) continue;  // the steps would go downwards
        if (j >= 1) baseWind = s.Winds[1];
        if (j == 1) s.Winds[1].Altitude = static_cast<float>(base);
        if (j == 0) s.SurfaceCount = 1;
        // Layer 4 lands on the model top: from one layer at 516 m the three steps are 4400 m each.
        const double step = (kWindsAloftTopM - base) / (4 - j);
        // Element 0 is not a layer, so five elements hold layers 1 to 4.
        s.Winds.resize(5);
        s.AloftCount = 3;
        for (int e = j + 1; e <= 4; ++e) {
            WxWindLayer& w = s.Winds[e];
            w = WxWindLayer{};
            w.Altitude = static_cast<float>(base + (e - j) * step);
            LayerWindAtLevel(w.Speed, w.Direction, baseWind.Speed, baseWind.Direction, w.Altitude,
                             station.Lat);
        }
    }
}

}  // namespace vp
