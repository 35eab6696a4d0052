// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/design_tabs.h"

#include "charts/chart_fix_texts.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/text/number_format.h"

namespace vp {

// Carries values between the chart's segments and the tab controls of a design window.
// RefreshDesignTab raises DesignFormFilling, and FillDesignTab picks the fill by the visible tab's
// caption, so that handlers can tell a fill from a user's change. ToggleNavaidFix and
// SetSegmentNavaidSlot go the other way: they store a choice in the segment, then update the
// controls from it. Both draw the reference lines before and after the change. Courses gain their
// variation on the way to the labels, and a rounded 360 reads 000.
std::string WholeDegreesText(float course) {
    return FormatWhole(RoundHalfEven(Normalize360(course)) % 360, 3);
}

namespace {

// The lock boxes' enabled states and the grid's navaid cell after a lock change.
void UpdateLockLabels(DesignWindow& w, int32_t segment, const std::array<bool, 2>& tooClose) {
    DesignControls& c = w.Controls();
    // Takes the radial texts as they stand in the controls, so both slots must be written before
    // this call.
    const NavaidLockBoxes boxes = UpdateNavaidFixLabels(w.ChartOf(), segment, tooClose,
                                                        {c.Slots[0].Radial, c.Slots[1].Radial});
    for (size_t slot = 0; slot < 2; ++slot) {
        c.Slots[slot].RadialLockEnabled = boxes.Radial[slot];
        c.Slots[slot].DistLockEnabled = boxes.Distance[slot];
    }
}

}  // namespace

void RefreshDesignTab(DesignWindow& w, int32_t row, bool filling) {
    ChartDesignState& d = w.Design();
    d.DesignFormFilling = filling ? kTrue : kFalse;
    FillDesignTab(w, row);
    // Ends at 0 rather than at the earlier value, so a call from within another fill would end
    // that fill's guard too.
    d.DesignFormFilling = kFalse;
    w.ControlsChanged();
}

void FillDesignTab(DesignWindow& w, int32_t row) {
    // Any caption not named below leaves the controls untouched.
    const int32_t seg = SegmentOfRow(w.ChartOf(), w.RowIndex(), row);
    const std::string& tab = w.Controls().TabCaption();
    if (tab == kTabWaypoint || tab == kTabRoute) {
        const GridRowList& index = w.RowIndex();
        const int32_t leg =
            row >= 1 && row <= index.UpperBound() ? index[static_cast<size_t>(row)].Leg : 0;
        w.WriteSegTabWaypoint(leg, seg, row);
    } else if (tab == kTabNavaids) {
        ShowNavaidTab(w, seg);
    } else if (tab == kTabProc) {
        ShowHoldFrame(w, seg);
        ShowProcTurnFrame(w, seg);
    }
}

void ShowNavaidTab(DesignWindow& w, int32_t segment) {
    const Chart& chart = w.ChartOf();
    DesignControls& c = w.Controls();
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    const Colour face = c.SegType.ButtonFace;
    std::array<bool, 2> tooClose{};
    for (size_t slot = 0; slot < 2; ++slot) {
        NavaidSlotControls& sc = c.Slots[slot];
        const int32_t n = s.Navaid[slot];
        sc.Ref.Selected = sc.Ref.Find(n);
        // An empty slot shows placeholders with its spins off. Only the controls are unlocked; the
        // segment's own lock flags are not written, and tooClose stays false.
        if (n < 1) {
            sc.Radial = kNoCourseText;
            sc.Dist = kNoDistanceText;
            sc.RadialLocked = sc.DistLocked = false;
            EnableSpinPair(sc.DistSpin, false, face);
            EnableSpinPair(sc.RadialSpin, false, face);
            continue;
        }
        const bool hasRadial = FormatNavaidRadialDistance(sc.Dist, sc.Radial, chart, segment,
                                                          static_cast<int>(slot), w.Env());
        // The formatter reports whether the fix has a radial at all; without one it counts as too
        // close to the navaid.
        tooClose[slot] = !hasRadial;
        sc.RadialLocked = s.RadialLocked[slot] != 0;
        sc.DistLocked = s.DistLocked[slot] != 0;
        const ChartNavaid& nav = PoolAt(chart.Navaids, n);
        // Distance can only be spun with DME, the radial with a bearing or a localizer.
        EnableSpinPair(sc.DistSpin, nav.HasDme != 0, face);
        EnableSpinPair(sc.RadialSpin, nav.HasBearing != 0 || nav.HasLocalizer != 0, face);
    }
    UpdateLockLabels(w, segment, tooClose);
}

void ShowHoldFrame(DesignWindow& w, int32_t segment) {
    const Chart& chart = w.ChartOf();
    DesignControls& c = w.Controls();
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    c.HoldVisible = s.Hold != 0;
    c.HoldChecked = s.Hold != 0;
    // An unchecked frame is hidden, so its course, turn and mandatory box may keep what an earlier
    // segment left there.
    if (!c.HoldChecked) return;
    const ChartWaypoint& f = PoolAt(chart.Waypoints, s.ToFix);
    c.HoldCourse = WholeDegreesText(s.HoldCourse + w.Env().GridVariation(f.Lon, f.Lat));
    c.HoldTurn = s.HoldTurn;
    c.HoldMandatory = s.HoldMandatory != 0;
}

void ShowProcTurnFrame(DesignWindow& w, int32_t segment) {
    DesignControls& c = w.Controls();
    const ChartSegment& s = PoolAt(w.ChartOf().Segments, segment);
    c.ProcVisible = s.ProcTurn != 0;
    c.ProcChecked = s.ProcTurn != 0;
    // As with the hold, the angle and side are left alone while the frame is hidden.
    if (!c.ProcChecked) return;
    c.ProcAngle = FormatWhole(RoundHalfEven(s.ProcTurnAngle), 3);
    c.ProcSide = s.ProcTurnSide;
}

void ToggleNavaidFix(DesignWindow& w, bool radial, int slot, int32_t row) {
    ChartDesignState& d = w.Design();
    if (d.DesignFormFilling == kTrue || slot < 0 || slot > 1) return;
    Chart& chart = w.ChartOf();
    // Has to come before the lock changes, so that the lines are drawn once for the old state. The
    // refusals above return earlier, and a row without a segment skips only the store, so the two
    // draws stay paired.
    w.DrawFixReferenceLines(d.Selection.Segment);
    const int32_t seg = SegmentOfRow(chart, w.RowIndex(), row);
    if (InPool(chart.Segments, seg)) {
        ChartSegment& s = chart.Segments[static_cast<size_t>(seg)];
        // The box already has its new state; the segment follows it.
        const NavaidSlotControls& sc = w.Controls().Slots[static_cast<size_t>(slot)];
        if (radial)
            s.RadialLocked[static_cast<size_t>(slot)] = sc.RadialLocked ? kTrue : kFalse;
        else
            s.DistLocked[static_cast<size_t>(slot)] = sc.DistLocked ? kTrue : kFalse;
        // The closeness is worked out afresh, as no navaid tab fill has supplied it here.
        UpdateLockLabels(w, seg, FixTooCloseToNavaids(chart, seg));
        WriteGridNavaidCell(w.Controls().Grid, row, d.FixEdit, chart, seg, w.Env());
    }
    w.DrawFixReferenceLines(d.Selection.Segment);
    w.ControlsChanged();
}

void SetSegmentNavaidSlot(DesignWindow& w, int slot, int32_t segment, int32_t navaid) {
    Chart& chart = w.ChartOf();
    if (!InPool(chart.Segments, segment) || slot < 0 || slot > 1) return;
    w.DrawFixReferenceLines(segment);
    ChartSegment& s = chart.Segments[static_cast<size_t>(segment)];
    const size_t i = static_cast<size_t>(slot);
    // A lock holds a radial or distance from one particular navaid, so it means nothing for
    // another. Choosing the same navaid again keeps the locks.
    if (s.Navaid[i] != navaid) {
        s.Navaid[i] = navaid;
        s.RadialLocked[i] = kFalse;
        s.DistLocked[i] = kFalse;
    }
    ShowNavaidTab(w, segment);
    w.DrawFixReferenceLines(segment);
}

}  // namespace vp
