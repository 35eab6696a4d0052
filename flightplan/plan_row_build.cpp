// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_row_build.h"

#include <cmath>

#include "charts/chart_geometry.h"
#include "charts/chart_holdings.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/units/length_units.h"
#include "flightplan/navaid_tuning.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_join.h"
#include "flightplan/plan_times_fuel.h"
#include "flightplan/runway_choice.h"

namespace vp {

namespace {

// Turns the plan chart into the list of plan rows. BuildPlanWaypoints copies the navaids, puts the
// take-off row at index 0 and appends a row per segment of each used section; navaid tuning,
// procedure turns, times and fuel, and frequencies then work on the whole list. The navaid copy
// keeps the chart's numbering, so the navaid numbers in the rows index it directly. Each appended
// row also writes the outgoing course of the row before it, so the list must hold a row before the
// first section is added.
constexpr double kTakeoffBeforeEndFt = 100;
constexpr float kHighAltitudeFt = 18000;
constexpr float kDepartureAboveFieldFt = 2000;

}  // namespace

PlanWaypoint TakeoffRow(const Chart& chart, const ChartEnv& env) {
    PlanWaypoint row;
    row.Name = "Takeoff";
    row.Procedure = "Takeoff";
    row.LegType = -1;
    const RunwayRecord* runway = ChosenRunway(chart.DepRunways);
    GeoPoint at{static_cast<float>(chart.DepAirport.Lon), static_cast<float>(chart.DepAirport.Lat)};
    float heading = 0;
    if (runway) {
        row.Ident = "RWY" + runway->Designator[0];
        row.Altitude = static_cast<float>(runway->Elevation);
        heading = Normalize360(runway->Heading);
        std::array<GeoPoint, 2> points;
        // Distance from the runway's position along its axis, in metres: half the length, less the
        // whole feet of Threshold[0], less 100 ft. A length of 6000 ft with a threshold of 500.7
        // gives 3000 - 500 - 100 = 2400 ft, about 731.5 m.
        const double out =
            (runway->Length / 2 - std::trunc(runway->Threshold[0]) - kTakeoffBeforeEndFt) *
            kFeetToMetres;
        // The arc and the course line share the runway's position as their origin, so a crossing
        // lies on the axis at the distance out. A very short runway can make out zero or negative;
        // then, as when no crossing is found, the row sits on the runway's position itself.
        if (out > 0 && IntersectCourseWithArc(points, runway->Lon, runway->Lat, out, runway->Lon,
                                              runway->Lat, heading) > 0)
            at = points[0];
        else
            at = {static_cast<float>(runway->Lon), static_cast<float>(runway->Lat)};
    } else {
        // An airport without runways: the plan takes off from its centre, at its elevation.
        row.Ident = chart.DepAirport.Icao;
        row.Altitude = static_cast<float>(chart.DepAirport.Elevation);
    }
    // A used departure section moves only the position, to the from-fix of its first segment;
    // ident, altitude and heading stay as set from the runway or airport above.
    if (NextUsedLeg(chart, kSectionDeparture) == kSectionDeparture) {
        const ChartSegment* first = SegmentAtPosition(chart, kSectionDeparture, 1);
        const ChartWaypoint& w = PoolAt(chart.Waypoints, first->FromFix);
        if (InPool(chart.Waypoints, first->FromFix)) at = {w.Lon, w.Lat};
    }
    row.FullName = JoinIdAndName(row.Ident, row.Name);
    row.Lat = at.Lat;
    row.Lon = at.Lon;
    row.MagVar = env.GridVariation(at.Lon, at.Lat);
    row.MagInCourse = heading;
    row.TrueInCourse = heading;
    return row;
}

namespace {

// The row must already have its position, since course and distance are measured from it. A navaid
// with neither bearing nor localizer gets radial kind 0 and leaves Radial untouched; otherwise a
// nonzero lock flag gives 2 and zero gives 1.
void FillSlot(PlanNavSlot& slot, const ChartNavaid& n, int32_t index, int16_t radialLocked,
              int16_t distLocked, const PlanWaypoint& row) {
    slot.NavIndex = index;
    slot.RadialKind = (n.HasBearing == 0 && n.HasLocalizer == 0) ? 0 : (radialLocked ? 2 : 1);
    if (slot.RadialKind > 0) slot.Radial = RhumbCourse(row.Lon, row.Lat, n.Lon, n.Lat);
    slot.DistKind = (n.HasDme != 0 && n.Kind < kNavIntersection) ? (distLocked ? 2 : 1) : 0;
    if (slot.DistKind > 0) slot.Distance = RhumbDistance(row.Lon, row.Lat, n.Lon, n.Lat);
    // Looks at HasDme alone, so a navaid with DME whose kind is kNavIntersection or above has
    // NoDme 0 although its DistKind is 0.
    slot.NoDme = n.HasDme != 0 ? 0 : -1;
}

// The outbound leg of each row's procedure turn, magnetic: the reciprocal of the course the
// plan flies on from the fix, as the course column gives that leg (at the last fix the course
// it came in on, turned round), turned by the angle away from the turn's side. Unrounded: the
// remark rounds once, at the end.
void ProcTurnOutboundCourses(PlanWaypointList& rows) {
    for (size_t i = 1; i < rows.size(); ++i) {
        PlanWaypoint& r = rows[i];
        if (r.ProcTurn == 0) continue;
        // AddChartLegToPlan fills a row's MagOutCourse from the segment that follows it, which the
        // last row does not have.
        const float onto = i + 1 == rows.size() ? r.MagInCourse + 180 : r.MagOutCourse;
        // Undoes the 180 that ChartFixToPlanRow added: an angle of 45 is stored as 225 and comes
        // back as 45. Change both places together.
        const float angle = Normalize360(r.ProcTurnCourse - 180);
        r.ProcTurnMagOutCourse = Normalize360(ProcedureTurnOutbound(onto, angle, r.ProcTurnSide));
    }
}

// The true course at a segment's start: its magnetic inbound course less the variation it was
// made magnetic with (a great circle's at its from-fix, every other segment's at its to-fix).
float TrueInboundCourse(const Chart& chart, int32_t segment, const SegmentCourses& c,
                        const ChartEnv& env) {
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    if (EffectiveSegmentType(chart, s) != kSegmentGreatCircle)
        return Normalize360(c.Inbound - c.Variation);
    const ChartWaypoint& from = PoolAt(chart.Waypoints, s.FromFix);
    return Normalize360(c.Inbound - env.GridVariation(from.Lon, from.Lat));
}

}  // namespace

// Sized to the chart pool's upper bound plus one, so element 0 stays the empty navaid and every
// other element keeps its chart index.
void BuildPlanNavaidList(const Chart& chart, PlanNavaidList& navaids) {
    navaids.assign(static_cast<size_t>(chart.Navaids.UpperBound() + 1), PlanNavaid{});
    for (int32_t i = 1; i <= chart.Navaids.UpperBound(); ++i) {
        const ChartNavaid& n = chart.Navaids[static_cast<size_t>(i)];
        PlanNavaid& p = navaids[static_cast<size_t>(i)];
        p.Lat = n.Lat;
        p.Lon = n.Lon;
        p.Kind = n.Kind;
        p.Freq = n.Frequency;
        p.Range = n.Range;
        p.MagVar = n.MagVar;
        p.Ident = n.Ident;
        p.Name = n.Name;
        p.HasRadial = n.HasBearing;
        p.HasDme = n.HasDme;
        p.HasLoc = n.HasLocalizer;
        p.HasGlideSlope = n.HasGlideSlope;
        p.LocCourse = n.HasLocalizer != 0 ? n.Course - n.MagVar : -1;
        p.GlideSlope = n.HasGlideSlope != 0 ? n.GlideSlope : -1;
    }
}

// Clears the row first, so nothing from an earlier use remains. Courses in and out and the
// altitude flown are not set here; only the constraint altitude is.
void ChartFixToPlanRow(PlanWaypoint& row, const Chart& chart, int32_t section, int32_t segment,
                       const ChartEnv& env) {
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    const ChartWaypoint& fix = PoolAt(chart.Waypoints, s.ToFix);
    row = PlanWaypoint{};
    row.FullName = fix.DisplayName;
    row.Ident = fix.Ident;
    row.Name = fix.Name;
    row.Lat = fix.Lat;
    row.Lon = fix.Lon;
    row.MagVar = env.GridVariation(fix.Lon, fix.Lat);
    if (s.Hold != 0) {
        row.Hold = -1;
        // Stored turned round: a chart hold course of 90 becomes 270.
        row.HoldCourse = Normalize360(s.HoldCourse + 180);
        row.HoldKind = s.HoldMandatory != 0 ? 2 : 1;
        row.HoldTurn = s.HoldTurn;
    }
    if (s.ProcTurn != 0) {
        row.ProcTurn = -1;
        row.ProcTurnCourse = Normalize360(s.ProcTurnAngle + 180);
        row.ProcTurnKind = 2;
        row.ProcTurnSide = s.ProcTurnSide;
    }
    if (fix.AltitudeType != kAltitudeNone) {
        row.ConstraintAltitude = fix.Altitude;
        // An approach altitude is kept as an exact one. In the en-route section the next line then
        // replaces whatever type was found with at-or-above.
        row.AltitudeType = fix.AltitudeType == kAltitudeApproach ? kAltitudeAt : fix.AltitudeType;
        if (section == kSectionEnRoute) row.AltitudeType = kAltitudeAtOrAbove;
    }
    // The rounded number serves as a kind, not a height: PlanAltitudeCategory compares it with
    // kLegFinalApproach.
    row.AltitudeKind = RoundHalfEven(s.MinAltitude);
    row.SegmentType = s.SegmentType;
    row.InterceptCourse = s.InterceptCourse;
    row.InterceptRadial = s.InterceptRadial;
    row.PlanSection = section;
    row.SegmentTypeMod4 = s.SegmentType % 4;
    const ChartLeg& leg = PoolAt(chart.Legs, section);
    row.Procedure = leg.Ident;
    row.LegType = leg.LegType;
    row.Airway = s.Airway;
    row.RefNavaid = s.RefNavaid;
    row.TocTodNm = -1;
    for (int k = 0; k < 2; ++k) {
        const int32_t index = s.Navaid[static_cast<size_t>(k)];
        if (!InPool(chart.Navaids, index)) continue;
        // The segment's navaids 0 and 1 go into slots 1 and 2, so slots 0 and 3 stay empty here. A
        // number outside the pool leaves its slot at the defaults.
        FillSlot(row.NavSlots[static_cast<size_t>(k + 1)],
                 chart.Navaids[static_cast<size_t>(index)], index,
                 s.RadialLocked[static_cast<size_t>(k)], s.DistLocked[static_cast<size_t>(k)], row);
    }
}

void AddChartLegToPlan(const FlightPlan&, const Chart& chart, int32_t section,
                       PlanWaypointList& rows, const ChartEnv& env) {
    const ChartLeg& leg = PoolAt(chart.Legs, section);
    for (int32_t k = 1; k <= leg.Segments.UpperBound(); ++k) {
        const int32_t segment = leg.Segments[static_cast<size_t>(k)];
        PlanWaypoint row;
        ChartFixToPlanRow(row, chart, section, segment, env);
        const SegmentCourses c = GetSegmentCourses(chart, segment, env);
        // The course at the segment's end belongs to its own row and the course at its start to
        // the row before. The earlier row must therefore be written through rows.back() before
        // this one is pushed.
        row.MagInCourse = Normalize360(c.Outbound - c.Variation);
        rows.back().MagOutCourse = TrueInboundCourse(chart, segment, c, env);
        rows.push_back(std::move(row));
    }
}

// Row altitudes are metres and the limits feet. ChartFixToPlanRow leaves Altitude at 0, so a row
// classed straight after it would count as being at 0 ft.
int32_t PlanAltitudeCategory(const FlightPlan& plan, const PlanWaypoint& row) {
    const double feet = row.Altitude * kMetresToFeet;
    // Strictly above: a row at exactly 18000 ft is not yet high.
    const bool high = feet > kHighAltitudeFt;
    switch (row.PlanSection) {
        case kSectionDeparture:
            if (high) return kAtcCenter;
            // With the field at 1500 ft, the departure class begins at 3500 ft and anything lower
            // belongs to the tower.
            return feet >= plan.Route.Departure.Elevation * kMetresToFeet + kDepartureAboveFieldFt
                       ? kAtcDeparture
                       : kAtcTower;
        case kSectionSidTransition:
            return high ? kAtcCenter : kAtcDeparture;
        case kSectionEnRoute:
            return kAtcCenter;
        case kSectionArrival:
        case kSectionStarVia:
            return high ? kAtcCenter : kAtcArrival;
        case kSectionRadarVectors:
        case kSectionMissed:
            return kAtcArrival;
        case kSectionApproach:
            return row.AltitudeKind == kLegFinalApproach ? kAtcDestTower : kAtcArrival;
        default:
            // 0 passes the range test in BuildPlanWaypoints, so a row of another section takes the
            // frequency in slot 0.
            return 0;
    }
}

void BuildPlanWaypoints(PlanGen& gen) {
    const Chart& chart = gen.PlanChart();
    PlanWaypointList& rows = gen.State.PlanWaypoints;
    BuildPlanNavaidList(chart, gen.State.PlanNavaids);
    // Drops the rows of an earlier run and leaves just the take-off row, which AddChartLegToPlan
    // needs as its first rows.back().
    rows.assign(1, TakeoffRow(chart, gen.Env));
    // Asking from i + 1 moves the search past the section just added; a result below 1 or beyond
    // kSectionApproach ends the loop.
    for (int32_t i = NextUsedLeg(chart, kSectionDeparture); i >= 1 && i <= kSectionApproach;
         i = NextUsedLeg(chart, i + 1))
        AddChartLegToPlan(gen.Plan(), chart, i, rows, gen.Env);
    AssignPlanNavaids(gen.Plan(), rows, gen.State.PlanNavaids, gen.Env);
    // Reads outgoing courses that following rows supply, so it has to wait until the last section
    // is appended.
    ProcTurnOutboundCourses(rows);
    ComputeLegTimesAndFuel(rows, gen.State.PlanNavaids, ProfileContextOf(gen));
    const auto& freq = gen.Plan().Atc.Freq;
    // Starts at 1, so the take-off row gets no frequency or fly-over flag here.
    for (size_t i = 1; i < rows.size(); ++i) {
        PlanWaypoint& row = rows[i];
        row.AtcFreqIndex = PlanAltitudeCategory(gen.Plan(), row);
        row.AtcFreq = row.AtcFreqIndex >= 0 && row.AtcFreqIndex < kAtcFrequencySlots
                          ? freq[static_cast<size_t>(row.AtcFreqIndex)]
                          : 0;
        // Whether a fix is flown over depends on the segment leaving it, and that type is held by
        // the next row. The last row has no such segment and is left as it is.
        if (i + 1 < rows.size()) {
            const int32_t next = rows[i + 1].SegmentType;
            row.FlyOver =
                (next == kSegmentStandardFlyOver || next == kSegmentInterceptFlyOver) ? -1 : 0;
        }
    }
}

}  // namespace vp
