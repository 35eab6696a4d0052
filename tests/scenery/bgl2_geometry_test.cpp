// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry commands of the scenery code read from builder-made files: runway commands,
// vertices, surfaces, polygons, buildings and ribbons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bgl_test_support.h"
#include "scenery/bgl/ribbon_commands.h"
#include "scenery/bgl/scenery_code_state.h"
#include "scenery/scan/scan_progress.h"
#include "tools/bglbuilder/bgl_geometry_code.h"

namespace vp {
namespace {

using namespace bglbuild;

struct Scene {
    bgltest::BglReader reader;
    void Read(SceneryCodeWriter& code) {
        code.End();
        reader.Block(bgltest::FileWithCode(code.Data()));
    }
    ScanState& scan() { return reader.scan; }
    Table1<RunwayRecord>& runways() { return reader.scan.SourceRunwayTables[kSourceOfSceneryCode]; }
    Table1<AirportRecord>& airports() {
        return reader.scan.SourceAirportTables[kSourceOfSceneryCode];
    }
};

RunwayCommandSpec Runway1000() {
    RunwayCommandSpec r;
    r.Heading = 90;
    r.LengthFt = 1000;
    r.WidthFt = 100;
    r.Elevation = 12;
    r.Number = 9;
    r.Lights = 0x08;
    r.Surface = 4;
    r.Threshold0 = 150;
    r.Threshold1 = -5;
    return r;
}

TEST(Bgl2Geometry, RunwayCommandEndsAndPlaceholderAirport) {
    Scene s;
    SceneryCodeWriter code;
    RunwayClassic(code, Runway1000());
    s.Read(code);
    ASSERT_EQ(s.runways().Count(), 1);
    const RunwayRecord& r = s.runways()[1];
    EXPECT_NEAR(r.Heading, 90, 1e-3);
    EXPECT_FLOAT_EQ(r.Length, 1000);
    EXPECT_FLOAT_EQ(r.Width, 100);
    EXPECT_EQ(r.Elevation, 12);
    EXPECT_EQ(r.Surface, 4);
    EXPECT_FLOAT_EQ(r.Threshold[0], 150);
    EXPECT_FLOAT_EQ(r.Threshold[1], -5);
    EXPECT_EQ(r.Source, 16);
    EXPECT_EQ(r.Designator[0], "09");
    EXPECT_EQ(r.Text, "");
    const AirportRecord& a = s.airports()[1];
    const double end = 152.4 / 6367311.808277038 * 57.29577951307855;  // 500 ft east and west
    EXPECT_NEAR(a.Box.East, end, 1e-6);
    EXPECT_NEAR(a.Box.West, -end, 1e-6);
    EXPECT_NEAR(a.Box.North, 0, 1e-6);
    EXPECT_EQ(a.Name, "No Name");
    EXPECT_EQ(a.City, "[unknown]");
    EXPECT_EQ(a.Source, 16);
    EXPECT_EQ(a.FreqCount, 0);
    EXPECT_EQ(a.Elevation, 12);
}

struct LightsCase {
    int flags, number, surface;
    int32_t lights;
    const char* end0;
    int32_t storedSurface;
};

TEST(Bgl2Geometry, RunwayCommandLightsNumberAndSurface) {
    const LightsCase cases[] = {
        {0x08, 18, 9, 0x1209, "18", 9},
        {0x01, 18, 12, 0x1200, "18", 1},
        {0x09, 9 + 128, 2, (137 << 8) | 0x09, "09R", 2},
    };
    for (const auto& c : cases) {
        Scene s;
        SceneryCodeWriter code;
        RunwayCommandSpec r = Runway1000();
        r.Lights = c.flags;
        r.Number = c.number;
        r.Surface = c.surface;
        RunwayClassic(code, r);
        s.Read(code);
        ASSERT_EQ(s.runways().Count(), 1);
        EXPECT_EQ(s.runways()[1].Lights & 0xFFFF, c.lights & 0xFFFF) << c.flags;
        EXPECT_EQ(s.runways()[1].Designator[0], c.end0);
        EXPECT_EQ(s.runways()[1].Surface, c.storedSurface);
    }
}

TEST(Bgl2Geometry, LaterRunwayCommandAndItsLength) {
    {
        Scene s;
        SceneryCodeWriter code;
        RunwayCommandSpec r = Runway1000();
        r.Lights = 0x05;  // taken as it is
        RunwayLater(code, r, 80);
        s.Read(code);
        ASSERT_EQ(s.runways().Count(), 1);
        EXPECT_EQ(s.runways()[1].Lights, 5);
        EXPECT_EQ(s.runways()[1].Designator[1], "27");
        EXPECT_FLOAT_EQ(s.runways()[1].Threshold[1], -5);
    }
    {
        Scene s;  // a length word shorter than the fields: nothing is read past the command
        SceneryCodeWriter code;
        RunwayLater(code, Runway1000(), 40);
        s.Read(code);
        EXPECT_EQ(s.runways().Count(), 0);
    }
}

// Reference point at 0/0 with scale 1 and altitude alt (2F) or above ground (77).
SceneryCodeWriter AtOrigin(int opcode = 0x2F, double alt = 150, double scale = 1) {
    SceneryCodeWriter code;
    code.RefPoint(opcode, scale, 0, 0, alt);
    return code;
}

TEST(Bgl2Geometry, SurfaceAltitudeFromHighestVertex) {
    for (int opcode : {0x2F, 0x77}) {
        Scene s;
        auto code = AtOrigin(opcode);
        VertexList(code, 0, {{0, 0, 2}, {100, 0, 7}, {100, 100, 3}});
        Surface(code, {0, 1, 2});
        s.Read(code);
        ASSERT_EQ(s.scan().ScanSurfaces.Count(), 1);
        const SurfaceRecord& r = s.scan().ScanSurfaces[1];
        EXPECT_FLOAT_EQ(r.Altitude, opcode == 0x2F ? 157 : -100007);
        EXPECT_EQ(r.PointCount, 3);
        EXPECT_EQ(r.FirstPoint, 1);
        EXPECT_EQ(r.Kind, 5);
        EXPECT_EQ(r.Index, 1);
        EXPECT_NEAR(r.CentreLon, 200.0 / 3 / kMetresPerDegreeRounded, 1e-7);
        EXPECT_NEAR(r.CentreLat, 100.0 / 3 / kMetresPerDegreeRounded, 1e-7);
        EXPECT_NEAR(s.scan().ScanSurfacePoints[2].Lon, 100 / kMetresPerDegreeRounded, 1e-7);
    }
}

TEST(Bgl2Geometry, SurfacesThatAreDroppedOrPassedOver) {
    Scene s;
    auto code = AtOrigin();
    VertexList(code, 0, {{0, 0, 0}, {10, 0, 0}});
    code.Op(0x0F).I16(0);      // before any 05: passed over
    Surface(code, {0});        // one point only: dropped
    Surface(code, {0, 9000});  // an index the table does not hold: that point is passed over
    Surface(code, {-3, 1});    // a negative index likewise
    s.Read(code);
    EXPECT_EQ(s.scan().ScanSurfaces.Count(), 0);
    EXPECT_EQ(s.scan().ScanSurfacePoints.Count(), 0);
}

TEST(Bgl2Geometry, VertexRowAndPolygons) {
    Scene s;
    auto code = AtOrigin();
    VertexRow(code, 0, 3, {0, 0, 0}, {10, 20, 30});
    Polygon(code, 0x27, {0, 1, 2}, 0);                  // facing down: no surface
    Polygon(code, 0x27, {0, 1, 2}, 5);                  // facing up
    Polygon(code, 0x2A, {0, 1, 20000}, 5);              // index beyond the table: passed over
    code.Op(0x1A).I16(-1).I16(1).I16(1).I16(1).I16(1);  // negative first index: nothing stored
    s.Read(code);
    ASSERT_GE(s.scan().VertexTable.size(), 3u);
    EXPECT_FLOAT_EQ(s.scan().VertexTable[1].East, 5);
    EXPECT_FLOAT_EQ(s.scan().VertexTable[1].North, 10);
    EXPECT_FLOAT_EQ(s.scan().VertexTable[1].Up, 15);
    ASSERT_EQ(s.scan().ScanSurfaces.Count(), 1);
    EXPECT_EQ(s.scan().ScanSurfaces[1].Kind, 0x27);
    EXPECT_FLOAT_EQ(s.scan().ScanSurfaces[1].Altitude, 150 + 30);
    EXPECT_NEAR(s.scan().ScanSurfacePoints[3].Lat, 20 / kMetresPerDegreeRounded, 1e-7);
}

// The scan's file panel, with the text of the file being read.
struct FilePanel : ScanProgress {
    std::string text = "CODE.BGL (1 of 1)  ";
    std::vector<std::string> shown;
    void SetFileText(const std::string& t) override {
        shown.push_back(t);
        if (!t.empty()) text = t;
    }
    std::string FileText() const override { return text; }
};

// While a surface table of the walk is given room, the file panel shows "Reserving Memory ..."
// and then the file's text again; surfaces that fit the room show nothing.
TEST(Bgl2Geometry, GrowingTheSurfaceTablesShowsReservingMemory) {
    Scene s;
    FilePanel panel;
    const std::string file = panel.text;
    s.scan().Progress = &panel;
    s.scan().ScanSurfaces.shrink_to_fit();
    s.scan().ScanSurfacePoints.shrink_to_fit();
    auto code = AtOrigin();
    VertexList(code, 0, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    Polygon(code, 0x27, {0, 1, 2}, 5);
    Surface(code, {0, 1, 2});
    Polygon(code, 0x27, {0, 1, 2}, 5);
    s.Read(code);
    ASSERT_EQ(s.scan().ScanSurfaces.Count(), 3);
    EXPECT_EQ(s.scan().ScanSurfacePoints.Count(), 9);
    EXPECT_EQ(panel.shown,
              (std::vector<std::string>{kReservingMemoryText, file, kReservingMemoryText, file}));
    EXPECT_EQ(panel.text, file);
    EXPECT_GE(s.scan().ScanSurfacePoints.capacity(), 50000u);
}

// A ribbon's point table grows while a segment or the closing of a ribbon needs more room than
// it has: the file panel shows "Reserving Memory ..." and then the file's text again.
struct RibbonRoomCase {
    const char* name;
    int start, next;
    Table1<PolylinePoint> ScanState::*points;
    size_t room;  // entries the point table has room for before the read
    int notes;    // times the table grows
};
const RibbonRoomCase kRibbonRoomCases[] = {
    {"road, first segment", 0x69, 0x6A, &ScanState::ScanRoadPoints, 1, 1},
    {"river, closing", 0x6B, 0x6C, &ScanState::ScanRiverPoints, 3, 1},
    {"taxiway, room enough", 0x6E, 0x6F, &ScanState::ScanTaxiwayPoints, 5, 0},
};

TEST(Bgl2Geometry, GrowingTheRibbonPointTablesShowsReservingMemory) {
    for (const RibbonRoomCase& c : kRibbonRoomCases) {
        SCOPED_TRACE(c.name);
        Scene s;
        FilePanel panel;
        const std::string file = panel.text;
        s.scan().Progress = &panel;
        Table1<PolylinePoint>& points = s.scan().*c.points;
        points.shrink_to_fit();
        points.reserve(c.room);
        ASSERT_EQ(points.capacity(), c.room);
        auto code = AtOrigin();
        RibbonWide(code, c.start, 10, 0, 0);
        RibbonContinue(code, c.next, 0, 100);     // two right-hand points
        RibbonWide(code, c.start, 10, 500, 500);  // closes the first: two left-hand points
        s.Read(code);
        EXPECT_EQ(points.Count(), 4);
        std::vector<std::string> expected;
        for (int k = 0; k < c.notes; ++k)
            expected.insert(expected.end(), {kReservingMemoryText, file});
        EXPECT_EQ(panel.shown, expected);
        EXPECT_EQ(panel.text, file);
        if (c.notes > 0) {
            EXPECT_GE(points.capacity(), 50000u);
        }
    }
}

TEST(Bgl2Geometry, BuildingCornersAndAxes) {
    Scene s;
    auto code = AtOrigin();
    Building(code, 0x49, 0x0018, 100, 200, 30, 10);
    Building(code, 0x64, 0x0008, 0, 0, 30, 10);
    BuildingA0(code, 0x0008, 30, 10);
    s.Read(code);
    ASSERT_EQ(s.scan().ScanBuildings.Count(), 3);
    const BuildingRecord& b = s.scan().ScanBuildings[1];
    EXPECT_FLOAT_EQ(b.Corners, 8);
    EXPECT_NEAR(b.Lon, 100 / kMetresPerDegreeRounded, 1e-7);
    EXPECT_NEAR(b.Lat, 200 / kMetresPerDegreeRounded, 1e-7);
    EXPECT_NEAR(b.Footprint[0], 30 / kMetresPerDegreeRounded, 1e-8);
    EXPECT_NEAR(b.Footprint[1], 0, 1e-9);
    EXPECT_NEAR(b.Footprint[3], 10 / kMetresPerDegreeRounded, 1e-8);
    EXPECT_FLOAT_EQ(s.scan().ScanBuildings[2].Corners, 4);
    const BuildingRecord& a0 = s.scan().ScanBuildings[3];
    EXPECT_FLOAT_EQ(a0.Corners, 8);
    EXPECT_NEAR(a0.Footprint[0], 30 / kMetresPerDegreeRounded, 1e-8);
    EXPECT_NEAR(a0.Footprint[3], 30 / kMetresPerDegreeRounded, 1e-8);  // square
}

// Point k of a line, as metres east and north of the origin.
std::pair<double, double> Metres(const Table1<PolylinePoint>& pts, int32_t k) {
    return {pts[k].Lon * kMetresPerDegreeRounded, pts[k].Lat * kMetresPerDegreeRounded};
}

TEST(Bgl2Geometry, RibbonBecomesClosedRectangleAndMitres) {
    Scene s;
    auto code = AtOrigin();
    RibbonWide(code, 0x69, 10, 0, 0);
    RibbonContinue(code, 0x6A, 0, 100);
    RibbonWide(code, 0x69, 10, 500, 500);  // the next start closes the first ribbon
    RibbonContinue(code, 0x6A, 500, 600);
    RibbonContinue(code, 0x6A, 600, 600);
    s.Read(code);
    CloseOpenRibbons(s.scan());
    const auto& lines = s.scan().ScanRoadLines;
    const auto& pts = s.scan().ScanRoadPoints;
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[1].FirstPoint, 1);
    EXPECT_EQ(lines[1].LastPoint, 4);
    const std::pair<double, double> rectangle[] = {{10, 0}, {10, 100}, {-10, 100}, {-10, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(Metres(pts, k + 1).first, rectangle[k].first, 0.01) << k;
        EXPECT_NEAR(Metres(pts, k + 1).second, rectangle[k].second, 0.01) << k;
    }
    // Second ribbon: north then east; the right-hand corner point moves to (510, 590).
    EXPECT_EQ(lines[2].FirstPoint, 5);
    EXPECT_EQ(lines[2].LastPoint, 10);  // three right-hand points, three left-hand points
    EXPECT_NEAR(Metres(pts, 6).first, 510, 0.05);
    EXPECT_NEAR(Metres(pts, 6).second, 590, 0.05);
    EXPECT_NEAR(Metres(pts, 7).first, 600, 0.05);
    EXPECT_NEAR(Metres(pts, 7).second, 590, 0.05);
    EXPECT_NEAR(Metres(pts, 9).first, 490, 0.05);  // left-hand corner, mitred outward
    EXPECT_NEAR(Metres(pts, 9).second, 610, 0.05);
    EXPECT_NEAR(lines[2].MaxLat * kMetresPerDegreeRounded, 610, 0.05);
    EXPECT_EQ(s.scan().RibbonSidePoints[kRibbonRoad].Count(), 0);
}

TEST(Bgl2Geometry, RibbonContinueWithoutStartAddsNothing) {
    Scene s;
    auto code = AtOrigin();
    RibbonContinue(code, 0x6F, 0, 100);
    RibbonContinue(code, 0x6C, 0, 100);
    s.Read(code);
    EXPECT_EQ(s.scan().ScanTaxiwayPoints.Count(), 0);
    EXPECT_EQ(s.scan().ScanRiverPoints.Count(), 0);
}

TEST(Bgl2Geometry, RibbonWidthsAndOptions) {
    for (double scale : {0.25, 0.5}) {
        Scene s;
        auto code = AtOrigin(0x2F, 0, scale);
        RibbonWide(code, 0x6E, 15, 0, 0);
        RibbonContinue(code, 0x6F, 0, 400);
        s.Read(code);
        // Closed at the file's end: two right-hand points, then two left-hand ones.
        ASSERT_EQ(s.scan().ScanTaxiwayPoints.Count(), 4);
        EXPECT_NEAR(s.scan().ScanTaxiwayPoints[1].Lon * kMetresPerDegreeRounded,
                    scale == 0.25 ? 4 : 8, 0.01);
    }
    {
        Scene s;  // rivers off: A8 with the river word adds nothing
        s.scan().Options.INIScanRivers = false;
        auto code = AtOrigin();
        RibbonA8(code, 5, -10, 0, 0);
        RibbonContinue(code, 0x6C, 0, 100);
        RibbonA8(code, 1, -10, 0, 0);  // road
        RibbonContinue(code, 0x6A, 0, 100);
        s.Read(code);
        EXPECT_EQ(s.scan().ScanRiverLines.Count(), 0);
        ASSERT_EQ(s.scan().ScanRoadPoints.Count(), 4);
        EXPECT_NEAR(s.scan().ScanRoadPoints[1].Lon * kMetresPerDegreeRounded, 10, 0.01);
    }
    {
        Scene s;  // 79 draws its own segment with the old width
        auto code = AtOrigin();
        RibbonWide(code, 0x6B, 10, 0, 0);
        RibbonWide(code, 0x79, 20, 0, 100);
        RibbonContinue(code, 0x6C, 0, 200);
        s.Read(code);
        const auto& pts = s.scan().ScanRiverPoints;
        ASSERT_EQ(pts.Count(), 6);
        EXPECT_NEAR(pts[2].Lon * kMetresPerDegreeRounded, 10, 0.01);
        EXPECT_NEAR(pts[3].Lon * kMetresPerDegreeRounded, 20, 0.01);
    }
}

}  // namespace
}  // namespace vp
