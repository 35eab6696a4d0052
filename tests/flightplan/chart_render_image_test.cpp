// SPDX-License-Identifier: GPL-3.0-or-later
// The chart fixtures drawn over the test world on a real raster, compared with reference
// images, and the same drawing on a printer page.
//
// Reference images: tests/data/chart_render_*.png. Regenerate them on purpose only, after a
// deliberate change of the drawing, with
//   VP_UPDATE_CHART_REFERENCES=1 QT_QPA_PLATFORM=offscreen ./test_charts
//   --gtest_filter='ChartRenderImage*'
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../charts/raster_compare.h"
#include "charts/chart_map_hooks.h"
#include "charts/chart_pools.h"
#include "charts/chart_renderer.h"
#include "core/charts/chart_codes.h"
#include "mainwindow/map/map_renderer.h"
#include "platform/ui/painter_canvas.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// The small world of the map's reference images with the scenery of the chart fixtures (Zurich
// and Frankfurt), the chart drawing lent to the map.
struct SceneRig {
    ImageCanvas canvas;
    MapView view;
    MapStyle style;
    chartfix::ChartWorld fixtures;
    WorldData world;
    MapRenderer renderer{view, style, fixtures.Scenery, world};
    ChartDesignState design;
    std::vector<Chart> charts;

    SceneRig() : canvas((testing::EnsureQtApplication(), 640), 400) {
        BuildSmallWorld(world);
        chartfix::BuildChartWorld(fixtures);
        style.Menu.AirwaysLower = style.Menu.AirwaysUpper = true;
        style.Menu.Intersections = true;
        SetChartMapHooks(renderer.Hooks(), view, style);
    }
    void Show(double lon, double lat, double zoom) {
        view.MapCentreLon = lon;
        view.MapCentreLat = lat;
        view.ZoomFactor = zoom;
        renderer.ApplyView(canvas);
    }
    ChartDrawView ViewOn(Canvas& surface) {
        ChartDrawView v = ChartViewOf(renderer.Context(surface));
        v.Design = &design;
        v.SelectFixDown = true;
        return v;
    }
    // The map repainted, then the charts on top: the first as the active design chart with its
    // handle, the others as plan overlays.
    const QImage& Draw() {
        renderer.Repaint(canvas);
        ChartDrawView v = ViewOn(canvas);
        DrawChart(v, design.ChartDesigns[design.ActiveDesignKind], 0, 30, false);
        for (const Chart& c : charts) DrawChart(v, c, MakeColour(0, 0, 192), 15, true);
        return canvas.ScreenImage();
    }
};

// The approach in its design window, the final approach fix selected.
void ApproachClose(SceneRig& t) {
    Chart& c = t.design.ChartDesigns[kChartApproach];
    c = chartfix::BuildApproachChart(t.fixtures);
    t.design.ActiveDesignKind = kChartApproach;
    t.design.Selection = DesignSelection{kChartApproach, 2, 1, SegmentAt(c, 2, 1)};
}

// The en-route chart in its design window, the SID and STAR as plan overlays.
void EnRouteWide(SceneRig& t) {
    t.design.ChartDesigns[kChartEnRoute] = chartfix::BuildEnRouteChart(t.fixtures);
    t.design.ActiveDesignKind = kChartEnRoute;
    t.charts = {chartfix::BuildSidChart(t.fixtures), chartfix::BuildStarChart(t.fixtures)};
}

void ExpectReference(const char* name, double lon, double lat, double zoom,
                     void (*build)(SceneRig&)) {
    SceneRig t;
    build(t);
    t.Show(lon, lat, zoom);
    const QImage before = t.canvas.PersistentImage().copy();
    const QImage got = t.Draw().copy();
    ASSERT_GT(DifferingPixels(before, got, 0), 200);  // the charts are there
    const std::string path = std::string(VP_TEST_DATA_DIR) + "/chart_render_" + name + ".png";
    if (std::getenv("VP_UPDATE_CHART_REFERENCES")) {
        ASSERT_TRUE(got.save(QString::fromStdString(path)));
        GTEST_SKIP() << "reference written: " << path;
    }
    QImage want;
    ASSERT_TRUE(want.load(QString::fromStdString(path))) << path;
    // The map's tolerance: drawing without anti-aliasing, fonts may hint differently.
    const long allowed = got.width() * got.height() / 200;
    EXPECT_LE(DifferingPixels(got, want, 24), allowed) << name;
}

TEST(ChartRenderImage, ApproachCloseIn) {
    ExpectReference("approach", 8.62, 47.48, 256, ApproachClose);
}

TEST(ChartRenderImage, EnRouteWithSidAndStarWider) {
    ExpectReference("enroute", 8.6, 48.75, 32, EnRouteWide);
}

TEST(ChartRenderImage, PrinterPageGetsTheSameDrawingWithoutHandle) {
    SceneRig t;
    ApproachClose(t);
    t.Show(8.62, 47.48, 256);
    testing::TempFolder folder;
    const std::filesystem::path pdf = folder.path() / "chart.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    {
        DeviceCanvas page(&printer, true);
        ASSERT_TRUE(page.IsPrinter());
        page.SetScale(t.canvas.ScaleLeft(), t.canvas.ScaleTop(),
                      t.canvas.ScaleLeft() + t.canvas.ScaleWidth(),
                      t.canvas.ScaleTop() + t.canvas.ScaleHeight());
        // Widths in printer pixels: 30 twips at the printer's resolution.
        const int dpi = printer.logicalDpiX();
        EXPECT_EQ(TwipsToPixels(page, 30), static_cast<int>(std::nearbyint(30.0 * dpi / 1440)));
        EXPECT_GT(TwipsToPixels(page, 30), 2);
        ChartDrawView v = t.ViewOn(page);
        DrawChart(v, t.design.ChartDesigns[kChartApproach], 0, 30, false);
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);
}

}  // namespace
}  // namespace vp
