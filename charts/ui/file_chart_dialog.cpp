// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ui/file_chart_dialog.h"

#include "charts/chart_store_commands.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// The designed size in twips.
constexpr int kWidth = 5370;
constexpr int kHeight = 7500;

}  // namespace

// The base class is constructed before model_, so it receives a reference to an object that does
// not live yet and may only store it. BuildControls, which binds the controls to the model,
// therefore has to wait for this constructor's body.
FileChart::FileChart(DataStore& store, ChartDesignState& design, FileChartServices services,
                     QWidget* parent)
    : CatalogueFileDialog(model_, design.ChartFileDialogMode, kChartDialogFilling, parent),
      model_(store, design, std::move(services)) {
    setWindowTitle(FromCp1252(kFileChartCaption));
    // This replaces the whole set of window flags, so the title bar has only what is named here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    BuildControls(QStringLiteral("Available Charts:"), QStringLiteral("Chart Name:"),
                  NameReports::Edits);
    T_ChartName = NameBox();
    LayOutControls();
    // Its designed size, never smaller than the layout needs (a larger font).
    const QSize designed(TwipsToPixels(kWidth, screen()), TwipsToPixels(kHeight, screen()));
    // Each dimension takes the larger value: 358 by 500 designed and 380 by 480 needed give 380 by
    // 500. The layout has to be in place first, as minimumSizeHint() is computed from it.
    setFixedSize(designed.expandedTo(minimumSizeHint()));
}

FileChart::~FileChart() = default;

void FileChart::C_Load_Click() {
    ChartLoadOutcome outcome;
    {
        // The inner block ends the busy state before the dialog closes or goes on waiting for the
        // user.
        BusyScope busy;
        outcome = model_.LoadSelected();
    }
    // The model decides whether the dialog closes; otherwise it stays open and loadedKind_ is left
    // alone.
    if (!outcome.Close) return;
    loadedKind_ = outcome.LoadedKind;
    // This calls done() and not reject(), which the base class overrides to act as Cancel. The
    // code Rejected does not mean failure: RunFileChartDialog ignores it and reads LoadedKind().
    done(QDialog::Rejected);
}

void FileChart::C_Cancel_Click() {
    reject();
}

}  // namespace vp
