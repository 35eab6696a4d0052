// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/hook_roads.h"

namespace vp::testing {

// Pairs hook names with the whole-program tests that reach them, as a table built on the first
// call and shared by later ones. The checks look rows up by exact text: the hook string must equal
// a key of the hook tracer, down to the space after the colon, and the test string must equal the
// suite and test name joined by a dot. Renaming a hook or a test therefore means changing its rows
// here too. One test may serve many hooks, and a hook may have several rows: "DesignWindows:
// ShowLoadedChart" stands under a StoredNames test and a ServiceRoads test, and both must exist.
const std::vector<HookRoad>& HookRoads() {
    static const std::vector<HookRoad> roads = {
        // The start.

        // The map, its drawing and the main window.

        // Chart design on the map.

        // The simulator link.

        // Flight plans, printing, weather, packages, the quick finder and the options.

        // The windows' and engines' services.
        {"ChartSelectionServices: Label",
         "ServiceRoads.TakingTheEnRouteChartBringsItsAirportsIntoThePlan"},
        {"ChartSelectionServices: TakeFrequencies",
         "ServiceRoads.TakingTheEnRouteChartBringsItsAirportsIntoThePlan"},
        {"ChartTreeServices: Label",
         "ServiceRoads.TakingTheEnRouteChartBringsItsAirportsIntoThePlan"},
        {"ChartTreeServices: LoadChart",
         "ServiceRoads.TakingTheEnRouteChartBringsItsAirportsIntoThePlan"},
        {"RoutesPage: AirportsChanged",
         "ServiceRoads.TakingTheEnRouteChartBringsItsAirportsIntoThePlan"},
        {"RoutesPage: FitMapToAirports",
         "ServiceRoads.TakingTheEnRouteChartBringsItsAirportsIntoThePlan"},
        {"RoutesPage: TakeFrequencies",
         "ServiceRoads.TakingTheEnRouteChartBringsItsAirportsIntoThePlan"},
        {"AtcPage: CallsignChosen",
         "ServiceRoads.TheAtcPagesCallSignAndFlightNumberReachTheProFlightExport"},
        {"AtcPage: FlightNumberTyped",
         "ServiceRoads.TheAtcPagesCallSignAndFlightNumberReachTheProFlightExport"},
        {"MainWindowHooks: startGauge",
         "SceneryLoadRoad.TheDemoAreaLoadedFromTheMenuShowsOnTheMainWindow"},
        {"MainWindowHooks: stepGauge",
         "SceneryLoadRoad.TheDemoAreaLoadedFromTheMenuShowsOnTheMainWindow"},
        {"MainWindowHooks: setStatusText",
         "SceneryLoadRoad.TheDemoAreaLoadedFromTheMenuShowsOnTheMainWindow"},
        {"MainWindowHooks: setCaption",
         "SceneryLoadRoad.TheDemoAreaLoadedFromTheMenuShowsOnTheMainWindow"},
        {"MainWindowHooks: redrawMap",
         "SceneryLoadRoad.TheDemoAreaLoadedFromTheMenuShowsOnTheMainWindow"},
        {"MainWindowHooks: setMenuEnabled",
         "SceneryLoadRoad.TheDemoAreaLoadedFromTheMenuShowsOnTheMainWindow"},
        {"MainWindowHooks: designWindowOpen",
         "SceneryLoadRoad.TheDemoAreaLoadedFromTheMenuShowsOnTheMainWindow"},
        {"MainWindowHooks: unloadAreaChooser",
         "SceneryScanCancel.CancelInTheProgressWindowStopsANewScanAtTheNextFile"},
        {"ScanProgressWindow: onCancel",
         "SceneryScanCancel.CancelInTheProgressWindowStopsANewScanAtTheNextFile"},
        {"FWeatherCast: SetWeatherTabRefresher",
         "WeatherFileChoice.ThePlansWeatherTabShowsTheChosenFilesReportAtOnce"},
        {"FileAdvServices: Label",
         "StoredNames.FilesNamedWithWesternLettersAreUtf8OnDiskAndFoundAfterARestart"},
        {"FileAdvServices: OpenPlan",
         "StoredNames.FilesNamedWithWesternLettersAreUtf8OnDiskAndFoundAfterARestart"},
        {"DesignWindows: ShowLoadedChart",
         "StoredNames.FilesNamedWithWesternLettersAreUtf8OnDiskAndFoundAfterARestart"},
        {"DesignWindows: SetSaveCommand",
         "ServiceRoads.AChartOpenedFromTheFileMenuIsSavedWhenItsWindowClosesWithYes"},
        {"DesignWindows: ShowLoadedChart",
         "ServiceRoads.AChartOpenedFromTheFileMenuIsSavedWhenItsWindowClosesWithYes"},
        {"SelBglForm: CXPL FolderChanged",
         "ServiceRoads.AFolderChosenInTheAreaEditorListsItsSceneryFiles"},
        {"ChartSelectionServices: DegreesAndMinutes",
         "ServiceRoads.ReplacingTheDestinationAsksWithThePositionsInThePilotsFormat"},

    };
    // The reference stays valid after the return because the vector is static, so callers can loop
    // over it directly without a copy, and repeated calls walk the same rows. The entries point to
    // string literals, so comparing two of them with == would compare addresses; the wiring check
    // puts the hook names into a std::set of std::string first, which compares their text and
    // folds repeated hooks into one entry. Row order does not matter to that check.
    return roads;
}

}  // namespace vp::testing
