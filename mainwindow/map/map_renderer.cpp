// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_renderer.h"

#include "mainwindow/map/map_labels.h"
#include "mainwindow/map/map_painters.h"

namespace vp {

namespace {
// Draws the map in two stages that share one view, style, set of tables and buffers. DrawMap
// paints the layers in a fixed order, in which later ones cover earlier ones. Repaint brings that
// picture back and adds what changes more often, without walking the layers again. Both first ask
// the view whether to skip, then hand the painters a MapDrawContext. View, style and tables are
// held by reference and must outlive the renderer; the hooks called here are optional, so each is
// tested before its call.
constexpr int kShapeWidthTwips = 15;
constexpr int kApproachDesignKind = 5;

// Puts the pane and the main window back after a full drawing, also when a painter fails
// half-way: persistent image off, gauge and pointer reset.
class DrawingScope {
  public:
    DrawingScope(Canvas& s, const MapDrawHooks& h, bool onScreen)
        : s_(s), h_(h), onScreen_(onScreen) {}
    ~DrawingScope() {
        // Only a pane drawing switched auto-redraw on, so a printed frame leaves the surface's
        // setting alone.
        if (onScreen_) s_.SetAutoRedraw(false);
        if (h_.StartProgress) h_.StartProgress(0, "");
        if (h_.SetBusyPointer) h_.SetBusyPointer(false);
    }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

