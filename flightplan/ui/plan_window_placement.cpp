// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/plan_window_placement.h"

#include <QWidget>
#include <algorithm>

#include "platform/ui/window_frame.h"

namespace vp {

QRect FrameAtWidth(const QRect& frame, int width, const QRect& available) {
    width = std::min(width, available.width());
    // The side facing the nearer screen edge: a window right of the screen's centre keeps its
    // right side and grows to the left.
    const bool keepRight = frame.center().x() > available.center().x();
    int left = keepRight ? frame.x() + frame.width() - width : frame.x();
    left = std::clamp(left, available.x(), available.x() + available.width() - width);
    return {left, frame.y(), width, frame.height()};
}

QRect PlanWindowPlacement::Widened(const QRect& narrow, int width, const QRect& available) {
    narrow_ = narrow;
    wide_ = FrameAtWidth(narrow, width, available);
    return wide_;
}

QRect PlanWindowPlacement::Narrowed(const QRect& current, int width, const QRect& available) const {
    if (current == wide_ && narrow_.width() == width) return narrow_;
    return FrameAtWidth(current, width, available);
}

void SetFrame(QWidget& window, const QRect& frame) {
    SetFrameGeometry(&window, frame);
}

}  // namespace vp
