// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/hook_roads.h"

namespace vp::testing {

const std::vector<HookRoad>& HookRoads() {
    static const std::vector<HookRoad> roads = {
        // The start.

        // The map, its drawing and the main window.
        {"MapDrawHooks: StartProgress",
         "MapDrawingRoads.TheGaugeAndTheHourglassShowWhileTheMapDraws"},
        {"MapDrawHooks: StepProgress",
         "MapDrawingRoads.TheGaugeAndTheHourglassShowWhileTheMapDraws"},
        {"MapDrawHooks: SetBusyPointer",
         "MapDrawingRoads.TheGaugeAndTheHourglassShowWhileTheMapDraws"},
        {"Main: SetWeatherLoader",
         "MapDrawingRoads.TheStartsWeatherShowsOnTheWeatherMapAndInThePlansWeatherTab"},
        {"SimulatorWeather: SetTransferButtonsEnabler",
         "MapDrawingRoads.TheStartsWeatherShowsOnTheWeatherMapAndInThePlansWeatherTab"},
        {"MapDrawHooks: DrawWeatherOverlay",
         "MapDrawingRoads.TheStartsWeatherShowsOnTheWeatherMapAndInThePlansWeatherTab"},
        {"MapDrawHooks: HideWeatherText",
         "MapDrawingRoads.TheStartsWeatherShowsOnTheWeatherMapAndInThePlansWeatherTab"},
        {"ColorOptionsHooks: DrawMap", "MapDrawingRoads.ANewBackgroundColourShowsOnTheMap"},
        {"ColorOptionsHooks: SetMapBackground",
         "MapDrawingRoads.ANewBackgroundColourShowsOnTheMap"},
        {"PrintDialogLinks: Facts", "MapDrawingRoads.FilePrintPreviewsTheChartAndTheGeneratedPlan"},
        {"PrintDialogLinks: PreviewChart",
         "MapDrawingRoads.FilePrintPreviewsTheChartAndTheGeneratedPlan"},
        {"PrintDialogLinks: PreviewPlan",
         "MapDrawingRoads.FilePrintPreviewsTheChartAndTheGeneratedPlan"},
        {"PrintDialogLinks: RepaintMap",
         "MapDrawingRoads.FilePrintPreviewsTheChartAndTheGeneratedPlan"},
        {"PlanPrintLink: WindowShown",
         "MapDrawingRoads.FilePrintPreviewsTheChartAndTheGeneratedPlan"},
        {"PlanPrintLink: FpPageShown",
         "MapDrawingRoads.FilePrintPreviewsTheChartAndTheGeneratedPlan"},
        {"AeroInfoFillHooks: Now", "MapDrawingRoads.TheAeroInfoListShowsTheObjectsOfTheMapView"},
        {"AeroInfoFillHooks: SetBusy",
         "MapDrawingRoads.TheAeroInfoListShowsTheObjectsOfTheMapView"},
        {"Main: SetSaveChartCommand",
         "CatalogueNumbers.ASidAndAnApproachSavedAfterADamagedCatalogueMakeAPlan"},
        {"Main: SetSaveChartAsDialog",
         "CatalogueNumbers.ASidAndAnApproachSavedAfterADamagedCatalogueMakeAPlan"},
        {"Main: SetAfterChartSaved",
         "CatalogueNumbers.ASidAndAnApproachSavedAfterADamagedCatalogueMakeAPlan"},
        {"MapDrawHooks: DrawSelectedCoverage",
         "MapDrawingRoads.TheQuickFindersSelectedFilesShowTheirBoxesOnTheMap"},
        {"MapDrawHooks: ApproachChartIls",
         "MapDrawingRoads.WhileAnApproachIsDesignedTheMapShowsOnlyItsOwnIls"},
        {"DesignMapServices: EditHandle",
         "MapDrawingRoads.TheFixChosenInTheSidsGridShowsItsHandleOnTheMap"},
        {"StartEndHooks: ReadBeforeCatalogues",
         "StartReadsThePlanStore.ANewPlanOffersTheHomesCallSignsAndPlaneTemplates"},
        {"StartEndHooks: ReadAfterCatalogues",
         "StartReadsThePlanStore.ANewPlanOffersTheHomesCallSignsAndPlaneTemplates"},

        // Chart design on the map.

        // The simulator link.

        // Flight plans, printing, weather, packages, the quick finder and the options.

        // The windows' and engines' services.

    };
    return roads;
}

}  // namespace vp::testing
