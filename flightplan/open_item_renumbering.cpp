// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/open_item_renumbering.h"

namespace vp {

namespace {

// Passes the FileNumber of the open plan or of the design charts through RenumberAfterDelete when
// a catalogue slot is deleted, choosing between them by the kind of the change. Headers with
// FileNumber 0 are passed over, as they hold no slot.
void Renumber(ChartHeader& header, const CatalogueSlotChange& change) {
    header.FileNumber = static_cast<int16_t>(RenumberAfterDelete(header.FileNumber, change));
}

}  // namespace

void RenumberOpenItems(ChartDesignState& design, PlanState& plans,
                       const CatalogueSlotChange& change) {
    if (change.kind == CatalogueKind::FlightPlans) {
        if (plans.CurrentPlan.Header.FileNumber > 0) Renumber(plans.CurrentPlan.Header, change);
        return;
    }
    for (int k = kChartSid; k <= kChartApproach; ++k) {
        if (design.ChartDesigns[k].Header.FileNumber > 0)
            Renumber(design.ChartDesigns[k].Header, change);
    }
}

void ListenForSlotChanges(DataStore& store, ChartDesignState& design, PlanState& plans) {
    // The listener keeps references to both states, so they must live as long as the store can
    // call it.
    store.SlotChangeListeners.push_back([&design, &plans](const CatalogueSlotChange& change) {
        RenumberOpenItems(design, plans, change);
    });
}

}  // namespace vp
