// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ui/file_chart_dialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "charts/chart_store_commands.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// Layout in twips.
constexpr int kWidth = 5370;
constexpr int kHeight = 7500;
struct TwipsRect {
    int x, y, w, h;
};
constexpr TwipsRect kFrame1{30, 60, 5295, 6165};
constexpr TwipsRect kTree{120, 210, 5055, 5805};
constexpr TwipsRect kFrame2{30, 6330, 5295, 675};
constexpr TwipsRect kName{120, 240, 5040, 288};
constexpr TwipsRect kLoad{60, 7140, 1020, 300};
constexpr TwipsRect kRename{1500, 7140, 1020, 300};
constexpr TwipsRect kDelete{2940, 7140, 1020, 300};
constexpr TwipsRect kCancel{4320, 7140, 1020, 300};

// At its place in the layout, never smaller than its minimum size hint (a larger font).
void Place(QWidget* w, const TwipsRect& r) {
    const QScreen* s = w->screen();
    const QSize size(TwipsToPixels(r.w, s), TwipsToPixels(r.h, s));
    w->setGeometry(QRect(QPoint(TwipsToPixels(r.x, s), TwipsToPixels(r.y, s)),
                         size.expandedTo(w->minimumSizeHint())));
}

}  // namespace

FileChart::FileChart(DataStore& store, ChartDesignState& design, FileChartServices services,
                     QWidget* parent)
    : CatalogueFileDialog(model_, design.ChartFileDialogMode, kChartDialogFilling, parent),
      model_(store, design, std::move(services)) {
    setWindowTitle(FromCp1252(kFileChartCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(kWidth, screen()), TwipsToPixels(kHeight, screen()));
    BuildControls(QStringLiteral("Available Charts:"), QStringLiteral("Chart Name:"),
                  NameReports::Edits);
    T_ChartName = NameBox();
    PlaceControls();
}

FileChart::~FileChart() = default;

void FileChart::PlaceControls() {
    Place(Frame1, kFrame1);
    Place(TV_Main, kTree);
    Place(Frame2, kFrame2);
    Place(T_ChartName, kName);
    Place(C_Load, kLoad);
    Place(C_Save, kLoad);
    Place(C_Rename, kRename);
    Place(C_Del, kDelete);
    Place(C_Cancel, kCancel);
    // The dialog holds the controls however much they grew, with the layout's margin.
    const int margin = TwipsToPixels(kFrame1.x, screen());
    const QRect used = childrenRect();
    setFixedSize(size().expandedTo(QSize(used.right() + 1 + margin, used.bottom() + 1 + margin)));
}

void FileChart::C_Load_Click() {
    ChartLoadOutcome outcome;
    {
        WaitCursor wait;
        outcome = model_.LoadSelected();
    }
    if (!outcome.Close) return;
    loadedKind_ = outcome.LoadedKind;
    done(QDialog::Rejected);
}

void FileChart::C_Cancel_Click() {
    reject();
}

}  // namespace vp
