// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/design_edit.h"

#include <algorithm>

#include "chartdesign/design_grid.h"
#include "chartdesign/design_tabs.h"
#include "chartdesign/navaid_collection.h"
#include "charts/chart_combos.h"
#include "charts/chart_fix_texts.h"
#include "charts/chart_geometry.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "charts/fix_editing.h"
#include "core/geo/geodesy.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Applies the edits made in a design window to its chart and brings the grid, the controls and the
// map back in line. A grid row is first translated through the window's row index into a leg and
// position, then into a segment and the fix it ends at. Edits that change the row structure alter
// the chart first and refill the grid afterwards, because the row index is out of date in between.
// Text and combo handlers do nothing while DesignFormFilling is set, so that values written by the
// program are not taken for user input.
LegPosition RowPosition(DesignWindow& w, int32_t row) {
    const GridRowList& index = w.RowIndex();
    return row >= 1 && row <= index.UpperBound() ? index[static_cast<size_t>(row)] : LegPosition{};
}

// The leg a refill shows: row 1's leg in an en-route chart, else the leg chosen in CB_App.
void Redisplay(DesignWindow& w, int32_t currentRow) {
    const bool enRoute = w.ChartOf().Header.Kind == kChartEnRoute;
    const int32_t leg = enRoute ? RowPosition(w, 1).Leg : w.Controls().Legs.SelectedData();
    FillGridForLeg(w, leg);
    DesignGridState& grid = w.Controls().Grid;
    // FillGridForLeg has just put the grid on its first row, so the wanted row is set again here.
    // Row 0 is the header; with no data rows the clamp ends there.
    grid.Row = grid.RowSel = std::clamp(currentRow, 0, grid.Rows() - 1);
    grid.ColSel = 4;
    w.ControlsChanged();
    w.RepaintMap();
}

// The fix a row's segment ends at; null when there is none.
ChartWaypoint* RowFix(DesignWindow& w, int32_t row) {
    // The pointer is into the chart's own waypoint pool, so writing through it changes the chart.
    Chart& chart = w.ChartOf();
    const int32_t fix = PoolAt(chart.Segments, SegmentOfRow(chart, w.RowIndex(), row)).ToFix;
    return InPool(chart.Waypoints, fix) ? &chart.Waypoints[static_cast<size_t>(fix)] : nullptr;
}

// An ident or name typed by the user: the fix keeps it from now on.
void MarkNamedByUser(DesignWindow& w, ChartWaypoint& f) {
    // The flag set below is what makes DeleteGridRow leave this fix's name alone when it renames
    // the fixes behind a deleted row.
    f.DisplayName = JoinIdAndName(f.Ident, f.Name);
    f.NameSetByUser = kTrue;
    DesignControls& c = w.Controls();
    c.FixTextBack = FixTextBackColour(kTrue, c.SegType.Window);
    w.ControlsChanged();
}

}  // namespace

void ShowChosenLeg(DesignWindow& w) {
    // With nothing chosen in the combo the grid keeps its present content.
    if (w.Controls().Legs.Selected < 0) return;
    FillGridForLeg(w, w.Controls().Legs.SelectedData());
    w.ControlsChanged();
    w.RepaintMap();
}

void SelectTheRowAgain(DesignWindow& w) {
    const DesignSelection& was = w.Design().Selection;
    // A selection that belongs to another kind of window is ignored, as its leg and position refer
    // to another chart.
    const LegPosition selected =
        was.Kind == w.Kind() ? LegPosition{was.Leg, was.Position} : LegPosition{};
    const int32_t leg = w.Controls().Legs.SelectedData();
    const GridRowList& index = w.RowIndex();
    int32_t row = 0, legsFirst = 0;
    // Running from the bottom up leaves the topmost match in each variable: if the leg fills rows
    // 3 to 6, legsFirst ends as 3.
    for (int32_t r = index.UpperBound(); r >= 1; --r) {
        if (index[static_cast<size_t>(r)] == selected) row = r;
        if (index[static_cast<size_t>(r)].Leg == leg) legsFirst = r;
    }
    // With no rows at all the fallback is 0, and the next line returns without selecting.
    if (row == 0) row = legsFirst > 0 ? legsFirst : std::min(index.UpperBound(), 1);
    if (row < 1) return;
    w.Controls().Grid.SetCurrentRow(row);
    SelectGridRow(w, row, true);
}

