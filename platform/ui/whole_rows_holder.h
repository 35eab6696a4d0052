// SPDX-License-Identifier: GPL-3.0-or-later
// A list or tree laid out to fill the room a layout gives, less what would show only part of a
// row: the view is as high as its frame, its header and a whole number of its rows, and the rest
// of the room, less than a row, stays empty below it. Its last row in view is never cut, and it
// gives way no further than three rows.
#pragma once

class QAbstractItemView;
class QWidget;

namespace vp {

// The rows a list, tree or grid keeps in view however short of room its window is.
inline constexpr int kLeastWholeRows = 3;

// The height a view needs to show that many whole rows of that height: its frame and header
// included.
int WholeRowsHeight(const QAbstractItemView& view, int rows, int rowHeight);

// The holder to place in the layout instead of the view; the view becomes its child.
QWidget* HoldWithWholeRows(QAbstractItemView* view);

}  // namespace vp
