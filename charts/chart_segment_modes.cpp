// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_segment_modes.h"

#include "charts/chart_geometry.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"
#include "core/text/number_format.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Turns a chart segment into an intercept or a DME arc, or shows one, by writing the segment in
// the chart record and the label, spin pair and fly-over fields of a SegmentTypeFrame. Both
// setters have three paths: without enable they touch only the frame, with enable alone they show
// what the segment holds, and with assign they first look up a navaid and write it and the type
// into the segment. The navaid label is shared by both modes, so each checks the segment's current
// type before clearing it. Courses are kept true in the record; variation is added only when a
// caption is made.
constexpr float kNewInterceptTurn = 30;  // degrees off the course back, for a fix on the navaid

bool IsIntercept(int32_t type) {
    return type == kSegmentIntercept || type == kSegmentInterceptFlyOver;
}

void ClearLabel(FrameLabel& label, const SegmentTypeFrame& frame) {
    label.Caption.clear();
    label.Back = frame.ButtonFace;
}

void ShowLabel(FrameLabel& label, const std::string& caption, const SegmentTypeFrame& frame) {
    label.Caption = caption;
    label.Back = frame.Window;
}

std::string NavaidCaption(const ChartNavaid& n) {
    return JoinIdAndName(n.KindText, JoinIdAndName(n.Ident, n.Name));
}

// Normalizes after the caller has added the variation, so a true course of 357 with a variation of
// 5 is shown as 2 and not as 362.
std::string Degrees(float course) {
    return FormatDecimal(Normalize360(course), 3, 0, 0);
}

// Course over the from-fix of a new intercept: the true outbound course of the row above, or
// the rhumb course of the segment itself when that row has none (a leg's first row).
float StraightOnCourse(const Chart& chart, const GridRowList& rowIndex, int32_t row,
                       const ChartSegment& s, const ChartEnv& env) {
    const int32_t above = SegmentOfRow(chart, rowIndex, row - 1);
    if (above > 0) {
        // GetSegmentCourses gives the outbound course with the variation in it, and a negative
        // value when there is none. Taking the variation off gives the true course that the record
        // stores.
        const SegmentCourses c = GetSegmentCourses(chart, above, env);
        if (c.Outbound >= 0) return Normalize360(c.Outbound - c.Variation);
    }
    const ChartWaypoint& from = PoolAt(chart.Waypoints, s.FromFix);
    const ChartWaypoint& to = PoolAt(chart.Waypoints, s.ToFix);
    return RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
}

// Expects RefNavaid to be set already, because the radial is measured from that navaid. Course and
// InterceptCourse start out equal, which is what makes the new intercept go straight on.
void SetUpNewIntercept(ChartSegment& s, const Chart& chart, const GridRowList& rowIndex,
                       int32_t row, const ChartEnv& env) {
    const ChartNavaid& n = PoolAt(chart.Navaids, s.RefNavaid);
    const ChartWaypoint& from = PoolAt(chart.Waypoints, s.FromFix);
    const ChartWaypoint& to = PoolAt(chart.Waypoints, s.ToFix);
    s.Course = StraightOnCourse(chart, rowIndex, row, s, env);
    s.InterceptCourse = s.Course;
    if (RhumbDistance(n.Lon, n.Lat, to.Lon, to.Lat) >= kOnNavaidMetres) {
        s.InterceptRadial = RhumbCourse(n.Lon, n.Lat, to.Lon, to.Lat);
        return;
    }
    // A fix on the navaid has no usable bearing from it, so a radial is made up from the course
    // back to the from-fix, turned to the side given by the sign of d. With a course back of 270
    // the radial becomes 300 for a positive d, 240 for a negative one and stays 270 for zero.
    const float back = RhumbCourse(to.Lon, to.Lat, from.Lon, from.Lat);
    const float d = NegateAngle180(back - s.Course);
    const float side = d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f);
    s.InterceptRadial = Normalize360(back + kNewInterceptTurn * side);
}

}  // namespace

