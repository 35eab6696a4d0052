// SPDX-License-Identifier: GPL-3.0-or-later
// Lends the map the chart drawing of fix symbols and great circles through its hooks. Set by
// the program where it builds the main window (header only: it joins the map and the charts,
// which only the program itself links together).
#pragma once

#include <string>

#include "charts/chart_symbols.h"
#include "mainwindow/map/map_context.h"
#include "mainwindow/map/map_view.h"

namespace vp {

// view and style are read at each drawing (level, Identifier switch, world bounds); both must
// outlive the hooks.
inline void SetChartMapHooks(MapDrawHooks& hooks, const MapView& view, const MapStyle& style) {
    hooks.DrawFixSymbol = [&view, &style](Canvas& s, float lat, float lon, const PixelScale& ps,
                                          float sizeX, float sizeY, int kind,
                                          const std::string& label, Colour colour,
                                          const ViewRect& rect) {
        FixSymbolView v;
        v.Scale = ps;
        v.SizeX = sizeX;
        v.SizeY = sizeY;
        v.Level = GetZoomLevel(view);
        v.ShowIdents = style.Menu.Identifier;
        v.View = rect;
        DrawFixSymbol(s, lat, lon, v, kind, label, colour);
    };
    hooks.DrawGreatCircle = [&view](Canvas& s, const ViewRect& line, float stepNm) {
        DrawGreatCircle(s, line, stepNm, 0, view.WorldBounds.West, view.WorldBounds.East);
    };
}

}  // namespace vp
