// SPDX-License-Identifier: GPL-3.0-or-later
// Everything one map drawing reads: the surface, the view, the switches and colours, the
// scenery tables and the world data, the shared point buffers and the hooks through which
// other parts of the program (gauge, weather, track, chart symbols) take part.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "core/start/program_settings.h"
#include "core/world/world_data.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/map/square_batch.h"
#include "platform/canvas.h"
#include "platform/hook_list.h"

namespace vp {

// Check marks of the View and Tracking menus that the map drawing follows.
struct MapMenuChecks {
    bool Airports = true;
    bool Runways = false;
    bool Ils = true;
    bool Markers = true;
    bool Ndb = true;
    bool Vor = true;
    bool Identifier = true;
    bool Frequency = true;
    bool Grid = true;
    bool Intersections = false;
    bool AirwaysLower = false;
    bool AirwaysUpper = false;
    bool WeatherMap = false;
    bool FlightplanAndCharts = true;
    bool TrackShowRoute = false;
    bool TrackPlane = false;
};

// Switches, colours and window states the drawing reads; filled from the settings by the main
// window.
struct MapStyle {
    ViewsSettings Views;
    ColorSettings Colors;
    FixedColors Fixed;
    int32_t ShowAptNamesType = 0;   // 0 airport names, else ICAO codes
    bool DegreesAndMinutes = true;  // coordinate texts (LatLonMinDegree)
    MapMenuChecks Menu;
    // Print preview shown / colour-fill option of the print dialog.
    bool PrintPreviewShown = false;
    bool PrintColourFill = false;
    // Altitude gauge of the weather map.
    bool AltitudeGaugeVisible = false;
    float AltitudeGaugeValue = 0;  // flight level
    // Windows whose open state changes what is drawn.
    int ActiveDesignKind = 0;  // 5 while the approach design window is the active one
    bool ExclusionEditorOpen = false;
    int32_t SelectedExclusion = 0;
    int32_t EditedSurfaceIndex = 0;
};

// Switches and colours of the settings (the View menu's checks are set by the main window).
void ApplySettingsToStyle(MapStyle& style, const CoreState& core);

// Frame of a printed map chart, in map units.
struct MapFrame {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Work buffers kept across drawings and grown, never allocated per shape.
struct MapBuffers {
    std::vector<DevicePoint> PolygonPoints = std::vector<DevicePoint>(9);
    std::vector<DevicePoint> ShapePoints = std::vector<DevicePoint>(1001);
    ClipOutput Clip;
    // The figures of one layer gathered to go to the surface at once.
    SquareBatch Squares;
    std::vector<DeviceRect> Boxes;
    std::vector<uint64_t> BoxKeys, CoverKeys;
    std::vector<DevicePoint> LinePoints;
    std::vector<int> LineCounts;

