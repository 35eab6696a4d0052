// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/design_spins.h"

#include <cmath>

#include "chartdesign/design_tabs.h"
#include "charts/chart_fix_texts.h"
#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "charts/chart_segment_modes.h"
#include "charts/fix_editing.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/text/number_format.h"
#include "core/units/length_units.h"

namespace vp {

namespace {

// Turns clicks on the spin buttons and boxes of a design window into changes of one chart segment
// or its end fix. Handlers resolve the grid row through RowSegment or EditableRowSegment first and
// stop when there is no segment. Courses are stored without magnetic variation, which is added for
// the labels alone. The two navaid spins only compute a position that respects the locks and leave
// the move to MoveToPosition. The holding and procedure-turn spins share SpinPreviewShown, which
// tells the next step that a preview is already on the map.
constexpr int kIcptInterval = 300, kSpinInterval = 200;

// Rounding comes before the wrap, so 359.6 becomes 360 and is then normalized. From a whole stored
// course a step below half a degree is rounded away again.
float WholeDegrees(float course) {
    return Normalize360(static_cast<float>(RoundHalfEven(course)));
}

// The segment of a row, or null for a row without one.
ChartSegment* RowSegment(DesignWindow& w, int32_t row, int32_t* index = nullptr) {
    Chart& chart = w.ChartOf();
    const int32_t seg = SegmentOfRow(chart, w.RowIndex(), row);
    // The index is handed out even when the pool rejects it and the result is null.
    if (index) *index = seg;
    return InPool(chart.Segments, seg) ? &chart.Segments[static_cast<size_t>(seg)] : nullptr;
}

// The segment of a row the user may change; null (with a beep) otherwise.
ChartSegment* EditableRowSegment(DesignWindow& w, int32_t row) {
    ChartSegment* s = RowSegment(w, row);
    if (s && s->Editable) return s;
    w.Beep();
    return nullptr;
}

int32_t RowLegType(DesignWindow& w, int32_t row) {
    const GridRowList& index = w.RowIndex();
    // Rows count from 1; a row outside the index is looked up as leg 0.
    const int32_t leg =
        row >= 1 && row <= index.UpperBound() ? index[static_cast<size_t>(row)].Leg : 0;
    return PoolAt(w.ChartOf().Legs, leg).LegType;
}

// Of two crossing points the one nearer to the fix (the second only when strictly nearer).
bool NearerPoint(GeoPoint& out, const std::array<GeoPoint, 2>& points, int count,
                 const ChartWaypoint& fix) {
    // Without a crossing, out keeps its old value, so callers must pass the result on with the
    // point.
    if (count < 1) return false;
    out = points[0];
    if (count > 1 && RhumbDistance(points[1].Lon, points[1].Lat, fix.Lon, fix.Lat) <
                         RhumbDistance(points[0].Lon, points[0].Lat, fix.Lon, fix.Lat))
        out = points[1];
    return true;
}

// Direction out from a navaid for a fix that lies on it: the intercept radial of a type-2
// segment, else magnetic north.
float OffNavaidCourse(DesignWindow& w, const ChartSegment& s, const ChartWaypoint& fix) {
    if (s.SegmentType == kSegmentIntercept) return s.InterceptRadial;
    // Labels add the variation to a stored course, so its negative reads as 0: with a variation of
    // 5 this gives -5, and -5 + 5 = 0.
    return -w.Env().GridVariation(fix.Lon, fix.Lat);
}

// What a navaid spin works on: N and s belong to the slot being spun, O and o to the other one.
// The pointers lead into the chart's pools and own nothing, so they last only while those pools
// keep their storage.
struct SlotParts {
    const ChartNavaid* N;
    const ChartNavaid* O;
    ChartWaypoint* F;
    size_t s, o;
};

SlotParts PartsOf(DesignWindow& w, ChartSegment& seg, int slot) {
    Chart& chart = w.ChartOf();
    // The mask keeps both lock indexes within 0 and 1: slot 1 gives s = 1 and o = 0.
    const size_t s = static_cast<size_t>(slot & 1), o = 1 - s;
    // An end fix outside the pool is replaced by entry 0, so Waypoints must hold at least that
    // entry.
    ChartWaypoint* f =
        &chart.Waypoints[static_cast<size_t>(InPool(chart.Waypoints, seg.ToFix) ? seg.ToFix : 0)];
    return {&PoolAt(chart.Navaids, seg.Navaid[s]), &PoolAt(chart.Navaids, seg.Navaid[o]), f, s, o};
}

// Common end of both navaid spins. Without a solution it beeps and the fix stays; otherwise
// ApplyFixPosition gets the old and the new coordinates, and only then is the timer armed.
void MoveToPosition(DesignWindow& w, const ChartWaypoint& fix, bool found, GeoPoint p) {
    if (!found) {
        w.Beep();
        return;
    }
    ApplyFixPosition(w, w.Design().NavaidTabShown != 0, fix.Lon, fix.Lat, p.Lon, p.Lat);
    w.ArmSpinTimer("NAV", kSpinInterval);
}

}  // namespace

void SpinInterceptRadial(DesignWindow& w, int32_t row, float step) {
    ChartSegment* s = RowSegment(w, row);
    if (!s) return;
    s->InterceptRadial = WholeDegrees(Normalize360(s->InterceptRadial + step));
    const Chart& chart = w.ChartOf();
    const ChartWaypoint& f = PoolAt(chart.Waypoints, s->ToFix);
    const ChartNavaid& n = PoolAt(chart.Navaids, s->RefNavaid);
    // The label uses the variation of the reference navaid, not the grid's at the fix: a stored 91
    // with a variation of 3 shows 094.
    const float v = w.Env().StationVariation(f.Lon, f.Lat, n.MagVar, n.Kind);
    w.Controls().SegType.RadialLabel.Caption = WholeDegreesText(s->InterceptRadial + v);
    ShowLegsAsFlown(w, row);
    w.ControlsChanged();
    w.ArmSpinTimer("ICPT", kIcptInterval);
}

// Not the spin's label: a fix off the navaid shows the radial it lies on, not the one set.
void ShowInterceptRadial(DesignWindow& w, int32_t row) {
    const ChartSegment* s = RowSegment(w, row);
    if (!s) return;
    w.Controls().SegType.RadialLabel.Caption = InterceptRadialText(w.ChartOf(), *s, w.Env());
    w.ControlsChanged();
}

void SpinInterceptCourse(DesignWindow& w, int32_t row, float step) {
    ChartSegment* s = RowSegment(w, row);
    if (!s) return;
    s->InterceptCourse = WholeDegrees(Normalize360(s->InterceptCourse + step));
    const ChartWaypoint& f = PoolAt(w.ChartOf().Waypoints, s->ToFix);
    // Unlike the radial, the course is labelled with the grid variation at the end fix.
    w.Controls().SegType.CourseLabel.Caption =
        WholeDegreesText(s->InterceptCourse + w.Env().GridVariation(f.Lon, f.Lat));
    ShowLegsAsFlown(w, row);
    w.ControlsChanged();
    w.ArmSpinTimer("ICPT", kIcptInterval);
}

void SpinFixAltitude(DesignWindow& w, int32_t row, float step, float minimum) {
    ChartSegment* s = EditableRowSegment(w, row);
    if (!s) return;
    Chart& chart = w.ChartOf();
    // The fix is written below, so an index outside the pool has to end here.
    if (!InPool(chart.Waypoints, s->ToFix)) return;
    ChartWaypoint& f = chart.Waypoints[static_cast<size_t>(s->ToFix)];
    // The step is added in feet and the sum stored in metres: 304.8 m is 1000 ft, and a step of
    // 100 gives 1100 ft or 335.28 m.
    float a = (step + f.Altitude * static_cast<float>(kMetresToFeet)) * kFeetToMetresSingle;
    if (a > kHighestFixAltitude) a = kHighestFixAltitude;
    // Tested after the ceiling, so a minimum above kHighestFixAltitude wins.
    if (a < minimum) a = minimum;
    f.Altitude = a;
    const int32_t legType = RowLegType(w, row);
    w.Controls().Altitude = FormatFixAltitude(f, legType, false);
    w.Controls().Grid.SetCellText(row, 3, FormatFixAltitude(f, legType, true));
    w.ControlsChanged();
    // Only an altitude to be met exactly goes on to FixFromGlideSlope; the other altitude types
    // leave the position alone.
    if (f.AltitudeType == kAltitudeAt) FixFromGlideSlope(w, row, a);
}

void SpinNavaidRadial(DesignWindow& w, int32_t row, int slot, float step) {
    ChartSegment* s = EditableRowSegment(w, row);
    if (!s) return;
    const SlotParts p = PartsOf(w, *s, slot);
    const ChartNavaid& N = *p.N;
    const ChartNavaid& O = *p.O;
    const ChartWaypoint& F = *p.F;
    // A fix on the navaid has no usable bearing from it. The step is then ignored and the fix
    // leaves along OffNavaidCourse.
    const bool onNavaid = RhumbDistance(N.Lon, N.Lat, F.Lon, F.Lat) < kOnNavaidMetres;
    // The step is added before rounding, so the radial lands on whole degrees: 45.4 with a step of
    // 1 gives 46.
    const float r = Normalize360(onNavaid ? OffNavaidCourse(w, *s, F)
                                          : static_cast<float>(RoundHalfEven(
                                                RhumbCourse(N.Lon, N.Lat, F.Lon, F.Lat) + step)));
    // A new radial leaves one more condition free to define the point. Two held ones would
    // overdetermine it, so the step is refused; the slot's own radial lock does not count, as that
    // value is the one being changed.
    if ((s->DistLocked[p.s] != 0) + (s->RadialLocked[p.o] != 0) + (s->DistLocked[p.o] != 0) > 1) {
        w.Beep();
        return;
    }
    GeoPoint at{};
    bool found = false;
    if (s->RadialLocked[p.o]) {
        // The fix keeps its bearing from the other navaid and slides along that line to the new
        // radial.
        found = IntersectCourses(at, O.Lon, O.Lat, RhumbCourse(O.Lon, O.Lat, F.Lon, F.Lat), N.Lon,
                                 N.Lat, r) != 0;
    } else if (s->DistLocked[p.o]) {
        std::array<GeoPoint, 2> pts{};
        // The fix keeps its distance from the other navaid. The radial can cut that circle twice,
        // and the nearer crossing stops the fix from jumping to the far side.
        const int count = IntersectCourseWithArc(
            pts, O.Lon, O.Lat, RhumbDistance(O.Lon, O.Lat, F.Lon, F.Lat), N.Lon, N.Lat, r);
        found = NearerPoint(at, pts, count, F);
    } else {
        // Turns the fix around the navaid at its present distance, which also satisfies a lock on
        // the slot's own distance. From the navaid itself it steps out by kOffNavaidMetres.
        const float d = onNavaid ? kOffNavaidMetres : RhumbDistance(N.Lon, N.Lat, F.Lon, F.Lat);
        found = RhumbDestination(at, N.Lon, N.Lat, d, r) != 0;
    }
    MoveToPosition(w, F, found, at);
}

void SpinNavaidDistance(DesignWindow& w, int32_t row, int slot, float step) {
    ChartSegment* s = EditableRowSegment(w, row);
    if (!s) return;
    const SlotParts p = PartsOf(w, *s, slot);
    const ChartNavaid& N = *p.N;
    const ChartNavaid& O = *p.O;
    const ChartWaypoint& F = *p.F;
    const float d0 = RhumbDistance(N.Lon, N.Lat, F.Lon, F.Lat);
    // The present distance is rounded to tenths before the step: 5.27 NM becomes 5.3, and a step
    // of 0.1 gives 5.4.
    float n = static_cast<float>(RoundHalfEven(d0 * kMetresToNm * 10)) / 10 + step;
    // A navaid without a range (0 or less) sets no upper limit.
    const float range = N.Range * static_cast<float>(kMetresToNm);
    if (N.Range > 0 && n > range) n = range;
    if (n < 0) n = 0;
    const float D = n * kNmToMetresSingle;
    // Same rule as for the radial, with the slot's own distance left out of the count.
    if ((s->RadialLocked[p.s] != 0) + (s->RadialLocked[p.o] != 0) + (s->DistLocked[p.o] != 0) > 1) {
        w.Beep();
        return;
    }
    GeoPoint at{};
    bool found = false;
    if (s->RadialLocked[p.o]) {
        std::array<GeoPoint, 2> pts{};
        // Here the circle around the spun navaid changes, and the fix moves along its bearing line
        // from the other navaid.
        const int count = IntersectCourseWithArc(pts, N.Lon, N.Lat, D, O.Lon, O.Lat,
                                                 RhumbCourse(O.Lon, O.Lat, F.Lon, F.Lat));
        found = NearerPoint(at, pts, count, F);
    } else if (s->DistLocked[p.o]) {
        // With the other distance locked no point is sought, and MoveToPosition beeps.
        found = false;
    } else if (D < kOnNavaidMetres) {
        // Close to zero the fix goes exactly onto the navaid, and no course is needed.
        at = GeoPoint{N.Lon, N.Lat};
        found = true;
    } else {
        // The radial is kept unrounded, so repeated steps do not turn the fix. Once on the navaid
        // the old radial is gone, and the way out is OffNavaidCourse.
        const float course = d0 >= kOnNavaidMetres ? RhumbCourse(N.Lon, N.Lat, F.Lon, F.Lat)
                                                   : OffNavaidCourse(w, *s, F);
        found = RhumbDestination(at, N.Lon, N.Lat, D, course) != 0;
    }
    MoveToPosition(w, F, found, at);
}

void SpinHoldCourse(DesignWindow& w, int32_t row, int32_t step) {
    int32_t seg = 0;
    ChartSegment* s = RowSegment(w, row, &seg);
    if (!s) return;
    ChartDesignState& d = w.Design();
    // Must run while HoldCourse still has its old value: the shown preview is drawn again as it
    // was, then the new one after the change.
    if (d.SpinPreviewShown && s->ToFix > 0) w.DrawHoldingPreview(seg);
    s->HoldCourse = Normalize360(s->HoldCourse + static_cast<float>(step));
    const ChartWaypoint& f = PoolAt(w.ChartOf().Waypoints, s->ToFix);
    w.Controls().HoldCourse = WholeDegreesText(s->HoldCourse + w.Env().GridVariation(f.Lon, f.Lat));
    w.ControlsChanged();
    // Without an end fix the course and its label still change, but there is no place for a
    // preview.
    if (s->ToFix <= 0) return;
    w.DrawHoldingPreview(seg);
    d.SpinPreviewShown = kTrue;
    w.ArmSpinTimer("HOLD", kSpinInterval);
}

void SpinProcTurnAngle(DesignWindow& w, int32_t row, int32_t step) {
    int32_t seg = 0;
    ChartSegment* s = RowSegment(w, row, &seg);
    if (!s) return;
    // Read without a range check; the segment found above is what vouches for the row.
    const LegPosition at = w.RowIndex()[static_cast<size_t>(row)];
    ChartDesignState& d = w.Design();
    if (d.SpinPreviewShown && s->ToFix > 0) w.DrawProcTurnPreview(seg, at.Leg, at.Position);
    float a = s->ProcTurnAngle + static_cast<float>(step);
    // Overshooting stores the limit and beeps: 88 with a step of 5 gives 90. Landing exactly on a
    // limit is silent.
    if (a > kProcTurnAngleMax) {
        a = kProcTurnAngleMax;
        w.Beep();
    } else if (a < kProcTurnAngleMin) {
        a = kProcTurnAngleMin;
        w.Beep();
    }
    s->ProcTurnAngle = a;
    w.Controls().ProcAngle = FormatWhole(RoundHalfEven(a), 3);
    w.ControlsChanged();
    if (s->ToFix <= 0) return;
    w.DrawProcTurnPreview(seg, at.Leg, at.Position);
    d.SpinPreviewShown = kTrue;
    w.ArmSpinTimer("PRCT", kSpinInterval);
}

void ToggleHoldingPattern(DesignWindow& w, int32_t row, bool filling) {
    if (filling) return;
    int32_t seg = 0;
    ChartSegment* s = RowSegment(w, row, &seg);
    if (!s) return;
    s->Hold = w.Controls().HoldChecked ? kTrue : kFalse;
    if (s->Hold) {
        // Switching on starts from defaults each time; switching off leaves the old values in the
        // segment.
        s->HoldTurn = 0;
        s->HoldMandatory = kFalse;
        s->HoldCourse = s->Course;
        const int32_t next = SegmentOfRow(w.ChartOf(), w.RowIndex(), row + 1);
        // A segment without a start fix takes its holding course from the next row. The variation
        // is taken off because HoldCourse is stored without it: 95 outbound with a variation of 5
        // is kept as 90.
        if (s->FromFix == 0 && next > 0) {
            const SegmentCourses c = GetSegmentCourses(w.ChartOf(), next, w.Env());
            s->HoldCourse = Normalize360(c.Outbound - c.Variation);
        }
    }
    ShowHoldFrame(w, seg);
    w.ControlsChanged();
    w.RepaintMap();
}

void ToggleProcedureTurn(DesignWindow& w, int32_t row, bool filling) {
    if (filling) return;
    int32_t seg = 0;
    ChartSegment* s = RowSegment(w, row, &seg);
    if (!s) return;
    s->ProcTurn = w.Controls().ProcChecked ? kTrue : kFalse;
    if (s->ProcTurn) {
        s->ProcTurnSide = 0;
        s->ProcTurnAngle = kProcTurnAngleDefault;
    }
    // Shows the defaults just set, so it has to follow them.
    ShowProcTurnFrame(w, seg);
    w.ControlsChanged();
    w.RepaintMap();
}

void SetHoldTurnDirection(DesignWindow& w, int32_t row, int option, bool filling) {
    // Filling is treated like a missing segment, so one test covers both.
    ChartSegment* s = filling ? nullptr : RowSegment(w, row);
    if (!s) return;
    s->HoldTurn = option;
    w.RepaintMap();
}

void SetProcTurnDirection(DesignWindow& w, int32_t row, int option, bool filling) {
    ChartSegment* s = filling ? nullptr : RowSegment(w, row);
    if (!s) return;
    s->ProcTurnSide = option;
    w.RepaintMap();
}

void SetHoldMandatory(DesignWindow& w, int32_t row, int value, bool filling) {
    ChartSegment* s = filling ? nullptr : RowSegment(w, row);
    if (!s) return;
    // Only 1 sets the flag; any other value of the box clears it.
    s->HoldMandatory = value == 1 ? kTrue : kFalse;
    w.RepaintMap();
}

void SetReportingPoint(DesignWindow& w, int32_t row, int option) {
    // Takes the guard from the shared state, where its neighbours get it as a parameter.
    if (w.Design().DesignFormFilling != 0 || row < 1) return;
    ChartSegment* s = RowSegment(w, row);
    if (!s) return;
    s->ReportingPoint = option;
    w.RepaintMap();
}

}  // namespace vp
