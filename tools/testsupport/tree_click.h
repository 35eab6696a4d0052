// SPDX-License-Identifier: GPL-3.0-or-later
// A pilot's click on a tree view's row, and what the view shows under the pointer once the
// view and its model have settled: the row must be the one clicked, and the rows must not
// have moved.
#pragma once

#include <QAbstractItemView>
#include <QTest>
#include <functional>
#include <string>

namespace vp::testing {

struct TreeClick {
    std::string clicked;               // the row under the pointer at the click
    std::string underAfter;            // the row under the same point after the wait
    std::string current;               // the view's current row after the wait
    int topAtClick = 0, topAfter = 0;  // the clicked row's top in the viewport
};

// Clicks at the point of the view's viewport, runs meanwhile (what changes on disk as the pilot
// looks), then lets waitMs pass with events processed (the view may scroll a partly shown row
// into sight after the double-click interval, the model read the clicked folder meanwhile).
inline TreeClick ClickAndSettle(QAbstractItemView& view, QPoint at, int waitMs,
                                const std::function<void()>& meanwhile = {}) {
    auto text = [&view](const QModelIndex& i) {
        return i.isValid() ? view.model()->data(i).toString().toStdString() : std::string();
    };
    TreeClick c;
    c.clicked = text(view.indexAt(at));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    c.topAtClick = view.visualRect(view.currentIndex()).top();
    if (meanwhile) meanwhile();
    QTest::qWait(waitMs);
    c.underAfter = text(view.indexAt(at));
    c.current = text(view.currentIndex());
    c.topAfter = view.visualRect(view.currentIndex()).top();
    return c;
}

}  // namespace vp::testing
