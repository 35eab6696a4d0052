// SPDX-License-Identifier: GPL-3.0-or-later
// A list or tree laid out to fill the room a layout gives, less what would show only part of a
// row: the view is as high as its frame, its header and a whole number of its rows, and the rest
// of the room, less than a row, stays empty below it. Its last row in view is never cut.
#pragma once

class QAbstractItemView;
class QWidget;

namespace vp {

// The holder to place in the layout instead of the view; the view becomes its child.
QWidget* HoldWithWholeRows(QAbstractItemView* view);

}  // namespace vp
