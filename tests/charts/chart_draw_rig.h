// SPDX-License-Identifier: GPL-3.0-or-later
// A chart drawing on a recording canvas with a map view around it, and helpers that read the
// recorded figures by colour and convert map offsets to metres independently of the code.
#pragma once

#include <cmath>
#include <vector>

#include "charts/chart_draw_view.h"
#include "mainwindow/map/map_context.h"
#include "platform/recording_canvas.h"

namespace vp {

struct ChartDrawRig {
    static constexpr int kW = 1000, kH = 800;
    RecordingCanvas canvas{kW, kH, 15};
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    MapBuffers buffers;
    MapDrawHooks hooks;
    ChartEnv env;

    ChartDrawRig() { CentreView(10, 46, 2, 256); }

    // Square-pixel view of the given width centred on (lon, lat).
    void CentreView(double lon, double lat, double widthDeg, double zoom) {
        const double c = std::cos(lat * 0.017453292519943295);
        const double halfH = widthDeg / 2 * c * kH / kW;
        canvas.SetScale(lon - widthDeg / 2, lat + halfH, lon + widthDeg / 2, lat - halfH);
        view.ZoomFactor = zoom;
        view.MapCosLat = static_cast<float>(c);
    }
    ChartDrawView View() {
        MapDrawContext ctx(canvas, view, style, scenery, world, buffers, hooks);
        ChartDrawView v = ChartViewOf(ctx);
        v.Env = &env;
        return v;
    }
    std::vector<RecordedFigure> Of(CanvasOp op) const { return canvas.FiguresOf(op); }
    // Figures of any kind drawn in a colour.
    int CountInColour(Colour c) const {
        int n = 0;
        for (const auto& f : canvas.Figures())
            if (f.fore == c) ++n;
        return n;
    }
};

// Map offsets in metres (north and east), from degrees at a latitude.
inline double NorthMetres(double dLat) {
    return dLat * 111130.55555555556;
}
inline double EastMetres(double dLon, double lat) {
    return dLon * 111130.55555555556 * std::cos(lat * 0.017453292519943295);
}

}  // namespace vp
