// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/services/detail_window_layout.h"

#include <cmath>

#include "core/geo/geodesy.h"

namespace vp {

namespace {

// Computes the detail window's layout from top to bottom, rounding each result and raising it to 1
// through AtLeastOne. ButtonTop builds on the already limited ListHeight, so the buttons stay
// below the list even in a tiny window.
int AtLeastOne(double v) {
    return static_cast<int>(std::lround(MaxOf(1, static_cast<float>(v))));
}

}  // namespace

DetailWindowLayout LayoutDetailWindow(double innerWidth, double innerHeight, double m, double t,
                                      double finishHeight, double centerWidth) {
    DetailWindowLayout l;
    l.ListWidth = AtLeastOne(innerWidth - 2 * m);
    l.ListHeight = AtLeastOne(innerHeight - 3 * t - finishHeight);
    // With height 400, t 10 and buttons 30 high, the list gets 340 and the buttons start at 360,
    // leaving 10 below them.
    l.ButtonTop = AtLeastOne(2 * t + l.ListHeight);
    l.FinishLeft = AtLeastOne(m);
    l.CenterLeft = AtLeastOne(innerWidth - m - centerWidth);
    return l;
}

}  // namespace vp
