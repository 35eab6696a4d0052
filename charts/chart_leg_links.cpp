// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_leg_links.h"

#include "charts/chart_lookups.h"
#include "charts/chart_pools.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Keeps the links between legs and the fixes at their ends in step when segments or legs are added
// and removed, offers the fixes where a leg can branch, and retypes SID transitions that reach no
// SID main leg. A NextLeg position names the segment flown after the join, so the joining leg ends
// at that segment's from-fix. Changing a join therefore means changing both the position and the
// end fix of the joining leg. Walks along the links are bounded by the number of legs, because a
// damaged chart can hold a cycle.
ChartSegment* FirstSegment(Chart& chart, ChartLeg& leg) {
    const int32_t s = leg.Segments.UpperBound() >= 1 ? leg.Segments[1] : 0;
    return InPool(chart.Segments, s) ? &chart.Segments[static_cast<size_t>(s)] : nullptr;
}

ChartSegment* LastSegment(Chart& chart, ChartLeg& leg) {
    const int32_t n = leg.Segments.UpperBound();
    const int32_t s = n >= 1 ? leg.Segments[static_cast<size_t>(n)] : 0;
    return InPool(chart.Segments, s) ? &chart.Segments[static_cast<size_t>(s)] : nullptr;
}

// Changes only the leg's last segment; a leg without segments is left as it is.
void EndAt(Chart& chart, ChartLeg& leg, int32_t fix) {
    if (ChartSegment* last = LastSegment(chart, leg)) last->ToFix = fix;
}

void StartAt(Chart& chart, ChartLeg& leg, int32_t fix) {
    if (ChartSegment* first = FirstSegment(chart, leg)) first->FromFix = fix;
}

}  // namespace

void ShiftLegLinksAfterInsert(Chart& chart, int32_t leg, int32_t position) {
    if (chart.Header.Kind == kChartEnRoute) return;
    for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i) {
        LegPosition& next = chart.Legs[static_cast<size_t>(i)].NextLeg;
        // After an insert at 3, a join at 3 stays and a join at 4 becomes 5.
        if (next.Leg == leg && next.Position > position) ++next.Position;
    }
}

void ShiftLegLinksAfterDelete(Chart& chart, int32_t leg, int32_t position,
                              const ChartSegment& deleted) {
    if (chart.Header.Kind == kChartEnRoute) return;
    for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i) {
        ChartLeg& l = chart.Legs[static_cast<size_t>(i)];
        if (l.NextLeg.Leg == leg && l.NextLeg.Position > position) {
            const int32_t j = l.NextLeg.Position;
            l.NextLeg.Position = j - 1;
            // The join stood right behind the deleted segment, so its fix is gone. With position 3
            // and a join at 4, the join becomes 3 and the leg now ends where the segment now at 3
            // starts; a join at 6 only becomes 5.
            if (position == j - 1)
                EndAt(chart, l, PoolAt(chart.Segments, SegmentAt(chart, leg, j - 1)).FromFix);
        }
        if (l.PrevLeg.Leg == leg) {
            ChartSegment* first = FirstSegment(chart, l);
            // Legs that branch from another fix of this leg keep their start.
            if (first && first->FromFix == deleted.ToFix) first->FromFix = deleted.FromFix;
        }
    }
}

void UnlinkDeletedLeg(Chart& chart, int32_t d) {
    if (!InPool(chart.Legs, d)) return;
    const ChartLeg gone = chart.Legs[static_cast<size_t>(d)];
    // Both end fixes are read through the leg's segments, which is why this has to run before they
    // are emptied.
    const int32_t branchFix = PoolAt(chart.Segments, SegmentAt(chart, d, 1)).FromFix;
    const int32_t lastFix = LastFixOfLeg(chart, d);
    for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i) {
        if (i == d) continue;
        ChartLeg& l = chart.Legs[static_cast<size_t>(i)];
        if (l.NextLeg.Leg == d) {
            if (gone.PrevLeg.Leg > 0) {
                EndAt(chart, l, branchFix);
                l.NextLeg.Leg = gone.PrevLeg.Leg;
                // The segment ending at the branch fix is found, and the join is the one after it:
                // fix at position 2, join at 3. A fix the parent leg lacks gives -1 and so
                // position 0.
                l.NextLeg.Position = FindFixInLeg(chart, gone.PrevLeg.Leg, branchFix) + 1;
            } else if (gone.NextLeg.Leg > 0) {
                // Without a parent leg, the joining leg is stretched to the deleted leg's last fix
                // and takes over its onward link unchanged.
                EndAt(chart, l, lastFix);
                l.NextLeg = gone.NextLeg;
            }
        }
        if (l.PrevLeg.Leg == d && gone.PrevLeg.Leg > 0) {
            StartAt(chart, l, branchFix);
            l.PrevLeg.Leg = gone.PrevLeg.Leg;
            l.PrevLeg.Position = 1;
        }
    }
}

