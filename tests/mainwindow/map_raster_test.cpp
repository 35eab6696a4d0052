// SPDX-License-Identifier: GPL-3.0-or-later
// The map on a real raster: reversible figures restore every pixel, repaints restore the
// persistent image, and rendered maps match their reference images.
//
// Reference images: tests/data/map_render_z*.png. Regenerate them on purpose only, after a
// deliberate change of the drawing, with
//   VP_UPDATE_MAP_REFERENCES=1 QT_QPA_PLATFORM=offscreen ./test_mainwindow
//   --gtest_filter='MapRender*'
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "mainwindow/map/map_painters.h"
#include "mainwindow/map/map_renderer.h"
#include "mainwindow/ui/map_widget.h"
#include "map_gui_app.h"
#include "platform/ui/painter_canvas.h"
#include "tools/mapfixtures/map_fixtures.h"

namespace vp {
namespace {

// Renders a small synthetic world through the real map renderer into an image and compares pixels.
// RasterRig owns the tables and the canvas; a test adjusts style or scenery first, then Show sets
// the view and renders. The canvas keeps two images: rendering fills the persistent one, while
// temporary overlays appear only on the screen image. The tests compare copies taken before and
// after drawing, or the persistent image with a stored reference.
struct RasterRig {
    ImageCanvas canvas;
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    MapRenderer renderer{view, style, scenery, world};

    // The comma expression runs EnsureGuiApplication before the canvas is constructed and then
    // yields w. As canvas is the first member, nothing of the rig is built before the application
    // exists.
    RasterRig(int w, int h) : canvas((EnsureGuiApplication(), w), h) {
        BuildSmallWorld(world);
        // The synthetic area spans 9 to 11 east and 45 to 47 north, so the tests that centre on
        // 10, 46 look at its middle.
        BuildSyntheticArea(scenery, 40, 60, 60, ViewRect{9, 45, 11, 47});
        style.Menu.AirwaysLower = style.Menu.AirwaysUpper = true;
        style.Menu.Intersections = true;
    }
    void Show(double lon, double lat, double zoom) {
        view.MapCentreLon = lon;
        view.MapCentreLat = lat;
        view.ZoomFactor = zoom;
        // The renderer was built on the same view object, so the new centre and zoom have to be
        // written before this call.
        renderer.ApplyView(canvas);
    }
};

// Number of pixels whose colour differs in any channel by more than tolerance.
long DifferingPixels(const QImage& a, const QImage& b, int tolerance) {
    // Images of different size return one more than the pixel count of the first, 120001 for 400
    // by 300, so no pixel allowance can hide the mismatch.
    if (a.size() != b.size()) return static_cast<long>(a.width()) * a.height() + 1;
    // In this format a pixel is one 32-bit QRgb, which is what lets the scan lines be read as
    // arrays below.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long n = 0;
    for (int r = 0; r < x.height(); ++r) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c)
            if (std::abs(qRed(p[c]) - qRed(q[c])) > tolerance ||
                std::abs(qGreen(p[c]) - qGreen(q[c])) > tolerance ||
                std::abs(qBlue(p[c]) - qBlue(q[c])) > tolerance)
                ++n;
    }
    return n;
}

TEST(MapRaster, ReversibleFiguresDrawnTwiceRestoreEveryPixel) {
    RasterRig t(400, 300);
    t.Show(10, 46, 20);
    // copy() detaches the pixels, so drawing on the canvas later cannot change the picture that
    // serves as the yardstick.
    const QImage before = t.canvas.ScreenImage().copy();
    ImageCanvas& s = t.canvas;
    const Colour fore = s.ForeColor();
    const int width = s.DrawWidth();
    // Both passes must draw exactly the same figures, since the second pass takes the first one
    // back. The figures cross each other on purpose: pixels hit several times must be restored as
    // well.
    auto figures = [&]() {
        DrawMapLine(s, ViewRect{8, 44, 12, 48}, MakeColour(255, 0, 0), 3, DrawStyle::Solid);
        DrawMapLine(s, ViewRect{8, 48, 12, 44}, MakeColour(0, 0, 255), 1, DrawStyle::Dot);
        DrawMapCircle(s, 10, 46, 1.5, MakeColour(0, 128, 0), 2, DrawStyle::Solid, 1.0);
        DrawZoomRect(s, ViewRect{9, 45, 11.5, 47.2f}, MakeColour(0, 0, 0));
        MapDrawContext ctx = t.renderer.Context(s);
        DrawRouteLine(ctx, ViewRect{9.5f, 45.5f, 10.5f, 46}, MakeColour(200, 0, 200), 2,
                      DrawStyle::Solid);
    };
    figures();
    EXPECT_GT(DifferingPixels(before, s.ScreenImage(), 0), 100);  // something was drawn
    figures();
    EXPECT_EQ(DifferingPixels(before, s.ScreenImage(), 0), 0);
    EXPECT_EQ(s.ForeColor(), fore);
    EXPECT_EQ(s.DrawWidth(), width);
    EXPECT_EQ(s.GetDrawMode(), DrawMode::CopyPen);
}

