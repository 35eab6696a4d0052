// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/design_grid_columns.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "platform/ui/stored_text.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// A cell's text is drawn inside the cell less the grid line, with the style's text margin on
// either side.
int CellPadding(const QTableWidget& grid) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return 2 * margin + (grid.showGrid() ? 1 : 0);
}

// A header's label is drawn inside the header margins; it is elided four pixels short of them,
// and drawn bold while a row is selected.
constexpr int kHeaderElideSlack = 4;
int HeaderLabelWidth(const QHeaderView& header, const QString& label) {
    QFont bold = header.font();
    bold.setBold(true);
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return std::max(header.fontMetrics().horizontalAdvance(label) + kHeaderElideSlack,
                    QFontMetrics(bold).horizontalAdvance(label)) +
           2 * margin;
}

}  // namespace

std::array<int, kGridColumns> DesignGridColumnWidths(const QTableWidget& grid,
                                                     const DesignGridState& state) {
    const QFontMetrics cells = grid.fontMetrics();
    const QHeaderView& header = *grid.horizontalHeader();
    const int cellPadding = CellPadding(grid);
    std::array<int, kGridColumns> widths{};
    for (size_t c = 0; c < widths.size(); ++c) {
        // The sample stands for the texts the column is made for.
        int text = state.Widths[c] / kTwipsPerPixel;
        for (int32_t r = 1; r < state.Rows(); ++r)
            text = std::max(text, cells.horizontalAdvance(FromCp1252(state.Cells[r][c])));
        widths[c] =
            std::max(text + cellPadding, HeaderLabelWidth(header, FromCp1252(state.Headers[c])));
    }
    return widths;
}

void FitDesignGridColumns(QTableWidget& grid, const DesignGridState& state) {
    const std::array<int, kGridColumns> widths = DesignGridColumnWidths(grid, state);
    int total = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        grid.setColumnWidth(static_cast<int>(c), widths[c]);
        total += widths[c];
    }
    // Room for the scroll bar whether it shows or not: more rows do not narrow the columns.
    const int scrollBar =
        grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid.verticalScrollBar());
    const int width = total + scrollBar + 2 * grid.frameWidth();
    if (grid.minimumWidth() != width) grid.setMinimumWidth(width);
}

}  // namespace vp
