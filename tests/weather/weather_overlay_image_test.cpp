// SPDX-License-Identifier: GPL-3.0-or-later
// The weather map on a real raster, drawn by the full map drawing through its weather hook, at
// zoom 1 and 16 against reference images tests/data/weather_overlay_z*.png. Regenerate them on
// purpose only, after a deliberate change of the drawing, with
//   VP_UPDATE_MAP_REFERENCES=1 QT_QPA_PLATFORM=offscreen ./test_weather
//   --gtest_filter='WeatherOverlay.ReferenceImage*'
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "mainwindow/map/map_renderer.h"
#include "mainwindow/map/map_view.h"
#include "platform/ui/painter_canvas.h"
#include "tests/charts/raster_compare.h"
#include "tests/mainwindow/map_gui_app.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "weather/weather_overlay.h"

namespace vp {
namespace {

// Stations every 20 degrees over the world and every half degree around 10 E 46 N; pressures,
// winds and thunderstorms follow from the station's number. Every fifth has no report.
struct WeatherRaster {
    ImageCanvas canvas;
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    MapRenderer renderer{view, style, scenery, world};
    std::vector<WxStation> reports = std::vector<WxStation>(1);
    std::vector<StationPosition> positions = std::vector<StationPosition>(1);
    std::vector<int32_t> wxIndex = std::vector<int32_t>(1);

    WeatherRaster() : canvas((EnsureGuiApplication(), 640), 400) {
        BuildSmallWorld(world);
        for (float lon = -170; lon <= 170; lon += 20)
            for (float lat = -60; lat <= 60; lat += 20) Station(lon, lat);
        for (float lon = 8; lon <= 12; lon += 0.5f)
            for (float lat = 44; lat <= 48; lat += 0.5f) Station(lon, lat);
        style.Menu.WeatherMap = true;
        style.AltitudeGaugeValue = 50;
        renderer.Hooks().DrawWeatherOverlay = [this](Canvas& c, float fl, const ViewRect& v) {
            DrawWeatherOverlay(c, static_cast<int32_t>(fl), {reports, positions, wxIndex}, v,
                               {view.ZoomFactor, GetZoomLevel(view), view.MapCosLat});
        };
    }
    void Station(float lon, float lat) {
        const int n = static_cast<int>(positions.size());
        positions.push_back({"S" + std::to_string(n), lat, lon, 0});
        if (n % 5 == 0) {
            wxIndex.push_back(0);
            return;
        }
        WxStation r(3, 2, 1);
        r.StationIndex = n;
        r.Qnh = static_cast<float>(985 + (n * 7) % 50);
        r.SurfaceCount = 1;
        r.AloftCount = 1;
        r.Winds[1] = {0, 10, 0, static_cast<float>((n * 37) % 360)};
        r.Winds[2] = {3000, static_cast<float>(20 + n % 40), 0, static_cast<float>((n * 53) % 360)};
        r.CloudCount = 1;
        r.Clouds[1].CloudType = n % 7 == 0 ? kCumulonimbus : 3;
        reports.push_back(r);
        wxIndex.push_back(static_cast<int32_t>(reports.size()) - 1);
    }
    void Show(double lon, double lat, double zoom) {
        view.MapCentreLon = lon;
        view.MapCentreLat = lat;
        view.ZoomFactor = zoom;
        renderer.ApplyView(canvas);
    }
};

void ExpectReference(const char* name, double lon, double lat, double zoom) {
    WeatherRaster t;
    t.Show(lon, lat, zoom);
    const QImage got = t.canvas.PersistentImage();
    const std::string path = std::string(VP_TEST_DATA_DIR) + "/weather_overlay_" + name + ".png";
    if (std::getenv("VP_UPDATE_MAP_REFERENCES")) {
        ASSERT_TRUE(got.save(QString::fromStdString(path)));
        GTEST_SKIP() << "reference written: " << path;
    }
    QImage want;
    ASSERT_TRUE(want.load(QString::fromStdString(path))) << path;
    // The map references' tolerance: fonts may hint differently.
    const long allowed = got.width() * got.height() / 200;
    EXPECT_LE(DifferingPixels(got, want, 24), allowed) << name;
    // Without the weather map the picture differs: the overlay is really in it.
    t.style.Menu.WeatherMap = false;
    t.Show(lon, lat, zoom);
    EXPECT_GT(DifferingPixels(t.canvas.PersistentImage(), want, 24), 50) << name;
}

TEST(WeatherOverlay, ReferenceImageAtZoom1) {
    ExpectReference("z1", 0, 0, 1);
}

TEST(WeatherOverlay, ReferenceImageAtZoom16) {
    ExpectReference("z16", 10, 46, 16);
}

}  // namespace
}  // namespace vp
