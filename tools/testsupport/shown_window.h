// SPDX-License-Identifier: GPL-3.0-or-later
// The window of a type the pilot sees, as a road test looks for the window a menu opened.
#pragma once

#include <QApplication>
#include <QWidget>

namespace vp::testing {

// The first shown top-level window of type W, or null.
template <typename W>
W* ShownWindowOf() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}

}  // namespace vp::testing
