// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_map_hooks.h"

#include "charts/chart_symbols.h"

namespace vp {

// Installs the two callbacks through which the map draws fix symbols and great circles with the
// chart's routines. The view and style are captured by reference, so a new zoom level shows at the
// next drawing without setting the hooks again.
void SetChartMapHooks(MapDrawHooks& hooks, const MapView& view, const MapStyle& style) {
    hooks.DrawFixSymbol = [&view, &style](Canvas& s, float lat, float lon, const PixelScale& ps,
                                          float sizeX, float sizeY, int kind,
                                          const std::string& label, Colour colour,
                                          const ViewRect& rect) {
        // Built anew for each symbol, so no setting carries over from the last one.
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
        DrawGreatCircle(s, line, stepNm, 0, view.WorldBounds);
    };
}

}  // namespace vp
