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

namespace vp::testing {

// The widgets a tour has already dealt with, held by guarded pointers: a widget deleted with its
// window may leave its address to a widget of a later window, which is then not taken for it.
class SeenWidgets {
  public:
    // True the first time w is met alive.
    bool Insert(const QWidget* w) {
        if (Contains(w)) return false;
        seen_.emplace_back(w);
        return true;
    }
    bool Contains(const QWidget* w) const {
        for (const QPointer<const QWidget>& s : seen_)
            if (s == w) return true;
        return false;
    }
    size_t size() const { return seen_.size(); }

  private:
    std::vector<QPointer<const QWidget>> seen_;
};

}  // namespace vp::testing
