// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/shell/main_layout.h"

#include <algorithm>

namespace vp {

// Computes window geometry in twips from plain numbers, without touching a window. The first
// function cuts the toolbar, centres the smaller of toolbar and combo on the larger and measures
// the strip; its StripWidth and StripHeight are shaped to feed the second, which places gauge and
// map pane around that strip.
ToolbarStripLayout AlignToolbarStrip(TwipBox toolbar, double lastButtonRight, TwipBox combo,
                                     double border) {
    ToolbarStripLayout out;
    toolbar.Width = lastButtonRight;
    // With toolbar height 300, combo top 30 and height 360, and border 60, the toolbar's top
    // becomes 30 + 180 - 150 - 15 = 45.
    if (toolbar.Height <= combo.Height)
        toolbar.Top = combo.Top + combo.Height / 2 - toolbar.Height / 2 - border / 4;
    else
        combo.Top = toolbar.Top + toolbar.Height / 2 - combo.Height / 2 - border / 4;
    out.Toolbar = toolbar;
    out.Combo = combo;
    out.StripWidth = toolbar.Width + toolbar.Left + combo.Left + border;
    // Taken after the centring, since it doubles the final tops to leave equal margins above and
    // below.
    out.StripHeight = std::max(2 * combo.Top + combo.Height + border / 2,
                               2 * toolbar.Top + toolbar.Height + border / 2);
    return out;
}

MainClientLayout LayoutMainClient(double clientWidth, double clientHeight, double stripWidth,
                                  double stripHeight, double statusBarHeight, double mapPaneLeft) {
    MainClientLayout out;
    out.Gauge = {stripWidth, 0, std::max(kMinGaugeWidth, clientWidth - stripWidth), stripHeight};
    out.MapPane = {
        mapPaneLeft, stripHeight + kMapPaneGap, std::max(kMinMapPaneSize, clientWidth),
        std::max(kMinMapPaneSize, clientHeight - stripHeight - statusBarHeight - kMapPaneGap)};
    return out;
}

}  // namespace vp
