// SPDX-License-Identifier: GPL-3.0-or-later
// A pilot's clicks in a design window: a button that opens a modal dialog, gone through with the
// dialog (its OK), and a row of the waypoint grid.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "tools/testsupport/modal_window_script.h"

namespace vp::testing {

// The button clicked; the modal dialog of type Dialog it opens is handed to act, which ends it.
// False when no such dialog came.
template <typename Dialog>
bool ThroughTheDialog(QPushButton* button, const std::function<void(Dialog&)>& act) {
    bool seen = false;
    ModalWindowScript script;
    script.onWindow = [&](QWidget& modal) {
        auto* dialog = qobject_cast<Dialog*>(&modal);
        if (!dialog) return;
        seen = true;
        act(*dialog);
    };
    script.Start();
    QTest::mouseClick(button, Qt::LeftButton);
    script.Stop();
    QApplication::processEvents();
    return seen;
}

// The dialog's OK clicked.
inline void ClickOk(QDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>("CB_OK"), Qt::LeftButton);
}

// The grid's row clicked, 1 for its first data row.
inline void ClickGridRow(QTableWidget& grid, int row) {
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
}

}  // namespace vp::testing
