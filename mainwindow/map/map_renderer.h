// SPDX-License-Identifier: GPL-3.0-or-later
// The map drawing: the full drawing of every layer into the persistent image (or a printed
// frame), and the repaint that restores that image and draws the overlays on top.
#pragma once

#include <optional>

#include "mainwindow/map/map_context.h"

namespace vp {

inline constexpr const char* kNotForNavigation = "Not for real navigation !";
inline constexpr const char* kDrawingCaption = "Drawing...";

class MapRenderer {
  public:
    MapRenderer(MapView& view, MapStyle& style, const SceneryTables& scenery,
                const WorldData& world);

    MapView& View() { return view_; }
    MapStyle& Style() { return style_; }
    MapDrawHooks& Hooks() { return hooks_; }
    MapOverlayRegistry& Overlays() { return overlays_; }
    MapBuffers& Buffers() { return buffers_; }

    // Applies the view to the pane (its outer size) and draws the map in full.
    AppliedView ApplyView(Canvas& pane);

    // Full drawing; with a frame it is a printed map chart (nothing cleared, labels placed
    // from the frame).
    void DrawMap(Canvas& surface, const std::optional<MapFrame>& frame = std::nullopt);
    void DrawMapOverlays(Canvas& surface);
    // The pane's paint handler: persistent image restored, overlays, the edited surface, the
    // exclusion rectangles and the quick finder's boxes on top.
    void Repaint(Canvas& pane);

    MapDrawContext Context(Canvas& surface) {
        return MapDrawContext(surface, view_, style_, scenery_, world_, buffers_, hooks_);
    }

  private:
    void DrawLayers(MapDrawContext& ctx);
    void DrawFacilities(MapDrawContext& ctx);
    void DrawClosingText(MapDrawContext& ctx);

    MapView& view_;
    MapStyle& style_;
    const SceneryTables& scenery_;
    const WorldData& world_;
    MapDrawHooks hooks_;
    MapOverlayRegistry overlays_;
    MapBuffers buffers_;
};

}  // namespace vp
