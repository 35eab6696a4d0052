// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_store_commands.h"

#include "charts/chart_files.h"

namespace vp {

namespace {

// The design element that holds the chart, else its header's kind.
int KindOfChart(const Chart& chart, const ChartDesignState& design) {
    // Compares addresses, not contents, so a copy of a design chart is not taken for the design
    // element. For such a chart the header's kind is returned unchecked, and the caller has to
    // test its range.
    for (int k = 0; k < kChartKindCount; ++k) {
        if (&design.ChartDesigns[k] == &chart) return k;
    }
    return chart.Header.Kind;
}

}  // namespace

int ShowOpenChartDialog(ChartDesignState& design, const ChartFileDialogOpener& open) {
    design.ChartFileDialogMode = kChartDialogOpen;
    // Set beforehand, so a dialog that closes without leaving a result counts as cancelled.
    design.ChartFileDialogResult = kDialogCancelled;
    if (!open || !open(design)) return kDialogCancelled;
    return design.ChartFileDialogResult;
}

int ShowSaveChartAsDialog(Chart& chart, ChartDesignState& design, const FillChartHeaderFn& fill,
                          const ChartFileDialogOpener& open) {
    if (chart.Header.FileNumber == 0 && fill) fill(chart);
    const int kind = KindOfChart(chart, design);
    if (kind < 0 || kind >= kChartKindCount || !open) return kDialogCancelled;
    Chart& held = design.ChartDesigns[kind];
    const bool handedOver = &held != &chart;
    Chart kept;
    // The design's own chart is parked in kept while a copy of the caller's takes its place. When
    // both are the same object this must be skipped.
    if (handedOver) {
        kept = std::move(held);
        held = chart;
    }
    design.ChartFileDialogMode = kChartDialogSaveAs;
    design.ChartFileDialogKind = static_cast<int16_t>(kind);
    design.ChartFileDialogResult = kDialogCancelled;
    const int result = open(design) ? design.ChartFileDialogResult : kDialogCancelled;
    if (handedOver) {
        // Taken back even after a cancel, so whatever the dialog changed in the chart reaches the
        // caller. This must come before kept is restored over it.
        chart = std::move(held);
        held = std::move(kept);
    }
    return result;
}

int SaveChartCommand(Chart& chart, DataStore& store, ChartDesignState& design,
                     const FillChartHeaderFn& fill, const ChartFileDialogOpener& open) {
    if (chart.Header.FileNumber <= 0) return ShowSaveChartAsDialog(chart, design, fill, open);
    return SaveChart(chart, store) ? 0 : kDialogCancelled;
}

}  // namespace vp
