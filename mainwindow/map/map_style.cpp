// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_context.h"

namespace vp {

// Copies the map's display settings and colours from the core state into the style, turning the
// numeric degree-format and grid settings into true or false.
void ApplySettingsToStyle(MapStyle& style, const CoreState& core) {
    style.Views = core.Settings.Views;
    style.Colors = core.Settings.Colors;
    style.Fixed = core.Colors;
    style.ShowAptNamesType = core.Settings.Various.ShowAptNamesType;
    style.DegreesAndMinutes = core.Settings.Various.LatLonMinDegree != 0;
    style.Menu.Grid = core.Settings.Views.MapGrid != 0;
}

}  // namespace vp
