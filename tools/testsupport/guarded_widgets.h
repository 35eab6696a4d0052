// SPDX-License-Identifier: GPL-3.0-or-later
// Top-level windows held by guarded pointers, for a test that closes or hides windows while it
// walks a saved list of them: a window that deletes itself, or whose close deletes others, reads
// as null once it is gone instead of being read after its deletion.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace vp::testing {

inline std::vector<QPointer<QWidget>> GuardedTopLevelWidgets() {
    std::vector<QPointer<QWidget>> guarded;
    for (QWidget* w : QApplication::topLevelWidgets()) guarded.emplace_back(w);
    return guarded;
}

}  // namespace vp::testing
