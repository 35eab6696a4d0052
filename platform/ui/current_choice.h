// SPDX-License-Identifier: GPL-3.0-or-later
// The item a pilot chooses in a list, tree or table is its current item, however it became so:
// a click, the arrow keys, Home and End, a typed letter, Space. What a choice sets (buttons, a
// name box, a preview) follows that item, not the mouse's clicks alone.
#pragma once

#include <functional>

class QAbstractItemView;
class QObject;

namespace vp {

// Runs chosen on every click on an item, whenever view's current item changes to a selected
// one (keys select the item they move to; the item a view makes current when it takes the focus
// stays unselected and unchosen) and when a key selects the current item where it is (Space or
// its letter on the focused view, or a move key as SelectCurrentOnMoveKeys has it). The watch
// ends with context or with the view, whichever goes first.
void OnCurrentChoice(QAbstractItemView* view, QObject* context, std::function<void()> chosen);

// A move key (an arrow, Home, End, Page Up, Page Down) on the focused view that leaves its
// current item where it is and unselected selects that item: the only item of a list, or the
// first one the view made current as it took the focus, is chosen by the key that would move to
// it, as every other item is. OnCurrentChoice has it; a view whose choice follows its selection
// alone asks for it here. It ends with the view.
void SelectCurrentOnMoveKeys(QAbstractItemView* view);

}  // namespace vp
