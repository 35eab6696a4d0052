// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/design_grid_selection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace vp {

namespace {

// A held pointer outside the grid scrolls it by a row this often.
constexpr int kDragScrollMs = 100;

}  // namespace

// The grid and the state are held by reference, so both must outlive this object, which is also
// the grid's child. It never writes the state itself: it reports rows through select_ and reads
// state_ again for the result.
DesignGridSelection::DesignGridSelection(QTableWidget& grid, const DesignGridState& state,
                                         std::function<void(int32_t, int32_t)> select,
                                         std::function<void(int32_t)> doubleClick,
                                         std::function<void(bool)> released)
    : QObject(&grid),
      grid_(grid),
      state_(state),
      select_(std::move(select)),
      doubleClick_(std::move(doubleClick)),
      released_(std::move(released)),
      scrollTimer_(new QTimer(this)) {
    scrollTimer_->setInterval(kDragScrollMs);
    connect(scrollTimer_, &QTimer::timeout, this, [this] { ScrollOneRow(); });
    // The view selects nothing itself: the rows shown selected are always the state's.
    grid_.setSelectionMode(QAbstractItemView::NoSelection);
    grid_.viewport()->installEventFilter(this);
    grid_.installEventFilter(this);
}

void DesignGridSelection::Show(QTableWidget& grid, const DesignGridState& state) {
    QItemSelectionModel* model = grid.selectionModel();
    const int rows = grid.rowCount();
    if (state.Row < 1 || state.Row > rows || rows == 0) {
        model->clearSelection();
        return;
    }
    // A RowSel below 1 stands for the current row alone. Row 5 with RowSel 2 gives first 2 and
    // last 5, which are the model's rows 1 to 4, as the model counts from 0.
    const int rowSel = std::clamp(state.RowSel < 1 ? state.Row : state.RowSel, 1, rows);
    const int first = std::min(state.Row, rowSel), last = std::max(state.Row, rowSel);
    const QAbstractItemModel* items = grid.model();
    model->select(
        QItemSelection(items->index(first - 1, 0), items->index(last - 1, grid.columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

// rowAt counts from 0, so top + 1 is that same row counted from 1 and top + 2 the one after it. If
// rowAt gives 3 in a grid of ten rows and that row is cut, the answer is 5; a cut last row has
// none after it and is answered itself.
int32_t DesignGridSelection::TopWholeRow(const QTableWidget& grid) {
    const int top = grid.rowAt(0);
    if (top < 0) return 0;
    // Scrolled to its end, the grid cuts its top row.
    return grid.rowViewportPosition(top) < 0 && top + 1 < grid.rowCount() ? top + 2 : top + 1;
}

void DesignGridSelection::TakeView(const QTableWidget& grid, DesignGridState& state) {
    const int32_t top = TopWholeRow(grid);
    if (!grid.isVisible() || top < 1) return;
    const int height = grid.viewport()->height();
    int32_t whole = 0;
    // Counts rows until one ends below the viewport: with rows of 20 pixels from position 0 and a
    // height of 90, the fourth ends at 80 and counts, the fifth would end at 100 and does not.
    for (int r = top - 1;
         r < grid.rowCount() && grid.rowViewportPosition(r) + grid.rowHeight(r) <= height; ++r)
        ++whole;
    state.TopRow = top;
    state.VisibleRows = std::max<int32_t>(whole, 1);
}

int32_t DesignGridSelection::RowAt(int y) const {
    if (y < 0 || y >= grid_.viewport()->height()) return 0;
    return grid_.rowAt(y) + 1;
}

int32_t DesignGridSelection::DragRowAt(int y, int& step) const {
    const int rows = grid_.rowCount();
    const int height = grid_.viewport()->height();
    step = 0;
    if (rows == 0) return 0;
    // rowAt takes a position outside the viewport to the rows scrolled out of view: the edge.
    const int r = grid_.rowAt(std::clamp(y, 0, height - 1));
    if (r < 0) {  // below the rows, the last one shown whole
        step = y >= height ? 1 : 0;
        return rows;
    }
    const int top = grid_.rowViewportPosition(r);
    const bool cutAbove = top < 0;
    const bool cutBelow = top + grid_.rowHeight(r) > height;
    if (y >= 0 && y < height && !cutAbove && !cutBelow) return r + 1;
    // At the edge: the row next to it shown whole; the selection's end does not go back from
    // the cut row the button was pressed on.
    const int32_t end = state_.RowSel < 1 ? state_.Row : state_.RowSel;
    // r counts from 0, so r + 2 is the row after the cut one. If r is 3 and cut, and the selection
    // ends on that very row, number 4, the result is min(5, 4) = 4.
    if (y < 0 || cutAbove) {
        step = -1;
        return std::min<int32_t>(std::min(cutAbove ? r + 2 : r + 1, rows), end);
    }
    step = 1;
    // For a row cut below, r itself is the number of the row above it counted from 1; max(r, 1)
    // covers a first row too tall for the grid.
    return std::max<int32_t>(cutBelow ? std::max(r, 1) : r + 1, end);
}

void DesignGridSelection::ScrollOneRow() {
    const int rows = grid_.rowCount();
    const int height = grid_.viewport()->height();
    if (!dragging_ || scrollStep_ == 0 || rows == 0) return scrollTimer_->stop();
    int row = 0;
    if (scrollStep_ < 0) {
        const int top = std::max(grid_.rowAt(0), 0);
        // A row cut by the edge is the next one to show whole, else its neighbour beyond the edge;
        // a neighbour outside the grid ends the timer.
        row = grid_.rowViewportPosition(top) < 0 ? top : top - 1;
        if (row < 0) return scrollTimer_->stop();
        grid_.scrollToItem(grid_.item(row, 0), QAbstractItemView::PositionAtTop);
    } else {
        const int shown = grid_.rowAt(height - 1);
        if (shown < 0) return scrollTimer_->stop();
        row =
            grid_.rowViewportPosition(shown) + grid_.rowHeight(shown) > height ? shown : shown + 1;
        if (row >= rows) return scrollTimer_->stop();
        grid_.scrollToItem(grid_.item(row, 0), QAbstractItemView::PositionAtBottom);
    }
    DragTo(row + 1);
}

void DesignGridSelection::DragTo(int32_t row) {
    // Moves within one row stop here, so select_ runs only when the end changes, and a plain click
    // leaves dragged_ false.
    if (row < 1 || row == state_.RowSel) return;
    dragged_ = true;
    select_(state_.Row, row);
}

bool DesignGridSelection::eventFilter(QObject* watched, QEvent* e) {
    if (watched == grid_.viewport()) return MouseEvent(e);
    if (watched == &grid_) return KeyEvent(e);
    return false;
}

bool DesignGridSelection::MouseEvent(QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            // A right press opens the pop-up menu and leaves the selection as it is.
            if (m->button() != Qt::LeftButton) return m->button() == Qt::RightButton;
            grid_.setFocus(Qt::MouseFocusReason);
            const int32_t row = RowAt(m->position().toPoint().y());
            if (row < 1) return true;
            // The view's own scroll to its current cell waits for the release as well.
            held_ = true;
            dragged_ = false;
            grid_.setAutoScroll(false);
            if ((m->modifiers() & Qt::ShiftModifier) && state_.Row >= 1) {
                select_(state_.Row, row);
            } else {
                select_(row, row);
                dragging_ = true;
            }
            // Qt sends the double click in place of a second press, so the same case selects
            // first; the state's row is passed on, as select_ may have refused the clicked one.
            if (e->type() == QEvent::MouseButtonDblClick && doubleClick_) doubleClick_(state_.Row);
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (!dragging_ || !(m->buttons() & Qt::LeftButton)) return false;
            DragTo(DragRowAt(m->position().toPoint().y(), scrollStep_));
            // A running timer is left alone: starting it again at each move would restart the
            // interval, and a pointer kept moving would not scroll the grid.
            if (scrollStep_ == 0)
                scrollTimer_->stop();
            else if (!scrollTimer_->isActive())
                scrollTimer_->start();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
            dragging_ = false;
            scrollStep_ = 0;
            scrollTimer_->stop();
            // held_ is cleared before released_ runs, so a callback that asks Held() gets false. A
            // press below the rows does not set it and reports no release.
            const bool held = std::exchange(held_, false);
            grid_.setAutoScroll(true);
            if (held && released_) released_(std::exchange(dragged_, false));
            return true;
        }
        default:
            return false;
    }
}

bool DesignGridSelection::KeyEvent(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (!(k->modifiers() & Qt::ShiftModifier) || state_.Row < 1) return false;
    const int step = k->key() == Qt::Key_Up ? -1 : k->key() == Qt::Key_Down ? 1 : 0;
    if (step == 0) return false;
    // The step starts from the moving end: Row 3 and RowSel 5 with the down key select rows 3 to
    // 6. At the first or last row the end stays, yet the key is still consumed.
    const int32_t from = state_.RowSel < 1 ? state_.Row : state_.RowSel;
    const int32_t row = std::clamp<int32_t>(from + step, 1, grid_.rowCount());
    if (row != state_.RowSel) select_(state_.Row, row);
    return true;
}

}  // namespace vp
