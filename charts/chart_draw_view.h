// SPDX-License-Identifier: GPL-3.0-or-later
// What one chart drawing reads of the map besides the chart: the surface, the visible and the
// clip rectangle, the pixel scale, the detail level, the Identifier check, the projection and
// the world bounds, and, for the edit handle, the design state and the Select Fix button.
#pragma once

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/charts/design_state.h"
#include "core/start/program_settings.h"
#include "core/units/length_units.h"
#include "mainwindow/map/map_context.h"

namespace vp {

inline constexpr float kChartTurnRadius = ChartStartConstants{}.ChartTurnRadius;
inline constexpr Colour kChartRedLine = MakeColour(255, 0, 0);

struct ChartDrawView {
    Canvas& Surface;
    ViewRect View{};  // fixes, holdings and procedure turns are drawn only inside it
    ViewRect Clip{};  // a segment is drawn when one of its ends lies inside it
    PixelScale Scale{};
    int Level = 0;
    bool ShowIdents = true;
    float CosLat = 1;
    MapWorldBounds Bounds;
    Colour FixHandleColor = FixedColors{}.FixHandleColor;
    // Variation grid and tables for the magnetic courses of procedure turns.
    const ChartEnv* Env = nullptr;
    // Edit handle: the active design window's chart and selection, and the Select Fix button.
    const ChartDesignState* Design = nullptr;
    bool SelectFixDown = false;

    explicit ChartDrawView(Canvas& surface) : Surface(surface) {}
};

// The view of a map drawing: its rectangles and level, the surface's pixel scale and the map's
// switches (reads the context's fields only, so the charts need not link the map).
ChartDrawView ChartViewOf(const MapDrawContext& ctx);

// Metres as horizontal and vertical map units.
inline double MetresToVertical(float metres) {
    return metres * kDegreesPerMetre;
}
inline double MetresToHorizontal(const ChartDrawView& v, float metres) {
    return MetresToVertical(metres) / v.CosLat;
}

}  // namespace vp
