// SPDX-License-Identifier: GPL-3.0-or-later
// A pilot's clicks on a tree view's rows, and what the view shows under the pointer once the
// view and its model have settled: the row must be the one clicked, and the rows must not
// have moved.
#pragma once

#include <QAbstractItemView>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

namespace vp::testing {

struct TreeClick {
    int y = 0;                         // the click's height in the viewport
    std::string clicked;               // the row under the pointer at the click
    std::string underAfter;            // the row under the same point after the wait
    std::string current;               // the view's current row after the wait
    int topAtClick = 0, topAfter = 0;  // the clicked row's top in the viewport

    // The clicked row is chosen and still under the pointer, where it was.
    bool Still() const {
        return !clicked.empty() && current == clicked && underAfter == clicked &&
               topAfter == topAtClick;
    }
    std::string Told() const {
        return "click at " + std::to_string(y) + " on '" + clicked + "': current '" + current +
               "', under the pointer '" + underAfter + "', its top " + std::to_string(topAtClick) +
               " -> " + std::to_string(topAfter);
    }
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
    c.y = at.y();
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

// Clicks on the top row of the view, its last (partly shown) one and its middle one, then on the
// middle one again while addAbove puts a row above them on disk; 2 s to settle each.
inline std::vector<TreeClick> ClickRowsOfTheView(QAbstractItemView& view,
                                                 const std::function<void()>& addAbove) {
    const QRect area = view.viewport()->rect();
    const int x = area.center().x();
    std::vector<TreeClick> clicks;
    for (int y : {area.top() + 5, area.bottom() - 2, area.center().y()})
        clicks.push_back(ClickAndSettle(view, QPoint(x, y), 2000));
    clicks.push_back(ClickAndSettle(view, QPoint(x, area.center().y()), 2000, addAbove));
    return clicks;
}

}  // namespace vp::testing
