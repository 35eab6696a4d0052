// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/design_grid_selection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>
#include <utility>

namespace vp {

DesignGridSelection::DesignGridSelection(QTableWidget& grid, const DesignGridState& state,
                                         std::function<void(int32_t, int32_t)> select,
                                         std::function<void(int32_t)> doubleClick,
                                         std::function<void()> released)
    : QObject(&grid),
      grid_(grid),
      state_(state),
      select_(std::move(select)),
      doubleClick_(std::move(doubleClick)),
      released_(std::move(released)) {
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
    const int rowSel = std::clamp(state.RowSel < 1 ? state.Row : state.RowSel, 1, rows);
    const int first = std::min(state.Row, rowSel), last = std::max(state.Row, rowSel);
    const QAbstractItemModel* items = grid.model();
    model->select(
        QItemSelection(items->index(first - 1, 0), items->index(last - 1, grid.columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void DesignGridSelection::TakeView(const QTableWidget& grid, DesignGridState& state) {
    const int top = grid.rowAt(0);
    if (!grid.isVisible() || top < 0) return;
    const int height = grid.viewport()->height();
    int32_t whole = 0;
    for (int r = top;
         r < grid.rowCount() && grid.rowViewportPosition(r) + grid.rowHeight(r) <= height; ++r)
        ++whole;
    state.TopRow = top + 1;
    state.VisibleRows = std::max<int32_t>(whole, 1);
}

int32_t DesignGridSelection::RowAt(int y, bool clamp) const {
    const int rows = grid_.rowCount();
    if (rows == 0) return 0;
    const int r = grid_.rowAt(y);
    if (r >= 0) return r + 1;
    if (!clamp) return 0;
    return y < grid_.rowViewportPosition(0) ? 1 : rows;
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
            const int32_t row = RowAt(m->position().toPoint().y(), false);
            if (row < 1) return true;
            // The view's own scroll to its current cell waits for the release as well.
            held_ = true;
            grid_.setAutoScroll(false);
            if ((m->modifiers() & Qt::ShiftModifier) && state_.Row >= 1) {
                select_(state_.Row, row);
            } else {
                select_(row, row);
                dragging_ = true;
            }
            if (e->type() == QEvent::MouseButtonDblClick && doubleClick_) doubleClick_(state_.Row);
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (!dragging_ || !(m->buttons() & Qt::LeftButton)) return false;
            const int32_t row = RowAt(m->position().toPoint().y(), true);
            if (row >= 1 && row != state_.RowSel) select_(state_.Row, row);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
            dragging_ = false;
            const bool held = std::exchange(held_, false);
            grid_.setAutoScroll(true);
            if (held && released_) released_();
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
    const int32_t from = state_.RowSel < 1 ? state_.Row : state_.RowSel;
    const int32_t row = std::clamp<int32_t>(from + step, 1, grid_.rowCount());
    if (row != state_.RowSel) select_(state_.Row, row);
    return true;
}

}  // namespace vp
