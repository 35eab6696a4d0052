// SPDX-License-Identifier: GPL-3.0-or-later
// A line of a drop-down list chosen with the mouse, as a pilot does: a click on the list opens
// it, the pointer moves onto the line (past the few pixels within which the list takes the
// opening click's release as a choice) and a click takes it.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "tools/testsupport/run_until.h"

namespace vp::testing {

// False when the list did not open, did not close, or did not take the line.
inline bool ChooseLineByMouse(QComboBox* list, int line) {
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* open = list->view();
    if (!RunEventsUntil([open] { return open->isVisible(); })) return false;
    const QModelIndex index =
        list->model()->index(line, list->modelColumn(), list->rootModelIndex());
    // A long list scrolls the line into view first, as the pilot's wheel does.
    open->scrollTo(index, QAbstractItemView::PositionAtCenter);
    if (!RunEventsUntil(
            [&] { return open->viewport()->rect().contains(open->visualRect(index).center()); }))
        return false;
    const QPoint at = open->visualRect(index).center();
    QTest::mouseMove(open->viewport(), at);
    QTest::mouseClick(open->viewport(), Qt::LeftButton, {}, at);
    if (!RunEventsUntil([open] { return !open->isVisible(); })) return false;
    QApplication::processEvents();
    return list->currentIndex() == line;
}

// The line whose text holds part chosen so; false when the list has none.
inline bool ChooseLineByMouse(QComboBox* list, const char* part) {
    const int line = list ? list->findText(part, Qt::MatchContains) : -1;
    return line >= 0 && ChooseLineByMouse(list, line);
}

}  // namespace vp::testing
