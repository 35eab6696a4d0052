// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the detail window: the list fills the window inside its margins, the two buttons
// sit below it, Finish on the left and Center on the right. Every size and position is at
// least 1, so a window made very small keeps usable (if tiny) controls.
#pragma once

namespace vp {

struct DetailWindowLayout {
    int ListWidth = 1, ListHeight = 1;
    int ButtonTop = 1;
    int FinishLeft = 1, CenterLeft = 1;
};

// m, t: the list's left and top edge; inner sizes of the window; heights and widths of the
// buttons. All in the window's units.
DetailWindowLayout LayoutDetailWindow(double innerWidth, double innerHeight, double m, double t,
                                      double finishHeight, double centerWidth);

}  // namespace vp
