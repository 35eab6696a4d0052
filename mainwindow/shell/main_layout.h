// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout arithmetic in twips: the toolbar strip around TB_Main and CB_Scale,
// and the progress gauge and map pane around the strip.
#pragma once

namespace vp {

struct TwipBox {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

// Positions as the window is built (twips).
inline constexpr TwipBox kScaleComboBox{30, 30, 1032, 0};  // height from the platform
inline constexpr double kToolbarLeft = 1200;
inline constexpr double kMapPaneGap = 30;  // between the strip and the map pane
inline constexpr double kMinGaugeWidth = 1000;
inline constexpr double kMinMapPaneSize = 100;

struct ToolbarStripLayout {
    TwipBox Toolbar;
    TwipBox Combo;
    double StripWidth = 0, StripHeight = 0;
};

// AlignToolbar: toolbar cut to end at its last button (lastButtonRight, relative to the
// toolbar), the smaller of toolbar and combo centred on the larger, the strip around both.
// border: the strip's frame (outer less inner size), the same both ways.
ToolbarStripLayout AlignToolbarStrip(TwipBox toolbar, double lastButtonRight, TwipBox combo,
                                     double border);

struct MainClientLayout {
    TwipBox Gauge;
    TwipBox MapPane;
};

// Form_Resize: the gauge right of the strip, at least 1000 wide; the map pane below the strip,
// at least 100 x 100. clientHeight is the height left for strip, pane and status bar.
MainClientLayout LayoutMainClient(double clientWidth, double clientHeight, double stripWidth,
                                  double stripHeight, double statusBarHeight,
                                  double mapPaneLeft = 0);

}  // namespace vp
