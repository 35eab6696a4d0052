// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/world/world_files.h"
#include "mainwindow/map/date_line_mode.h"
#include "platform/message_service.h"
#include "tests/core/world_fixtures.h"
#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

// A system folder whose five layers each hold one line across Greenwich.
void WriteLayers(const std::filesystem::path& folder) {
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    // Runs from -2 to 2, so it is whole in the view centred on 0 and has to be cut when longitudes
    // run from 0 to 360.
    test::AddLine(points, lines, {test::Pt(-2, 50), test::Pt(2, 52)});
    for (const char* name :
         {kBordersFile, kRiversFile, kLakesFile, kLowerAirwaysFile, kUpperAirwaysFile})
        WriteWorldFile(folder / name, SerializePolylineFile(points, lines));
}

TEST(WorldDateLineMode, ToggleThereAndBack) {
    test::WorldTempDir dir;
    WriteLayers(dir.path());
    ScopedScriptedMessages msgs;
    WorldData world;
    SceneryTables scenery;
    NdbRecord ndb;
    ndb.Lon = -10;
    // The first entry of the table gets index 1, which the checks below use.
    scenery.NdbTable.push_back(ndb);
    MapView view;
    // Zoom and centre differ from the values the toggle sets, so the checks show a real reset.
    view.ZoomFactor = 40;
    view.MapCentreLat = 45;

    ToggleMapCentre(true, dir.path(), world, scenery, view);
    EXPECT_EQ(view.ZoomFactor, 1);
    EXPECT_EQ(view.MapCentreLat, 0);
    EXPECT_EQ(view.MapCentreLon, 180);
    // The world from 0 to 360 degrees, drawn in by 0.05 on each side.
    EXPECT_DOUBLE_EQ(view.WorldBounds.West, 0.05);
    EXPECT_DOUBLE_EQ(view.WorldBounds.East, 359.95);
    // Western longitudes move up by 360: -10 becomes 350.
    EXPECT_FLOAT_EQ(scenery.NdbTable[1].Lon, 350);
    // Each layer is split at Greenwich into 358..360 and 0..2.
    for (const auto* lines : {&world.BorderLines, &world.RiverMapLines, &world.LakeLines,
                              &world.LowerAirwayLines, &world.UpperAirwayLines})
        EXPECT_EQ(lines->UpperBound(), 2);
    // The western half, -2 to 0, moves to 358 to 360 and comes first; the eastern half keeps its 0
    // to 2.
    EXPECT_FLOAT_EQ(world.BorderLines[1].MinLon, 358);
    EXPECT_FLOAT_EQ(world.BorderLines[2].MaxLon, 2);

    // Changed again, so that the way back has to reset the zoom too.
    view.ZoomFactor = 7;
    ToggleMapCentre(false, dir.path(), world, scenery, view);
    EXPECT_EQ(view.ZoomFactor, 1);
    EXPECT_EQ(view.MapCentreLat, 0);
    EXPECT_EQ(view.MapCentreLon, 0);
    EXPECT_DOUBLE_EQ(view.WorldBounds.West, -179.95);
    EXPECT_DOUBLE_EQ(view.WorldBounds.East, 179.95);
    // 350 - 360 = -10: the stations are converted in place, so the way back must undo the shift
    // exactly.
    EXPECT_FLOAT_EQ(scenery.NdbTable[1].Lon, -10);
    // Re-read from the file: one line again, not four pieces.
    EXPECT_EQ(world.BorderLines.UpperBound(), 1);
    EXPECT_FLOAT_EQ(world.BorderLines[1].MinLon, -2);
    // Both toggles read all five files without a message.
    EXPECT_TRUE(msgs.shown().empty());
}

}  // namespace
}  // namespace vp