void DeleteChartLeg(DesignWindow& w, int32_t leg) {
    Chart& chart = w.ChartOf();
    if (!InPool(chart.Legs, leg)) return;
    ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    if (l.Mandatory) {
        ShowMessage("The leg '" + l.DisplayName + "' is mandatory for this type of chart. " +
                        "It cannot be deleted !",
                    MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    if (ShowMessage("Do you really want to delete the complete leg\r\n" + l.DisplayName + " ?",
                    MsgButtons::YesNo, MsgIcon::Warning) != MsgAnswer::Yes)
        return;
    // Called while the leg still has its segments and links; both are cleared only afterwards.
    UnlinkDeletedLeg(chart, leg);
    ChartLeg& gone = chart.Legs[static_cast<size_t>(leg)];
    // The leg is emptied but stays in chart.Legs, so the numbers of the other legs, which links
    // and grid rows refer to, remain valid.
    gone.Segments.Reset();
    for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i) {
        ChartLeg& other = chart.Legs[static_cast<size_t>(i)];
        // Neighbours still pointing at the leg are joined across it: if leg 3 links 2 to 4, then 2
        // gets 4 as its next leg and 4 gets 2 as its previous one. This must happen before the
        // leg's own links are cleared below.
        if (other.NextLeg.Leg == leg) other.NextLeg = gone.NextLeg;
        if (other.PrevLeg.Leg == leg) other.PrevLeg = gone.PrevLeg;
    }
    gone.NextLeg = LegPosition{};
    gone.PrevLeg = LegPosition{};
    FillLegCombo(w.Controls().Legs, chart, leg - 1);
    // Refills the grid for whatever leg FillLegCombo left selected, so the caller needs no
    // Redisplay after deleting a leg.
    ShowChosenLeg(w);
}

void DeleteGridRow(DesignWindow& w, int32_t row, bool redisplay) {
    Chart& chart = w.ChartOf();
    const LegPosition at = RowPosition(w, row);
    if (!InPool(chart.Legs, at.Leg)) return;
    const int32_t leg = at.Leg, k = at.Position;
    // Deleting the first position of a leg means deleting the whole leg, including its mandatory
    // check and its question.
    if (k < 2) {
        DeleteChartLeg(w, leg);
        return;
    }
    auto& list = chart.Legs[static_cast<size_t>(leg)].Segments;
    const int32_t n = list.UpperBound();
    if (k > n) return;
    // A copy, since the segment's place in the leg is erased before ShiftLegLinksAfterDelete needs
    // its data.
    const ChartSegment removed = PoolAt(chart.Segments, list[static_cast<size_t>(k)]);
    // The following segment takes over the start fix: with A to B and B to C, deleting the first
    // leaves A to C.
    if (k < n)
        chart.Segments[static_cast<size_t>(list[static_cast<size_t>(k + 1)])].FromFix =
            removed.FromFix;
    list.erase(list.begin() + k);
    // Position k now holds the following segment. It starts at a different fix than before, so its
    // airway no longer applies, nor do the minimum altitudes of an en-route chart.
    if (k <= list.UpperBound()) {
        ChartSegment& s = chart.Segments[static_cast<size_t>(list[static_cast<size_t>(k)])];
        s.Airway.clear();
        if (chart.Header.Kind == kChartEnRoute) {
            s.MinAltitude = 0;
            if (InPool(chart.Waypoints, s.ToFix))
                chart.Waypoints[static_cast<size_t>(s.ToFix)].MinAltitude = 0;
        }
    }
    ShiftLegLinksAfterDelete(chart, leg, k, removed);
    RecomputeLegCourses(chart, leg, k, false, w.Env());
    FollowLegCourses(chart, leg, k, w.Env());
    const ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    // If another leg follows, the last fix is left out, because it takes its automatic name from
    // its place in that leg, as in RestoreAutoFixName. With five segments and a next leg, renaming
    // stops at position 4.
    const int32_t last = l.Segments.UpperBound() - (l.NextLeg.Leg > 0 ? 1 : 0);
    for (int32_t p = k; p <= last; ++p) {
        const int32_t fix = PoolAt(chart.Segments, SegmentAt(chart, leg, p)).ToFix;
        if (InPool(chart.Waypoints, fix) &&
            chart.Waypoints[static_cast<size_t>(fix)].NameSetByUser != kTrue)
            AutoNameFix(chart, leg, p, chart.Waypoints[static_cast<size_t>(fix)]);
    }
    if (redisplay) Redisplay(w, row - 1);
}

void InsertFixAtRow(DesignWindow& w, int32_t row) {
    Chart& chart = w.ChartOf();
    const GridRowList& index = w.RowIndex();
    const int32_t s = SegmentOfRow(chart, index, row);
    if (!InPool(chart.Segments, s)) return;
    // The next row may belong to the following leg; the new fix then still goes between the two
    // fixes shown.
    const int32_t t = SegmentOfRow(chart, index, row + 1);
    const ChartSegment& seg = chart.Segments[static_cast<size_t>(s)];
    const ChartWaypoint& a = PoolAt(chart.Waypoints, seg.ToFix);
    GeoPoint point{};
    if (t > 0) {
        const ChartWaypoint& b = PoolAt(chart.Waypoints, PoolAt(chart.Segments, t).ToFix);
        // The midpoint is where the course from a to b crosses a circle around a with half their
        // distance as radius: for fixes 20 km apart, 10 km along the course.
        std::array<GeoPoint, 2> pts{};
        IntersectCourseWithArc(pts, a.Lon, a.Lat, RhumbDistance(a.Lon, a.Lat, b.Lon, b.Lat) / 2,
                               a.Lon, a.Lat, RhumbCourse(a.Lon, a.Lat, b.Lon, b.Lat));
        point = pts[0];
    } else {
        const ChartWaypoint& from = PoolAt(chart.Waypoints, seg.FromFix);
        // Behind the last row the fix goes straight on. The course into the last fix is preferred,
        // then for a SID the course from the departure airport, and the segment's stored course if
        // neither applies.
        float course = seg.Course;
        // Two points closer than 30 m give no course: the next rule applies.
        if (seg.FromFix > 0 && seg.ToFix > 0 &&
            RhumbDistance(from.Lon, from.Lat, a.Lon, a.Lat) >= kOnNavaidMetres)
            course = RhumbCourse(from.Lon, from.Lat, a.Lon, a.Lat);
        else if (chart.Header.Kind == kChartSid &&
                 RhumbDistance(chart.DepAirport.Lon, chart.DepAirport.Lat, a.Lon, a.Lat) >=
                     kOnNavaidMetres)
            course = RhumbCourse(chart.DepAirport.Lon, chart.DepAirport.Lat, a.Lon, a.Lat);
        RhumbDestination(point, a.Lon, a.Lat, kInsertBeyondMetres, course);
    }
    InsertFixAfterRow(w, row, point.Lon, point.Lat);
    // The new fix stands directly below the row it was inserted after.
    Redisplay(w, row + 1);
}

void SelectSegmentNavaid(DesignWindow& w, int slot, int32_t navaid, int32_t row) {
    if (w.Design().DesignFormFilling != 0 || slot < 0 || slot > 1) return;
    Chart& chart = w.ChartOf();
    const int32_t seg = SegmentOfRow(chart, w.RowIndex(), row);
    const ChartSegment& s = PoolAt(chart.Segments, seg);
    NavaidSlotControls& sc = w.Controls().Slots[static_cast<size_t>(slot)];
    // 1 - slot is the other of the two slots. The same navaid may not be in both, but 0, meaning
    // none, may.
    if (navaid == 0 || navaid != s.Navaid[static_cast<size_t>(1 - slot)]) {
        SetSegmentNavaidSlot(w, slot, seg, navaid);
        WriteGridNavaidCell(w.Controls().Grid, row, w.Design().FixEdit, chart, seg, w.Env());
    } else {
        ShowMessage(kNavaidInUseMessage, MsgButtons::Ok, MsgIcon::Warning);
        // The combo already shows the refused choice, so it is set back to the navaid the segment
        // still has.
        sc.Ref.Selected = sc.Ref.Find(s.Navaid[static_cast<size_t>(slot)]);
    }
    w.ControlsChanged();
}

int32_t AddNavaidToChart(const ChartNavaid& navaid, DesignWindow& w) {
    Chart& chart = w.ChartOf();
    // A navaid the chart already has is reused, so the combos get no second entry for it.
    const int32_t found = FindChartNavaid(navaid, chart.Navaids);
    if (found > 0) return found;
    chart.Navaids.push_back(navaid);
    const int32_t index = chart.Navaids.UpperBound();
    // Both slots get the entry under the index just appended, which is what segments store.
    for (NavaidSlotControls& sc : w.Controls().Slots) AddNavaidComboItem(sc.Ref, navaid, index);
    w.ControlsChanged();
    return index;
}

void SwitchDesignTab(DesignWindow& w, int previousTab, int32_t row) {
    DesignControls& c = w.Controls();
    if (previousTab == c.Tab || row <= 0) return;
    RefreshDesignTab(w, row, true);
    // A previous tab outside the list counts as no tab, so only the new one can then call for
    // reference lines.
    const std::string before = previousTab >= 0 && previousTab < static_cast<int>(c.Tabs.size())
                                   ? c.Tabs[static_cast<size_t>(previousTab)]
                                   : "";
    // Called on entering as well as on leaving the navaid tab, while NavaidTabShown still holds
    // the earlier state.
    if (before == kTabNavaids || c.TabCaption() == kTabNavaids)
        w.DrawFixReferenceLines(w.Design().Selection.Segment);
    w.Design().NavaidTabShown = c.TabCaption() == kTabNavaids ? kTrue : kFalse;
}

void ApplyFixIdText(DesignWindow& w, int32_t row) {
    if (w.Design().DesignFormFilling != 0) return;
    ChartWaypoint* f = RowFix(w, row);
    if (!f) return;
    f->Ident = w.Controls().FixId;
    // Column 0 is the ID column. The name has no column of its own, so ApplyFixNameText writes no
    // cell.
    w.Controls().Grid.SetCellText(row, 0, f->Ident);
    MarkNamedByUser(w, *f);
}

void ApplyFixNameText(DesignWindow& w, int32_t row) {
    if (w.Design().DesignFormFilling != 0) return;
    ChartWaypoint* f = RowFix(w, row);
    if (!f) return;
    f->Name = w.Controls().FixName;
    MarkNamedByUser(w, *f);
}

void RestoreAutoFixName(DesignWindow& w, int32_t row) {
    Chart& chart = w.ChartOf();
    const LegPosition at = RowPosition(w, row);
    ChartWaypoint* fix = RowFix(w, row);
    if (!fix) return;
    int32_t leg = at.Leg, position = at.Position;
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    // The last fix of a leg with a successor is named by its place there: a next-leg link to leg
    // 3, position 2 names it as position 1 of leg 3.
    if (position == l.Segments.UpperBound() && l.NextLeg.Leg > 0) {
        leg = l.NextLeg.Leg;
        position = l.NextLeg.Position - 1;
    }
    ChartWaypoint& f = *fix;
    AutoNameFix(chart, leg, position, f);
    DesignControls& c = w.Controls();
    c.Grid.SetCellText(row, 0, f.Ident);
    // The text boxes are written under the guard, so their change handlers keep the name.
    ChartDesignState& d = w.Design();
    d.DesignFormFilling = kTrue;
    c.FixId = f.Ident;
    c.FixName = f.Name;
    d.DesignFormFilling = kFalse;
    // The colour is read from the flag after AutoNameFix has run.
    c.FixTextBack = FixTextBackColour(f.NameSetByUser, c.SegType.Window);
    w.ControlsChanged();
}

void CenterMapOnRow(DesignWindow& w, int32_t row) {
    const Chart& chart = w.ChartOf();
    // A row outside the index, or one without a fix, leaves the map where it is.
    if (row < 1 || row > w.RowIndex().UpperBound()) return;
    const int32_t fix = PoolAt(chart.Segments, SegmentOfRow(chart, w.RowIndex(), row)).ToFix;
    if (fix < 1) return;
    const ChartWaypoint& f = PoolAt(chart.Waypoints, fix);
    w.CentreMap(f.Lon, f.Lat);
}

}  // namespace vp
