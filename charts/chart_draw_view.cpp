// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_draw_view.h"

namespace vp {

// Copies the map's drawing state into a chart view; Env, Design and SelectFixDown keep their
// defaults, so the caller sets them where its drawing needs them.
ChartDrawView ChartViewOf(const MapDrawContext& ctx) {
    ChartDrawView v(ctx.surface);
    v.View = ctx.viewRect;
    v.Clip = ctx.extRect;
    v.Scale = GetPixelScale(ctx.surface);
    v.Level = ctx.level;
    v.ShowIdents = ctx.style.Menu.Identifier;
    v.CosLat = ctx.view.MapCosLat;
    v.Bounds = ctx.view.WorldBounds;
    v.FixHandleColor = ctx.style.Fixed.FixHandleColor;
    return v;
}

}  // namespace vp
