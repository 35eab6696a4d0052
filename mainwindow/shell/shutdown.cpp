// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/shell/shutdown.h"

#include "core/areas/area_catalogue.h"
#include "core/start/settings_file.h"
#include "core/store/catalogue_files.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_end.h"

namespace vp {

namespace {
constexpr int kFirstDesignKind = 1;
constexpr int kLastDesignKind = 5;
}  // namespace

void LeavePlanWindow(PlanWindowCloser& plan) {
    if (plan.ExitEnabled())
        plan.Exit();
    else
        plan.Cancel();
}

bool CloseOpenWindows(MainState& state, PlanWindowCloser* plan, DesignWindowCloser* designs) {
    if (plan && plan->Visible()) LeavePlanWindow(*plan);
    bool refused = false;
    if (designs) {
        for (int kind = kFirstDesignKind; kind <= kLastDesignKind && !refused; ++kind) {
            // Kind 1 has no design window.
            if (kind == 1 || state.Design.DesignWindowOpen[kind] == 0) continue;
            if (!designs->ExitEnabled(kind)) continue;
            designs->Focus(kind);
            state.Design.ActiveDesignKind = static_cast<int16_t>(kind);
            // The focus makes it active only later, through the window system: the menus
            // follow it here, as the pilot sees them while its question shows.
            state.ApplyMenuRules();
            refused = designs->Exit(kind) == CloseAnswer::Refused;
        }
    }
    const bool planStays = plan && plan->Visible();
    return !planStays && !refused;
}

void WriteProgramData(const MainState& state) {
    SaveAllSettings(state.Core);
    WriteAreaCatalogue(NativePath(state.Core.HomeFolder), state.Areas);
    WriteCatalogue(state.Store, CatalogueKind::Charts);
    WriteCatalogue(state.Store, CatalogueKind::FlightPlans);
    if (state.Extras.WriteWithStore) state.Extras.WriteWithStore();
}

bool WatchHostWindow(const MainState& state, bool mainHidden, bool paneHasParent) {
    if (!HostWindowLost(mainHidden, paneHasParent)) return false;
    ShowMessage(kHostLostMessage, MsgButtons::Ok, MsgIcon::Warning);
    // Nothing the run changed is lost with the host.
    WriteProgramData(state);
    RequestProgramEnd();
    return true;
}

}  // namespace vp
