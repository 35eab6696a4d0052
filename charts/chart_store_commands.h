// The commands through which the File menu and the design windows open and store charts: the
// chart file dialog in its Open and Save As forms, and Save Chart.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "core/charts/design_state.h"
#include "core/store/data_store.h"

namespace vp {

inline constexpr const char* kChartDialogOpen = "Open";
inline constexpr const char* kChartDialogSaveAs = "SaveAs";
inline constexpr const char* kChartDialogFilling = "X";
inline constexpr int kDialogCancelled = -1;

// Shows the chart file dialog modally for the mode and kind in the design state; the dialog
// leaves its result there. False when the dialog cannot be shown. SaveAs opens it topmost.
using ChartFileDialogOpener = std::function<bool(ChartDesignState& design)>;
// The chart model's header filling of a never-saved chart (names and chart name).
using FillChartHeaderFn = std::function<void(Chart& chart)>;

// File > Open Chart: the dialog's result, -1 when it cannot be shown.
int ShowOpenChartDialog(ChartDesignState& design, const ChartFileDialogOpener& open);

// Save As of a chart: a never-saved one gets its header filled first. The dialog saves
// ChartDesigns(kind); a chart held elsewhere is handed over and taken back. Result: the new
// slot, 0 when it was written to its slot, -1 when cancelled or the dialog cannot be shown.
int ShowSaveChartAsDialog(Chart& chart, ChartDesignState& design, const FillChartHeaderFn& fill,
                          const ChartFileDialogOpener& open);

// Save Chart: a chart with a slot is written there (0, or -1 when the write failed); a new one
// goes through Save As.
int SaveChartCommand(Chart& chart, DataStore& store, ChartDesignState& design,
                     const FillChartHeaderFn& fill, const ChartFileDialogOpener& open);

}  // namespace vp
