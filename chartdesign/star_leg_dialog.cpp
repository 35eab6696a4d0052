// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/star_leg_dialog.h"

#include "chartdesign/leg_dialog_geometry.h"
#include "charts/chart_combos.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"

namespace vp {
namespace {

// The first fix of a new transition or via: 5 NM from W on the turned course.
GeoPoint FirstFixFrom(const Chart& chart, const ChartSegment& reference, bool transition) {
    const FixReference ref = ReferenceAtFix(chart, reference.FromFix, reference.ToFix,
                                            chart.DestAirport, chart.DestRunways, transition);
    const ChartWaypoint& w = PoolAt(chart.Waypoints, reference.ToFix);
    return PointOnCourse(w.Lon, w.Lat, kNewLegDistance,
                         transition ? TurnToward(ref) : TurnAway(ref));
}

// Checks its positions before the first change to the chart, so a return of 0 means nothing was
// added. Otherwise the leg gets two segments: one that makes the new fix and one that runs from it
// to the entry's fix.
int32_t BuildTransition(Chart& chart, const StarLegValues& v, const ChartEnv& env) {
    const LegPosition entry = SelectedPosition(v.Entry, v.EntryFixes);
    const bool entered = ValidPosition(chart, entry);
    // Without a valid entry, leg 1, position 1 only serves to place the new fix; entered stays
    // false, so the leg is linked to nothing.
    const LegPosition reference = entered ? entry : LegPosition{1, 1};
    if (!ValidPosition(chart, reference)) return 0;
    // j is a copy, so it stays usable while the calls below add to chart.Segments, where a
    // reference could dangle once the pool grows.
    const ChartSegment j = SegmentAt(chart, reference);
    const GeoPoint p = FirstFixFrom(chart, j, true);
    const float h = RoundedPlusThousandFeet(PoolAt(chart.Waypoints, j.ToFix).Altitude);

    // The new index is one past the last leg: a chart with two legs gets leg 3.
    const int32_t leg = SetChartLeg(chart, chart.Legs.UpperBound() + 1, kLegStarTransition,
                                    v.IdTrans, v.NameTrans, entered ? kFalse : kTrue);
    NewSegment s1 = PlainSegment(p, h, kAltitudeNone);
    s1.ReportSymbol = kTrue;
    s1.ReportingPoint = 1;
    s1.Deletable = entered ? kTrue : kFalse;
    const int32_t seg1 = InsertSegment(chart, 1, leg, s1, env);
    const int32_t fix = chart.Segments[static_cast<size_t>(seg1)].ToFix;

    NewSegment s2 = s1;
    s2.Deletable = kFalse;
    s2.Insertable = false;
    s2.FixIndex = fix;
    const int32_t seg2 = AppendSegment(chart, leg, s2, env);
    // Both ends are set by hand after the append, from the new fix to the entry's fix; 0 in ToFix
    // leaves the end open.
    chart.Segments[static_cast<size_t>(seg2)].FromFix = fix;
    chart.Segments[static_cast<size_t>(seg2)].ToFix = entered ? j.ToFix : 0;

    ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    // The link points one position past the entry: an entry at leg 1, position 3 is stored as {1,
    // 4}. LoadStarLegDialog subtracts the 1 again to find the entry, so both must change together.
    l.NextLeg = entered ? LegPosition{entry.Leg, entry.Position + 1} : LegPosition{};
    NameLeg(l, v.IdTrans, v.NameTrans);
    RecomputeLegCourses(chart, leg, 1, false, env);
    return leg;
}

// Unlike a transition, a via has no fallback reference: without a valid branch fix it returns 0
// with the chart untouched.
int32_t BuildVia(Chart& chart, const StarLegValues& v, const ChartEnv& env) {
    const LegPosition branch = SelectedPosition(v.Exit, v.BranchFixes);
    if (!ValidPosition(chart, branch)) return 0;
    const ChartSegment b = SegmentAt(chart, branch);
    const GeoPoint p = FirstFixFrom(chart, b, false);
    const float h = PoolAt(chart.Waypoints, b.ToFix).Altitude;

    const int32_t leg =
        SetChartLeg(chart, chart.Legs.UpperBound() + 1, kLegStarVia, v.IdVia, v.NameVia, kFalse);
    NewSegment s1 = PlainSegment(p, h, kAltitudeNone);
    s1.ReportSymbol = kTrue;
    s1.ReportingPoint = 1;
    const int32_t seg1 = InsertSegment(chart, 1, leg, s1, env);
    const int32_t fix = chart.Segments[static_cast<size_t>(seg1)].ToFix;
    // The via's first segment begins at the branch fix, which joins it to the leg it leaves; the
    // second runs on from the new fix with an open end.
    chart.Segments[static_cast<size_t>(seg1)].FromFix = b.ToFix;

    NewSegment s2 = s1;
    s2.FixIndex = fix;
    const int32_t seg2 = AppendSegment(chart, leg, s2, env);
    chart.Segments[static_cast<size_t>(seg2)].FromFix = fix;
    chart.Segments[static_cast<size_t>(seg2)].ToFix = 0;

    ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    // Only the leg of the branch is recorded, with a fixed position of 1; LoadStarLegDialog
    // therefore gets the branch position back through FindJoinPosition.
    l.PrevLeg = LegPosition{branch.Leg, 1};
    l.NextLeg.Position = 1;
    RecomputeLegCourses(chart, leg, 1, false, env);
    return leg;
}

void FillEntryList(StarLegValues& v, const Chart& chart, int32_t editedLeg) {
    v.Entry.Clear();
    FillBranchFixCombo(v.Entry, v.EntryFixes, chart, kLegStarMain, kLegStarTransition, kLegStarVia,
                       editedLeg);
    // Data 0 sets this entry apart from the fixes, whose data index EntryFixes, because the sort
    // that follows can move it to another row.
    v.Entry.Add(kStarNoEntry, 0);
    SortComboByText(v.Entry);
}

void FillBranchList(StarLegValues& v, const Chart& chart, int32_t editedLeg) {
    v.Exit.Clear();
    // The 0 fills the place of a third leg type, so transitions are not offered. No "(None)" is
    // added either: a via needs a fix to leave from.
    FillBranchFixCombo(v.Exit, v.BranchFixes, chart, kLegStarMain, kLegStarVia, 0, editedLeg);
    SortComboByText(v.Exit);
}

}  // namespace

void LoadStarLegDialog(StarLegValues& v, const Chart& chart, bool addMode, int32_t leg) {
    v = StarLegValues{};
    if (addMode) {
        FillEntryList(v, chart, 0);
        SelectBranchFix(v.Entry, v.EntryFixes, 1, 1);
        FillBranchList(v, chart, 0);
        // Preselects the last position but one of leg 1: with five segments that is position 4.
        // The default main leg ends in a segment whose ToFix is 0, so its last position is no
        // place to branch from.
        SelectBranchFix(v.Exit, v.BranchFixes, 1, PoolAt(chart.Legs, 1).Segments.UpperBound() - 1);
        const std::string a = std::to_string(CountLegsOfType(chart, kLegStarTransition) + 1);
        v.IdTrans = "TR" + a + " 1A";
        v.NameTrans = "Transition" + a;
        const std::string n = std::to_string(CountLegsOfType(chart, kLegStarVia) + 1);
        v.IdVia = "V" + n + " 1A";
        v.NameVia = "Via" + n;
        return;
    }
    v.Leg = leg;
    if (!InPool(chart.Legs, leg)) return;
    const ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    switch (l.LegType) {
        case kLegStarTransition:
            v.Tab = 0;
            v.ViaTabEnabled = false;
            v.IdTrans = l.Ident;
            v.NameTrans = l.Name;
            FillEntryList(v, chart, leg);
            SelectBranchFix(v.Entry, v.EntryFixes, l.NextLeg.Leg, l.NextLeg.Position - 1);
            // A link leg below 1 means no entry, so the row is looked up by its data 0.
            if (l.NextLeg.Leg < 1) v.Entry.Selected = v.Entry.Find(0);
            FillLegFixNameCombo(v.TransNames, chart, leg);
            break;
        case kLegStarVia:
            v.Tab = 1;
            v.TransitionTabEnabled = false;
            v.IdVia = l.Ident;
            v.NameVia = l.Name;
            FillBranchList(v, chart, leg);
            SelectBranchFix(v.Exit, v.BranchFixes, l.PrevLeg.Leg,
                            FindJoinPosition(chart, l.PrevLeg.Leg, leg, 1));
            FillLegFixNameCombo(v.ViaNames, chart, leg);
            break;
        default:
            v.MainFrame = true;
            v.IdMain = l.Ident;
            v.NameMain = l.Name;
            FillLegFixNameCombo(v.MainNames, chart, leg);
            break;
    }
}

void StarTransNameChosen(StarLegValues& v, const Chart& chart) {
    ShowFixOfCombo(v.TransNames, chart, v.IdTrans, v.NameTrans);
}

void StarViaNameChosen(StarLegValues& v, const Chart& chart) {
    // The prefix is added only when ShowFixOfCombo returns true, so a call that takes no fix does
    // not turn "Via1" into "ViaVia1".
    if (ShowFixOfCombo(v.ViaNames, chart, v.IdVia, v.NameVia)) v.NameVia = "Via" + v.NameVia;
}

void StarMainNameChosen(StarLegValues& v, const Chart& chart) {
    ShowFixOfCombo(v.MainNames, chart, v.IdMain, v.NameMain);
}

int32_t BuildNewStarLeg(Chart& chart, const StarLegValues& v, const ChartEnv& env) {
    const int32_t leg = v.Tab == 0 ? BuildTransition(chart, v, env) : BuildVia(chart, v, env);
    if (leg > 0) RenameLegFixes(chart, leg);
    return leg;
}

void StoreStarLegProperties(Chart& chart, const StarLegValues& v, const ChartEnv& env) {
    if (!InPool(chart.Legs, v.Leg)) return;
    const int32_t leg = v.Leg;
    const auto& segments = chart.Legs[static_cast<size_t>(leg)].Segments;
    // first and last below need at least one segment; with exactly one, both refer to the same
    // segment.
    if (segments.UpperBound() < 1) return;
    ChartSegment& first = chart.Segments[static_cast<size_t>(segments[1])];
    ChartSegment& last = chart.Segments[static_cast<size_t>(segments[segments.UpperBound()])];
    ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    switch (l.LegType) {
        case kLegStarTransition: {
            // "(None)" is the entry of item data 0, wherever it sorts.
            const LegPosition entry = SelectedPosition(v.Entry, v.EntryFixes);
            // Losing the entry opens the leg's end, makes the leg mandatory and its first fix
            // undeletable, in step with the flags BuildTransition sets for a transition without an
            // entry.
            if (v.Entry.SelectedData() <= 0 || !ValidPosition(chart, entry)) {
                l.NextLeg = LegPosition{};
                last.ToFix = 0;
                l.Mandatory = kTrue;
                first.Deletable = kFalse;
            } else {
                l.NextLeg = LegPosition{entry.Leg, entry.Position + 1};
                last.ToFix = SegmentAt(chart, entry).ToFix;
                l.Mandatory = kFalse;
                first.Deletable = kTrue;
            }
            NameLeg(l, v.IdTrans, v.NameTrans);
            break;
        }
        case kLegStarVia: {
            const LegPosition branch = SelectedPosition(v.Exit, v.BranchFixes);
            // Without a valid choice the old branch stays and only the names are stored.
            // PrevLeg.Position is left alone, since it does not hold the branch position.
            if (v.Exit.Selected >= 0 && ValidPosition(chart, branch)) {
                l.PrevLeg.Leg = branch.Leg;
                first.FromFix = SegmentAt(chart, branch).ToFix;
            }
            NameLeg(l, v.IdVia, v.NameVia);
            break;
        }
        default:
            NameLeg(l, v.IdMain, v.NameMain);
            break;
    }
    RecomputeLegCourses(chart, leg, 1, false, env);
    RenameLegFixes(chart, leg);
}

void CloseStarLegDialog(Chart& chart, const StarLegValues& v, LegDialogResult& result,
                        const ChartEnv& env) {
    // Cancelled starts as true, so the chart stays as it is unless the dialog clears the flag. In
    // add mode NewLeg becomes 0 when no leg could be built.
    if (result.Cancelled) return;
    if (result.AddMode())
        result.NewLeg = BuildNewStarLeg(chart, v, env);
    else
        StoreStarLegProperties(chart, v, env);
}

}  // namespace vp