  private:
    Canvas& s_;
    const MapDrawHooks& h_;
    bool onScreen_;
};
}  // namespace

MapRenderer::MapRenderer(MapView& view, MapStyle& style, const SceneryTables& scenery,
                         const WorldData& world)
    : view_(view), style_(style), scenery_(scenery), world_(world) {}

AppliedView MapRenderer::ApplyView(Canvas& pane) {
    // The view goes onto the pane first, because the layers are placed from the pane's scale and
    // the view's state.
    AppliedView a = ApplyMapView(view_, pane, pane.Width(), pane.Height());
    DrawMap(pane);
    return a;
}

void MapRenderer::DrawMap(Canvas& s, const std::optional<MapFrame>& frame) {
    // Tested before anything is touched: a skipped drawing leaves image, pointer and progress as
    // they were.
    if (view_.TakeSkip(SkipMapDraw::FullDrawing)) return;
    const bool onScreen = !frame.has_value();
    if (hooks_.SetBusyPointer) hooks_.SetBusyPointer(true);
    if (hooks_.StartProgress) hooks_.StartProgress(5, kDrawingCaption);
    DrawingScope scope(s, hooks_, onScreen);
    if (onScreen) {
        s.SetBackColor(style_.Colors.MapBackGround);
        // Auto-redraw goes on before Cls, so that the clearing and the layers after it land in the
        // image Repaint restores.
        s.SetAutoRedraw(true);
        s.Cls();
        if (hooks_.HideWeatherText) hooks_.HideWeatherText();
    }
    MapBuffers::Ensure(buffers_.PolygonPoints, 8);
    MapDrawContext ctx = Context(s);
    // Must be set before the layers are drawn, since DrawClosingText and the label placing depend
    // on it.
    ctx.frame = frame;
    DrawLayers(ctx);
    DrawClosingText(ctx);
}

void MapRenderer::DrawLayers(MapDrawContext& ctx) {
    Canvas& s = ctx.surface;
    const ViewsSettings& v = style_.Views;
    const ColorSettings& c = style_.Colors;
    const MapMenuChecks& m = style_.Menu;
    const WorldData& w = world_;
    const SceneryTables& t = scenery_;
    const bool worldMap = v.Map != 0;

    // Countries come first because their fill would cover anything drawn before them.
    DrawShapeLayer(ctx, c.MapBorderColor, c.MapColor, w.BorderLines, w.BorderPoints, true,
                   kShapeWidthTwips, worldMap && v.MapCountries != 0);
    // The fill colour 0 has no effect here: DrawShapeLayer reads it only when fill is true.
    DrawShapeLayer(ctx, c.MapRiverBorderColor, 0, w.RiverMapLines, w.RiverMapPoints, false,
                   kShapeWidthTwips, worldMap && v.MapLakesRivers != 0);
    DrawShapeLayer(ctx, c.MapRiverBorderColor, c.MapRiverColor, w.LakeLines, w.LakePoints, true,
                   kShapeWidthTwips, worldMap && v.MapLakesRivers != 0);
    ctx.Step(20);
    DrawCentreCross(ctx);
    ctx.Step(30);
    DrawShapeLayer(ctx, c.RiverColor, c.RiverColor, t.RiverLines, t.RiverPoints, true,
                   kShapeWidthTwips, ctx.level >= 1 && v.ScenRivers != 0);
    DrawFlatSurfaces(ctx);
    DrawShapeLayer(ctx, c.RoadColor, c.RoadColor, t.RoadLines, t.RoadPoints, true, kShapeWidthTwips,
                   ctx.level >= 1 && v.ScenRoads != 0);
    DrawLatLonGrid(ctx);
    DrawShapeLayer(ctx, c.TaxiColor, c.TaxiColor, t.TaxiwayLines, t.TaxiwayPoints, true,
                   kShapeWidthTwips, ctx.level == 4 && v.ScenTaxiways != 0);
    DrawBuildings(ctx);
    DrawElevatedSurfaces(ctx);
    // The weather comes after the ground layers and before the airways, so airway lines and
    // facilities stay on top of it.
    if (m.WeatherMap && hooks_.DrawWeatherOverlay)
        hooks_.DrawWeatherOverlay(s, style_.AltitudeGaugeValue, ctx.viewRect);
    DrawShapeLayer(ctx, style_.Fixed.AirwayColor, 0, w.LowerAirwayLines, w.LowerAirwayPoints, false,
                   kShapeWidthTwips, m.AirwaysLower);
    DrawShapeLayer(ctx, style_.Fixed.AirwayColor, 0, w.UpperAirwayLines, w.UpperAirwayPoints, false,
                   kShapeWidthTwips, m.AirwaysUpper);
    // One bit for each airway kind, so a single call labels both; with neither kind shown the mask
    // is 0 and the call is left out.
    const int mask = (m.AirwaysLower ? kAirwayLower : 0) | (m.AirwaysUpper ? kAirwayUpper : 0);
    if (m.Identifier && mask != 0) DrawAirwayIdentifiers(ctx, mask);
    if (m.Intersections) {
        const bool atNavaids = v.ShowISCsOnNavaids == 1;
        DrawIntersections(ctx, w.Intersections, atNavaids, true);
        DrawIntersections(ctx, w.OffAirwayIntersections, atNavaids, v.ShowISCsOffAirways == 1);
    }
    DrawFacilities(ctx);
    // Runs in each full drawing, whether or not the route is shown, and before the route is drawn.
    if (hooks_.ArchiveTrackSegments) hooks_.ArchiveTrackSegments();
    if (m.TrackShowRoute && hooks_.DrawTrackRoute) hooks_.DrawTrackRoute(s, true);
}

void MapRenderer::DrawFacilities(MapDrawContext& ctx) {
    const SceneryTables& t = scenery_;
    // The closing numbers rise with the order of the calls: 40, 45, 60, 70, 100 here and 40, 50,
    // 60, 70, 100 for an approach. DrawRunways hands its number to ctx.Step as progress, so moving
    // a call means renumbering.
    if (style_.ActiveDesignKind != kApproachDesignKind) {
        DrawRunways(ctx, t.RunwayTable, 40);
        DrawMarkers(ctx, t.MarkerTable);
        DrawNdbs(ctx, t.NdbTable, 45);
        DrawVors(ctx, t.VorTable, 60);
        DrawIls(ctx, t.IlsTable, style_.Menu.Ils, 70);
        DrawAirportLabels(ctx, t.AirportTable, 100);
        return;
    }
    // While an approach is designed only the approach chart's own ILS are shown.
    DrawRunways(ctx, t.RunwayTable, 40);
    DrawNdbs(ctx, t.NdbTable, 50);
    DrawVors(ctx, t.VorTable, 60);
    DrawAirportLabels(ctx, t.AirportTable, 70);
    DrawMarkers(ctx, t.MarkerTable);
    const Table1<IlsRecord>* chartIls =
        hooks_.ApproachChartIls ? hooks_.ApproachChartIls() : nullptr;
    // Records start at element 1, so an upper bound of 0 means the chart has no ILS.
    if (chartIls && chartIls->UpperBound() >= 1) DrawIls(ctx, *chartIls, style_.Menu.Ils, 100);
}

void MapRenderer::DrawClosingText(MapDrawContext& ctx) {
    Canvas& s = ctx.surface;
    s.SetForeColor(style_.Colors.GridColor);
    const double tw = s.TextWidth(kNotForNavigation), th = s.TextHeight(kNotForNavigation);
    const double right = ctx.frame ? ctx.frame->Right : s.ScaleLeft() + s.ScaleWidth();
    const double bottom = ctx.frame ? ctx.frame->Bottom : s.ScaleTop() + s.ScaleHeight();
    // A text 100 units wide starts 105 units left of the edge, which leaves 5 as margin.
    double x = right - 1.05 * tw;
    if (!ctx.frame && style_.AltitudeGaugeVisible) x -= s.TextWidth("WWW");
    s.PrintAt(x, bottom - 1.3 * th, kNotForNavigation);
}

// The order of the calls is the painting order: previews lie lowest, the plane is drawn last and
// stays visible over charts and track.
void MapRenderer::DrawMapOverlays(Canvas& s) {
    const ViewsSettings& v = style_.Views;
    const MapMenuChecks& m = style_.Menu;
    if (v.PreviewRoutes == 1 || v.PreviewATCRoutes == 1)
        overlays_.Call(MapOverlay::RoutePreviews, s);
    if (v.PreviewCharts == 1) overlays_.Call(MapOverlay::PreviewChart, s);
    if (m.FlightplanAndCharts) {
        overlays_.Call(MapOverlay::DesignCharts, s);
        overlays_.Call(MapOverlay::PlanChart, s);
    }
    if (m.TrackShowRoute) overlays_.Call(MapOverlay::LiveTrack, s);
    if (m.TrackPlane) overlays_.Call(MapOverlay::Plane, s);
}

void MapRenderer::Repaint(Canvas& pane) {
    if (view_.TakeSkip(SkipMapDraw::Repaint)) return;
    // Wipes the overlays of the last paint, so it has to come before the new ones are drawn.
    pane.RestorePersistentImage();
    if (hooks_.ClearChartFeedback) hooks_.ClearChartFeedback();
    DrawMapOverlays(pane);
    MapDrawContext ctx = Context(pane);
    // An index of 0 or less means no surface is being edited; DrawGroundSurface checks the upper
    // end itself.
    if (style_.EditedSurfaceIndex > 0) DrawGroundSurface(ctx, style_.EditedSurfaceIndex);
    DrawExclusionAreas(ctx);
    if (hooks_.DrawSelectedCoverage) hooks_.DrawSelectedCoverage(pane);
}

}  // namespace vp
