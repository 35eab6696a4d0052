// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/chartscenes/chart_scenes.h"

#include "core/charts/chart_codes.h"
#include "core/geo/geodesy.h"
#include "core/start/program_settings.h"

namespace vp {

namespace {

// Builds whole charts in memory from hand-picked geometry. A scene builder wipes the chart it is
// given, fills in the header, airports and navaid, then lays down fixes, legs and segments.
// Everything links by index: the append helpers return the index of the new pool entry, and
// segments, legs and leg joins store those numbers, so a fix or leg has to be added before a
// segment can use it. The approach, SID and STAR place their fixes by bearing and distance from
// one VOR, while the en-route chart spaces them between two corner positions.
constexpr float kNm = 1852;
constexpr float kVorLon = 10, kVorLat = 46;

// Takes the bearing in degrees and the distance in nautical miles. With 90 and 3 the point lies
// 5556 m due east along the parallel, which at 46 N adds about 0.072 degrees of longitude.
GeoPoint FromVor(float bearing, float nm) {
    GeoPoint p;
    RhumbDestination(p, kVorLon, kVorLat, nm * kNm, bearing);
    return p;
}

int32_t FixFromVor(Chart& chart, const std::string& ident, float bearing, float nm) {
    const GeoPoint p = FromVor(bearing, nm);
    return AddSceneFix(chart, ident, p.Lon, p.Lat);
}

// Clearing has to come before the kind and name are set, or it would take them away again. The
// builders also count on fresh pools, because they refer to their one navaid by the literal index
// 1.
void Header(Chart& chart, int16_t kind, const std::string& name) {
    ClearChart(chart);
    chart.Header.Kind = kind;
    chart.Header.Name = name;
}

AirportRecord Airport(const std::string& icao, float lon, float lat) {
    AirportRecord a;
    a.Icao = icao;
    a.Lon = lon;
    a.Lat = lat;
    return a;
}

}  // namespace

// Idents are not compared with those already present, so adding one twice makes two separate
// fixes. Legs share a fix only when their segments carry the same index.
int32_t AddSceneFix(Chart& chart, const std::string& ident, float lon, float lat) {
    ChartWaypoint w;
    w.Ident = ident;
    w.DisplayName = ident;
    w.Lon = lon;
    w.Lat = lat;
    chart.Waypoints.push_back(w);
    return chart.Waypoints.UpperBound();
}

int32_t AddSceneNavaid(Chart& chart, const std::string& ident, float lon, float lat,
                       float rangeMetres) {
    ChartNavaid n;
    n.Kind = 7;
    n.KindText = "VOR/DME";
    n.Ident = ident;
    n.Name = ident + " VOR";
    n.Lon = lon;
    n.Lat = lat;
    n.Range = rangeMetres;
    n.HasBearing = n.HasDme = kTrue;
    chart.Navaids.push_back(n);
    return chart.Navaids.UpperBound();
}

int32_t AddSceneLeg(Chart& chart, int32_t legType, const std::string& name, int32_t colour) {
    ChartLeg l;
    l.LegType = legType;
    l.Ident = name;
    l.Name = name;
    l.DisplayName = name;
    l.Color = colour;
    chart.Legs.push_back(l);
    return chart.Legs.UpperBound();
}

// The segment goes into the chart's pool and its index onto the end of the leg's list, so the
// order of calls is the order of flight within the leg. The builders pass 0 as fromFix for an
// opening segment that has no fix before it. Options such as holdings are set afterwards through
// the returned index.
int32_t AddSceneSegment(Chart& chart, int32_t leg, int32_t segmentType, int32_t fromFix,
                        int32_t toFix) {
    ChartSegment s;
    s.SegmentType = segmentType;
    s.FromFix = fromFix;
    s.ToFix = toFix;
    s.ReportSymbol = kTrue;
    s.ReportingPoint = 1;
    chart.Segments.push_back(s);
    const int32_t index = chart.Segments.UpperBound();
    chart.Legs[leg].Segments.push_back(index);
    return index;
}

void BuildApproachScene(Chart& chart) {
    Header(chart, kChartApproach, "VOR DME 09");
    chart.DestAirport = Airport("LXDM", 10.08f, 46);
    AddSceneNavaid(chart, "VTR", kVorLon, kVorLat, 50 * kNm);
    const int32_t rwy = FixFromVor(chart, "RW09", 90, 3);
    // FAF09 and RW09 lie on opposite bearings from the VOR, 270 and 90, so the final runs 2 + 3 =
    // 5 NM due east through it. That is why the holding at the FAF has course 90.
    const int32_t faf = FixFromVor(chart, "FAF09", 270, 2);
    const int32_t iaf = FixFromVor(chart, "IAF", 315, 10);
    // The same 10 NM as the IAF: both ends of a DME arc must be equally far from its navaid.
    const int32_t arcEnd = FixFromVor(chart, "D225J", 225, 10);
    const int32_t mapt = FixFromVor(chart, "MAPT", 45, 8);

    // Final approach: from the FAF (holding there) to the runway.
    const int32_t fin = AddSceneLeg(chart, kLegFinalApproach, "Final 09", 0);
    const int32_t toFaf = AddSceneSegment(chart, fin, kSegmentStandard, 0, faf);
    chart.Segments[toFaf].Hold = kTrue;
    chart.Segments[toFaf].HoldCourse = 90;
    chart.Segments[toFaf].HoldTurn = 1;
    AddSceneSegment(chart, fin, kSegmentStandard, faf, rwy);

    // Missed approach: straight on over the runway, turn left to MAPT and hold there.
    const int32_t missed = AddSceneLeg(chart, kLegMissedApproach, "Missed", Rgb(128, 128, 128));
    const int32_t toRwy = AddSceneSegment(chart, missed, kSegmentStandard, 0, rwy);
    chart.Segments[toRwy].ReportSymbol = kFalse;
    // Course 90 carries the flight straight on over the threshold before it turns to MAPT, which
    // lies to the north-east. The holding course 225 is the reverse of MAPT's bearing 45 and so
    // points back at the VOR.
    const int32_t over = AddSceneSegment(chart, missed, kSegmentStandardFlyOver, rwy, mapt);
    chart.Segments[over].Course = 90;
    chart.Segments[over].Hold = kTrue;
    chart.Segments[over].HoldCourse = 225;
    chart.Segments[over].HoldMandatory = kTrue;

    // Initial approach: procedure turn at the IAF, DME arc, intercept of the final course.
    const int32_t ini = AddSceneLeg(chart, kLegInitialApproach, "IAF arc", 0);
    const int32_t toIaf = AddSceneSegment(chart, ini, kSegmentStandard, 0, iaf);
    chart.Segments[toIaf].ProcTurn = kTrue;
    chart.Segments[toIaf].ProcTurnAngle = 45;
    chart.Segments[toIaf].ProcTurnSide = 1;
    chart.Segments[toIaf].ReportingPoint = 0;
    // The arc needs its centre named. From bearing 315 to 225 it sweeps 90 degrees on the west
    // side of the VOR, about 15.7 NM.
    const int32_t arc = AddSceneSegment(chart, ini, kSegmentDmeArc, iaf, arcEnd);
    chart.Segments[arc].RefNavaid = 1;
    // D225J is about 7.1 NM south and 7.1 NM west of the VOR. A true track of 30 from there meets
    // the final approach line about 3 NM west of the VOR, 1 NM before the FAF.
    const int32_t icpt = AddSceneSegment(chart, ini, kSegmentIntercept, arcEnd, faf);
    chart.Segments[icpt].RefNavaid = 1;
    chart.Segments[icpt].InterceptCourse = 30;
    chart.Segments[icpt].ReportingPoint = 3;
    // Positions in a leg count from 1. The join is at the final's second segment, FAF to runway,
    // because the intercept has already brought the flight to the FAF.
    chart.Legs[ini].NextLeg = LegPosition{fin, 2};
}

void BuildSidScene(Chart& chart) {
    Header(chart, kChartSid, "VTR1A");
    chart.DepAirport = Airport("LXDM", 10.08f, 46);
    AddSceneNavaid(chart, "VTR", kVorLon, kVorLat, 50 * kNm);
    const int32_t rwy = FixFromVor(chart, "RW27", 90, 3);
    const int32_t climb = FixFromVor(chart, "D270C", 270, 4);
    const int32_t vtr = AddSceneFix(chart, "VTR", kVorLon, kVorLat);
    const int32_t north = FixFromVor(chart, "NORTA", 0, 20);
    const int32_t west = FixFromVor(chart, "WESTA", 300, 25);

    const int32_t runway = AddSceneLeg(chart, kLegRunwayDeparture, "RW27", 0);
    AddSceneSegment(chart, runway, kSegmentStandard, 0, rwy);
    const int32_t out = AddSceneSegment(chart, runway, kSegmentStandard, rwy, climb);
    chart.Segments[out].ReportSymbol = kFalse;
    const int32_t main = AddSceneLeg(chart, kLegSidMain, "VTR1A", 0);
    // The runway leg reaches D270C westbound, and VTR lies due east of it, so this fly-over
    // segment has to reverse direction. Course 270 states the track on which the fix is crossed.
    const int32_t turn = AddSceneSegment(chart, main, kSegmentStandardFlyOver, climb, vtr);
    chart.Segments[turn].Course = 270;
    AddSceneSegment(chart, main, kSegmentStandard, vtr, north);
    chart.Legs[runway].NextLeg = LegPosition{main, 1};
    chart.Legs[main].PrevLeg = LegPosition{runway, 1};
    const int32_t trans = AddSceneLeg(chart, kLegSidTransition, "WESTA", Rgb(0, 0, 128));
    // Starts from the same vtr index at which the main leg's first segment ends, so it needs no
    // opening segment with fromFix 0.
    const int32_t branch = AddSceneSegment(chart, trans, kSegmentStandard, vtr, west);
    chart.Segments[branch].Airway = "W12";
    chart.Legs[trans].PrevLeg = LegPosition{main, 1};
}

void BuildStarScene(Chart& chart) {
    Header(chart, kChartStar, "EASTA1B");
    chart.DestAirport = Airport("LXDM", 10.08f, 46);
    AddSceneNavaid(chart, "VTR", kVorLon, kVorLat, 50 * kNm);
    const int32_t east = FixFromVor(chart, "EASTA", 80, 30);
    const int32_t mid = FixFromVor(chart, "MIDDL", 70, 15);
    const int32_t vtr = AddSceneFix(chart, "VTR", kVorLon, kVorLat);
    const int32_t south = FixFromVor(chart, "SUDOS", 150, 28);

    const int32_t main = AddSceneLeg(chart, kLegStarMain, "EASTA1B", 0);
    AddSceneSegment(chart, main, kSegmentStandard, 0, east);
    const int32_t airway = AddSceneSegment(chart, main, kSegmentStandard, east, mid);
    chart.Segments[airway].Airway = "L5";
    const int32_t last = AddSceneSegment(chart, main, kSegmentStandard, mid, vtr);
    chart.Segments[last].Hold = kTrue;
    // MIDDL lies on bearing 70 from VTR, so the flight arrives on 70 + 180 = 250 and the holding
    // continues that course.
    chart.Segments[last].HoldCourse = 250;
    const int32_t trans = AddSceneLeg(chart, kLegStarTransition, "SUDOS", Rgb(0, 0, 128));
    AddSceneSegment(chart, trans, kSegmentStandard, 0, south);
    AddSceneSegment(chart, trans, kSegmentStandard, south, mid);
    // SUDOS ends at MIDDL, and the main leg's third segment is the one that leaves MIDDL.
    chart.Legs[trans].NextLeg = LegPosition{main, 3};
}

void BuildEnRouteScene(Chart& chart, int32_t routeSegments) {
    Header(chart, kChartEnRoute, "LXAA-LXDD");
    const float lon0 = 5, lat0 = 44, lon1 = 15, lat1 = 49;
    chart.DepAirport = Airport("LXAA", lon0 - 0.3f, lat0 - 0.2f);
    chart.DestAirport = Airport("LXDD", lon1 + 0.3f, lat1 + 0.2f);
    const int32_t depFix = AddSceneFix(chart, "LXAA", chart.DepAirport.Lon, chart.DepAirport.Lat);
    const int32_t destFix =
        AddSceneFix(chart, "LXDD", chart.DestAirport.Lon, chart.DestAirport.Lat);

    const int32_t dep = AddSceneLeg(chart, kLegEnRouteDeparture, "LXAA", 0);
    const int32_t route = AddSceneLeg(chart, kLegEnRouteRoute, "Route", 0);
    const int32_t dest = AddSceneLeg(chart, kLegEnRouteDestination, "LXDD", 0);
    // The last fix of the chain so far. It closes the departure leg, opens the route and
    // afterwards opens the destination leg, so the three legs meet at shared indices. With
    // routeSegments of 0 the loop is skipped and the destination leg starts from EN000.
    int32_t previous = AddSceneFix(chart, "EN000", lon0, lat0);
    AddSceneSegment(chart, dep, kSegmentStandard, 0, depFix);
    AddSceneSegment(chart, dep, kSegmentStandard, depFix, previous);
    for (int32_t i = 1; i <= routeSegments; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(routeSegments);
        // A gentle zigzag so that successive segments differ in course.
        const float wiggle = (i % 2 == 0 ? 0.05f : -0.05f);
        // Adding 100 and dropping the first digit pads the number, so 7 becomes 107 and then EN07.
        // With 40 segments each step is 0.25 degrees east and 0.125 north before the wiggle: the
        // first fixes are at 44.075, 44.30 and 44.325 N.
        const int32_t fix =
            AddSceneFix(chart, "EN" + std::to_string(100 + i).substr(1), lon0 + (lon1 - lon0) * f,
                        lat0 + (lat1 - lat0) * f + wiggle);
        const int32_t seg = AddSceneSegment(chart, route, kSegmentStandard, previous, fix);
        chart.Segments[seg].Airway = "UL12";
        previous = fix;
    }
    AddSceneSegment(chart, dest, kSegmentStandard, 0, previous);
    AddSceneSegment(chart, dest, kSegmentStandard, previous, destFix);
}

}  // namespace vp
