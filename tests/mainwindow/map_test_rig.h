// SPDX-License-Identifier: GPL-3.0-or-later
// A map drawing set up on a recording canvas: view, style, tables and hooks, with helpers to
// place the view and to turn map points into the canvas's pixels independently of the code.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "mainwindow/map/map_context.h"
#include "platform/recording_canvas.h"

namespace vp {

struct MapTestRig {
    static constexpr int kW = 1000, kH = 800;
    RecordingCanvas canvas{kW, kH, 15};
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    MapBuffers buffers;
    MapDrawHooks hooks;
    std::vector<int> steps;  // gauge values stepped to

    MapTestRig() {
        InitSurfaceTable(world.RunwaySurfaces);
        hooks.StepProgress = [this](int p) { steps.push_back(p); };
    }

    // North-up view of the given edges at the given zoom; MapCosLat from the mid latitude.
    void SetView(double west, double north, double east, double south, double zoom) {
        canvas.SetScale(west, north, east, south);
        view.ZoomFactor = zoom;
        view.MapCosLat = static_cast<float>(std::cos((north + south) / 2 * 0.017453292519943295));
    }
    // Square-pixel view of the given width centred on (lon, lat).
    void CentreView(double lon, double lat, double widthDeg, double zoom) {
        const double c = std::cos(lat * 0.017453292519943295);
        const double halfH = widthDeg / 2 * c * kH / kW;
        SetView(lon - widthDeg / 2, lat + halfH, lon + widthDeg / 2, lat - halfH, zoom);
    }
    MapDrawContext Ctx() {
        return MapDrawContext(canvas, view, style, scenery, world, buffers, hooks);
    }
    // Pixel of a map point, computed from the scale alone.
    double Px(double x) const { return (x - canvas.ScaleLeft()) * kW / canvas.ScaleWidth(); }
    double Py(double y) const { return (y - canvas.ScaleTop()) * kH / canvas.ScaleHeight(); }
    // One millimetre in horizontal map units (canvas width less its 60-twip border).
    double Mm() const { return canvas.ScaleWidth() / ((kW * 15.0 - 60) / 56.7); }
};

}  // namespace vp
