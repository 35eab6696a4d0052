// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/menus/menu_rules.h"

#include "mainwindow/map/map_view.h"

namespace vp {

namespace {

using Conditions = MenuConditions;

// Decides which menu items and tool buttons are enabled, from a single MenuConditions value. Each
// rule is a function without state of its own, and kRules ties it to an item and, for some, a
// button. ApplyMenuRules runs the whole table on each call, so the result depends on the current
// conditions and not on what was enabled before.
bool AnyAwaitingAirport(const Conditions& c) {
    for (bool b : c.DesignAwaitingAirport)
        if (b) return true;
    return false;
}

// A New-chart item: only with scenery loaded (also after Unload all Areas) and while its
// design window is closed and not waiting for its airport.
template <int kind>
bool NewChart(const Conditions& c) {
    return c.AreaLoaded && !c.DesignWindowOpen[kind] && !c.DesignAwaitingAirport[kind];
}

bool SaveChart(const Conditions& c) {
    const int k = c.ActiveDesignKind;
    // Checked before the arrays are indexed: a kind such as -1 or 6 disables both save items.
    if (k < 0 || k >= static_cast<int>(c.DesignWindowOpen.size())) return false;
    return c.DesignWindowOpen[k] && !c.DesignAwaitingAirport[k];
}

bool PlanCommands(const Conditions& c) {
    return !c.PlanShown;
}

bool FileMenu(const Conditions& c) {
    return !(c.InfoListOpen || c.DetailWindowOpen || c.SurfaceEditorOpen || c.ExclusionEditorOpen ||
             c.PackageWindowOpen);
}

bool SceneryMenu(const Conditions& c) {
    // One chart of any kind waiting for its airport locks the whole menu. An open info list or
    // detail window does not; it locks single items through NoListOpen.
    return !AnyAwaitingAirport(c) && !c.SurfaceEditorOpen && !c.ExclusionEditorOpen;
}

bool NoListOpen(const Conditions& c) {
    return !c.InfoListOpen && !c.DetailWindowOpen;
}

bool AreaLoaded(const Conditions& c) {
    return c.AreaLoaded;
}

bool UnloadAll(const Conditions& c) {
    return c.AreaLoaded && NoListOpen(c);
}

bool EditSurfaces(const Conditions& c) {
    return c.AreaLoaded && c.SurfacesEditable;
}

bool ZoomIn(const Conditions& c) {
    // A drawn rectangle replaces the current zoom as the deciding value; a fit of exactly
    // kMaxZoomFactor is still allowed.
    if (c.SelectionRectShown) return c.SelectionZoom <= kMaxZoomFactor;
    return c.ZoomFactor <= kMaxZoomInFrom;
}

bool ZoomSelection(const Conditions& c) {
    // Without a rectangle the item stays enabled; with one, the limit is the same as in ZoomIn.
    return !c.SelectionRectShown || c.SelectionZoom <= kMaxZoomFactor;
}

bool Weather(const Conditions& c) {
    return c.WeatherLoaded;
}

bool PackageCommands(const Conditions& c) {
    return !c.PackageWindowOpen;
}

// Item names must match the menu tree exactly, because MenuStates throws for an unknown name. The
// template argument of NewChart is the chart kind that indexes the six-element arrays, so it must
// stay within 0 to 5.
constexpr MenuRuleRow kRules[] = {
    {"MnuFileNewSID", nullptr, NewChart<2>},
    {"MnuFileNewEnRoute", nullptr, NewChart<3>},
    {"MnuFileNewSTAR", nullptr, NewChart<4>},
    {"MnuFileNewApp", nullptr, NewChart<5>},
    {"MnuFileSave", nullptr, SaveChart},
    {"MnuFileSaveAs", nullptr, SaveChart},
    {"MnuFileNewAdv", nullptr, PlanCommands},
    {"MnuFileOpenAdv", nullptr, PlanCommands},
    {"MnuFile", nullptr, FileMenu},
    {"MnuScenery", nullptr, SceneryMenu},
    {"MnuSceneryLoadArea", nullptr, NoListOpen},
    {"MnuSceneryCreateArea", nullptr, NoListOpen},
    {"MnuSceneryEditArea", nullptr, NoListOpen},
    {"MnuSceneryDelArea", nullptr, NoListOpen},
    {"MnuSceneryUnloadAll", nullptr, UnloadAll},
    {"MnuSceneryAddArea", nullptr, AreaLoaded},
    {"MnuSceneryEditExclusions", nullptr, AreaLoaded},
    {"MnuSceneryEditSurfaces", nullptr, EditSurfaces},
    {"MnuViewZoomIn", "ZoomIn", ZoomIn},
    {"MnuViewSelRect", nullptr, ZoomSelection},
    {"MnuViewShowWX", "ShowWX", Weather},
    {"mnuExtrasWeatherMain", nullptr, Weather},
    {"MnuExtrasWeather", nullptr, Weather},
    {"MnuExtrasWeatherFillMissing", nullptr, Weather},
    {"MnuExtrasWeatherWIndsAloft", nullptr, Weather},
    {"MnuExtrasWeatherWrite", nullptr, Weather},
    {"MnuExtrasExport", nullptr, PackageCommands},
    {"MnuExtrasImport", nullptr, PackageCommands},
};

}  // namespace

std::span<const MenuRuleRow> MenuEnableRules() {
    return kRules;
}

void ApplyMenuRules(const MenuConditions& c, MenuStates& menus, ToolbarStates& buttons) {
    for (const MenuRuleRow& row : kRules) {
        // Evaluated once per row, so an item and its button get the same state.
        const bool on = row.Enabled(c);
        menus.SetEnabled(row.Item, on);
        if (row.Button) buttons.SetEnabled(row.Button, on);
    }
}

}  // namespace vp
