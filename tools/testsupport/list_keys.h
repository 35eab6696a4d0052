// SPDX-License-Identifier: GPL-3.0-or-later
// A line of a drop-down list chosen with the keys, as a pilot does: the list opened with
// Alt+Down, the line reached with the arrows and taken with Return (each arrow on the closed
// list would choose the line it passes).
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "tools/testsupport/run_until.h"

namespace vp::testing {

// False when the list did not open or did not take the line.
inline bool ChooseLineByKeys(QComboBox* list, int line) {
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* open = list->view();
    if (!RunEventsUntil([open] { return open->isVisible(); })) return false;
    QTest::keyClick(open, Qt::Key_Home);
    for (int i = 0; i < line; ++i) QTest::keyClick(open, Qt::Key_Down);
    QTest::keyClick(open, Qt::Key_Return);
    QApplication::processEvents();
    return list->currentIndex() == line;
}

}  // namespace vp::testing
