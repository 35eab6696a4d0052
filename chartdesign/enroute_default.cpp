// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/enroute_default.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chartdesign/airway_search.h"
#include "charts/chart_segments.h"
#include "core/start/program_settings.h"
#include "core/units/length_units.h"

namespace vp {

// Works out the standard route between two airports and writes it into a chart as three legs.
// DefaultEnRouteWaypoints places one waypoint near each airport, using the distance computed here,
// and BuildDefaultEnRouteLegs inserts them through the NewSegment helpers. The legs are joined by
// sharing waypoint indices, so each insertion needs the index an earlier one produced.
// AirportPairMapBox is independent of the chart and only computes a view.
float EnRouteEntryDistance(float distance) {
    const float reach = static_cast<float>(kRouteEntryDistanceNm * kNmToMetres);
    return 3 * reach > distance ? distance / 3 : reach;
}

namespace {
// The circle is centred on the start of the course, so the intersection is the point at that
// distance along it. When none is reported the start itself comes back.
GeoPoint RhumbPointOut(float lon, float lat, float distance, float course) {
    std::array<GeoPoint, 2> out{};
    if (IntersectCourseWithArc(out, lon, lat, distance, lon, lat, course) < 1) return {lon, lat};
    return out[0];
}
}  // namespace

EnRouteWaypoints DefaultEnRouteWaypoints(float depLon, float depLat, float destLon, float destLat) {
    float atDest = 0, distance = 0;
    // Fills atDest and distance as well as returning the departure course, so it must run before
    // the next two lines. An arrival course of 350 gives 170 for the way back.
    const float c1 = GreatCircleCourseDistance(atDest, distance, depLon, depLat, destLon, destLat);
    const float c2 = Normalize360(atDest + 180);
    const float e = EnRouteEntryDistance(distance);
    return {RhumbPointOut(depLon, depLat, e, c1), RhumbPointOut(destLon, destLat, e, c2)};
}

float EnRouteMinimumAltitude(float destElevation) {
    const float feet = static_cast<float>(destElevation * kMetresToFeet + kEnRouteFixHeightFt);
    // Adding 0.5 before floor rounds to the nearest thousand, halves upward. An elevation of 500 m
    // is about 1640 ft, so 4640 ft becomes 5000 ft, or 1524 m.
    return static_cast<float>(std::floor(feet / 1000 + 0.5f)) * 1000 * kFeetToMetresSingle;
}

void AirportPairMapBox(ViewRect& box, const AirportRecord& first, const AirportRecord& second,
                       const MapWorldBounds& bounds) {
    const float lonA = static_cast<float>(first.Lon), lonB = static_cast<float>(second.Lon);
    const float latA = static_cast<float>(first.Lat), latB = static_cast<float>(second.Lat);
    const float lonW = std::min(lonA, lonB), lonE = std::max(lonA, lonB);
    const float centreLat = (latA + latB) / 2;
    const float centreLon = (lonW + lonE) / 2;
    // The longer span sizes both axes. Airports at 10E 50N and 14E 52N give a half side of 2, so
    // with the margin the box is 9 to 15 by 48 to 54. Each edge is clamped alone, so the box need
    // not stay square at the world's edge.
    const float half = std::max(lonE - lonW, std::fabs(latA - latB)) / 2;
    box.X1 = std::max(centreLon - half - 1, static_cast<float>(bounds.West));
    box.X2 = std::min(centreLon + half + 1, static_cast<float>(bounds.East));
    box.Y2 = std::min(centreLat + half + 1, static_cast<float>(bounds.North));
    box.Y1 = std::max(centreLat - half - 1, static_cast<float>(bounds.South));
}

namespace {

NewSegment AirportFix(const AirportRecord& airport, int32_t reportingPoint) {
    NewSegment n;
    n.Ident = airport.Icao;
    n.Name = airport.Name;
    n.Deletable = n.Editable = kFalse;
    n.Insertable = false;
    n.ReportSymbol = kFalse;
    n.ReportingPoint = reportingPoint;
    n.Lon = static_cast<float>(airport.Lon);
    n.Lat = static_cast<float>(airport.Lat);
    n.Altitude = n.MinAltitude = static_cast<float>(airport.Elevation);
    n.AltitudeType = kAltitudeAt;
    return n;
}

NewSegment RouteWaypoint(const std::string& ident, const std::string& name, GeoPoint at,
                         int32_t type, bool insertable) {
    NewSegment n;
    n.SegmentType = type;
    n.Ident = ident;
    n.Name = name;
    n.Deletable = kFalse;
    n.Editable = kTrue;
    n.Insertable = insertable;
    n.ReportSymbol = kTrue;
    n.ReportingPoint = kReportOnRequest;
    n.Lon = at.Lon;
    n.Lat = at.Lat;
    n.AltitudeType = kAltitudeAtOrAbove;
    return n;
}

// A route segment ending at a fix already in the chart.
NewSegment ExistingFix(int32_t fix, const std::string& name, float minAltitude) {
    NewSegment n;
    n.Ident = "DUMMY";
    n.Name = name;
    n.Deletable = n.Editable = kFalse;
    n.Insertable = true;
    n.ReportSymbol = kTrue;
    n.ReportingPoint = kReportOnRequest;
    n.MinAltitude = minAltitude;
    // Only the index of the waypoint is given, no position, because the fix already has one.
    n.FixIndex = fix;
    return n;
}

}  // namespace

void BuildDefaultEnRouteLegs(Chart& chart, const ChartEnv& env) {
    const AirportRecord& dep = chart.DepAirport;
    const AirportRecord& dest = chart.DestAirport;
    const int32_t airportColour = FixedColors{}.AirportLegColor;
    const int32_t depLeg = SetChartLeg(chart, 0, kLegEnRouteDeparture, dep.Icao, dep.Name, kTrue);
    const int32_t route = SetChartLeg(chart, 0, kLegEnRouteRoute, "WP", "Waypoint", kTrue);
    const int32_t destLeg =
        SetChartLeg(chart, 0, kLegEnRouteDestination, dest.Icao, dest.Name, kTrue);
    chart.Legs[depLeg].Color = chart.Legs[destLeg].Color = airportColour;
    // The links use the indices SetChartLeg returned, so all three legs must exist first.
    chart.Legs[depLeg].NextLeg = {route, 2};
    chart.Legs[route].PrevLeg = {depLeg, 1};
    chart.Legs[route].NextLeg = {destLeg, 1};

    const auto wp =
        DefaultEnRouteWaypoints(static_cast<float>(dep.Lon), static_cast<float>(dep.Lat),
                                static_cast<float>(dest.Lon), static_cast<float>(dest.Lat));
    InsertSegment(chart, 1, depLeg, AirportFix(dep, kReportOnRequest), env);
    const int32_t s1 = InsertSegment(
        chart, 2, depLeg, RouteWaypoint("WP/1", "Waypoint 1", wp.Wp1, kSegmentStandard, true), env);
    // Read back so that the route leg uses this same waypoint and not a second one at the same
    // place.
    const int32_t wp1 = chart.Segments[s1].ToFix;
    InsertSegment(chart, 1, route, ExistingFix(wp1, "DUMMY WP/1 Leg Seg 1", 0), env);
    const int32_t s2 =
        InsertSegment(chart, 2, route,
                      RouteWaypoint("WP/2", "Waypoint 2", wp.Wp2, kSegmentGreatCircle, false), env);
    const int32_t wp2 = chart.Segments[s2].ToFix;
    const float h = EnRouteMinimumAltitude(static_cast<float>(dest.Elevation));
    const int32_t s3 =
        InsertSegment(chart, 3, route, ExistingFix(wp2, "DUMMY WP/n Leg Seg 3", h), env);
    // The insertion took WP/2 as the end of this segment. Here it is turned into the start, with 0
    // for no end fix, so this has to follow the insertion.
    chart.Segments[s3].FromFix = wp2;
    chart.Segments[s3].ToFix = 0;
    const int32_t s4 = InsertSegment(chart, 1, destLeg, AirportFix(dest, kReportAlways), env);
    // Starts the destination leg at WP/2, which completes the chain airport, WP/1, WP/2, airport.
    chart.Segments[s4].FromFix = wp2;
}

}  // namespace vp
