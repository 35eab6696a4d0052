// The chart file dialog's place in the main window: File > Open Chart, Save Chart and
// Save Chart As open the chart file dialog over the main window's state.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "charts/chart_store_commands.h"
#include "charts/file_chart_model.h"
#include "core/store/catalogue_tree.h"
#include "platform/hook_list.h"

class QWidget;

namespace vp {

class Main;

// What the dialog needs of the windows around it.
struct FileChartHooks {
    FileChartServices Services;
    // The visible map rectangle of the main window.
    std::function<ViewRect()> MapViewRect;
    // The design window of a kind shows the chart just loaded into ChartDesigns(kind).
    std::function<void(int kind)> ShowLoadedChart;
};

template <HooksOf<FileChartHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    ForEachHook(h.Services, visit);
    visit("MapViewRect", h.MapViewRect);
    visit("ShowLoadedChart", h.ShowLoadedChart);
}
VP_HOOKS_LISTED(FileChartHooks, 5);

// Loads the chart file dialog for the mode in the design state, centres it on the owner (topmost
// for Save As), runs it modally and shows a loaded chart.
bool RunFileChartDialog(QWidget* owner, DataStore& store, ChartDesignState& design,
                        const FileChartHooks& hooks);

// What the design windows bring.
struct ChartFileWiring {
    // The design window of a kind shows the chart loaded into it.
    std::function<void(int kind)> ShowLoadedChart;
};

template <HooksOf<ChartFileWiring> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("ShowLoadedChart", h.ShowLoadedChart);
}
VP_HOOKS_LISTED(ChartFileWiring, 1);

// Sets the menu target "MnuFileOpenChart", the Save As dialog and the Save command of main.
// The commands run the wiring's hooks as they are when a dialog opens: wiring lives as long as
// main's targets.
void InstallChartFileCommands(Main& main, const ChartFileWiring& wiring);

// LoadChart of main's store, run with the main window disabled and the hourglass shown.
std::function<bool(int32_t fileNumber, Chart& chart)> MakeBusyChartLoader(Main& main);

// The opener the commands use: the dialog over main's map view, the chart reads run busy;
// wiring lives as long as the opener.
ChartFileDialogOpener MakeChartFileDialogOpener(Main& main, const ChartFileWiring& wiring);

}  // namespace vp
