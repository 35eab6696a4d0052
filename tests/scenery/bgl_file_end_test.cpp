// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader does around each file: its last ribbon is closed at its end, and the
// runway-list headings are turned true by the variation grid the scan hands over.
#include <gtest/gtest.h>

#include <cmath>

#include "bgl_test_support.h"
#include "scenery/bgl/scenery_code_state.h"
#include "tools/bglbuilder/bgl_geometry_code.h"
#include "tools/bglbuilder/bgl_runway_list.h"

namespace vp {
namespace {

using namespace bglbuild;

Bytes RoadFile(int x0) {
    SceneryCodeWriter code;
    code.RefPoint(0x2F, 1, 0, 0, 150);
    RibbonWide(code, 0x69, 10, x0, 0);
    RibbonContinue(code, 0x6A, x0, 100);
    code.End();
    return bgltest::FileWithCode(code.Data());
}

TEST(BglFileEnd, LastRibbonOfEachFileIsAClosedOutline) {
    bgltest::BglReader reader;
    reader.Block(RoadFile(0), 1);
    const auto& lines = reader.scan.ScanRoadLines;
    const auto& pts = reader.scan.ScanRoadPoints;
    ASSERT_EQ(lines.Count(), 1);
    // Right-hand side forward, then the left-hand side back: a closed 20 m x 100 m outline.
    ASSERT_EQ(pts.Count(), 4);
    EXPECT_EQ(lines[1].FirstPoint, 1);
    EXPECT_EQ(lines[1].LastPoint, 4);
    const double east[] = {10, 10, -10, -10}, north[] = {0, 100, 100, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(pts[k + 1].Lon * kMetresPerDegreeRounded, east[k], 0.01) << k;
        EXPECT_NEAR(pts[k + 1].Lat * kMetresPerDegreeRounded, north[k], 0.01) << k;
    }
    EXPECT_EQ(reader.scan.RibbonSidePoints[kRibbonRoad].Count(), 0);

    // The next file's ribbon starts its own line; the first keeps its four points.
    reader.Block(RoadFile(1000), 2);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[1].LastPoint, 4);
    EXPECT_EQ(lines[2].FirstPoint, 5);
    EXPECT_EQ(lines[2].LastPoint, 8);
    EXPECT_NEAR(pts[8].Lon * kMetresPerDegreeRounded, 990, 0.01);
    EXPECT_NEAR(pts[8].Lat * kMetresPerDegreeRounded, 0, 0.01);
}

TEST(BglFileEnd, RibbonStartedAtTheReferencePointWithoutWidthIsStillStarted) {
    // A start at 0/0 without a width is a start: the continue after it draws the line.
    SceneryCodeWriter code;
    code.RefPoint(0x2F, 1, 0, 0, 150);
    RibbonWide(code, 0x69, 0, 0, 0);
    RibbonContinue(code, 0x6A, 0, 100);
    code.End();
    bgltest::BglReader reader;
    reader.Block(bgltest::FileWithCode(code.Data()));
    const auto& pts = reader.scan.ScanRoadPoints;
    ASSERT_EQ(reader.scan.ScanRoadLines.Count(), 1);
    ASSERT_EQ(pts.Count(), 4);
    EXPECT_NEAR(pts[2].Lat * kMetresPerDegreeRounded, 100, 0.01);
    EXPECT_NEAR(pts[2].Lon * kMetresPerDegreeRounded, 0, 0.01);
}

Bytes RunwayListFile(double heading) {
    RunwayListRecordSpec r;
    r.Lat = 49;
    r.Lon = 2.5;
    r.Heading = heading;
    r.Text = "CHARLES DE GAULLE LFPG - RWY 27R";
    r.Elevation = 100;
    r.AtisMhz = 118.75;
    r.IlsMhz = 110.3;
    r.IlsCourse = heading;
    BglFileBuilder file;
    file.SetSection(kRunwayList, BuildRunwayListSection({{"PARIS", {r}, {}}}));
    return file.Build();
}

TEST(BglRunwayListGrid, HeadingsAreTrueThroughTheScanGrid) {
    struct Case {
        double eastDegrees;  // variation of the grid, East positive
        double magnetic, expectedTrue;
    };
    const Case cases[] = {{10, 270, 280}, {-4, 90, 86}, {0, 180, 180}};
    for (const Case& c : cases) {
        MagVarGrid grid;
        grid.Values.fill(static_cast<int16_t>(std::lround(c.eastDegrees * 182.04444)));
        bgltest::BglReader reader;
        reader.scan.MagVar = &grid;
        reader.Block(RunwayListFile(c.magnetic));
        const auto& runways = reader.scan.SourceRunwayTables[kSourceOfRunwayList];
        ASSERT_EQ(runways.Count(), 1);
        EXPECT_NEAR(runways[1].Heading, c.expectedTrue, 0.01) << c.eastDegrees;
    }
    // Without a grid the magnetic heading is kept.
    bgltest::BglReader reader;
    reader.Block(RunwayListFile(270));
    EXPECT_NEAR(reader.scan.SourceRunwayTables[kSourceOfRunwayList][1].Heading, 270, 0.01);
}

}  // namespace
}  // namespace vp