bool SetInterceptSegment(SegmentTypeFrame& frame, Chart& chart, const GridRowList& rowIndex,
                         int32_t row, int32_t segment, int32_t newType, bool enable, bool assign,
                         const ChartEnv& env) {
    if (!InPool(chart.Segments, segment)) return false;
    ChartSegment& s = chart.Segments[static_cast<size_t>(segment)];
    if (!enable) {
        EnableSpinPair(frame.InterceptCourse, false, frame.ButtonFace);
        EnableSpinPair(frame.InterceptRadial, false, frame.ButtonFace);
        ClearLabel(frame.CourseLabel, frame);
        ClearLabel(frame.RadialLabel, frame);
        // A DME arc shows its own navaid in this label, so it must survive the clearing of the
        // intercept display.
        if (s.SegmentType != kSegmentDmeArc) ClearLabel(frame.NavaidLabel, frame);
        return true;
    }
    if (assign) {
        const int32_t n = FindRadialNavaid(chart, segment);
        // On failure the segment falls back to the standard type, but RefNavaid, the courses and
        // the frame stay as they were.
        if (n == 0) {
            ShowMessage(kNoInterceptNavaidWarning, MsgButtons::Ok, MsgIcon::Warning);
            s.SegmentType = kSegmentStandard;
            return false;
        }
        s.RefNavaid = n;
        // Tests the old type, so it has to run before the type is overwritten. Switching between
        // the plain and the fly-over intercept keeps the courses already set.
        if (!IsIntercept(s.SegmentType)) SetUpNewIntercept(s, chart, rowIndex, row, env);
        s.SegmentType = newType;
    }
    if (!InPool(chart.Navaids, s.RefNavaid)) {
        // An intercept without its navaid is flown as a plain segment: nothing to show.
        EnableSpinPair(frame.InterceptCourse, false, frame.ButtonFace);
        EnableSpinPair(frame.InterceptRadial, false, frame.ButtonFace);
        ClearLabel(frame.CourseLabel, frame);
        ClearLabel(frame.RadialLabel, frame);
        ClearLabel(frame.NavaidLabel, frame);
        return true;
    }
    const ChartNavaid& n = chart.Navaids[static_cast<size_t>(s.RefNavaid)];
    const ChartWaypoint& to = PoolAt(chart.Waypoints, s.ToFix);
    EnableSpinPair(frame.InterceptCourse, true, frame.ButtonFace);
    ShowLabel(frame.CourseLabel, Degrees(s.InterceptCourse + env.GridVariation(to.Lon, to.Lat)),
              frame);
    // Away from the navaid the radial follows from the two positions, so its spin pair is enabled
    // only for a fix on the navaid.
    const bool onNavaid = RhumbDistance(n.Lon, n.Lat, to.Lon, to.Lat) < kOnNavaidMetres;
    EnableSpinPair(frame.InterceptRadial, onNavaid, frame.ButtonFace);
    ShowLabel(frame.RadialLabel, InterceptRadialText(chart, s, env), frame);
    ShowLabel(frame.NavaidLabel, NavaidCaption(n), frame);
    // Undoes the lock that SetDmeArcSegment puts on the fly-over box.
    frame.FlyOverEnabled = true;
    return true;
}

std::string InterceptRadialText(const Chart& chart, const ChartSegment& s, const ChartEnv& env) {
    if (!InPool(chart.Navaids, s.RefNavaid)) return "";
    const ChartNavaid& n = chart.Navaids[static_cast<size_t>(s.RefNavaid)];
    const ChartWaypoint& to = PoolAt(chart.Waypoints, s.ToFix);
    const bool onNavaid = RhumbDistance(n.Lon, n.Lat, to.Lon, to.Lat) < kOnNavaidMetres;
    // Off the navaid the stored InterceptRadial is ignored and the bearing is measured anew, so
    // the text follows a fix that has been moved.
    const float radial = onNavaid ? s.InterceptRadial : RhumbCourse(n.Lon, n.Lat, to.Lon, to.Lat);
    return Degrees(radial + env.StationVariation(to.Lon, to.Lat, n.MagVar, n.Kind));
}

bool SetDmeArcSegment(SegmentTypeFrame& frame, Chart& chart, int32_t segment, bool enable,
                      bool assign) {
    if (!InPool(chart.Segments, segment)) return false;
    ChartSegment& s = chart.Segments[static_cast<size_t>(segment)];
    if (!enable) {
        // The mirror of the test in SetInterceptSegment: the label is left alone when an intercept
        // is using it.
        if (!IsIntercept(s.SegmentType)) ClearLabel(frame.NavaidLabel, frame);
        return true;
    }
    if (assign) {
        const int32_t n = FindDmeNavaid(chart, segment);
        if (n == 0) {
            ShowMessage(kNoDmeNavaidWarning, MsgButtons::Ok, MsgIcon::Warning);
            s.SegmentType = kSegmentStandard;
            return false;
        }
        s.RefNavaid = n;
        s.SegmentType = kSegmentDmeArc;
    }
    if (InPool(chart.Navaids, s.RefNavaid))
        ShowLabel(frame.NavaidLabel, NavaidCaption(chart.Navaids[static_cast<size_t>(s.RefNavaid)]),
                  frame);
    else
        ClearLabel(frame.NavaidLabel, frame);
    // An arc is shown with the fly-over box unchecked and locked.
    frame.FlyOverChecked = false;
    frame.FlyOverEnabled = false;
    return true;
}

}  // namespace vp
