// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/sid_leg_dialog.h"

#include <algorithm>

#include "chartdesign/leg_dialog_geometry.h"
#include "charts/chart_combos.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_lookups.h"
#include "charts/chart_navaid_builders.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/units/length_units.h"

namespace vp {
namespace {

// Creates and edits a chart's departure legs from the values of the leg dialog. LoadSidLegDialog
// fills the values, the Chosen handlers keep them consistent while combos change, and
// CloseSidLegDialog either builds a new leg or stores into the existing one. Tab 0 stands for a
// runway leg that leads into an entry fix, tab 1 for a SID or transition that may start at a
// branch fix. Indexes of legs, runways and fixes count from 1, and 0 means none.
constexpr float kBeforeRunwayEndFt = 100;

// Adds a leg of three segments: to a fix near the runway end, to a climb fix on the runway
// heading, and to the chosen entry fix. Both choices are checked before anything is added, so a
// result of 0 leaves the chart unchanged.
int32_t BuildRunwayLeg(Chart& chart, const SidLegValues& v, const ChartEnv& env) {
    const int32_t r = v.Runways.SelectedData();
    const LegPosition entry = SelectedPosition(v.Entry, v.EntryFixes);
    if (!InPool(chart.DepRunways, r) || !ValidPosition(chart, entry)) return 0;
    const int32_t leg = SetChartLeg(chart, chart.Legs.UpperBound() + 1, kLegRunwayDeparture,
                                    v.IdRwy, v.NameRwy, kFalse);
    chart.Legs[static_cast<size_t>(leg)].Runway = r;
    const RunwayRecord runway = chart.DepRunways[static_cast<size_t>(r)];

    // Fix 1 100 ft before the departure end (the centre for a runway shorter than 200 ft).
    const double toEnd = std::max(0.0f, runway.Length / 2 - kBeforeRunwayEndFt) * kFeetToMetres;
    // The distance is counted from the runway's centre: 6000 ft of length gives 3000 - 100 = 2900
    // ft, about 884 m.
    const GeoPoint p1 = PointOnCourse(static_cast<float>(runway.Lon),
                                      static_cast<float>(runway.Lat), toEnd, runway.Heading);
    ChartNavaid end;
    NavaidFromRunway(end, runway, env);
    const int32_t navaid = FindChartNavaid(end, chart.Navaids);

    NewSegment s1 = PlainSegment(p1, static_cast<float>(runway.Elevation), kAltitudeAt);
    s1.ReportingPoint = 2;
    const int32_t seg1 = InsertSegment(chart, 1, leg, s1, env);
    SetNavaidSlot(chart.Segments[static_cast<size_t>(seg1)], 0, navaid, kTrue, kFalse);

    const float a2 = RoundedPlusThousandFeet(runway.Elevation);
    const GeoPoint p2 = PointOnCourse(p1.Lon, p1.Lat, kRunwayClimbDistance, runway.Heading);
    NewSegment s2 = PlainSegment(p2, a2, kAltitudeAtOrAbove);
    s2.ReportSymbol = kTrue;
    s2.ReportingPoint = 1;
    const int32_t seg2 = AppendSegment(chart, leg, s2, env);
    SetNavaidSlot(chart.Segments[static_cast<size_t>(seg2)], 0, navaid, kTrue, kFalse);

    // Taken as a copy, because the append below may move the segments.
    const ChartSegment e = SegmentAt(chart, entry);
    NewSegment s3 = s2;
    s3.Deletable = kFalse;
    // The last segment ends at the entry's own fix instead of a new one, which ties the two legs
    // together.
    s3.FixIndex = e.ToFix;
    const int32_t seg3 = AppendSegment(chart, leg, s3, env);
    CopyNavaidSlots(chart.Segments[static_cast<size_t>(seg3)], e);

    ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    // The entry fix ends the chosen segment, so the flight goes on with the one after it: an entry
    // at position 2 stores 3. Loading the dialog takes the 1 off again.
    l.NextLeg = LegPosition{entry.Leg, entry.Position + 1};
    NameLeg(l, v.IdRwy, v.NameRwy);
    return leg;
}

// Adds a leg of two segments, the second one open at its end. The first fix lies a set distance
// from the branch fix, or at the airport when no valid branch is chosen.
int32_t BuildSidOrTransition(Chart& chart, const SidLegValues& v, const ChartEnv& env) {
    const int32_t leg =
        SetChartLeg(chart, chart.Legs.UpperBound() + 1, kLegSidTransition, v.Id, v.Name, kFalse);
    const LegPosition branch = SelectedPosition(v.Exit, v.BranchFixes);
    const AirportRecord& airport = chart.DepAirport;
    GeoPoint p{static_cast<float>(airport.Lon), static_cast<float>(airport.Lat)};
    float h = static_cast<float>(airport.Elevation);
    int32_t startFix = 0;
    const bool branched = ValidPosition(chart, branch);
    if (branched) {
        const ChartSegment& b = SegmentAt(chart, branch);
        // What the branch segment supplies is copied into locals here, before the inserts below
        // change the chart.
        startFix = b.ToFix;
        const FixReference ref =
            ReferenceAtFix(chart, b.FromFix, b.ToFix, airport, chart.DepRunways, false);
        const ChartWaypoint& w = PoolAt(chart.Waypoints, b.ToFix);
        p = PointOnCourse(w.Lon, w.Lat, kNewLegDistance, TurnToward(ref));
        h = w.Altitude;
    }
    // The condition covers both tests: a leg with a branch and leg 1 are not mandatory, and a
    // later leg without a branch is.
    chart.Legs[static_cast<size_t>(leg)].Mandatory = branched || leg == 1 ? kFalse : kTrue;

    NewSegment s1 = PlainSegment(p, h, kAltitudeNone);
    s1.ReportSymbol = kTrue;
    s1.ReportingPoint = 1;
    s1.Deletable = leg == 1 ? kFalse : kTrue;
    const int32_t seg1 = InsertSegment(chart, 1, leg, s1, env);
    const int32_t fix = chart.Segments[static_cast<size_t>(seg1)].ToFix;
    // Set after the insert; without a branch it is 0, so the segment has no start fix.
    chart.Segments[static_cast<size_t>(seg1)].FromFix = startFix;

    NewSegment s2 = s1;
    s2.Deletable = kTrue;
    s2.FixIndex = fix;
    const int32_t seg2 = AppendSegment(chart, leg, s2, env);
    chart.Segments[static_cast<size_t>(seg2)].FromFix = fix;
    // The open end: this segment starts at the new fix and leads to none yet.
    chart.Segments[static_cast<size_t>(seg2)].ToFix = 0;

    ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    // Position is stored as 1 whatever branch position was chosen. The real place is kept by the
    // first segment's FromFix, and the dialog finds it again with FindJoinPosition.
    l.PrevLeg = branched ? LegPosition{branch.Leg, 1} : LegPosition{};
    l.NextLeg.Position = 1;
    // The first segment now starts at the branch fix: its course too.
    RecomputeLegCourses(chart, leg, 1, false, env);
    return leg;
}

void FillFixLists(SidLegValues& v, const Chart& chart, int32_t editedLeg) {
    v.Entry.Clear();
    v.Exit.Clear();
    FillBranchFixCombo(v.Entry, v.EntryFixes, chart, kLegSidMain, kLegSidTransition,
                       kLegRunwayDeparture, editedLeg);
    FillBranchFixCombo(v.Exit, v.BranchFixes, chart, kLegSidMain, kLegSidTransition,
                       kLegRunwayDeparture, editedLeg);
    // Only the exit can be left without a leg to join; a runway leg is refused without a valid
    // entry. Data 0 marks this choice for loading and storing.
    v.Exit.Add(kSidNoBranch, 0);
    SortComboByText(v.Entry);
    SortComboByText(v.Exit);
}

}  // namespace

void LoadSidLegDialog(SidLegValues& v, const Chart& chart, bool addMode, int32_t leg) {
    // The reset leaves Leg at 0 in add mode, which SidExitChosen relies on to tell a new leg from
    // an existing one.
    v = SidLegValues{};
    for (int32_t i = 1; i <= chart.DepRunways.UpperBound(); ++i)
        AddSortedComboItem(v.Runways,
                           "RWY " + chart.DepRunways[static_cast<size_t>(i)].Designator[0] + " (" +
                               chart.DepAirport.Name + ")",
                           i);
    v.OkEnabled = v.Runways.Count() > 0;

    if (addMode) {
        FillFixLists(v, chart, 0);
        v.IdRwy = "1A";
        // With two transitions in the chart the new one is offered as TR3 and Transition3.
        const std::string n = std::to_string(CountLegsOfType(chart, kLegSidTransition) + 1);
        v.Id = "TR" + n;
        v.Name = "Transition" + n;
        v.Sid = true;
        v.TransitionEnabled = CountLegsOfType(chart, kLegSidMain) > 0;
        v.Exit.Enabled = v.TransitionEnabled;
        v.Tab = 0;
        if (v.Runways.Count() > 0) {
            v.Runways.Selected = 0;
            SidRunwayChosen(v, chart, true);
        }
        SelectBranchFix(v.Entry, v.EntryFixes, 1, 1);
        // One before the last segment, because a leg built here ends with an open segment that has
        // no fix to branch from. Five segments preselect position 4.
        SelectBranchFix(v.Exit, v.BranchFixes, 1, PoolAt(chart.Legs, 1).Segments.UpperBound() - 1);
        // Called after the exit is selected, since it reads that choice. It sets TransitionEnabled
        // anew but leaves Exit.Enabled alone while Leg is 0.
        SidExitChosen(v, chart);
        return;
    }

    v.Leg = leg;
    if (!InPool(chart.Legs, leg)) return;
    const ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    FillFixLists(v, chart, leg);
    // A stored leg keeps its kind: a runway leg disables the SID tab and its runway combo, and any
    // other leg disables the runway tab.
    if (l.LegType == kLegRunwayDeparture) {
        v.Tab = 0;
        v.SidTabEnabled = false;
        v.IdRwy = l.Ident;
        v.NameRwy = l.Name;
        v.Runways.Selected = v.Runways.Find(l.Runway);
        v.Runways.Enabled = false;
        SelectBranchFix(v.Entry, v.EntryFixes, l.NextLeg.Leg, l.NextLeg.Position - 1);
        return;
    }
    v.Tab = 1;
    v.RunwayTabEnabled = false;
    v.Id = l.Ident;
    v.Name = l.Name;
    v.Sid = l.LegType == kLegSidMain;
    SelectBranchFix(v.Exit, v.BranchFixes, l.PrevLeg.Leg,
                    FindJoinPosition(chart, l.PrevLeg.Leg, leg, 1));
    // A leg without a previous leg shows the no-branch entry, whatever the search above selected.
    if (l.PrevLeg.Leg < 1) v.Exit.Selected = v.Exit.Find(0);
    SidExitChosen(v, chart);
    FillLegFixNameCombo(v.FixNames, chart, leg);
}

void SidRunwayChosen(SidLegValues& v, const Chart& chart, bool addMode) {
    const int32_t r = v.Runways.SelectedData();
    // For an existing leg the stored name stays, so it is not overwritten by the runway's.
    if (!addMode || !InPool(chart.DepRunways, r)) return;
    v.NameRwy = "RWY" + chart.DepRunways[static_cast<size_t>(r)].Designator[0];
}

void SidExitChosen(SidLegValues& v, const Chart& chart) {
    const LegPosition b = SelectedPosition(v.Exit, v.BranchFixes);
    // Leg 1 is the chart's main leg: it never becomes a transition.
    const bool allowed = v.Leg != 1 && b.Leg >= 1 && TransitionJoinsSidMain(chart, b.Leg);
    // Where a transition is not possible the leg is forced to be a SID; where it is, the present
    // choice stands.
    if (!allowed) v.Sid = true;
    v.TransitionEnabled = allowed;
    if (v.Leg != 0) v.Exit.Enabled = v.Leg != 1;
}

void SidFixNameChosen(SidLegValues& v, const Chart& chart) {
    ShowFixOfCombo(v.FixNames, chart, v.Id, v.Name);
}

int32_t BuildNewSidLeg(Chart& chart, const SidLegValues& v, const ChartEnv& env) {
    const int32_t leg =
        v.Tab == 0 ? BuildRunwayLeg(chart, v, env) : BuildSidOrTransition(chart, v, env);
    // Fixes are renamed only when a leg was really built, as the runway builder can return 0.
    if (leg > 0) RenameLegFixes(chart, leg);
    return leg;
}

void StoreSidLegProperties(Chart& chart, const SidLegValues& v, const ChartEnv& env) {
    if (!InPool(chart.Legs, v.Leg)) return;
    const int32_t leg = v.Leg;
    auto& segments = chart.Legs[static_cast<size_t>(leg)].Segments;
    if (segments.UpperBound() < 1) return;
    // Both references point into the chart's segments, so none may be added while they are in use.
    // In a leg of one segment they are the same object.
    ChartSegment& first = chart.Segments[static_cast<size_t>(segments[1])];
    ChartSegment& last = chart.Segments[static_cast<size_t>(segments[segments.UpperBound()])];
    if (chart.Legs[static_cast<size_t>(leg)].LegType == kLegRunwayDeparture) {
        const LegPosition entry = SelectedPosition(v.Entry, v.EntryFixes);
        // Without a valid entry the old link and end fix stay, and only the names change.
        if (v.Entry.Selected >= 0 && ValidPosition(chart, entry)) {
            const ChartSegment e = SegmentAt(chart, entry);
            last.ToFix = e.ToFix;
            CopyNavaidSlots(last, e);
            chart.Legs[static_cast<size_t>(leg)].NextLeg = {entry.Leg, entry.Position + 1};
        }
        NameLeg(chart.Legs[static_cast<size_t>(leg)], v.IdRwy, v.NameRwy);
    } else {
        ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
        l.LegType = v.Sid ? kLegSidMain : kLegSidTransition;
        // With nothing selected the leg keeps its branch as it was; the no-branch entry or an
        // invalid position detaches it.
        if (v.Exit.Selected >= 0) {
            const LegPosition b = SelectedPosition(v.Exit, v.BranchFixes);
            if (v.Exit.SelectedData() == 0 || !ValidPosition(chart, b)) {
                l.PrevLeg = LegPosition{};
                l.Mandatory = kTrue;
                first.Deletable = kFalse;
                first.FromFix = 0;  // no branch, no start fix: as a new "(none)" leg
            } else {
                l.PrevLeg = LegPosition{b.Leg, 1};
                // Leg link and start fix must change together, since the dialog later finds the
                // branch position from where the leg joins.
                first.FromFix = SegmentAt(chart, b).ToFix;
                l.Mandatory = kFalse;
                first.Deletable = kTrue;
            }
        }
        NameLeg(l, v.Id, v.Name);
        // Needs the new start fix, so it follows the branch change.
        RecomputeLegCourses(chart, leg, 1, false, env);
        // Works on the whole chart and so has to see this leg's final type and link.
        PromoteOrphanTransitions(chart);
    }
    RenameLegFixes(chart, leg);
}

// Cancelling leaves the chart untouched. In add mode NewLeg receives the new leg's index, or 0
// when a runway leg could not be built.
void CloseSidLegDialog(Chart& chart, const SidLegValues& v, LegDialogResult& result,
                       const ChartEnv& env) {
    if (result.Cancelled) return;
    if (result.AddMode())
        result.NewLeg = BuildNewSidLeg(chart, v, env);
    else
        StoreSidLegProperties(chart, v, env);
}

}  // namespace vp
