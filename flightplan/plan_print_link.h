// SPDX-License-Identifier: GPL-3.0-or-later
// What printing needs to know of the plan window: printing sits above the plan window, which
// tells it through these. (The window's "Preview Flightplan" reaches printing through the
// handler ConnectPlanWindow gives it.)
#pragma once

#include <functional>

#include "platform/hook_list.h"

namespace vp {

struct PlanPrintLink {
    // Set by the plan window: whether it is shown, and whether its "&FP" page is in front (the
    // plan generated). Unset counts as hidden, so "Flightplan" cannot be chosen for printing.
    std::function<bool()> WindowShown;
    std::function<bool()> FpPageShown;

    bool IsWindowShown() const { return WindowShown && WindowShown(); }
    bool IsFpPageShown() const { return FpPageShown && FpPageShown(); }
};

// Every hook by name (the check of the program's wiring).
template <HooksOf<PlanPrintLink> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("WindowShown", h.WindowShown);
    visit("FpPageShown", h.FpPageShown);
}
VP_HOOKS_LISTED(PlanPrintLink, 2);

}  // namespace vp
