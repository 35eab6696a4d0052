// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/enroute_default.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chartdesign/airway_search.h"

namespace vp {

float EnRouteEntryDistance(float distance) {
    const float reach = static_cast<float>(kRouteEntryDistanceNm * kMetresPerNmRoute);
    return 3 * reach > distance ? distance / 3 : reach;
}

namespace {
GeoPoint RhumbPointOut(float lon, float lat, float distance, float course) {
    std::array<GeoPoint, 2> out{};
    if (IntersectCourseWithArc(out, lon, lat, distance, lon, lat, course) < 1) return {lon, lat};
    return out[0];
}
}  // namespace

EnRouteWaypoints DefaultEnRouteWaypoints(float depLon, float depLat, float destLon, float destLat) {
    float atDest = 0, distance = 0;
    const float c1 = GreatCircleCourseDistance(atDest, distance, depLon, depLat, destLon, destLat);
    const float c2 = Normalize360(atDest + 180);
    const float e = EnRouteEntryDistance(distance);
    return {RhumbPointOut(depLon, depLat, e, c1), RhumbPointOut(destLon, destLat, e, c2)};
}

float EnRouteMinimumAltitude(float destElevation) {
    const float feet = static_cast<float>(destElevation * kMetresToFeet + kEnRouteFixHeightFt);
    return static_cast<float>(std::floor(feet / 1000 + 0.5f)) * 1000 * 0.3048f;
}

void AirportPairMapBox(ViewRect& box, const AirportRecord& first, const AirportRecord& second,
                       const MapWorldBounds& bounds) {
    const float lonA = static_cast<float>(first.Lon), lonB = static_cast<float>(second.Lon);
    const float latA = static_cast<float>(first.Lat), latB = static_cast<float>(second.Lat);
    const float lonW = std::min(lonA, lonB), lonE = std::max(lonA, lonB);
    const float centreLat = (latA + latB) / 2;
    const float centreLon = (lonW + lonE) / 2;
    const float half = std::max(lonE - lonW, std::fabs(latA - latB)) / 2;
    box.X1 = std::max(centreLon - half - 1, static_cast<float>(bounds.West));
    box.X2 = std::min(centreLon + half + 1, static_cast<float>(bounds.East));
    box.Y2 = std::min(centreLat + half + 1, static_cast<float>(bounds.North));
    box.Y1 = std::max(centreLat - half - 1, static_cast<float>(bounds.South));
}

}  // namespace vp
