// SPDX-License-Identifier: GPL-3.0-or-later
// The selection of a design window's grid of fixes as the pilot makes it: a click makes a row
// the current one (Row) and the whole selection; a shift-click or a drag moves the other end
// (RowSel), shift with the arrow keys likewise. The grid shows rows Row .. RowSel selected.
// The selection's moving end is always a row shown whole. A drag selects only rows the pilot
// sees: inside the grid the row under the pointer, the grid holding still; with the pointer
// above or below the grid, or over a row the grid's edge cuts, the edge row shown whole, and
// while the pointer stays there the grid scrolls one row at a time, the selection following.
// A click, a shift-click or shift and an arrow key scroll the grid so that it shows the end they
// moved whole (a click after its release); a drag leaves the grid where the pilot saw it.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "charts/design_window.h"

class QTableWidget;
class QTimer;

namespace vp {

class DesignGridSelection : public QObject {
  public:
    // select(row, rowSel) when the pilot selects; doubleClick(row) after the double click's
    // selection; released(dragged) when the button is let go, dragged when the pointer moved
    // the selection's end. Rows count from 1 as in the grid's state.
    DesignGridSelection(QTableWidget& grid, const DesignGridState& state,
                        std::function<void(int32_t row, int32_t rowSel)> select,
                        std::function<void(int32_t row)> doubleClick,
                        std::function<void(bool dragged)> released);

    // The left button went down on the grid and is still held.
    bool Held() const { return held_; }

    // Shows the state's rows Row .. RowSel selected, none without a current row.
    static void Show(QTableWidget& grid, const DesignGridState& state);
    // The rows the shown grid has in view (its first row shown whole and how many rows it shows
    // whole) into the state, so that selecting a row scrolls only when that row is not shown
    // whole: after the pilot or the grid itself scrolled, the rows stay where the pilot clicked
    // them.
    static void TakeView(const QTableWidget& grid, DesignGridState& state);
    // The first data row the grid shows whole (from 1; a row cut at the top is not), 0 when it
    // has no row in view.
    static int32_t TopWholeRow(const QTableWidget& grid);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The data row under a viewport position, 0 when there is none.
    int32_t RowAt(int y) const;
    // The row a drag reaches at a viewport position: the row under the pointer; the last row
    // when the pointer is below the rows inside the grid; the first or last row shown whole
    // when it is above or below the grid or over a row the grid's edge cuts. step: -1 at the
    // top edge, 1 at the bottom edge, else 0.
    int32_t DragRowAt(int y, int& step) const;
    // One row further in the direction of the held pointer: the next row shown whole at the
    // grid's edge, the selection's end on it.
    void ScrollOneRow();
    void DragTo(int32_t row);
    bool MouseEvent(QEvent* e);
    bool KeyEvent(QEvent* e);

    QTableWidget& grid_;
    const DesignGridState& state_;
    std::function<void(int32_t, int32_t)> select_;
    std::function<void(int32_t)> doubleClick_;
    std::function<void(bool)> released_;
    QTimer* scrollTimer_;
    int scrollStep_ = 0;
    bool dragging_ = false;
    bool dragged_ = false;
    bool held_ = false;
};

}  // namespace vp
