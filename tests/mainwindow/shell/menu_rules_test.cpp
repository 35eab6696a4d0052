// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/menus/menu_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "mainwindow/menus/menu_tree.h"

namespace vp {
namespace {

// Pins the static menu table and the enable rules worked out from it. Each rule test starts from
// MenuStates::Initial() and ToolbarStates::Initial(), fills a MenuConditions, and lets
// ApplyMenuRules write the result into both state objects, which are then queried by item or
// button name. Items and buttons are known only by string, so uniqueness and existence of the
// names are tested here because the compiler cannot notice a misspelt one. The case table
// describes program states as small changes to one base state, and the last test checks that
// toolbar buttons get the same answers as the menu.
TEST(MenuTree, NamesAreUniqueAndParentsComeFirst) {
    std::set<std::string> seen;
    for (const MenuItemEntry& item : MenuTree()) {
        EXPECT_TRUE(seen.insert(item.Name).second) << item.Name;
        if (item.Parent) EXPECT_TRUE(seen.count(item.Parent)) << item.Name;
    }
    // Captions are compared character for character, ampersands included, so any change of wording
    // in the tree fails here. The std::string on the right makes this a comparison of text and not
    // of two pointers.
    EXPECT_EQ(FindMenuItem("MnuViewZoomOut")->Caption, std::string("Zoon &Out"));
    EXPECT_EQ(FindMenuItem("MnuExtrasWeatherWrite")->Caption, std::string("&Write VPWearher"));
    EXPECT_EQ(FindMenuItem("MnuExtrasWeather")->Caption, std::string("Weather &Forcasts"));
    EXPECT_EQ(FindMenuItem("MnuViewAirwaysUpper")->Caption, std::string("&Upper Air&ways"));
    // Initial is a set of flag bits; masking with the flag under test lets the item carry other
    // flags without failing.
    EXPECT_EQ(FindMenuItem("MnuDev")->Initial & kMenuHidden, kMenuHidden);
    EXPECT_EQ(FindMenuItem("MnuTrackSpeed4")->Initial & kMenuChecked, kMenuChecked);
}

// A default MenuConditions has no area loaded, no window open and no weather, so this is the state
// right after start. Enabled, Checked and Visible are separate properties: an item can be checked
// at start whatever its enabled state.
TEST(MenuStates, InitialStateOfAStartWithoutScenery) {
    MenuStates m = MenuStates::Initial();
    ToolbarStates b = ToolbarStates::Initial();
    ApplyMenuRules(MenuConditions{}, m, b);
    for (const char* item : {"MnuFileNewSID", "MnuFileNewEnRoute", "MnuFileNewSTAR",
                             "MnuFileNewApp", "MnuFileSave", "MnuFileSaveAs", "MnuSceneryAddArea",
                             "MnuSceneryEditSurfaces", "MnuSceneryUnloadAll", "MnuViewShowWX"})
        EXPECT_FALSE(m.Enabled(item)) << item;
    for (const char* item : {"MnuViewMap", "MnuViewGrid", "MnuViewAirports", "MnuViewNDB",
                             "MnuViewVOR", "MnuViewShowFP"})
        EXPECT_TRUE(m.Checked(item)) << item;
    for (const char* item : {"MnuViewRunways", "MnuViewILS", "MnuViewMarker", "MnuViewId"})
        EXPECT_FALSE(m.Checked(item)) << item;
    EXPECT_TRUE(m.Enabled("MnuSceneryLoadArea"));
    // Zooming does not depend on an area: the item is enabled as long as the default ZoomFactor is
    // under the limit tried in the table below.
    EXPECT_TRUE(m.Enabled("MnuViewZoomIn"));
    EXPECT_FALSE(m.Visible("MnuDev"));
    EXPECT_FALSE(b.Enabled("ShowWX"));
    // Pressed on a button mirrors Checked on a menu item: ShowAP starts down as MnuViewAirports
    // starts checked, and ShowRWY starts up as MnuViewRunways starts unchecked.
    EXPECT_TRUE(b.Pressed("ShowAP"));
    EXPECT_FALSE(b.Pressed("ShowRWY"));
}

// One row of the table: set changes the base conditions, then the enabled state of item must equal
// enabled. The name is used only in the failure message, so it should tell the rows apart.
struct RuleCase {
    const char* name;
    std::function<void(MenuConditions&)> set;
    const char* item;
    bool enabled;
};

// Base state of every row. With an area loaded, a disabled item points to the condition the row
// has set and not to missing scenery.
MenuConditions Loaded() {
    MenuConditions c;
    c.AreaLoaded = true;
    return c;
}

// An empty lambda means the base state alone. Design flags are arrays indexed by kind, and a flag
// blocks only its own "new" item: index 2 disables MnuFileNewSID but leaves MnuFileNewSTAR
// enabled.
const RuleCase kCases[] = {
    {"new SID with an area", [](MenuConditions&) {}, "MnuFileNewSID", true},
    {"new SID while its window is open", [](MenuConditions& c) { c.DesignWindowOpen[2] = true; },
     "MnuFileNewSID", false},
    {"new SID while its window waits for an airport",
     [](MenuConditions& c) { c.DesignAwaitingAirport[2] = true; }, "MnuFileNewSID", false},
    {"new STAR while the SID window is open",
     [](MenuConditions& c) { c.DesignWindowOpen[2] = true; }, "MnuFileNewSTAR", true},
    {"new approach after unload", [](MenuConditions& c) { c.AreaLoaded = false; }, "MnuFileNewApp",
     false},
    {"save with the window open and its airport chosen",
     [](MenuConditions& c) {
         // The active kind and the open flag must name the same index; saving is enabled here
         // because kind 4 is both active and open.
         c.ActiveDesignKind = 4;
         c.DesignWindowOpen[4] = true;
     },
     "MnuFileSave", true},
    {"save as while the airport is awaited",
     [](MenuConditions& c) {
         c.ActiveDesignKind = 4;
         c.DesignWindowOpen[4] = true;
         // This flag is the only difference from the state of the save row above, and it is enough
         // to disable saving.
         c.DesignAwaitingAirport[4] = true;
     },
     "MnuFileSaveAs", false},
    {"save with no design active", [](MenuConditions&) {}, "MnuFileSave", false},
    {"new plan while a plan is shown", [](MenuConditions& c) { c.PlanShown = true; },
     "MnuFileNewAdv", false},
    {"open plan while a plan is shown", [](MenuConditions& c) { c.PlanShown = true; },
     "MnuFileOpenAdv", false},
    {"file menu with the list open", [](MenuConditions& c) { c.InfoListOpen = true; }, "MnuFile",
     false},
    {"file menu with the package window open",
     [](MenuConditions& c) { c.PackageWindowOpen = true; }, "MnuFile", false},
    {"file menu normally", [](MenuConditions&) {}, "MnuFile", true},
    {"scenery menu while an airport is awaited",
     [](MenuConditions& c) { c.DesignAwaitingAirport[3] = true; }, "MnuScenery", false},
    {"scenery menu with the surface editor open",
     [](MenuConditions& c) { c.SurfaceEditorOpen = true; }, "MnuScenery", false},
    {"load area with the detail window open", [](MenuConditions& c) { c.DetailWindowOpen = true; },
     "MnuSceneryLoadArea", false},
    {"unload all with the list open", [](MenuConditions& c) { c.InfoListOpen = true; },
     "MnuSceneryUnloadAll", false},
    {"unload all with an area", [](MenuConditions&) {}, "MnuSceneryUnloadAll", true},
    {"add area with an area", [](MenuConditions&) {}, "MnuSceneryAddArea", true},
    {"edit surfaces after a scan", [](MenuConditions&) {}, "MnuSceneryEditSurfaces", false},
    {"edit surfaces after an area file", [](MenuConditions& c) { c.SurfacesEditable = true; },
     "MnuSceneryEditSurfaces", true},
    {"zoom in at 291271", [](MenuConditions& c) { c.ZoomFactor = 291271; }, "MnuViewZoomIn", true},
    {"zoom in at 291272", [](MenuConditions& c) { c.ZoomFactor = 291272; }, "MnuViewZoomIn", false},
    {"zoom in to a band that stays in range",
     [](MenuConditions& c) {
         // A zoom factor of 400000 lies past 291272, where the row above already disables zooming
         // in. With a selection rectangle shown, SelectionZoom decides instead, and 524288 still
         // counts as in range.
         c.ZoomFactor = 400000;
         c.SelectionRectShown = true;
         c.SelectionZoom = 524288;
     },
     "MnuViewZoomIn", true},
    {"zoom selection to a band beyond range",
     [](MenuConditions& c) {
         // ZoomFactor keeps its default here, so the item is disabled by the 600000 of the
         // selection alone.
         c.SelectionRectShown = true;
         c.SelectionZoom = 600000;
     },
     "MnuViewSelRect", false},
    {"weather items with weather", [](MenuConditions& c) { c.WeatherLoaded = true; },
     "MnuExtrasWeatherWrite", true},
    {"weather menu without weather", [](MenuConditions&) {}, "mnuExtrasWeatherMain", false},
    {"extras export with the package window open",
     [](MenuConditions& c) { c.PackageWindowOpen = true; }, "MnuExtrasExport", false},
};

// Conditions and both state objects are built anew for each row, so no row depends on the order of
// the table. EXPECT lets the loop go on after a failure and report every wrong row in one run.
TEST(MenuRules, EnableTable) {
    for (const RuleCase& rc : kCases) {
        MenuConditions c = Loaded();
        rc.set(c);
        MenuStates m = MenuStates::Initial();
        ToolbarStates b = ToolbarStates::Initial();
        ApplyMenuRules(c, m, b);
        EXPECT_EQ(m.Enabled(rc.item), rc.enabled) << rc.name;
    }
}

// The conditions are chosen so that both buttons differ from the start state: 300000 is beyond the
// zoom limit and turns ZoomIn off, while loaded weather turns ShowWX on, even with no area loaded.
TEST(MenuRules, ButtonsFollowTheirItems) {
    MenuConditions c;
    c.ZoomFactor = 300000;
    c.WeatherLoaded = true;
    MenuStates m = MenuStates::Initial();
    ToolbarStates b = ToolbarStates::Initial();
    ApplyMenuRules(c, m, b);
    EXPECT_FALSE(b.Enabled("ZoomIn"));
    EXPECT_TRUE(b.Enabled("ShowWX"));
    // Every rule names an existing item and button.
    for (const MenuRuleRow& row : MenuEnableRules()) {
        EXPECT_NE(FindMenuItem(row.Item), nullptr) << row.Item;
        // Button is null for a rule whose item has no toolbar counterpart, so only the item name
        // is looked up then.
        if (row.Button) EXPECT_NE(FindToolButton(row.Button), nullptr) << row.Button;
    }
}

}  // namespace
}  // namespace vp
