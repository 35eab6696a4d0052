// What the subsystems above the main window add to its start and end: flight planning's call
// signs and templates, read and written with the data store. Each is skipped while unset.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "platform/hook_list.h"

namespace vp {

struct StartEndHooks {
    std::function<void()> ReadBeforeCatalogues;
    std::function<bool()> ReadAfterCatalogues;  // false when the user chose to end
    std::function<void()> WriteWithStore;
};

template <HooksOf<StartEndHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("ReadBeforeCatalogues", h.ReadBeforeCatalogues);
    visit("ReadAfterCatalogues", h.ReadAfterCatalogues);
    visit("WriteWithStore", h.WriteWithStore);
}
VP_HOOKS_LISTED(StartEndHooks, 3);

}  // namespace vp
