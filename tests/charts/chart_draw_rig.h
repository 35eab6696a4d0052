// SPDX-License-Identifier: GPL-3.0-or-later
// A chart drawing on a recording canvas with a north-up view around it, and helpers that read
// the recorded figures by colour and convert map offsets to metres independently of the code.
#pragma once

#include <cmath>
#include <vector>

#include "charts/chart_draw_view.h"
#include "platform/recording_canvas.h"

namespace vp {

// Detail level of a zoom as the map gives it (levels 1 to 4 from zoom 50, 100, 250, 1000).
inline int LevelOfZoom(double zoom) {
    int level = 0;
    for (double from : {50.0, 100.0, 250.0, 1000.0})
        if (zoom >= from) ++level;
    return level;
}

// The view of a canvas whose scale is set: the visible rectangle, a clip rectangle four views
// across, the pixel scale, the level of the zoom and the Identifier switch.
inline ChartDrawView TestDrawView(Canvas& canvas, double zoom, bool identifiers, float cosLat) {
    ChartDrawView v(canvas);
    const double l = canvas.ScaleLeft(), t = canvas.ScaleTop();
    const double r = l + canvas.ScaleWidth(), b = t + canvas.ScaleHeight();
    v.View = ViewRect{static_cast<float>(std::min(l, r)), static_cast<float>(std::min(t, b)),
                      static_cast<float>(std::max(l, r)), static_cast<float>(std::max(t, b))};
    const float w = v.View.X2 - v.View.X1, h = v.View.Y2 - v.View.Y1;
    v.Clip = ViewRect{v.View.X1 - 1.5f * w, v.View.Y1 - 1.5f * h, v.View.X2 + 1.5f * w,
                      v.View.Y2 + 1.5f * h};
    v.Scale = GetPixelScale(canvas);
    v.Level = LevelOfZoom(zoom);
    v.ShowIdents = identifiers;
    v.CosLat = cosLat;
    return v;
}

struct ChartDrawRig {
    static constexpr int kW = 1000, kH = 800;
    RecordingCanvas canvas{kW, kH, 15};
    ChartEnv env;
    double zoom = 256;
    bool identifiers = true;
    float cosLat = 1;

    ChartDrawRig() { CentreView(10, 46, 2, 256); }

    // Square-pixel view of the given width centred on (lon, lat).
    void CentreView(double lon, double lat, double widthDeg, double zoomFactor) {
        const double c = std::cos(lat * 0.017453292519943295);
        const double halfH = widthDeg / 2 * c * kH / kW;
        canvas.SetScale(lon - widthDeg / 2, lat + halfH, lon + widthDeg / 2, lat - halfH);
        zoom = zoomFactor;
        cosLat = static_cast<float>(c);
    }
    ChartDrawView View() {
        ChartDrawView v = TestDrawView(canvas, zoom, identifiers, cosLat);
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
