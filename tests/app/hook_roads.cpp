// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/hook_roads.h"

namespace vp::testing {

namespace {
constexpr const char* kStart = "ProgramStart.EveryStepOfTheStartShowsInTheStartedProgram";
}  // namespace

const std::vector<HookRoad>& HookRoads() {
    static const std::vector<HookRoad> roads = {
        // The start.
        {"StartSequenceHooks: AlignToolbar", kStart},
        {"StartSequenceHooks: BuildPlaneSymbol", kStart},
        {"StartSequenceHooks: ClearGridRowIndex", kStart},
        {"StartSequenceHooks: ClearPlanChart", kStart},
        {"StartSequenceHooks: ClearQuickFinderOpen", kStart},
        {"StartSequenceHooks: ClearTrackRoute", kStart},
        {"StartSequenceHooks: CreateCatalogues", kStart},
        {"StartSequenceHooks: DrawMap", kStart},
        {"StartSequenceHooks: FillScaleCombo", kStart},
        {"StartSequenceHooks: InitBglOpcodeLengths", kStart},
        {"StartSequenceHooks: LoadFlightPlanWindow", kStart},
        {"StartSequenceHooks: LoadSimulatorWeather", kStart},
        {"StartSequenceHooks: ResetSceneryArrays", kStart},
        {"StartSequenceHooks: RestorePlacement", kStart},
        {"StartSequenceHooks: SetBusyPointer", kStart},
        {"StartSequenceHooks: SetCaption", kStart},
        {"StartSequenceHooks: SetDesignModeNone", kStart},
        {"StartSequenceHooks: SetMapBackground", kStart},
        {"StartSequenceHooks: SetViewMenuChecks", kStart},
        {"StartSequenceHooks: ShowMapPane", kStart},

        // The plan window, its weather tab and the map's weather, from the suites of their fixes.
        {"MapMouse: PlanWeatherTabShown", "MapPopUpWeather.StationReportIsSentToTheWeatherTab"},
        {"MapMouse: WeatherTip", "MapPopUpWeather.StationReportIsSentToTheWeatherTab"},
        {"MapMouse: StationIcao", "MapPopUpWeather.StationReportIsSentToTheWeatherTab"},
        {"MapMouse: SetObjectPicker", "MapPopUpWeather.StationReportIsSentToTheWeatherTab"},
        {"FAdventure: LB_WeArea_Click",
         "WeatherFileChoice.ThePlansWeatherTabShowsTheChosenFilesReportAtOnce"},
        {"FAdventure: StoreWorkingCopy",
         "WeatherFileChoice.ThePlansWeatherTabShowsTheChosenFilesReportAtOnce"},
        {"FAdventure: ShowPlanWeatherAreas",
         "WeatherFileChoice.ThePlansWeatherTabShowsTheChosenFilesReportAtOnce"},
        {"FAdventure: SetWeControlDefs",
         "WeatherFileChoice.ThePlansWeatherTabShowsTheChosenFilesReportAtOnce"},
        {"FAdventure: WindowLoaded",
         "WeatherFileChoice.ThePlansWeatherTabShowsTheChosenFilesReportAtOnce"},
        {"FAdventure: SetChartCacheClearer",
         "PlanChartCache.LeavingThePlanForgetsTheChartsTheMapDrewForIt"},
        {"FAdventure: SetPlanFileDialogOpener",
         "MenuRulesHold.FileStaysGreyAfterTheSaveAsOfThePlanIsCancelled"},
        {"PlanGenerationHooks: Hourglass", "GenerationPointer.HourglassFromTheFirstStepToTheLast"},
        {"PlanGenerationHooks: FillGrid",
         "PlanGenerationRoad.TheGeneratedPlanFillsTheGridAndIsWrittenForTheSimulator"},
        {"PlanGenerationHooks: WriteExternalPlans",
         "PlanGenerationRoad.TheGeneratedPlanFillsTheGridAndIsWrittenForTheSimulator"},
        {"PlanGenerationHooks: WriteFmsExport",
         "PlanGenerationRoad.TheGeneratedPlanFillsTheGridAndIsWrittenForTheSimulator"},
        {"VariousOptionsHooks: DrawMap", "WeatherScalesSwitch.OpenPlanFollowsTheOptionsBothWays"},
        {"VariousOptionsHooks: PlanWeather.Apply",
         "WeatherScalesSwitch.OpenPlanFollowsTheOptionsBothWays"},
        {"VariousOptionsHooks: PlanWeather.Read",
         "WeatherScalesSwitch.OpenPlanFollowsTheOptionsBothWays"},
        {"VariousOptionsHooks: PlanWeather.RefreshVisibilityCaption",
         "WeatherScalesSwitch.OpenPlanFollowsTheOptionsBothWays"},
        {"FileChartServices: Label", "ChartFileMenu.DeleteIsOffWhileTheFlightPlanWindowIsShown"},
        {"FileChartServices: PlanWindowVisible",
         "ChartFileMenu.DeleteIsOffWhileTheFlightPlanWindowIsShown"},
        {"FileChartServices: LoadChart", "MenuRulesHold.SceneryStaysGreyWhileOpenChartLoadsCharts"},
        {"PackageWindowHooks: Label", "MenuRulesHold.FileStaysGreyWhileAFlightPackageIsImported"},
        {"PackageWindowHooks: PackageWindowOpen",
         "MenuRulesHold.FileStaysGreyWhileAFlightPackageIsImported"},

        // The map, its drawing and the main window.

        // Chart design on the map.

        // The simulator link.
        {"MapMouse: ConnectSimulator",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"MapMouse: DrawPlaneSymbol",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"MapMouse: PlacePlane",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"MapMouse: Releasing",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"MapMouse: DrawPlaneOnMap",
         "SimulatorLinkRoads.ARightClickCancelsThePlacingAndLetsTheLinkGo"},
        {"MapMouse: ReleaseSimulatorLink",
         "SimulatorLinkRoads.ARightClickCancelsThePlacingAndLetsTheLinkGo"},
        {"TrackingWindow: Pane",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: SetTimerEnabled",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: SetTimerInterval",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: RefreshMap",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: ApplyMapView",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: ApplyMenuStates",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: DrawMap", "SimulatorLinkRoads.TrackRouteDrawsTheFlownRouteIntoTheMap"},
        {"TrackingWindow: TimerInterval",
         "SimulatorLinkRoads.TrackRouteDrawsTheFlownRouteIntoTheMap"},
        {"MapDrawHooks: DrawTrackRoute",
         "SimulatorLinkRoads.TrackRouteDrawsTheFlownRouteIntoTheMap"},
        {"PlacingHold: Holding",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"PlacingHold: Releasing",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"PlacingWindow: SetSizingPointer",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"PlacingWindow: SetBusy",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"PlacingWindow: BlockInput",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"StartEndHooks: WriteWithStore",
         "SimulatorLinkRoads.FileExitLetsTheLinkGoAndWritesTheTemplates"},

        // Flight plans, printing, weather, packages, the quick finder and the options.

        // The windows' and engines' services.

    };
    return roads;
}

}  // namespace vp::testing
