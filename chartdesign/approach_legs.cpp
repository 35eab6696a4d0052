// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/approach_legs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "charts/chart_geometry.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "core/records/navaid_kinds.h"
#include "core/start/program_settings.h"
#include "core/units/angle_units.h"
#include "core/units/length_units.h"

namespace vp {

namespace {

// In radians, as the slope calculations take it; the lengths below are in metres.
constexpr float kDefaultGlideAngle = 0.05235988f;        // 3 degrees
constexpr double kMissedLegLength = 3703.703704;         // 2 NM
constexpr double kMissedStartInside = 100;               // short of the far runway end
constexpr double kTouchdownInside = 300;                 // inside the approach end
constexpr double kInitialApproachDistance = 9259.25926;  // 5 NM
constexpr float kFafFallbackDistance = 9259.25926f;      // 5 NM, without a positive height
constexpr float kVariationFromGrid = 5000;

// An index outside the table gives a shared default record that lives as long as the program, so
// the returned reference can be used without a test.
const RunwayRecord& ChosenRunway(const Chart& chart) {
    static const RunwayRecord none;
    const int32_t r = chart.DestRunway;
    return r >= 1 && r <= chart.DestRunways.UpperBound() ? chart.DestRunways[r] : none;
}

// Circle and course line start from the same position, so their crossing is the point at that
// distance along the course. A distance of 0 or less, or a failed intersection, gives back the
// start.
GeoPoint PointAlong(double lon, double lat, double distance, double course) {
    std::array<GeoPoint, 2> out{};
    if (distance <= 0 || IntersectCourseWithArc(out, lon, lat, distance, lon, lat, course) < 1)
        return {static_cast<float>(lon), static_cast<float>(lat)};
    return out[0];
}

// Half the runway less an offset; short runways give 0, not a point behind the centre.
double InsideRunway(const RunwayRecord& r, double offset) {
    // Length is in feet and the record's position is the runway centre. A 6000 ft runway has a
    // half length of 914.4 m, so an offset of 300 gives 614.4 m; at 1500 ft, 228.6 less 300 is
    // negative and becomes 0.
    return std::max(0.0, r.Length * kFeetToMetres / 2 - offset);
}

bool IlsHasDme(const Chart& chart) {
    const int32_t i = chart.ApproachIls;
    return i >= 1 && i <= chart.Navaids.UpperBound() && chart.Navaids[i].HasDme;
}

// Altitudes are in metres, and the minimum altitude starts equal to the altitude. Callers change
// the reporting point or set a fix index afterwards where they need to.
NewSegment Fix(const std::string& ident, const std::string& name, GeoPoint at, float altitude,
               int32_t altitudeType) {
    NewSegment n;
    n.Ident = ident;
    n.Name = name;
    n.Lon = at.Lon;
    n.Lat = at.Lat;
    n.Altitude = n.MinAltitude = altitude;
    n.AltitudeType = altitudeType;
    n.ReportingPoint = kReportOnRequest;
    return n;
}

void Flags(NewSegment& n, int16_t deletable, int16_t editable, bool insertable,
           int16_t reportSymbol, int16_t nameSetByUser) {
    n.Deletable = deletable;
    n.Editable = editable;
    n.Insertable = insertable;
    n.ReportSymbol = reportSymbol;
    n.NameSetByUser = nameSetByUser;
}

// Segment positions within a leg count from 1, so Count() + 1 is the place after the last. The
// result is the index in chart.Segments, which LockIls and CopyNavaidSlots need.
int32_t Append(Chart& chart, int32_t leg, const NewSegment& n, const ChartEnv& env) {
    return InsertSegment(chart, chart.Legs[leg].Segments.Count() + 1, leg, n, env);
}

// Also called when no ILS was found; ApproachIls is then below 1 and goes into the first slot as
// it is.
void LockIls(Chart& chart, int32_t segment, bool radial, bool distance) {
    SetNavaidSlot(chart.Segments[segment], 0, chart.ApproachIls, radial ? kTrue : kFalse,
                  distance ? kTrue : kFalse);
}

}  // namespace

float ApproachGlideAngle(const Chart& chart) {
    if (chart.ApproachIls < 1) return kDefaultGlideAngle;
    const ChartNavaid& ils = chart.ApproachIlsNavaid;
    // Written as a negated comparison so that a slope that is not a number also falls back to 3
    // degrees. The record holds degrees, hence the conversion.
    if (!ils.HasGlideSlope || !(ils.GlideSlope > 0)) return kDefaultGlideAngle;
    return static_cast<float>(ils.GlideSlope * kDegToRad);
}

float FafDistance(float fafAltitude, float elevation, float angle) {
    const float height = fafAltitude - elevation;
    // The negated test also catches a height that is not a number. For a FAF 609.6 m above the
    // runway at 3 degrees, the distance is about 11.6 km.
    if (!(height > 0)) return kFafFallbackDistance;
    return DistanceFromSlope(height, angle);
}

// Takes leg number 1 and runs straight ahead on the runway heading: MA/1 lies 100 m short of the
// far end, MA/2 a further 2 NM out.
void BuildMissedApproachLeg(Chart& chart, const ChartEnv& env) {
    const RunwayRecord& r = ChosenRunway(chart);
    const int32_t leg = SetChartLeg(chart, 1, kLegMissedApproach, "MAPP", "Missed Approach", kTrue);
    chart.Legs[leg].Color = FixedColors{}.AirportLegColor;
    const GeoPoint p1 = PointAlong(r.Lon, r.Lat, InsideRunway(r, kMissedStartInside), r.Heading);
    NewSegment ma1 =
        Fix("MA/1", "RWY End", p1, static_cast<float>(r.Elevation), kAltitudeAtOrAbove);
    Flags(ma1, kFalse, kFalse, true, kFalse, kFalse);
    ma1.ReportingPoint = kReportNever;
    // The segment must be appended first, since the slot is set through the index that Append
    // returns. Only the radial is locked here, not the distance.
    LockIls(chart, Append(chart, leg, ma1, env), true, false);

    const GeoPoint p2 = PointAlong(p1.Lon, p1.Lat, kMissedLegLength, r.Heading);
    // Rounds the elevation to the nearest hundred feet and adds 1000. An elevation of 430 ft gives
    // 480, then 400, then 1400 ft; 460 ft gives 510, then 500, then 1500 ft. The result goes back
    // to metres below.
    const double feet =
        std::floor(std::floor(r.Elevation * kMetresToFeet + 50 + 0.5) / 100) * 100 + 1000;
    NewSegment ma2 = Fix("MA/2", "1000 AGL", p2, static_cast<float>(feet) * kFeetToMetresSingle,
                         kAltitudeAtOrAbove);
    Flags(ma2, kTrue, kTrue, true, kFalse, kFalse);
    LockIls(chart, Append(chart, leg, ma2, env), true, false);
}

void BuildFinalApproachLeg(Chart& chart, const Table1<MarkerRecord>& markers, const ChartEnv& env) {
    const RunwayRecord& r = ChosenRunway(chart);
    const int32_t leg = SetChartLeg(chart, 2, kLegFinalApproach, "FA", "Final Approach", kTrue);
    // From the centre back towards the approach end, stopping 300 m inside it. All distances of
    // this leg are measured from this point.
    const GeoPoint t =
        PointAlong(r.Lon, r.Lat, InsideRunway(r, kTouchdownInside), Normalize360(r.Heading + 180));
    const float e = static_cast<float>(r.Elevation);
    // Points outwards, from touchdown to the FAF, so it is the reverse of the landing direction.
    float course = Normalize360(r.Heading + 180);
    if (chart.ApproachIls >= 1) {
        const ChartNavaid& ils = chart.ApproachIlsNavaid;
        const float v =
            env.MagVar ? MagVarAt(*env.MagVar, ils.Lon, ils.Lat, kVariationFromGrid) : 0;
        // An ILS course may differ from the runway heading, so it takes precedence. Variation is
        // taken off before the reversal: course 270 with variation 5 gives 445, normalized to 85.
        // Without variation data, 0 is used.
        course = Normalize360(ils.Course - v + 180);
    }
    const float angle = ApproachGlideAngle(chart);
    const bool dme = IlsHasDme(chart);
    const float f = FafDistance(chart.FafAltitude, e, angle);

    NewSegment faf = Fix("FAF", "Final Approach Fix", PointAlong(t.Lon, t.Lat, f, course),
                         chart.FafAltitude, kAltitudeAt);
    // The user may edit the FAF but not delete it: AddInitialApproachLeg takes the leg's first
    // segment as the fix to join.
    Flags(faf, kFalse, kTrue, true, kTrue, kTrue);
    LockIls(chart, Append(chart, leg, faf, env), true, dme);

    // Relies on the markers being sorted farthest first. They are appended unsorted, and only that
    // order makes the leg run inwards from the FAF to touchdown.
    for (int32_t i = 1; i <= markers.UpperBound(); ++i) {
        const MarkerRecord& m = markers[i];
        const float b = RhumbDistance(t.Lon, t.Lat, m.Lon, m.Lat);
        // A marker at or beyond the FAF's distance is left out, as it would come before the leg's
        // first fix.
        if (!(f > b)) continue;
        // Only the marker's distance is used: the fix is set on the course line at that distance,
        // even if the marker stands beside it. At 7 km and 3 degrees it lies roughly 370 m above
        // the runway.
        NewSegment fix = Fix(m.Name, MarkerKindText(m), PointAlong(t.Lon, t.Lat, b, course),
                             e + HeightOnSlope(b, angle), kAltitudeAt);
        Flags(fix, kTrue, kTrue, true, kTrue, kTrue);
        LockIls(chart, Append(chart, leg, fix, env), true, dme);
    }

    // Appended last to end the leg at runway elevation. The radial is not locked here, and the
    // distance only if the ILS has DME.
    NewSegment tcd = Fix("TCD", "Rwy " + r.Designator[0], t, e, kAltitudeAt);
    Flags(tcd, kFalse, kFalse, false, kFalse, kTrue);
    LockIls(chart, Append(chart, leg, tcd, env), false, dme);
}

void BuildRunwayLegs(Chart& chart, const Table1<MarkerRecord>& markers, const ChartEnv& env) {
    // The fixed numbers matter: AddInitialApproachLeg and the window's leg list both address the
    // final approach as leg 2.
    BuildMissedApproachLeg(chart, env);
    BuildFinalApproachLeg(chart, markers, env);
}

int32_t AddInitialApproachLeg(Chart& chart, const ChartEnv& env) {
    if (chart.Legs.UpperBound() < 2 || chart.Legs[2].Segments.Count() < 1) return 0;
    // Taken before the new leg is added: with only the two runway legs the number is 1, with three
    // legs it is 2.
    const std::string n = std::to_string(chart.Legs.UpperBound() - 1);
    const int32_t leg =
        SetChartLeg(chart, 0, kLegInitialApproach, "IA", "Initial Approach " + n, kFalse);
    chart.Legs[leg].NextLeg = {2, 2};
    const ChartSegment& first = chart.Segments[chart.Legs[2].Segments[1]];
    const int32_t g = first.ToFix;
    // Copied by value, because appending segments below can add waypoints and move the table's
    // contents.
    const ChartWaypoint faf = chart.Waypoints[g];
    const RunwayRecord& r = ChosenRunway(chart);
    // Lies 5 NM before the FAF on the reversed runway heading, not on the ILS course, and at the
    // FAF's altitude.
    const GeoPoint at =
        PointAlong(faf.Lon, faf.Lat, kInitialApproachDistance, Normalize360(r.Heading + 180));
    NewSegment iaf = Fix("IAF", "Inital Approach " + n, at, faf.Altitude, kAltitudeAt);
    Flags(iaf, kTrue, kTrue, true, kTrue, kFalse);
    Append(chart, leg, iaf, env);

    NewSegment join = Fix("FAF", "Turn to Final", {}, faf.Altitude, kAltitudeAt);
    Flags(join, kFalse, kFalse, true, kTrue, kFalse);
    // Joins at the final approach's own waypoint by index, which is why the position above is left
    // empty.
    join.FixIndex = g;
    const int32_t s = Append(chart, leg, join, env);
    // Leg 2's first segment is looked up again instead of using first, since the two appends may
    // have moved the segment table.
    CopyNavaidSlots(chart.Segments[s], chart.Segments[chart.Legs[2].Segments[1]]);
    return leg;
}

}  // namespace vp
