// SPDX-License-Identifier: GPL-3.0-or-later
// Lends the map the chart drawing of fix symbols and great circles through its hooks.
#pragma once

#include "mainwindow/map/map_context.h"
#include "mainwindow/map/map_view.h"

namespace vp {

// view and style are read at each drawing (level, Identifier switch, world bounds); both must
// outlive the hooks.
void SetChartMapHooks(MapDrawHooks& hooks, const MapView& view, const MapStyle& style);

}  // namespace vp
