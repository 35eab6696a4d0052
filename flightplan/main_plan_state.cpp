// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/main_plan_state.h"

#include "core/start/settings_file.h"
#include "flightplan/open_item_renumbering.h"
#include "flightplan/template_files.h"

namespace vp {

// Hooks call signs and templates into the store's reading and writing, and starts listening for
// slot changes. The lambdas keep a pointer to the state, so it must stay at its address as long as
// they can run.
void InstallPlanState(MainState& state) {
    MainState* s = &state;
    state.Extras.ReadBeforeCatalogues = [s] { ReadCallSigns(s->Store, TemplatesOf(*s)); };
    state.Extras.ReadAfterCatalogues = [s] {
        PlanTemplates& templates = TemplatesOf(*s);
        // The upgrade runs before the templates are read; EndProgram from either step makes the
        // hook return false.
        if (UpgradeTemplates(s->Store, templates, SettingsFilePath(s->Core)) ==
            StoreReadResult::EndProgram)
            return false;
        return ReadTemplates(s->Store, templates) != StoreReadResult::EndProgram;
    };
    state.Extras.WriteWithStore = [s] { WriteTemplates(s->Store, TemplatesOf(*s)); };
    ListenForSlotChanges(state.Store, state.Design, PlanOf(state));
}

}  // namespace vp
