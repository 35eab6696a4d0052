// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_overlay.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace vp {
namespace {

// A 200 x 200 pixel pane showing 10 degrees each way around 0/0.
struct OverlayRig {
    RecordingCanvas canvas{200, 200};
    // Slot 0 of all three tables is a filler, so the first station and the first report both get
    // index 1, and an index of 0 can mean no report.
    std::vector<WxStation> reports = std::vector<WxStation>(1);
    std::vector<StationPosition> positions = std::vector<StationPosition>(1);
    std::vector<int32_t> wxIndex = std::vector<int32_t>(1);
    ViewRect view{-10, -10, 10, 10};

    // Ten pixels to a degree with north at the top: 0/0 falls on pixel 100/100, which the wind
    // test below counts from.
    OverlayRig() { canvas.SetScale(-10, 10, 10, -10); }

    // Positions and wxIndex grow together, so they share one index. The station starts without a
    // report, and the returned index is what Report expects.
    int32_t Station(float lon, float lat) {
        StationPosition p;
        p.Lon = lon;
        p.Lat = lat;
        positions.push_back(p);
        wxIndex.push_back(0);
        return static_cast<int32_t>(positions.size()) - 1;
    }
    // Links a new report to a station made by Station before. The reference points into the
    // vector, so another call of Report may leave it dangling; fill in one report before adding
    // the next.
    WxStation& Report(int32_t station, float qnh) {
        WxStation r;
        r.StationIndex = station;
        r.Qnh = qnh;
        reports.push_back(r);
        wxIndex[static_cast<size_t>(station)] = static_cast<int32_t>(reports.size()) - 1;
        return reports.back();
    }
    // Figures pile up on the canvas from call to call. The fixed 2 is the zoom level that sets the
    // symbol size, and the 1.0 is the cosine of the latitude at the equator.
    void Draw(double zoom, int32_t flightLevel = 0) {
        DrawWeatherOverlay(canvas, flightLevel, {reports, positions, wxIndex}, view,
                           {zoom, 2, 1.0f});
    }
};

WxWindLayer WindAt(float altitude, float direction, float speed) {
    WxWindLayer w;
    w.Altitude = altitude;
    w.Direction = direction;
    w.Speed = speed;
    return w;
}

TEST(WeatherOverlay, PressureColours) {
    EXPECT_EQ(PressureColour(1040), MakeColour(255, 0, 0));
    EXPECT_EQ(PressureColour(980), MakeColour(0, 0, 255));
    // The middle of the scale, where red and blue are equal. The ends are pure blue and pure red.
    EXPECT_EQ(PressureColour(1013), MakeColour(128, 0, 128));

    OverlayRig rig;
    rig.Report(rig.Station(1, 1), 1040);
    rig.Report(rig.Station(2, 2), 980);
    rig.Report(rig.Station(3, 3), 1013);
    rig.Draw(1);
    const auto circles = rig.canvas.FiguresOf(CanvasOp::Circle);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0].fill, MakeColour(255, 0, 0));
    EXPECT_EQ(circles[1].fill, MakeColour(0, 0, 255));
    EXPECT_EQ(circles[2].fill, MakeColour(128, 0, 128));
    EXPECT_EQ(circles[2].fore, MakeColour(128, 0, 128));
    EXPECT_EQ(circles[2].fillStyle, FillStyle::Solid);
    // Circles are filled solid, but the canvas must come back with a transparent fill, or later
    // figures would be filled too.
    EXPECT_EQ(rig.canvas.GetFillStyle(), FillStyle::Transparent);
}

TEST(WeatherOverlay, StationsWithoutReportAndOutsideTheView) {
    OverlayRig rig;
    rig.Station(0, 0);
    rig.Station(50, 0);  // outside the view
    // Having a report does not help a station outside the view; it is skipped like the one before.
    rig.Report(rig.Station(-50, 0), 1013);
    rig.Draw(100);
    const auto circles = rig.canvas.FiguresOf(CanvasOp::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].fill, MakeColour(0, 128, 0));
    const float s = WeatherSymbolSize(rig.canvas, 2);
    EXPECT_NEAR(circles[0].r, 0.6 * s, 1e-6);
}

