// SPDX-License-Identifier: GPL-3.0-or-later
// The chart drawing and environment the program hands the map and the windows.
#include "charts/chart_map_hooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "charts/main_chart_env.h"
#include "mainwindow/map/map_labels.h"
#include "platform/recording_canvas.h"
#include "tools/mapfixtures/map_fixtures.h"

namespace vp {
namespace {

constexpr float kGridTolerance = 0.01f;  // 10° is stored as 1820 units, 9.9976°

TEST(ChartSymbols, MapIntersectionsAtLevelTwoGetChartSymbols) {
    RecordingCanvas canvas(1000, 800);
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    MapBuffers buffers;
    MapDrawHooks hooks;
    BuildSmallWorld(world);
    SetChartMapHooks(hooks, view, style);
    const double halfH = 8 * std::cos(46 * 0.017453292519943295) * 0.8;
    canvas.SetScale(2, 46 + halfH, 18, 46 - halfH);
    view.ZoomFactor = 150;  // level 2
    view.MapCosLat = static_cast<float>(std::cos(46 * 0.017453292519943295));
    MapDrawContext ctx(canvas, view, style, scenery, world, buffers, hooks);
    DrawIntersections(ctx, world.Intersections, true, true);
    // Kinds 1..5 in turn over 12 intersections: 8 triangles (kinds 1 to 3), 2 circles (kind 4
    // at a navaid), nothing for kind 5.
    EXPECT_EQ(canvas.FiguresOf(CanvasOp::Polygon).size(), 8u);
    EXPECT_EQ(canvas.FiguresOf(CanvasOp::Circle).size(), 2u + 6u);  // and the dots of kinds 1, 2
}

TEST(ChartSymbols, MapRouteLineDrawnAsAGreatCircleEastwards) {
    RecordingCanvas canvas(1000, 800);
    canvas.SetScale(-180, 90, 180, -90);
    MapView view;
    MapStyle style;
    MapDrawHooks hooks;
    SetChartMapHooks(hooks, view, style);
    hooks.DrawGreatCircle(canvas, {20, 50, -20, 50}, 100);
    const auto lines = canvas.FiguresOf(CanvasOp::Line);
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines.front().x1, -20);
    EXPECT_EQ(lines.back().x2, 20);
}

TEST(ChartNavaids, EnvironmentOfTheMainWindowsState) {
    auto state = std::make_unique<MainState>();
    state->Core.Settings.Various.UseVORMagVar = 1;
    state->Core.Chart.ChartTurnRadius = 1000;
    state->DateLineMode = true;
    state->MagVar.Values.fill(-1820);  // 10° West
    const ChartEnv env = MakeChartEnv(*state);
    EXPECT_EQ(env.Scenery, &state->Scenery);
    EXPECT_EQ(env.World, &state->World);
    EXPECT_EQ(env.UseVorMagVar, 1);
    EXPECT_TRUE(env.DateLineMode);
    EXPECT_EQ(env.TurnRadius, 1000);
    EXPECT_NEAR(env.GridVariation(8, 47), 10, kGridTolerance);
    // With the option on, a VOR's own variation counts for its radials; others take the grid.
    EXPECT_EQ(env.StationVariation(8, 47, 2, kNavVorDme), 2);
    EXPECT_NEAR(env.StationVariation(8, 47, 2, kNavNdb), 10, kGridTolerance);
}

}  // namespace
}  // namespace vp
