// SPDX-License-Identifier: GPL-3.0-or-later
// Intersections and airway names in date-line mode: records keep -180..180, the map shows
// 0..360, so those east of the date line must be found and drawn 360 further east.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mainwindow/map/map_labels.h"
#include "map_test_rig.h"
#include "tools/worlddata/world_writers.h"

namespace vp {

namespace {

struct Fix {
    const char* name;
    float lon, lat;
};

// A rig in date-line mode (world bounds 0..360) looking at 170..190 E, 0..20 N.
struct DateLineRig : MapTestRig {
    DateLineRig(const std::vector<Fix>& fixes, double zoom) {
        view.WorldBounds = MapWorldBounds{0.05, 359.95, 89.95, -89.95};
        style.Menu.Identifier = true;
        std::vector<IntersectionRecord> recs(1);
        for (const Fix& f : fixes) {
            IntersectionRecord r;
            r.Name = f.name, r.Lon = f.lon, r.Lat = f.lat, r.Kind = 2;
            recs.push_back(r);
        }
        world.Intersections = BuildIntersectionSet(recs);
        SetView(170, 20, 190, 0, zoom);
    }
    int32_t IndexOf(const std::string& name) const {
        const auto& r = world.Intersections.Records;
        for (int32_t i = 1; i <= r.UpperBound(); ++i)
            if (r[i].Name == name) return i;
        return 0;
    }
    // Map x of the centre of a device-pixel figure.
    double CentreLon(const RecordedFigure& f) const {
        double lo = f.points.front().x, hi = lo;
        for (const auto& p : f.points)
            lo = std::min<double>(lo, p.x), hi = std::max<double>(hi, p.x);
        return canvas.ScaleLeft() + (lo + hi) / 2 * canvas.ScaleWidth() / kW;
    }
    double CentreLat(const RecordedFigure& f) const {
        double y = 0;
        for (const auto& p : f.points) y += p.y;
        return canvas.ScaleTop() + y / f.points.size() * canvas.ScaleHeight() / kH;
    }
};

}  // namespace

TEST(MapDateLineIntersections, BothSidesOfTheDateLineAreShown) {
    DateLineRig t({{"EAST", -175, 10}, {"WEST", 175, 10}, {"FAR", -160, 10}, {"HOME", 0, 10}},
                  60);  // level 1: squares with names
    MapDrawContext ctx = t.Ctx();
    DrawIntersections(ctx, t.world.Intersections, true, true);
    auto names = t.canvas.Texts();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"EAST", "WEST"}));
    std::vector<double> lons;
    for (const auto& f : t.canvas.FiguresOf(CanvasOp::Polyline)) lons.push_back(t.CentreLon(f));
    std::sort(lons.begin(), lons.end());
    ASSERT_EQ(lons.size(), 2u);
    const double pixel = 20.0 / MapTestRig::kW;
    EXPECT_NEAR(lons[0], 175, 1.5 * pixel);
    EXPECT_NEAR(lons[1], -175 + 360, 1.5 * pixel);  // drawn at 185
    // Each name sits left of its own symbol.
    for (const auto& p : t.canvas.FiguresOf(CanvasOp::Print)) {
        const double symbol = p.text == "EAST" ? 185 : 175;
        EXPECT_LT(p.x1, symbol) << p.text;
        EXPECT_GT(p.x1, symbol - 3) << p.text;
    }
}

TEST(MapDateLineIntersections, AirwayNamesBeyondAndAcrossTheDateLine) {
    // A1 between two fixes east of the date line; B2 crossing it.
    DateLineRig t({{"AAA", -176, 10}, {"BBB", -172, 10}, {"CCC", 178, 12}, {"DDD", -178, 12}}, 100);
    t.world.AirwayTable.push_back(AirwayRecord{"A1", kAirwayLower});
    t.world.AirwayTable.push_back(AirwayRecord{"B2", kAirwayLower});
    Table1<AirwaySegment> segs;
    segs.push_back(AirwaySegment{});
    auto twoWay = [&](const char* a, const char* b, int32_t airway) {
        segs.push_back(AirwaySegment{t.IndexOf(a), t.IndexOf(b), 0, airway, 0});
        segs.push_back(AirwaySegment{t.IndexOf(b), t.IndexOf(a), 0, airway, 0});
    };
    twoWay("AAA", "BBB", 1);
    twoWay("CCC", "DDD", 2);
    t.world.AirwayIndexTable = BuildAirwayIndex(segs, t.world.Intersections.Records.UpperBound());
    t.world.AirwaySegmentTable = segs;
    MapDrawContext ctx = t.Ctx();
    DrawAirwayIdentifiers(ctx, kAirwayLower);
    auto names = t.canvas.Texts();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "B2"}));
    // A two-way segment is labelled 3/7 of the way from its end with the smaller index, at the
    // longitudes the map shows (east of the date line + 360, the short way across it).
    auto shown = [&](const char* name) {
        const float lon = t.world.Intersections.Records[t.IndexOf(name)].Lon;
        return lon < 0 ? lon + 360.0 : lon;
    };
    auto expected = [&](const char* a, const char* b) {
        const bool aFirst = t.IndexOf(a) < t.IndexOf(b);
        const double from = shown(aFirst ? a : b), to = shown(aFirst ? b : a);
        return from + (to - from) * 3 / 7;
    };
    const auto boxes = t.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        const double lat = t.CentreLat(box);
        const bool a1 = std::abs(lat - 10) < 0.5;
        EXPECT_NEAR(lat, a1 ? 10 : 12, 0.05);
        EXPECT_NEAR(t.CentreLon(box), a1 ? expected("AAA", "BBB") : expected("CCC", "DDD"), 0.05);
    }
}

}  // namespace vp
