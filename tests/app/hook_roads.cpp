// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/hook_roads.h"

namespace vp::testing {

const std::vector<HookRoad>& HookRoads() {
    static const std::vector<HookRoad> roads = {
        // The start.

        // The map, its drawing and the main window.

        // Chart design on the map.
        {"MapMouse: DragStart", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: DrawDragFeedback", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: DrawReferenceLines", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: MoveFix", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: NavaidTabShown", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: RestoreWaypoint", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: RowCount", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: RowFix", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: SelectRow", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: SnapFix", "DesignRoadDemo.ADraggedFixShowsWhereLettingGoDropsIt"},
        {"MapMouse: StoreFix", "DesignRoadDemo.AFixLetGoOverTheMapStaysThere"},
        {"MapMouse: AfterDrop", "DesignRoadDemo.AFixLetGoOverTheMapStaysThere"},
        {"MapMouse: InsertEnabled", "DesignRoadDemo.ThePopUpOverTaunusInsertsAFixWhereItOpened"},
        {"MapMouse: DeleteEnabled", "DesignRoadDemo.ThePopUpOverTaunusInsertsAFixWhereItOpened"},
        {"MapMouse: SelectedRowEditable",
         "DesignRoadDemo.ThePopUpOverTaunusInsertsAFixWhereItOpened"},
        {"DesignMapServices: Centre", "DesignRoadDemo.ADoubleClickOnARowCentresTheMapOnItsFix"},
        {"DesignMapServices: HoldingPreview",
         "DesignRoadDemo.TheProcedureSpinsPreviewTheirFigureAtTheFix"},
        {"DesignMapServices: ProcTurnPreview",
         "DesignRoadDemo.TheProcedureSpinsPreviewTheirFigureAtTheFix"},
        {"VariousOptionsHooks: DesignFixes.SelectedFix",
         "DesignRoadDemo.OptionsExitShowsTheSelectedFixWithTheNewVariationSetting"},
        {"VariousOptionsHooks: DesignFixes.MoveFixInPlace",
         "DesignRoadDemo.OptionsExitShowsTheSelectedFixWithTheNewVariationSetting"},
        {"VariousOptionsHooks: DesignFixes.RefreshInterceptRadial",
         "DesignRoadDemo.OptionsExitShowsTheSelectedFixWithTheNewVariationSetting"},
        {"Main: SetDetailWindowOpener", "DesignRoadDemo.ThePopUpHeadlineShowsTheDetailsOfTaunus"},
        {"MapDrawHooks: DrawGreatCircle", "DesignRoadDemo.ALongMeasuringLineFollowsTheGreatCircle"},

        // The simulator link.

        // Flight plans, printing, weather, packages, the quick finder and the options.

        // The windows' and engines' services.

    };
    return roads;
}

}  // namespace vp::testing
