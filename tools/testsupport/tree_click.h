// SPDX-License-Identifier: GPL-3.0-or-later
// A pilot's clicks on a tree view's rows, and what the view shows under the pointer from the
// click until the view and its model have nothing left to do: the row must be the one clicked,
// and the rows must not have moved at any paint or change of the model in between.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFileSystemModel>
#include <QObject>
#include <QPersistentModelIndex>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/testsupport/run_until.h"

namespace vp::testing {

struct TreeClick {
    int y = 0;                         // the click's height in the viewport
    std::string clicked;               // the row under the pointer at the click
    std::string underAfter;            // the row under the same point once all is done
    std::string current;               // the view's current row then
    int topAtClick = 0, topAfter = 0;  // the clicked row's top in the viewport
    std::vector<int> topsSeen;         // its top at every paint and model change in between
    bool settled = false;              // the view (and what the click made) came to rest

    // The clicked row is chosen and still under the pointer, where it was all along.
    bool Still() const {
        if (!settled || clicked.empty() || current != clicked || underAfter != clicked ||
            topAfter != topAtClick)
            return false;
        for (int top : topsSeen)
            if (top != topAtClick) return false;
        return true;
    }
    std::string Told() const {
        std::string moves;
        for (int top : topsSeen)
            if (top != topAtClick) moves += " " + std::to_string(top);
        return "click at " + std::to_string(y) + " on '" + clicked + "': current '" + current +
               "', under the pointer '" + underAfter + "', its top " + std::to_string(topAtClick) +
               " -> " + std::to_string(topAfter) +
               (moves.empty() ? "" : ", seen in between at" + moves) +
               (settled ? "" : ", the view never came to rest");
    }
};

// Notes the clicked row's top whenever the view paints or its model tells of a change: a row
// that moves and comes back, or moves after a look, is still seen.
class ClickedRowWatch : public QObject {
  public:
    ClickedRowWatch(QAbstractItemView& view, const QModelIndex& row, std::vector<int>& seen)
        : view_(view), row_(row), seen_(seen) {
        view.viewport()->installEventFilter(this);
        QAbstractItemModel* model = view.model();
        auto note = [this] { Note(); };
        // Connected after the view's and its owner's handlers: what follows the change sees.
        connect(model, &QAbstractItemModel::rowsInserted, this, note);
        connect(model, &QAbstractItemModel::rowsRemoved, this, note);
        connect(model, &QAbstractItemModel::layoutChanged, this, note);
        connect(model, &QAbstractItemModel::modelReset, this, note);
    }
    ~ClickedRowWatch() override { view_.viewport()->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) Note();
        return QObject::eventFilter(watched, event);
    }

  private:
    void Note() {
        if (row_.isValid()) seen_.push_back(view_.visualRect(row_).top());
    }
    QAbstractItemView& view_;
    QPersistentModelIndex row_;
    std::vector<int>& seen_;
};

// Clicks at the point of the view's viewport, runs meanwhile (what changes on disk as the pilot
// looks; it names the folder it made, which the view's file model must list), then runs the
// events until the view could have done all it does after a click (it brings a partly shown row
// into sight once the double-click interval is over) and it and its model have nothing left
// to do.
inline TreeClick ClickAndSettle(QAbstractItemView& view, QPoint at,
                                const std::function<std::filesystem::path()>& meanwhile = {}) {
    auto text = [&view](const QModelIndex& i) {
        return i.isValid() ? view.model()->data(i).toString().toStdString() : std::string();
    };
    TreeClick c;
    c.y = at.y();
    const QModelIndex row = view.indexAt(at);
    c.clicked = text(row);
    ClickedRowWatch watch(view, row, c.topsSeen);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    c.topAtClick = view.visualRect(view.currentIndex()).top();
    bool arrived = true;
    if (meanwhile) {
        const QString made = QString::fromStdString(meanwhile().string());
        const auto* files = qobject_cast<const QFileSystemModel*>(view.model());
        arrived = files && RunEventsUntil([&] { return files->index(made).isValid(); });
    }
    // Every timer due within two seconds of the click has fired (among them the view's delayed
    // scroll, set going at the press for the double-click interval and 100 ms more), and the
    // view and its model have none left, however long theirs.
    c.settled = arrived &&
                RunPastTimers(std::max(2000, QApplication::doubleClickInterval() + 100)) &&
                RunUntilIdle({&view, view.model()});
    c.underAfter = text(view.indexAt(at));
    c.current = text(view.currentIndex());
    c.topAfter = view.visualRect(view.currentIndex()).top();
    return c;
}

// Clicks on the top row of the view, its last (partly shown) one and its middle one, then on the
// middle one again while addAbove puts a folder above them on disk (and names it).
inline std::vector<TreeClick> ClickRowsOfTheView(
    QAbstractItemView& view, const std::function<std::filesystem::path()>& addAbove) {
    const QRect area = view.viewport()->rect();
    const int x = area.center().x();
    std::vector<TreeClick> clicks;
    for (int y : {area.top() + 5, area.bottom() - 2, area.center().y()})
        clicks.push_back(ClickAndSettle(view, QPoint(x, y)));
    clicks.push_back(ClickAndSettle(view, QPoint(x, area.center().y()), addAbove));
    return clicks;
}

}  // namespace vp::testing
