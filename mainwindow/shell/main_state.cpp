// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/shell/main_state.h"

#include "mainwindow/map/map_painters.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"

namespace vp {

// Derives what the main window shows from the state it holds: the caption, the menu and button
// states, and the map style. The two methods form a chain: ApplyMenuRules turns tables, view and
// figures into Conditions and applies the rules, then SyncMapStyle copies the resulting menu
// checks into Style. Run them in that order, or the map is drawn from stale checks.
std::string MainCaption(const AreaState& areas) {
    return std::string(kProgramTitle) + AreaCaption(areas);
}

void MainState::ApplyMenuRules() {
    Conditions.AreaLoaded = Areas.LoadedAreas.UpperBound() >= 1;
    Conditions.ZoomFactor = View.ZoomFactor;
    Conditions.SelectionRectShown = Figures.SelectionRectShown;
    Conditions.SelectionZoom = ZoomOfBand(MapSelection);
    Conditions.ActiveDesignKind = Design.ActiveDesignKind;
    for (size_t k = 0; k < Conditions.DesignWindowOpen.size(); ++k) {
        Conditions.DesignWindowOpen[k] = Design.DesignWindowOpen[k] != 0;
        Conditions.DesignAwaitingAirport[k] = Design.DesignAwaitingAirport[k] != 0;
    }
    // The vp:: is needed: inside this member the plain name would find the member itself.
    vp::ApplyMenuRules(Conditions, Menus, Buttons);
}

void MainState::SyncMapStyle() {
    ApplySettingsToStyle(Style, Core);
    for (const LayerPair& p : LayerPairs()) Style.Menu.*(p.Check) = Menus.Checked(p.MenuItem);
    Style.Menu.Grid = Core.Settings.Views.MapGrid != 0;
    Style.ActiveDesignKind = Design.ActiveDesignKind;
    Style.EditedSurfaceIndex = EditedSurfaceIndex;
    Style.ExclusionEditorOpen = Conditions.ExclusionEditorOpen;
    Style.SelectedExclusion = SelectedExclusion;
}

}  // namespace vp
