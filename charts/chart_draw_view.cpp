// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_draw_view.h"

namespace vp {

ChartDrawView ChartViewOf(const MapDrawContext& ctx) {
    ChartDrawView v(ctx.surface);
    v.View = GetMapViewRect(ctx.surface);
    v.Clip = GetExtendedViewRect(ctx.surface);
    v.Scale = GetPixelScale(ctx.surface);
    v.Level = GetZoomLevel(ctx.view);
    v.ShowIdents = ctx.style.Menu.Identifier;
    v.CosLat = ctx.view.MapCosLat;
    v.Bounds = ctx.view.WorldBounds;
    v.FixHandleColor = ctx.style.Fixed.FixHandleColor;
    return v;
}

}  // namespace vp
