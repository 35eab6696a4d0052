// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_file_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/units/length_units.h"

namespace vp {

namespace {}  // namespace

float TurnRadius(float speedKt, float turnRate, float turnSpeedKt) {
    if (!(turnRate > 0) || !(turnSpeedKt > 0)) return 0;
    const float v = std::max(speedKt, turnSpeedKt);
    float r =
        static_cast<float>(double(v) * v / (turnRate * 62.8318530718 * turnSpeedKt) * kNmToMetres);
    return std::isfinite(r) ? r : 0;
}

GeoPoint GetEarlyTurnPoint(const PlanWaypoint& row, float turnRate, float turnSpeedKt,
                           int32_t enabled, float leadSeconds) {
    GeoPoint own{row.Lon, row.Lat};
    if (enabled != 1 || row.SegmentType == 5 || row.SegmentType == 6) return own;
    const float r = TurnRadius(row.GS, turnRate, turnSpeedKt);
    float a = std::fabs(NegateAngle180(row.TrueInCourse - row.TrueOutCourse));
    // The tangent grows without limit towards a reversal; at 170 degrees it stops at tan 85, about
    // 11.4 radii.
    a = std::min(a, 170.0f);
    double d = leadSeconds / 3600.0 * row.GS * kNmToMetres + r * std::tan(a / 2 * kPi / 180);
    d = std::min(d, row.LegNm * kNmToMetres - r);
    // A leg shorter than the turn radius would put the point beyond the waypoint.
    if (!(d > 0)) return own;
    GeoPoint out;
    RhumbDestination(out, row.Lon, row.Lat, d, Normalize360(row.TrueInCourse + 180));
    if (!std::isfinite(out.Lon) || !std::isfinite(out.Lat)) return own;
    return out;
}

WeatherAreaBox GetWeatherAreaBox(float lon1, float lat1, float lon2, float lat2, float marginNm,
                                 const MapWorldBounds& bounds) {
    WeatherAreaBox box;
    box.West = std::min(lon1, lon2);
    box.East = std::max(lon1, lon2);
    box.North = std::max(lat1, lat2);
    box.South = std::min(lat1, lat2);
    const double m = marginNm * kDegreesPerNm;
    const double cosMid = std::cos((double(box.North) + box.South) / 2 * kPi / 180);
    // At 60 degrees a 30 NM margin is 0.5 degrees of latitude and 1 of longitude. Near the poles
    // the quotient would explode, so 180 is used.
    const double mLon = cosMid > 0.01 ? m / cosMid : 180;
    box.North = static_cast<float>(std::min(box.North + m, bounds.North));
    box.South = static_cast<float>(std::max(box.South - m, bounds.South));
    box.West = static_cast<float>(std::max(box.West - mLon, bounds.West));
    box.East = static_cast<float>(std::min(box.East + mLon, bounds.East));
    return box;
}

}  // namespace vp
