// SPDX-License-Identifier: GPL-3.0-or-later
// The active design window's chart saved from the File menu (Save, or Save As): the chart file
// dialog answered as a pilot does, the name typed over the dialog's and Save clicked.
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>

#include "charts/ui/file_chart_dialog.h"
#include "mainwindow/ui/main_window.h"

namespace vp::testing {

// False when no chart file dialog came.
inline bool SaveChartFromTheMenu(Main& main, const QString& name, const char* item) {
    bool seen = false;
    QTimer::singleShot(0, [&seen, name] {
        auto* dialog = dynamic_cast<FileChart*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        dialog->T_ChartName->selectAll();
        QTest::keyClicks(dialog->T_ChartName, name);
        dialog->C_Save->click();
    });
    main.RunMenuItem(item);
    return seen;
}

}  // namespace vp::testing
