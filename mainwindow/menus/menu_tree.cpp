// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/menus/menu_tree.h"

#include <array>

namespace vp {

namespace {

constexpr unsigned D = kMenuDisabled;
constexpr unsigned H = kMenuHidden;
constexpr unsigned C = kMenuChecked;

constexpr std::array kMenuTree = {
    // File
    MenuItemSpec{"MnuFile", "&File", nullptr, 0},
    MenuItemSpec{"MnuFileNewSID", "New S&ID Chart", "MnuFile", D},
    MenuItemSpec{"MnuFileNewEnRoute", "New &EnRoute Chart", "MnuFile", D},
    MenuItemSpec{"MnuFileNewSTAR", "New &STAR Chart", "MnuFile", D},
    MenuItemSpec{"MnuFileNewApp", "New A&pproach Chart", "MnuFile", D},
    MenuItemSpec{"MnuFileSep5", "-", "MnuFile", 0},
    MenuItemSpec{"MnuFileNewAdv", "&New Flightplan", "MnuFile", 0},
    MenuItemSpec{"MnuFileSep1", "-", "MnuFile", 0},
    MenuItemSpec{"MnuFileOpenChart", "&Open Chart ...", "MnuFile", 0},
    MenuItemSpec{"MnuFileOpenAdv", "Open &Flightplan ...", "MnuFile", 0},
    MenuItemSpec{"MnuFileSep2", "-", "MnuFile", 0},
    MenuItemSpec{"MnuFileSave", "&Save Chart", "MnuFile", D},
    MenuItemSpec{"MnuFileSaveAs", "Save Chart &As ...", "MnuFile", D},
    MenuItemSpec{"MnuFileSep4", "-", "MnuFile", 0},
    MenuItemSpec{"MnuFilePrint", "&Print ...", "MnuFile", 0},
    MenuItemSpec{"MnuFileSep3", "-", "MnuFile", 0},
    MenuItemSpec{"MnuFileExit", "&Exit", "MnuFile", 0},
    // Scenery
    MenuItemSpec{"MnuScenery", "&Scenery", nullptr, 0},
    MenuItemSpec{"MnuSceneryLoadArea", "&Load Area ...", "MnuScenery", 0},
    MenuItemSpec{"MnuSceneryAddArea", "&Add Area ...", "MnuScenery", D},
    MenuItemSpec{"MnuScenerySep2", "-", "MnuScenery", 0},
    MenuItemSpec{"MnuSceneryBGLCoverage", "&Quick Finder ...", "MnuScenery", 0},
    MenuItemSpec{"MnuScenerySep1", "-", "MnuScenery", 0},
    MenuItemSpec{"MnuSceneryCreateArea", "&Create Area ...", "MnuScenery", 0},
    MenuItemSpec{"MnuSceneryEditArea", "&Edit Area ...", "MnuScenery", 0},
    MenuItemSpec{"MnuSceneryDelArea", "&Delete Area ...", "MnuScenery", 0},
    MenuItemSpec{"MnuScenerySep5", "-", "MnuScenery", 0},
    MenuItemSpec{"MnuSceneryEditSurfaces", "Edit &Surfaces ...", "MnuScenery", D},
    MenuItemSpec{"MnuSceneryEditExclusions", "Edit E&xclude Files ...", "MnuScenery", D | H},
    MenuItemSpec{"MnuScenerySep4", "-", "MnuScenery", 0},
    MenuItemSpec{"MnuSceneryExport", "Exp&ort ...", "MnuScenery", 0},
    MenuItemSpec{"MnuSceneryImport", "&Import ...", "MnuScenery", 0},
    MenuItemSpec{"MnuScenerySep3", "-", "MnuScenery", 0},
    MenuItemSpec{"MnuSceneryUnloadAll", "&Unload all Areas", "MnuScenery", D},
    // View
    MenuItemSpec{"MnuView", "&View", nullptr, 0},
    MenuItemSpec{"MnuViewZoomIn", "&Zoom In", "MnuView", 0},
    MenuItemSpec{"MnuViewZoomOut", "Zoon &Out", "MnuView", 0},
    MenuItemSpec{"MnuViewSelRect", "Zoom &Selection", "MnuView", 0},
    MenuItemSpec{"MnuViewSep6", "-", "MnuView", 0},
    MenuItemSpec{"MnuViewCursor", "Cursor &Select Region", "MnuView", 0},
    MenuItemSpec{"MnuViewSep4", "-", "MnuView", 0},
    MenuItemSpec{"MnuViewShowWX", "&Weather Map", "MnuView", D},
    MenuItemSpec{"MnuViewSep5", "-", "MnuView", 0},
    MenuItemSpec{"MnuViewMap", "&Map", "MnuView", C},
    MenuItemSpec{"MnuViewGrid", "&Grid", "MnuView", C},
    MenuItemSpec{"MnuViewVisuals", "&Visuals ...", "MnuView", 0},
    MenuItemSpec{"MnuViewSep7", "-", "MnuView", 0},
    MenuItemSpec{"MnuViewAirports", "&Airports", "MnuView", C},
    MenuItemSpec{"MnuViewRunways", "&Runways", "MnuView", 0},
    MenuItemSpec{"MnuViewILS", "&ILS", "MnuView", 0},
    MenuItemSpec{"MnuViewMarker", "Mar&kers", "MnuView", 0},
    MenuItemSpec{"MnuViewNDB", "&NDB", "MnuView", C},
    MenuItemSpec{"MnuViewVOR", "&VOR", "MnuView", C},
    MenuItemSpec{"MnuViewIntersections", "Inters&ections", "MnuView", 0},
    MenuItemSpec{"MnuViewAirwaysLower", "&Lower Airways", "MnuView", 0},
    MenuItemSpec{"MnuViewAirwaysUpper", "&Upper Air&ways", "MnuView", 0},
    MenuItemSpec{"MnuViewSep3", "-", "MnuView", 0},
    MenuItemSpec{"MnuViewId", "Iden&tifier", "MnuView", 0},
    MenuItemSpec{"MnuViewFreq", "&Frequency", "MnuView", 0},
    MenuItemSpec{"MnuViewSep0", "-", "MnuView", 0},
    MenuItemSpec{"MnuViewShowFP", "Flight&plan and Charts", "MnuView", C},
    MenuItemSpec{"MnuViewSep2", "-", "MnuView", H},
    MenuItemSpec{"MnuViewCenter", "&Center DateLine", "MnuView", H},
    // Tracking
    MenuItemSpec{"MnuTrack", "&Tracking", nullptr, 0},
    MenuItemSpec{"MnuTrackPlane", "Track &Plane", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackSep0", "-", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackRoute", "Track &Route", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackShowRoute", "&ShowRoute", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackClearRoute", "&Clear Route", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackSep1", "-", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackSpeed0", "&Track Speed", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackSpeed1", "1/10 sec", "MnuTrackSpeed0", 0},
    MenuItemSpec{"MnuTrackSpeed2", "1/5 sec", "MnuTrackSpeed0", 0},
    MenuItemSpec{"MnuTrackSpeed3", "1/2 sec", "MnuTrackSpeed0", 0},
    MenuItemSpec{"MnuTrackSpeed4", "1 sec", "MnuTrackSpeed0", C},
    MenuItemSpec{"MnuTrackSpeed5", "2 sec", "MnuTrackSpeed0", 0},
    MenuItemSpec{"MnuTrackSpeed6", "5 sec", "MnuTrackSpeed0", 0},
    MenuItemSpec{"MnuTrackSpeed7", "10 sec", "MnuTrackSpeed0", 0},
    MenuItemSpec{"MnuTrackSep2", "-", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackSetPlane", "Se&t Plane Position", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackSep3", "-", "MnuTrack", 0},
    MenuItemSpec{"MnuTrackGoto", "&Goto Plane", "MnuTrack", D},
    MenuItemSpec{"MnuTrackFollow", "&Follow Plane", "MnuTrack", D},
    // Weather
    MenuItemSpec{"mnuExtrasWeatherMain", "&Weather", nullptr, 0},
    MenuItemSpec{"MnuExtrasWeather", "Weather &Forcasts", "mnuExtrasWeatherMain", 0},
    MenuItemSpec{"MnuExtrasSep9", "-", "mnuExtrasWeatherMain", 0},
    MenuItemSpec{"MnuExtrasWeatherFillMissing", "Fill &Missing Forecasts", "mnuExtrasWeatherMain",
                 0},
    MenuItemSpec{"MnuExtrasWeatherWIndsAloft", "Build Winds &Aloft", "mnuExtrasWeatherMain", 0},
    MenuItemSpec{"mnuWeatherSep9", "-", "mnuExtrasWeatherMain", 0},
    MenuItemSpec{"MnuExtrasWeatherWrite", "&Write VPWearher", "mnuExtrasWeatherMain", 0},
    // Extras
    MenuItemSpec{"mnuExtra", "&Extras", nullptr, 0},
    MenuItemSpec{"MnuExtrasShow", "&List Aeronautical Info", "mnuExtra", 0},
    MenuItemSpec{"MnuExtrasSep1", "-", "mnuExtra", 0},
    MenuItemSpec{"MnuExtrasOptionsVarious", "&Vantorplanner Options ...", "mnuExtra", 0},
    MenuItemSpec{"MnuExtrasOptionsFltPln", "Flight&plan Options ...", "mnuExtra", 0},
    MenuItemSpec{"MnuExtrasOptionsColor", "&Color Options ...", "mnuExtra", 0},
    MenuItemSpec{"MnuExtrasSep2", "-", "mnuExtra", 0},
    MenuItemSpec{"MnuExtrasExport", "&Export ...", "mnuExtra", 0},
    MenuItemSpec{"MnuExtrasImport", "&Import ...", "mnuExtra", 0},
    // Developer: hidden for the whole run.
    MenuItemSpec{"MnuDev", "&Developer", nullptr, H},
    MenuItemSpec{"MnuDevWriteChart", "Show Current Chart", "MnuDev", 0},
    MenuItemSpec{"MnuDevAddDumyCharts", "Add Dummy Charts", "MnuDev", 0},
    MenuItemSpec{"MnuSetScenDBInvalid", "Set Scenery DB Invalid", "MnuDev", 0},
    MenuItemSpec{"MnuDevConvAdv", "Convert&Adv", "MnuDev", 0},
    MenuItemSpec{"MnuExtrasMaps", "&Maps", "MnuDev", 0},
    MenuItemSpec{"MnuExtrasAreaList", "List Areas", "MnuDev", 0},
    MenuItemSpec{"MnuExtrasAdvCharts", "Adventure &Charts", "MnuDev", 0},
    MenuItemSpec{"MenuDevBGLStat", "&BGLStats", "MnuDev", 0},
    MenuItemSpec{"MenuDevMergeSurface", "Merge &Surfaces ", "MnuDev", 0},
    MenuItemSpec{"MenuDevAreaFiles", "UpDate AreaFiles", "MnuDev", 0},
    // Help
    MenuItemSpec{"MnuHelp", "&Help", nullptr, 0},
    MenuItemSpec{"MnuHelpGettingStarted", "Getting &Started", "MnuHelp", 0},
    MenuItemSpec{"MnuHelpContents", "&Contents", "MnuHelp", 0},
    MenuItemSpec{"MnuHelpIndex", "&Index", "MnuHelp", 0},
    MenuItemSpec{"MnuHelpSep2", "-", "MnuHelp", 0},
    MenuItemSpec{"MnuHelpInfo", "&About ...", "MnuHelp", 0},
};

}  // namespace

std::span<const MenuItemSpec> MenuTree() {
    return kMenuTree;
}

const MenuItemSpec* FindMenuItem(std::string_view name) {
    for (const MenuItemSpec& item : kMenuTree)
        if (name == item.Name) return &item;
    return nullptr;
}

}  // namespace vp