TEST(MapRaster, GroundSurfaceHighlightComesAndGoes) {
    RasterRig t(400, 300);
    SurfaceRecord sr;
    // The count is negative, but its size still gives the four corners pushed below, and the
    // highlight must appear all the same.
    sr.CentreLon = 10, sr.CentreLat = 46, sr.FirstPoint = 1, sr.PointCount = -4;  // hidden too
    for (auto p : {SurfacePoint{9.99f, 45.99f}, SurfacePoint{10.01f, 45.99f},
                   SurfacePoint{10.01f, 46.01f}, SurfacePoint{9.99f, 46.01f}})
        t.scenery.SurfacePointTable.push_back(p);
    t.scenery.SurfaceTable.push_back(sr);
    t.Show(10, 46, 2000);
    const QImage before = t.canvas.ScreenImage().copy();
    MapDrawContext ctx = t.renderer.Context(t.canvas);
    DrawGroundSurface(ctx, 1);
    EXPECT_GT(DifferingPixels(before, t.canvas.ScreenImage(), 0), 100);
    DrawGroundSurface(ctx, 1);
    EXPECT_EQ(DifferingPixels(before, t.canvas.ScreenImage(), 0), 0);
}

TEST(MapRaster, RepaintRestoresThePersistentImage) {
    RasterRig t(300, 200);
    t.Show(10, 46, 20);
    const QImage full = t.canvas.PersistentImage().copy();
    DrawMapLine(t.canvas, ViewRect{8, 44, 12, 48}, MakeColour(255, 0, 0), 3, DrawStyle::Solid);
    // Without this check the test would also pass if the line had never reached the screen image.
    EXPECT_GT(DifferingPixels(full, t.canvas.ScreenImage(), 0), 0);
    EXPECT_EQ(DifferingPixels(full, t.canvas.PersistentImage(), 0), 0);  // overlay stays out
    t.renderer.Repaint(t.canvas);
    EXPECT_EQ(DifferingPixels(full, t.canvas.ScreenImage(), 0), 0);
}

TEST(MapRaster, WidgetShowsTheRepaintedImage) {
    EnsureGuiApplication();
    MapWidget w;
    int repaints = 0;
    w.SetRepaintHandler([&]() {
        ++repaints;
        w.Canvas().RestorePersistentImage();
    });
    w.resize(120, 80);
    w.show();
    // Showing and resizing only queue events; they must be processed before the canvas has its new
    // size and the first paint has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Canvas().ScreenImage().width(), 120);
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(shot.width(), 120);
    EXPECT_EQ(repaints, 0);  // paint events only show the image
    // Refresh must call the handler at once: no events are processed before the count is checked.
    w.Refresh();
    EXPECT_EQ(repaints, 1);
}

// The name does double duty: it completes the file name, as in map_render_z1.png, and becomes the
// test's suffix. It must therefore be unique and consist of letters, digits or underscores.
struct RenderCase {
    const char* name;
    double lon, lat, zoom;
};
// A failure names its case.
void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.name;
}

class MapRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(MapRender, MatchesTheReferenceImage) {
    const RenderCase c = GetParam();
    RasterRig t(640, 400);
    t.style.Menu.Runways = true;
    t.Show(c.lon, c.lat, c.zoom);
    const QImage got = t.canvas.PersistentImage();
    const std::string path = std::string(VP_TEST_DATA_DIR) + "/map_render_" + c.name + ".png";
    // Only the presence of the variable counts, not its value. The case then ends as skipped,
    // because comparing an image with itself would prove nothing.
    if (std::getenv("VP_UPDATE_MAP_REFERENCES")) {
        ASSERT_TRUE(got.save(QString::fromStdString(path)));
        GTEST_SKIP() << "reference written: " << path;
    }
    QImage want;
    ASSERT_TRUE(want.load(QString::fromStdString(path))) << path;
    // Small tolerance: anti-aliasing-free drawing, but fonts may hint differently.
    const long allowed = got.width() * got.height() / 200;
    EXPECT_LE(DifferingPixels(got, want, 24), allowed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(ThreeZooms, MapRender,
                         ::testing::Values(RenderCase{"z1", 0, 0, 1}, RenderCase{"z16", 10, 46, 16},
                                           RenderCase{"z256", 10, 46, 256}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vp
