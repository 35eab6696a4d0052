// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/world_outline_window.h"

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/ui/busy_pointer.h"

namespace vp {

// Drives a small dialog whose two menu commands share one outline_ member. Loading fills the
// outline, and saving passes on what the window holds at that moment, so a save depends on an
// earlier load in the same window. Both commands end in ShowReport, which brings the visible list
// up to date with the outline's own report.
FExtras::FExtras(std::filesystem::path homeFolder, QWidget* parent)
    : QDialog(parent), home_(std::move(homeFolder)) {
    setObjectName("F_Extras");
    setWindowTitle(QStringLiteral("Extras"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* maps = bar->addMenu(QStringLiteral("&Maps"));
    maps->setObjectName("MnuMaps");
    QAction* load = maps->addAction(QStringLiteral("Load ..."));
    load->setObjectName("MenuMapsLoad");
    QAction* save = maps->addAction(QStringLiteral("&Save ..."));
    save->setObjectName("MenuMapsSave");
    connect(load, &QAction::triggered, this, [this] { MenuMapsLoad_Click(); });
    connect(save, &QAction::triggered, this, [this] { MenuMapsSave_Click(); });
    layout->setMenuBar(bar);
    report_ = new QListWidget(this);
    report_->setObjectName("L_Report");
    layout->addWidget(report_);
    resize(420, 260);
}

void FExtras::MenuMapsLoad_Click() {
    ShowBusyPointer(true);
    // The point count is kept in the outline because MenuMapsSave_Click takes it from there.
    outline_.OutlinePointCount = ImportWorldOutline(home_, outline_);
    ShowBusyPointer(false);
    ShowReport();
}

void FExtras::MenuMapsSave_Click() {
    ShowBusyPointer(true);
    ExportWorldOutline(home_, outline_, outline_.OutlinePointCount);
    ShowBusyPointer(false);
    ShowReport();
}

void FExtras::ShowReport() {
    // Starting at the number of rows already shown adds just the new lines: with 2 rows shown and
    // 3 in Report, index 2 is appended. This needs a Report that only grows.
    for (int i = report_->count(); i < static_cast<int>(outline_.Report.size()); ++i)
        report_->addItem(QString::fromStdString(outline_.Report[static_cast<size_t>(i)]));
}

}  // namespace vp