    // At least n + 1 elements (indices 0..n).
    static void Ensure(std::vector<DevicePoint>& buf, size_t n) {
        if (buf.size() < n + 1) buf.resize(n + 1);
    }
};

// Calls into the rest of the program. Any of them may be empty; the drawing then leaves that
// step out.
struct MapDrawHooks {
    // Progress gauge: start with a caption at a percentage (0 and "" reset it), step to a value.
    std::function<void(int percent, const std::string& caption)> StartProgress;
    std::function<void(int percent)> StepProgress;
    std::function<void(bool busy)> SetBusyPointer;
    std::function<void()> HideWeatherText;
    // Weather stations at the gauge's altitude.
    std::function<void(Canvas&, float altitude, const ViewRect& view)> DrawWeatherOverlay;
    // Recorded track: move the live segments into the archive, draw the archive or live part.
    std::function<void()> ArchiveTrackSegments;
    std::function<void(Canvas&, bool archived)> DrawTrackRoute;
    // Reporting-point symbol of a fix (chart drawing).
    std::function<void(Canvas&, float lat, float lon, const PixelScale&, float sizeX, float sizeY,
                       int kind, const std::string& label, Colour colour, const ViewRect& view)>
        DrawFixSymbol;
    // Great circle between two points in steps of stepNm nautical miles.
    std::function<void(Canvas&, const ViewRect& line, float stepNm)> DrawGreatCircle;
    // Magnetic variation at a position from the variation grid (West positive).
    std::function<float(float lon, float lat)> MagVarAt;
    // ILS list of the approach chart being designed, when it has an approach ILS.
    std::function<const Table1<IlsRecord>*()> ApproachChartIls;
    // Extents of the scenery files chosen in the quick finder (repaint only).
    std::function<void(Canvas&)> DrawSelectedCoverage;
    // A repaint wipes the reversible figures of chart editing: their owner forgets them.
    std::function<void()> ClearChartFeedback;
};

// Every hook by name (the check of the program's wiring).
template <HooksOf<MapDrawHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("StartProgress", h.StartProgress);
    visit("StepProgress", h.StepProgress);
    visit("SetBusyPointer", h.SetBusyPointer);
    visit("HideWeatherText", h.HideWeatherText);
    visit("DrawWeatherOverlay", h.DrawWeatherOverlay);
    visit("ArchiveTrackSegments", h.ArchiveTrackSegments);
    visit("DrawTrackRoute", h.DrawTrackRoute);
    visit("DrawFixSymbol", h.DrawFixSymbol);
    visit("DrawGreatCircle", h.DrawGreatCircle);
    visit("MagVarAt", h.MagVarAt);
    visit("ApproachChartIls", h.ApproachChartIls);
    visit("DrawSelectedCoverage", h.DrawSelectedCoverage);
    visit("ClearChartFeedback", h.ClearChartFeedback);
}
VP_HOOKS_LISTED(MapDrawHooks, 13);

// Overlays drawn on every repaint, in this order, by whoever owns them.
enum class MapOverlay : int {
    RoutePreviews = 0,
    PreviewChart,
    DesignCharts,
    PlanChart,
    LiveTrack,
    Plane,
    Count
};

class MapOverlayRegistry {
  public:
    using Painter = std::function<void(Canvas&)>;
    void Set(MapOverlay slot, Painter p) { painters_[static_cast<int>(slot)] = std::move(p); }
    void Clear(MapOverlay slot) { painters_[static_cast<int>(slot)] = nullptr; }
    bool Has(MapOverlay slot) const { return static_cast<bool>(painters_[static_cast<int>(slot)]); }
    void Call(MapOverlay slot, Canvas& c) const {
        if (const auto& p = painters_[static_cast<int>(slot)]) p(c);
    }

  private:
    Painter painters_[static_cast<int>(MapOverlay::Count)];
};

// One drawing's view of all the above, with the rectangles and detail level taken afresh.
struct MapDrawContext {
    Canvas& surface;
    const MapView& view;
    const MapStyle& style;
    const SceneryTables& scenery;
    const WorldData& world;
    MapBuffers& buffers;
    const MapDrawHooks& hooks;
    ViewRect viewRect{};
    ViewRect extRect{};
    int level = 0;
    std::optional<MapFrame> frame;  // set for a printed chart

    MapDrawContext(Canvas& s, const MapView& v, const MapStyle& st, const SceneryTables& sc,
                   const WorldData& w, MapBuffers& b, const MapDrawHooks& h)
        : surface(s), view(v), style(st), scenery(sc), world(w), buffers(b), hooks(h) {
        Refresh();
    }
    // Rectangles and level from the surface's current scale and the zoom.
    void Refresh() {
        viewRect = GetMapViewRect(surface);
        extRect = GetExtendedViewRect(surface);
        level = GetZoomLevel(view);
    }
    float Mm(float mm) const { return MmToScaleUnits(surface, mm); }
    float CosLat() const { return view.MapCosLat; }
    void Step(int percent) const {
        if (hooks.StepProgress) hooks.StepProgress(percent);
    }
};

}  // namespace vp
