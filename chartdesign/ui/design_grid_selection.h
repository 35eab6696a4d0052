// SPDX-License-Identifier: GPL-3.0-or-later
// The selection of a design window's grid of fixes as the pilot makes it: a click makes a row
// the current one (Row) and the whole selection; a shift-click or a drag moves the other end
// (RowSel), shift with the arrow keys likewise. The grid shows rows Row .. RowSel selected.
// While the button is held the grid does not scroll, so that a drag selects the rows the
// pointer crosses; the scroll the selection asks for follows the release.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "charts/design_window.h"

class QTableWidget;

namespace vp {

class DesignGridSelection : public QObject {
  public:
    // select(row, rowSel) when the pilot selects; doubleClick(row) after the double click's
    // selection; released() when the button is let go. Rows count from 1 as in the grid's state.
    DesignGridSelection(QTableWidget& grid, const DesignGridState& state,
                        std::function<void(int32_t row, int32_t rowSel)> select,
                        std::function<void(int32_t row)> doubleClick,
                        std::function<void()> released);

    // The left button went down on the grid and is still held.
    bool Held() const { return held_; }

    // Shows the state's rows Row .. RowSel selected, none without a current row.
    static void Show(QTableWidget& grid, const DesignGridState& state);
    // The rows the shown grid has in view (its top row and how many rows it shows whole) into
    // the state, so that selecting a row scrolls only when that row is out of view: after the
    // pilot or the grid itself scrolled, the rows stay where the pilot clicked them.
    static void TakeView(const QTableWidget& grid, DesignGridState& state);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The data row under a viewport position; a drag beyond the first or last row takes that
    // row, 0 when the grid has none.
    int32_t RowAt(int y, bool clamp) const;
    bool MouseEvent(QEvent* e);
    bool KeyEvent(QEvent* e);

    QTableWidget& grid_;
    const DesignGridState& state_;
    std::function<void(int32_t, int32_t)> select_;
    std::function<void(int32_t)> doubleClick_;
    std::function<void()> released_;
    bool dragging_ = false;
    bool held_ = false;
};

}  // namespace vp
