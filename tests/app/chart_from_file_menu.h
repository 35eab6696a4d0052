// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Chart as a pilot loads a stored chart: the catalogue tree opened along a path of
// item texts (airport, kind of chart, chart), the chart clicked and Load pressed. A path the
// tree does not hold, or a Load that leaves the dialog open, is a failure of the test and the
// dialog is cancelled.
#pragma once

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <initializer_list>

#include "charts/ui/file_chart_dialog.h"
#include "mainwindow/ui/main_window.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/tree_items.h"

namespace vp::testing {

inline void LoadChartFromTheFileMenu(Main& main, std::initializer_list<const char*> path) {
    ModalWindowScript script;
    script.onWindow = [path](QWidget& w) {
        auto* dialog = dynamic_cast<FileChart*>(&w);
        if (!dialog) return;
        QTreeWidgetItem* item = nullptr;
        for (const char* part : path) {
            item = FindTreeItem(dialog->TV_Main, item, part);
            if (!item) {
                ADD_FAILURE() << "no tree item " << part;
                return dialog->C_Cancel->click();
            }
        }
        testing::ChooseTreeItem(dialog->TV_Main, item);
        dialog->C_Load->click();
        // A Load the program refused (the chart's design window already open) leaves the
        // dialog open, where no one would answer it again.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Load left Open Chart open";
            dialog->C_Cancel->click();
        }
    };
    script.Start();
    main.RunMenuItem("MnuFileOpenChart");
    script.Stop();
}

}  // namespace vp::testing
