// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/menus/menu_tree.h"

#include <array>

namespace vp {

namespace {

// Holds the menu bar as one constant table and gives it out whole through MenuTree or one row at a
// time through FindMenuItem. The table is flat: a row names its parent by string, and a null
// parent makes it a top menu. MenuStates::Initial reads the flag bits to create the changeable
// states, so nothing is written back here. The short flag constants keep the rows readable and can
// be joined with |, since each is a separate bit.
constexpr unsigned D = kMenuDisabled;
// MenuStates offers no setter for visibility, so an item that starts hidden stays hidden there.
// MnuSceneryEditExclusions has D | H, which is 3: its menu rule can enable it once an area is
// loaded, but that leaves it hidden. The flag is not passed down either: the items under MnuDev
// carry no H of their own, and their states say visible although their menu is hidden.
constexpr unsigned H = kMenuHidden;
// Enough by itself for an item that starts checked: IsMenuCheckable tests against 8 | 4, so the
// value 4 already counts as checkable and K need not be added.
constexpr unsigned C = kMenuChecked;
// For an item that starts unchecked but can be checked later. MnuViewShowWX has D | K, which is 9:
// bit 1 disables it, bit 4 is clear so it starts unchecked, and bit 8 makes it checkable.
constexpr unsigned K = kMenuCheckable;

// The array size is deduced, so a row can be added without changing a count. Names are keys
// compared exactly, including the lower-case start of mnuExtra and mnuExtrasWeatherMain; renaming
// an item that has a menu rule makes ApplyMenuRules throw until the rule is renamed too. The
// Parent field alone decides where an item belongs, not its name: MnuExtrasMaps is under MnuDev. A
// sub-menu is a row with a parent that other rows name as theirs, as MnuTrackSpeed0 does for the
// seven speeds. Of these just one starts checked, and nothing in the table keeps it that way
// later.
constexpr std::array kMenuTree = {
    // File
    MenuItemEntry{"MnuFile", "&File", nullptr, 0},
    MenuItemEntry{"MnuFileNewSID", "New S&ID Chart", "MnuFile", D},
    MenuItemEntry{"MnuFileNewEnRoute", "New &EnRoute Chart", "MnuFile", D},
    MenuItemEntry{"MnuFileNewSTAR", "New &STAR Chart", "MnuFile", D},
    MenuItemEntry{"MnuFileNewApp", "New A&pproach Chart", "MnuFile", D},
    MenuItemEntry{"MnuFileSep5", "-", "MnuFile", 0},
    MenuItemEntry{"MnuFileNewAdv", "&New Flightplan", "MnuFile", 0},
    MenuItemEntry{"MnuFileSep1", "-", "MnuFile", 0},
    MenuItemEntry{"MnuFileOpenChart", "&Open Chart ...", "MnuFile", 0},
    MenuItemEntry{"MnuFileOpenAdv", "Open &Flightplan ...", "MnuFile", 0},
    MenuItemEntry{"MnuFileSep2", "-", "MnuFile", 0},
    MenuItemEntry{"MnuFileSave", "&Save Chart", "MnuFile", D},
    MenuItemEntry{"MnuFileSaveAs", "Save Chart &As ...", "MnuFile", D},
    MenuItemEntry{"MnuFileSep4", "-", "MnuFile", 0},
    MenuItemEntry{"MnuFilePrint", "&Print ...", "MnuFile", 0},
    MenuItemEntry{"MnuFileSep3", "-", "MnuFile", 0},
    MenuItemEntry{"MnuFileExit", "&Exit", "MnuFile", 0},
    // Scenery
    MenuItemEntry{"MnuScenery", "&Scenery", nullptr, 0},
    MenuItemEntry{"MnuSceneryLoadArea", "&Load Area ...", "MnuScenery", 0},
    MenuItemEntry{"MnuSceneryAddArea", "&Add Area ...", "MnuScenery", D},
    MenuItemEntry{"MnuScenerySep2", "-", "MnuScenery", 0},
    MenuItemEntry{"MnuSceneryBGLCoverage", "&Quick Finder ...", "MnuScenery", 0},
    MenuItemEntry{"MnuScenerySep1", "-", "MnuScenery", 0},
    MenuItemEntry{"MnuSceneryCreateArea", "&Create Area ...", "MnuScenery", 0},
    MenuItemEntry{"MnuSceneryEditArea", "&Edit Area ...", "MnuScenery", 0},
    MenuItemEntry{"MnuSceneryDelArea", "&Delete Area ...", "MnuScenery", 0},
    MenuItemEntry{"MnuScenerySep5", "-", "MnuScenery", 0},
    MenuItemEntry{"MnuSceneryEditSurfaces", "Edit &Surfaces ...", "MnuScenery", D},
    MenuItemEntry{"MnuSceneryEditExclusions", "Edit E&xclude Files ...", "MnuScenery", D | H},
    MenuItemEntry{"MnuScenerySep4", "-", "MnuScenery", 0},
    MenuItemEntry{"MnuSceneryExport", "Exp&ort ...", "MnuScenery", 0},
    MenuItemEntry{"MnuSceneryImport", "&Import ...", "MnuScenery", 0},
    MenuItemEntry{"MnuScenerySep3", "-", "MnuScenery", 0},
    MenuItemEntry{"MnuSceneryUnloadAll", "&Unload all Areas", "MnuScenery", D},
    // View
    MenuItemEntry{"MnuView", "&View", nullptr, 0},
    MenuItemEntry{"MnuViewZoomIn", "&Zoom In", "MnuView", 0},
    MenuItemEntry{"MnuViewZoomOut", "Zoon &Out", "MnuView", 0},
    MenuItemEntry{"MnuViewSelRect", "Zoom &Selection", "MnuView", 0},
    MenuItemEntry{"MnuViewSep6", "-", "MnuView", 0},
    MenuItemEntry{"MnuViewCursor", "Cursor &Select Region", "MnuView", 0},
    MenuItemEntry{"MnuViewSep4", "-", "MnuView", 0},
    MenuItemEntry{"MnuViewShowWX", "&Weather Map", "MnuView", D | K},
    MenuItemEntry{"MnuViewSep5", "-", "MnuView", 0},
    MenuItemEntry{"MnuViewMap", "&Map", "MnuView", C},
    MenuItemEntry{"MnuViewGrid", "&Grid", "MnuView", C},
    MenuItemEntry{"MnuViewVisuals", "&Visuals ...", "MnuView", 0},
    MenuItemEntry{"MnuViewSep7", "-", "MnuView", 0},
    MenuItemEntry{"MnuViewAirports", "&Airports", "MnuView", C},
    MenuItemEntry{"MnuViewRunways", "&Runways", "MnuView", K},
    MenuItemEntry{"MnuViewILS", "&ILS", "MnuView", K},
    MenuItemEntry{"MnuViewMarker", "Mar&kers", "MnuView", K},
    MenuItemEntry{"MnuViewNDB", "&NDB", "MnuView", C},
    MenuItemEntry{"MnuViewVOR", "&VOR", "MnuView", C},
    MenuItemEntry{"MnuViewIntersections", "Inters&ections", "MnuView", K},
    MenuItemEntry{"MnuViewAirwaysLower", "&Lower Airways", "MnuView", K},
    MenuItemEntry{"MnuViewAirwaysUpper", "&Upper Air&ways", "MnuView", K},
    MenuItemEntry{"MnuViewSep3", "-", "MnuView", 0},
    MenuItemEntry{"MnuViewId", "Iden&tifier", "MnuView", K},
    MenuItemEntry{"MnuViewFreq", "&Frequency", "MnuView", K},
    MenuItemEntry{"MnuViewSep0", "-", "MnuView", 0},
    MenuItemEntry{"MnuViewShowFP", "Flight&plan and Charts", "MnuView", C},
    MenuItemEntry{"MnuViewSep2", "-", "MnuView", H},
    MenuItemEntry{"MnuViewCenter", "&Center DateLine", "MnuView", H | K},
    // Tracking
    MenuItemEntry{"MnuTrack", "&Tracking", nullptr, 0},
    MenuItemEntry{"MnuTrackPlane", "Track &Plane", "MnuTrack", K},
    MenuItemEntry{"MnuTrackSep0", "-", "MnuTrack", 0},
    MenuItemEntry{"MnuTrackRoute", "Track &Route", "MnuTrack", K},
    MenuItemEntry{"MnuTrackShowRoute", "&ShowRoute", "MnuTrack", K},
    MenuItemEntry{"MnuTrackClearRoute", "&Clear Route", "MnuTrack", 0},
    MenuItemEntry{"MnuTrackSep1", "-", "MnuTrack", 0},
    MenuItemEntry{"MnuTrackSpeed0", "&Track Speed", "MnuTrack", 0},
    MenuItemEntry{"MnuTrackSpeed1", "1/10 sec", "MnuTrackSpeed0", K},
    MenuItemEntry{"MnuTrackSpeed2", "1/5 sec", "MnuTrackSpeed0", K},
    MenuItemEntry{"MnuTrackSpeed3", "1/2 sec", "MnuTrackSpeed0", K},
    MenuItemEntry{"MnuTrackSpeed4", "1 sec", "MnuTrackSpeed0", C},
    MenuItemEntry{"MnuTrackSpeed5", "2 sec", "MnuTrackSpeed0", K},
    MenuItemEntry{"MnuTrackSpeed6", "5 sec", "MnuTrackSpeed0", K},
    MenuItemEntry{"MnuTrackSpeed7", "10 sec", "MnuTrackSpeed0", K},
    MenuItemEntry{"MnuTrackSep2", "-", "MnuTrack", 0},
    MenuItemEntry{"MnuTrackSetPlane", "Se&t Plane Position", "MnuTrack", 0},
    MenuItemEntry{"MnuTrackSep3", "-", "MnuTrack", 0},
    MenuItemEntry{"MnuTrackGoto", "&Goto Plane", "MnuTrack", D},
    MenuItemEntry{"MnuTrackFollow", "&Follow Plane", "MnuTrack", D | K},
    // Weather
    MenuItemEntry{"mnuExtrasWeatherMain", "&Weather", nullptr, 0},
    MenuItemEntry{"MnuExtrasWeather", "Weather &Forcasts", "mnuExtrasWeatherMain", 0},
    MenuItemEntry{"MnuExtrasSep9", "-", "mnuExtrasWeatherMain", 0},
    MenuItemEntry{"MnuExtrasWeatherFillMissing", "Fill &Missing Forecasts", "mnuExtrasWeatherMain",
                  0},
    MenuItemEntry{"MnuExtrasWeatherWIndsAloft", "Build Winds &Aloft", "mnuExtrasWeatherMain", 0},
    MenuItemEntry{"mnuWeatherSep9", "-", "mnuExtrasWeatherMain", 0},
    MenuItemEntry{"MnuExtrasWeatherWrite", "&Write VPWearher", "mnuExtrasWeatherMain", 0},
    // Extras
    MenuItemEntry{"mnuExtra", "&Extras", nullptr, 0},
    MenuItemEntry{"MnuExtrasShow", "&List Aeronautical Info", "mnuExtra", 0},
    MenuItemEntry{"MnuExtrasSep1", "-", "mnuExtra", 0},
    MenuItemEntry{"MnuExtrasOptionsVarious", "&Vantorplanner Options ...", "mnuExtra", 0},
    MenuItemEntry{"MnuExtrasOptionsFltPln", "Flight&plan Options ...", "mnuExtra", 0},
    MenuItemEntry{"MnuExtrasOptionsColor", "&Color Options ...", "mnuExtra", 0},
    MenuItemEntry{"MnuExtrasSep2", "-", "mnuExtra", 0},
    MenuItemEntry{"MnuExtrasExport", "&Export ...", "mnuExtra", 0},
    MenuItemEntry{"MnuExtrasImport", "&Import ...", "mnuExtra", 0},
    // Developer: hidden for the whole run.
    MenuItemEntry{"MnuDev", "&Developer", nullptr, H},
    MenuItemEntry{"MnuDevWriteChart", "Show Current Chart", "MnuDev", 0},
    MenuItemEntry{"MnuDevAddDumyCharts", "Add Dummy Charts", "MnuDev", 0},
    MenuItemEntry{"MnuSetScenDBInvalid", "Set Scenery DB Invalid", "MnuDev", 0},
    MenuItemEntry{"MnuDevConvAdv", "Convert&Adv", "MnuDev", 0},
    MenuItemEntry{"MnuExtrasMaps", "&Maps", "MnuDev", 0},
    MenuItemEntry{"MnuExtrasAreaList", "List Areas", "MnuDev", 0},
    MenuItemEntry{"MnuExtrasAdvCharts", "Adventure &Charts", "MnuDev", 0},
    MenuItemEntry{"MenuDevBGLStat", "&BGLStats", "MnuDev", 0},
    MenuItemEntry{"MenuDevMergeSurface", "Merge &Surfaces ", "MnuDev", 0},
    MenuItemEntry{"MenuDevAreaFiles", "UpDate AreaFiles", "MnuDev", 0},
    // Help
    MenuItemEntry{"MnuHelp", "&Help", nullptr, 0},
    MenuItemEntry{"MnuHelpGettingStarted", "Getting &Started", "MnuHelp", 0},
    MenuItemEntry{"MnuHelpContents", "&Contents", "MnuHelp", 0},
    MenuItemEntry{"MnuHelpIndex", "&Index", "MnuHelp", 0},
    MenuItemEntry{"MnuHelpSep2", "-", "MnuHelp", 0},
    MenuItemEntry{"MnuHelpInfo", "&About ...", "MnuHelp", 0},
};

}  // namespace

// The span refers to a constant with static storage, so it and pointers to its rows stay valid for
// the whole run. The Enabled state derived from a row is just a start value: MnuExtrasWeather has
// no flags, yet applying the menu rules disables it while no weather is loaded.
std::span<const MenuItemEntry> MenuTree() {
    return kMenuTree;
}

// Searches from the top and returns the first match. The comparison is by content and
// case-sensitive, so "mnufile" does not find MnuFile. Unlike MenuStates::Get, an unknown name does
// not throw, so the caller must test for nullptr before using the entry.
const MenuItemEntry* FindMenuItem(std::string_view name) {
    for (const MenuItemEntry& item : kMenuTree)
        if (name == item.Name) return &item;
    return nullptr;
}

}  // namespace vp
