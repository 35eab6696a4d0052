// SPDX-License-Identifier: GPL-3.0-or-later
// The links between legs (a transition that branches from a leg, a leg that runs into another)
// kept right while fixes and legs come and go, and the fixes a new leg may branch from.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_combo_list.h"
#include "core/charts/chart_record.h"

namespace vp {

// After a segment was inserted at position of leg: joins behind it move up by one.
void ShiftLegLinksAfterInsert(Chart& chart, int32_t leg, int32_t position);
// After the segment at position (2 or more) was taken out of leg (the segment after it already
// starting at the deleted segment's from-fix): joins behind it move down, and legs that ended
// or started at the deleted fix end or start at its neighbour.
void ShiftLegLinksAfterDelete(Chart& chart, int32_t leg, int32_t position,
                              const ChartSegment& deletedSegment);
// Before leg d's segments are emptied: legs linked to d are linked around it.
void UnlinkDeletedLeg(Chart& chart, int32_t leg);

// True when the chain of links from leg (its own one first) along PrevLeg (or NextLeg) reaches
// target. A damaged chart with a cycle stops after as many steps as there are legs.
bool ChainReaches(const Chart& chart, int32_t leg, int32_t target, bool alongNext);

// The fixes where a new leg may branch off or join: of every leg of the three types except the
// edited leg and the legs whose chains reach it (that would close a cycle), positions 1..n-1
// with a fix. pairs gets (leg, position) from index 1, the combo the fix names with the index
// in pairs as item data.
void FillBranchFixCombo(ComboList& combo, Table1<LegPosition>& pairs, const Chart& chart,
                        int32_t typeA, int32_t typeB, int32_t typeC, int32_t editedLeg);
// Selects the entry of (leg, position); the first entry when there is none.
void SelectBranchFix(ComboList& combo, const Table1<LegPosition>& pairs, int32_t leg,
                     int32_t position);
// Ident and name of the selected entry's waypoint (item data = waypoint index); false and
// nothing changed without a selection.
bool ShowFixOfCombo(const ComboList& combo, const Chart& chart, std::string& ident,
                    std::string& name);

// Whether a SID transition leads (along PrevLeg) to the SID main leg rather than to a
// runway-specific leg or nowhere.
bool TransitionJoinsSidMain(const Chart& chart, int32_t leg);
// Turns every SID transition that leads nowhere into a SID main leg; when one of them has
// segments, tells the user which. Returns the number of legs changed.
int32_t PromoteOrphanTransitions(Chart& chart);

}  // namespace vp
