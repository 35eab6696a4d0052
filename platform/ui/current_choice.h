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
// its letter on the focused view). The watch ends with context or with the view, whichever goes
// first.
void OnCurrentChoice(QAbstractItemView* view, QObject* context, std::function<void()> chosen);

}  // namespace vp