TEST(WeatherOverlay, ZoomTwoDrawsTheCircleOnly) {
    // The two sides of the limit: at 2.0 there is only the circle, at 2.5 the thunderstorm polygon
    // and the wind stroke are added.
    for (const double zoom : {2.0, 2.5}) {
        OverlayRig rig;
        WxStation& r = rig.Report(rig.Station(0, 0), 1013);
        r.Winds.push_back(WindAt(0, 90, 20));
        // The layer lands at index 1, behind the filler. The count must be set as well, since
        // adding a layer does not update it.
        r.SurfaceCount = 1;
        WxCloudLayer cb;
        cb.CloudType = kCumulonimbus;
        r.Clouds.push_back(cb);
        r.CloudCount = 1;
        rig.Draw(zoom);
        const bool symbols = zoom >= 2.5;
        EXPECT_EQ(rig.canvas.FiguresOf(CanvasOp::Circle).size(), 1u) << zoom;
        EXPECT_EQ(rig.canvas.FiguresOf(CanvasOp::Polygon).size(), symbols ? 1u : 0u) << zoom;
        EXPECT_EQ(rig.canvas.FiguresOf(CanvasOp::Polyline).size(), symbols ? 1u : 0u) << zoom;
    }
}

TEST(WeatherOverlay, ThunderstormPolygonHasSevenYellowPoints) {
    RecordingCanvas canvas(100, 100);
    // An unusual colour, so the last check can tell that the caller's fill colour was put back.
    canvas.SetFillColor(MakeColour(1, 2, 3));
    DrawThunderstormSymbol(canvas, {50, 50}, 2, -2);
    const auto polygons = canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    const auto& p = polygons[0].points;
    ASSERT_EQ(p.size(), 7u);
    // The two last arguments are the units along x and y. This point is 3 and 5 units from the
    // centre: 50 + 3 * 2 = 56 and 50 + 5 * -2 = 40. Point 4 is 2 and -5 units away, at 54, 60.
    EXPECT_EQ(p[0].x, 56);
    EXPECT_EQ(p[0].y, 40);
    EXPECT_EQ(p[4].x, 54);
    EXPECT_EQ(p[4].y, 60);
    EXPECT_EQ(polygons[0].fill, MakeColour(255, 255, 0));
    EXPECT_EQ(polygons[0].fillStyle, FillStyle::Solid);
    EXPECT_EQ(canvas.FillColor(), MakeColour(1, 2, 3));
}

TEST(WeatherOverlay, WindElementAtTheGaugeAltitude) {
    WxStation r;
    r.Winds.push_back(WindAt(0, 0, 5));
    r.Winds.push_back(WindAt(3000, 0, 5));
    r.Winds.push_back(WindAt(6000, 0, 5));
    r.SurfaceCount = 1;
    r.AloftCount = 2;
    struct Case {
        float h;
        std::optional<int32_t> element;
    };
    // The lowest layer that reaches the height is taken, with 10 feet to spare: 3010 still belongs
    // to the layer at 3000, while 3011 moves on to the one at 6000. Above 6010 there is no layer,
    // and so no element.
    for (const Case c : {Case{0, 1}, Case{10, 1}, Case{11, 2}, Case{3010, 2}, Case{3011, 3},
                         Case{6010, 3}, Case{6011, std::nullopt}})
        EXPECT_EQ(OverlayWindElement(r, c.h), c.element) << c.h;
}

TEST(WeatherOverlay, WindStrokeTowardsTheWindAndNoneAboveTheTop) {
    OverlayRig rig;
    WxStation& r = rig.Report(rig.Station(0, 0), 1013);
    r.Winds.push_back(WindAt(0, 90, 8));  // from the east: drawn to the east
    r.SurfaceCount = 1;
    rig.Draw(100, 0);
    const auto lines = rig.canvas.FiguresOf(CanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 2u);
    // 8 kt: the stroke is twice the offset long, beyond the offset: x 100+d .. 100+3d.
    const int d = lines[0].points[0].x - 100;
    EXPECT_GT(d, 0);
    // If the stroke starts 20 pixels from the station, it ends 60 pixels away. One pixel is
    // allowed for rounding.
    EXPECT_NEAR(lines[0].points[1].x - 100, 3 * d, 1);
    // Wind from due east gives a level stroke, so both ends stay on the station's row.
    EXPECT_EQ(lines[0].points[0].y, 100);
    EXPECT_EQ(lines[0].points[1].y, 100);

    // Without this the stroke of the first drawing would still be recorded and the check below
    // would fail.
    rig.canvas.ClearFigures();
    // A flight level counts hundreds of feet, so 10 means 1000 feet, far beyond the 10 feet
    // allowed above the layer at 0.
    rig.Draw(100, 10);  // FL010 is above the only element
    EXPECT_TRUE(rig.canvas.FiguresOf(CanvasOp::Polyline).empty());
}

}  // namespace
}  // namespace vp
