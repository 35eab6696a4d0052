// SPDX-License-Identifier: GPL-3.0-or-later
// What printing needs of the plan window and what that window calls of printing: printing
// sits above the plan window, so both sides meet here.
#pragma once

#include <functional>

#include "platform/hook_list.h"

namespace vp {

struct PlanPrintLink {
    // Set by the plan window: whether it is shown, and whether its "&FP" page is in front (the
    // plan generated). Unset counts as hidden, so "Flightplan" cannot be chosen for printing.
    std::function<bool()> WindowShown;
    std::function<bool()> FpPageShown;
    // Set by printing: the plan window's "Preview Flightplan" button (C_PreviewDirect_Click).
    std::function<void()> PreviewDirect;

    bool IsWindowShown() const { return WindowShown && WindowShown(); }
    bool IsFpPageShown() const { return FpPageShown && FpPageShown(); }
};

// Every hook by name (the check of the program's wiring).
template <HooksOf<PlanPrintLink> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("WindowShown", h.WindowShown);
    visit("FpPageShown", h.FpPageShown);
    visit("PreviewDirect", h.PreviewDirect);
}
VP_HOOKS_LISTED(PlanPrintLink, 3);

}  // namespace vp
