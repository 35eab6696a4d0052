// Keeps the file numbers of the charts in the design windows and of the open plan right when a
// catalogue entry is deleted (the last one moves into the freed slot).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/charts/design_state.h"
#include "core/store/data_store.h"
#include "flightplan/plan_state.h"

namespace vp {

// The deleted item counts as new again (saved through Save As), the moved one takes its slot.
void RenumberOpenItems(ChartDesignState& design, PlanState& plans,
                       const CatalogueSlotChange& change);

// Registers RenumberOpenItems as one of the store's slot-change listeners (once, at start).
void ListenForSlotChanges(DataStore& store, ChartDesignState& design, PlanState& plans);

}  // namespace vp