bool ChainReaches(const Chart& chart, int32_t leg, int32_t target, bool alongNext) {
    // A link of 0 or outside the pool ends the chain. Three legs allow four comparisons, enough to
    // visit each leg once.
    for (int32_t steps = 0; InPool(chart.Legs, leg) && steps <= chart.Legs.UpperBound(); ++steps) {
        if (leg == target) return true;
        const ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
        leg = alongNext ? l.NextLeg.Leg : l.PrevLeg.Leg;
    }
    return false;
}

void FillBranchFixCombo(ComboList& combo, Table1<LegPosition>& pairs, const Chart& chart,
                        int32_t typeA, int32_t typeB, int32_t typeC, int32_t editedLeg) {
    combo.Clear();
    pairs.Reset();
    for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i) {
        const ChartLeg& l = chart.Legs[static_cast<size_t>(i)];
        if (l.LegType != typeA && l.LegType != typeB && l.LegType != typeC) continue;
        // Both directions are tested, and since a leg reaches itself, this also drops the edited
        // leg.
        if (ChainReaches(chart, i, editedLeg, true) || ChainReaches(chart, i, editedLeg, false))
            continue;
        // The end of the last segment is left out, as nothing of the leg follows it.
        for (int32_t j = 1; j < l.Segments.UpperBound(); ++j) {
            const int32_t fix = PoolAt(chart.Segments, l.Segments[static_cast<size_t>(j)]).ToFix;
            if (!InPool(chart.Waypoints, fix)) continue;
            // Added before the combo entry, so that UpperBound is already the index of this pair.
            // Here the position is that of the segment ending at the fix, not of the one after it.
            pairs.push_back({i, j});
            combo.Add(chart.Waypoints[static_cast<size_t>(fix)].DisplayName, pairs.UpperBound());
        }
    }
}

void SelectBranchFix(ComboList& combo, const Table1<LegPosition>& pairs, int32_t leg,
                     int32_t position) {
    // Preselects the first entry in case no pair matches; -1 when the combo is empty.
    combo.Selected = combo.Count() > 0 ? 0 : -1;
    for (int i = 0; i < combo.Count(); ++i) {
        const int32_t k = combo.ItemData[static_cast<size_t>(i)];
        if (InPool(pairs, k) && pairs[static_cast<size_t>(k)] == LegPosition{leg, position}) {
            combo.Selected = i;
            return;
        }
    }
}

bool ShowFixOfCombo(const ComboList& combo, const Chart& chart, std::string& ident,
                    std::string& name) {
    if (combo.Selected < 0 || combo.Selected >= combo.Count()) return false;
    // Item data is taken as a waypoint index here, so a combo filled by FillBranchFixCombo, whose
    // item data points into pairs, does not fit.
    const ChartWaypoint& w = PoolAt(chart.Waypoints, combo.SelectedData());
    ident = w.Ident;
    name = w.Name;
    return true;
}

bool TransitionJoinsSidMain(const Chart& chart, int32_t leg) {
    for (int32_t steps = 0; InPool(chart.Legs, leg) && steps <= chart.Legs.UpperBound(); ++steps) {
        const ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
        if (l.LegType == kLegRunwayDeparture) return false;
        if (l.LegType == kLegSidMain) return true;
        leg = l.PrevLeg.Leg;
    }
    return false;
}

int32_t PromoteOrphanTransitions(Chart& chart) {
    int32_t changed = 0;
    std::string listed;
    for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i) {
        ChartLeg& l = chart.Legs[static_cast<size_t>(i)];
        // A transition hanging on a runway departure leg is changed as well, since the check is
        // false for it too. Order matters: once leg 3 has become a main leg, a later leg 4
        // branching from it passes the check and stays a transition.
        if (l.LegType != kLegSidTransition || TransitionJoinsSidMain(chart, i)) continue;
        l.LegType = kLegSidMain;
        ++changed;
        // Empty legs are changed and counted but not named, so the count can exceed the list.
        if (l.Segments.UpperBound() > 0) listed += "\r\n\t" + l.DisplayName;
    }
    if (!listed.empty())
        ShowMessage(
            "The following Transitions have been reconfigured \r\nas SID Main routes:\r\n" + listed,
            MsgButtons::Ok, MsgIcon::Information);
    return changed;
}

}  // namespace vp
