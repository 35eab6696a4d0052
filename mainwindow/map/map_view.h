// SPDX-License-Identifier: GPL-3.0-or-later
// The map view: zoom, requested centre, fit mode, projection cosine, world bounds and detail
// thresholds of the one map pane, and the operations that turn it into the pane's user scale.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/records/scenery_records.h"
#include "core/start/program_settings.h"
#include "platform/canvas.h"

namespace vp {

// What SkipNextMapDraw swallows: only the event it was set for, so a deferred full drawing is
// never lost behind a repaint (and the other way round).
enum class SkipMapDraw : int { None = 0, FullDrawing = 1, Repaint = 2 };

struct MapWorldBounds {
    double West = -179.95, East = 179.95, North = 89.95, South = -89.95;
};

struct MapView {
    double ZoomFactor = 1;
    double MapCentreLat = 0;
    double MapCentreLon = 0;
    int FitMode = 0;  // 0 automatic, 1 longitude extent given, 2 latitude extent given
    float MapCosLat = 1;
    MapWorldBounds WorldBounds;
    // ZoomFactor from which detail levels 1, 2, 3 and 4 apply.
    std::array<float, 4> DetailThresholds{50, 100, 250, 1000};
    SkipMapDraw SkipNextMapDraw = SkipMapDraw::None;

    // Takes a pending skip for the given event: true when that event must return at once.
    bool TakeSkip(SkipMapDraw event) {
        if (SkipNextMapDraw != event) return false;
        SkipNextMapDraw = SkipMapDraw::None;
        return true;
    }
};

// The view as the settings leave it at start (zoom, centre, thresholds, world bounds).
void ResetMapView(MapView& view, const MapViewStart& start);

// The largest zoom of the scale list, and the largest zoom from which one more zoom-in step of
// 1.8 stays within it.
inline constexpr double kMaxZoomFactor = 524288;
inline constexpr double kMaxZoomInFrom = 291271;

// What ApplyMapView changes outside the pane: the scale combo text and the Zoom In commands.
struct AppliedView {
    std::string ScaleText;  // "1:" and the zoom rounded
    bool ZoomInEnabled = true;
    bool CosineWarning = false;  // the warning box was shown
};

inline constexpr const char* kCosineWarning =
    "Warning: Latitude is Zero ot 180 degrees. Program won't run correctly.";

// Sets the pane's scale from the view and the pane's outer size (twips); updates ZoomFactor and
// MapCosLat. Drawing the map afterwards is the caller's next step (MapRenderer::ApplyView).
AppliedView ApplyMapView(MapView& view, Canvas& pane, double paneWidth, double paneHeight);

// Centres the view on rect and zooms so that it fits the pane; changes rect to the fitted
// rectangle. A rectangle with no extent keeps the zoom and only moves the centre.
void FitViewToRect(MapView& view, ViewRect& rect, double paneWidth, double paneHeight);

// Detail level 0..4 from ZoomFactor against the thresholds.
int GetZoomLevel(const MapView& view);

// "1:" followed by the zoom rounded to a whole number.
std::string FormatScaleText(double zoom);

}  // namespace vp
