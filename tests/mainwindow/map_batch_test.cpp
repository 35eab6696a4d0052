// SPDX-License-Identifier: GPL-3.0-or-later
// The map's layers hand their figures to the surface in batches and leave out what another
// figure covers: the picture stays the one the figures drawn one by one give, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>

#include "core/geo/surface_geometry.h"
#include "mainwindow/map/map_labels.h"
#include "mainwindow/map/map_painters.h"
#include "mainwindow/map/map_renderer.h"
#include "map_gui_app.h"
#include "map_test_rig.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "tools/testsupport/single_figure_canvas.h"

namespace vp {
namespace {

long DifferingPixels(const QImage& a, const QImage& b) {
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Airports on a grid, each with runways on and beside its own pixel, and lone runways.
void AddCrowdedAirports(SceneryTables& t) {
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 20; ++j) {
            AirportRecord a;
            a.Lon = 8 + i * 0.13;
            a.Lat = 44.5 + j * 0.17;
            a.Name = "A";
            t.AirportTable.push_back(a);
            for (double d : {0.0, 0.001, 0.004, 0.02, 0.05}) {
                RunwayRecord r;
                r.Lon = a.Lon + d;
                r.Lat = a.Lat - d / 2;
                r.Length = 5000;
                r.Width = 100;
                t.RunwayTable.push_back(r);
            }
        }
}

struct Scene {
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;

    Scene() {
        BuildSmallWorld(world);
        BuildSyntheticArea(scenery, 300, 500, 500, ViewRect{8, 44, 12, 48});
        AddCrowdedAirports(scenery);
        style.Menu.Runways = true;
        style.Menu.AirwaysLower = style.Menu.AirwaysUpper = true;
        style.Menu.Intersections = true;
    }
    QImage Draw(ImageCanvas& canvas, double zoom) {
        MapRenderer renderer{view, style, scenery, world};
        view.MapCentreLon = 10;
        view.MapCentreLat = 46;
        view.ZoomFactor = zoom;
        renderer.ApplyView(canvas);
        return canvas.PersistentImage().copy();
    }
};

TEST(MapBatch, WholeMapAsTheFiguresOneByOne) {
    EnsureGuiApplication();
    Scene scene;
    for (double zoom : {1.0, 16.0, 60.0, 256.0}) {
        ImageCanvas batched(640, 400);
        testing::SingleFigureCanvas single(640, 400);
        EXPECT_EQ(DifferingPixels(scene.Draw(batched, zoom), scene.Draw(single, zoom)), 0) << zoom;
    }
}

// The level-0 view of the scene on canvas, persistent image on and cleared.
MapDrawContext Level0(Scene& scene, Canvas& canvas, MapBuffers& buffers, MapDrawHooks& hooks) {
    scene.view.MapCentreLon = 10;
    scene.view.MapCentreLat = 46;
    scene.view.ZoomFactor = 16;
    ApplyMapView(scene.view, canvas, canvas.Width(), canvas.Height());
    canvas.SetAutoRedraw(true);
    canvas.Cls();
    return MapDrawContext(canvas, scene.view, scene.style, scene.scenery, scene.world, buffers,
                          hooks);
}

// Runway boxes, then airport squares when the layer is on, each drawn as it comes.
QImage OneByOne(Scene& scene, ImageCanvas& canvas) {
    MapBuffers buffers;
    MapDrawHooks hooks;
    MapDrawContext ctx = Level0(scene, canvas, buffers, hooks);
    const PixelScale ps = GetPixelScale(canvas);
    const float sz = ctx.Mm(0.5f), c = ctx.CosLat();
    canvas.SetForeColor(scene.style.Fixed.RunwayColor);
    for (int32_t i = 1; i <= scene.scenery.RunwayTable.UpperBound(); ++i) {
        const RunwayRecord& r = scene.scenery.RunwayTable[i];
        if (PointInRect(static_cast<float>(r.Lon), static_cast<float>(r.Lat), ctx.viewRect))
            canvas.Box(r.Lon - sz, r.Lat + sz * c, r.Lon + sz, r.Lat - sz * c);
    }
    canvas.SetForeColor(scene.style.Fixed.AirportColor);
    for (int32_t i = 1; scene.style.Menu.Airports && i <= scene.scenery.AirportTable.UpperBound();
         ++i) {
        const AirportRecord& a = scene.scenery.AirportTable[i];
        if (PointInRect(static_cast<float>(a.Lon), static_cast<float>(a.Lat), ctx.viewRect))
            DrawSquareSymbol(canvas, a.Lon, a.Lat, ps, sz, sz * c, false);
    }
    return canvas.PersistentImage().copy();
}

// The runway and airport layers as the map draws them; the number of runway figures.
size_t AsTheMapDraws(Scene& scene, Canvas& canvas) {
    MapBuffers buffers;
    MapDrawHooks hooks;
    MapDrawContext ctx = Level0(scene, canvas, buffers, hooks);
    DrawRunways(ctx, scene.scenery.RunwayTable, 40);
    auto* recording = dynamic_cast<RecordingCanvas*>(&canvas);
    const size_t figures = recording ? recording->FiguresOf(CanvasOp::Polyline).size() : 0;
    DrawAirportLabels(ctx, scene.scenery.AirportTable, 100);
    return figures;
}

TEST(MapBatch, RunwayBoxesLeftOutOnlyWhereTheyChangeNoPixel) {
    EnsureGuiApplication();
    size_t figures[2] = {};
    for (bool airports : {false, true}) {
        Scene scene;
        scene.style.Menu.Airports = airports;
        ImageCanvas batched(640, 400), single(640, 400);
        AsTheMapDraws(scene, batched);
        EXPECT_EQ(DifferingPixels(batched.PersistentImage(), OneByOne(scene, single)), 0)
            << airports;
        RecordingCanvas recording(640, 400);
        figures[airports] = AsTheMapDraws(scene, recording);
    }
    // 3500 runways: 3000 at 600 airports, two of every five on their airport's pixel, and 500
    // alone. Boxes on the same pixels go once; with the airport layer on, those under a square
    // not at all.
    EXPECT_LT(figures[0], 3000u);
    EXPECT_LT(figures[1] + 300, figures[0]);
    EXPECT_GT(figures[1], 500u);
}

TEST(MapBatch, SquaresOnOnePixelDrawnOncePerLayer) {
    MapTestRig t;
    t.CentreView(10, 50, 2, 10);
    for (double lon : {10.0, 10.0001, 10.5}) {
        NdbRecord n;
        n.Lon = static_cast<float>(lon), n.Lat = 50;
        t.scenery.NdbTable.push_back(n);
        VorRecord v;
        v.Lon = static_cast<float>(lon), v.Lat = 50;
        t.scenery.VorTable.push_back(v);
    }
    MapDrawContext ctx = t.Ctx();
    DrawNdbs(ctx, t.scenery.NdbTable, 45);
    EXPECT_EQ(t.canvas.FiguresOf(CanvasOp::Polyline).size(), 2u);
    // The next layer starts with every pixel free, in its own colour.
    DrawVors(ctx, t.scenery.VorTable, 60);
    const auto squares = t.canvas.FiguresOf(CanvasOp::Polyline);
    ASSERT_EQ(squares.size(), 4u);
    EXPECT_EQ(squares[0].fore, t.style.Fixed.NdbColor);
    EXPECT_EQ(squares[3].fore, t.style.Fixed.VorColor);
}

}  // namespace
}  // namespace vp
