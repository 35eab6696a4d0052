// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the main window owns for the whole run, as one object without any window: the
// core start values, the scenery and world tables, the data store, the areas, the chart
// designs, the map view and style, and the states of menus and tool buttons. The subsystems
// above keep their own run-long states attached to it (see AttachedStates).
#pragma once

#include "core/areas/scenery_area.h"
#include "core/charts/design_state.h"
#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "core/records/scenery_tables.h"
#include "core/start/program_settings.h"
#include "core/store/data_store.h"
#include "core/world/world_data.h"
#include "mainwindow/map/map_context.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/menus/menu_rules.h"
#include "mainwindow/menus/menu_states.h"
#include "mainwindow/services/progress_gauge.h"
#include "mainwindow/shell/attached_states.h"
#include "mainwindow/shell/start_end_hooks.h"
#include "mainwindow/toolbar/toolbar_buttons.h"
#include "scenery/areas/quick_finder_list.h"
#include "scenery/scan/scan_tables.h"

namespace vp {

// Reversible figures on the map; a repaint erases the pane, so it clears every flag.
struct MapFigureFlags {
    bool SelectionRectShown = false;  // the rubber band of MapSelection
    bool MeasureLineShown = false;
};

struct MainState {
    CoreState Core;
    SceneryTables Scenery;
    WorldData World;
    DataStore Store;
    AreaState Areas;
    ScanState Scan;
    MagVarGrid MagVar;
    ChartDesignState Design;
    MapView View;
    MapStyle Style;
    MenuStates Menus = MenuStates::Initial();
    ToolbarStates Buttons = ToolbarStates::Initial();
    MenuConditions Conditions;
    ProgressGaugeModel Gauge;
    MapFigureFlags Figures;
    ViewRect MapSelection{};    // press point and current point of the band or measuring line
    bool DateLineMode = false;  // View > Center DateLine
    // Every rhumb destination (charts, plans, weather) lands in the map's range of the mode.
    DateLineModeSource DateLineSource{DateLineMode};
    QuickFinderShared Finder;        // the quick finder's files and whether it is open
    int32_t EditedSurfaceIndex = 0;  // the surface editor's choice, highlighted on the map
    int32_t SelectedExclusion = 0;   // the exclusion list's choice, drawn in its own colour
    AttachedStates Attached;
    StartEndHooks Extras;

    // Conditions that follow from the tables (areas loaded, zoom, active kind), then the rules.
    void ApplyMenuRules();
    void ClearFigureFlags() { Figures = MapFigureFlags{}; }
    // The drawing's layer switches from the View checks and the settings.
    void SyncMapStyle();
};

// "Vantorplanner" followed by the loaded areas' part.
std::string MainCaption(const AreaState& areas);

}  // namespace vp
