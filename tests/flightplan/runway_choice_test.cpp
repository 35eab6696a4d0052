// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/runway_choice.h"

#include <gtest/gtest.h>

#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

// Checks how the surface wind is found and how it selects a runway. The wind lookup reads one
// weather layer at a given height, turns a magnetic surface direction to true and draws a
// direction when calm. The runway picker compares that direction with the heading of each end the
// user allows, and the chart version goes on to return the runway legs belonging to the picked
// end. Scenes are given fixed draws, so the random direction can be predicted. In the allowed
// lists -1 means yes and 0 no.
AreaWeather Wind(int layer, int16_t direction, int16_t speed, int16_t base = -1000,
                 int16_t top = 3000) {
    AreaWeather w;
    const auto i = static_cast<size_t>(layer);
    w.WindPresent[i] = 1;
    w.WindDirection[i] = direction;
    w.WindSpeed[i] = speed;
    w.WindBase[i] = base;
    w.WindTop[i] = top;
    return w;
}

// The scene's draw of 0.25 stands for a quarter of the circle, 0.25 * 360 = 90. At 0 and 3 kt this
// replaces the stored 250, while at 4 kt the stored direction holds.
TEST(RunwayChoice, CalmIsThreeKnotsOrLessAndDrawsTheDirection) {
    auto scene = planfix::MakePlanScene({0.25});
    PlanGen gen = scene->Gen();
    struct Case {
        int16_t speed;
        float direction;
    };
    // A stored 3 kt has no tenths; 3.1 kt would be above: 4 kt stands for it.
    for (const Case& c : {Case{3, 90}, Case{0, 90}, Case{4, 250}}) {
        // The 100 is the height looked up, which lies inside the default band of -1000 to 3000.
        const SurfaceWind w = GetSurfaceWind(gen, Wind(kSurfaceWind, 250, c.speed), 100, 0, 0);
        EXPECT_NEAR(w.Direction, c.direction, 0.01) << c.speed;
    }
}

TEST(RunwayChoice, SurfaceWindTurnsToTrueTheLayersAloftAreTrue) {
    // Variation 10° West: magnetic 260 is true 250.
    auto scene = planfix::MakePlanScene({0.5}, 10);
    PlanGen gen = scene->Gen();
    struct Case {
        int layer;
        float expected;
    };
    // Only the surface layer is corrected: 260 - 10 = 250. Layers 0 and 2 must come back as the
    // stored 260.
    for (const Case& c : {Case{kSurfaceWind, 250}, Case{2, 260}, Case{0, 260}}) {
        const SurfaceWind w = GetSurfaceWind(gen, Wind(c.layer, 260, 10), 100, 8, 47);
        EXPECT_NEAR(w.Direction, c.expected, 0.01) << c.layer;
        EXPECT_EQ(w.Speed, 10);
    }
    // Outside the layer's band: no wind (calm, drawn).
    const SurfaceWind none = GetSurfaceWind(gen, Wind(kSurfaceWind, 260, 10, 0, 50), 100, 8, 47);
    EXPECT_EQ(none.Speed, 0);
}

// Each listed end competes with its own heading only. For wind 260 the differences are 170 for 09,
// 120 for 14 and 150 for 05, so 14 wins although it is far off the wind.
TEST(RunwayChoice, AllowedEndNearestTheWindByItsOwnHeading) {
    using planfix::AxisRunway;
    Table1<RunwayRecord> runways;
    runways.push_back(AxisRunway("09", "27", 0, 90, 8000));
    runways.push_back(AxisRunway("14", "32", 0, 140, 8000));
    runways.push_back(AxisRunway("05", "23", 0, 50, 8000));
    struct Case {
        float wind;
        std::vector<int32_t> chosen;
        const char* end0;
        float heading;
    };
    const Case cases[] = {
        {95, {-1, -1, -1}, "09", 90},
        {260, {-1, -1, -1}, "14", 140},  // 27 is not in the list: never the reverse of 09
        {115, {-1, -1, -1}, "09", 90},   // 25° off both 09 and 14: the first wins
        {320, {0, -1, 0}, "14", 140},    // the one allowed end, even with the wind behind
        {140, {0, 0, 0}, "05", 50},      // none allowed: the last runway as stored
        {230, {0, 0, 0}, "05", 50},
    };
    for (const Case& c : cases) {
        Table1<int32_t> chosen;
        for (int32_t f : c.chosen) chosen.push_back(f);
        Table1<RunwayRecord> out;
        ASSERT_TRUE(PickRunwayByWind(out, c.wind, runways, chosen));
        // The result holds exactly one runway, and its first designator names the end in use.
        ASSERT_EQ(out.UpperBound(), 1);
        EXPECT_EQ(out[1].Designator[0], c.end0) << c.wind;
        EXPECT_NEAR(out[1].Heading, c.heading, 0.01) << c.wind;
    }
    Table1<RunwayRecord> out;
    // With no runways there is nothing to fall back on, so the call returns false and leaves the
    // result empty.
    EXPECT_FALSE(PickRunwayByWind(out, 90, Table1<RunwayRecord>{}, Table1<int32_t>{}));
    EXPECT_EQ(out.UpperBound(), 0);
}

// The plan's lists hold both ends of a runway; a user who allows one end flies that end.
TEST(RunwayChoice, TwoEndListGivesTheAllowedEndWhateverTheWind) {
    using planfix::AxisRunway;
    // The same strip is entered twice, once for each end, so allowing an end is a matter of
    // flagging its record.
    Table1<RunwayRecord> runways;
    runways.push_back(AxisRunway("09", "27", 0, 90, 8000));
    runways.push_back(AxisRunway("27", "09", 0, 270, 8000));
    struct Case {
        std::vector<int32_t> chosen;
        const char* end0;
        float heading;
    };
    const Case cases[] = {
        {{-1, 0}, "09", 90},
        {{0, -1}, "27", 270},
        {{0, 0}, "27", 270},  // none allowed: the last end, not turned towards the wind
    };
    // The four winds include one straight from behind for each end, and 0 and 180, which lie 90
    // degrees off both. None of them may change the answer.
    for (const Case& c : cases)
        for (float wind : {90.0f, 180.0f, 270.0f, 0.0f}) {
            Table1<int32_t> chosen;
            for (int32_t f : c.chosen) chosen.push_back(f);
            Table1<RunwayRecord> out;
            ASSERT_TRUE(PickRunwayByWind(out, wind, runways, chosen));
            EXPECT_EQ(out[1].Designator[0], c.end0) << wind;
            EXPECT_NEAR(out[1].Heading, c.heading, 0.01) << wind;
        }
}

// Two legs share runway 09, so one picked runway can give several legs. Wind 250 is 20 degrees off
// 27 and 160 off 09, giving the single leg R27. Wind 80 is 10 degrees off 09 and gives R09 and
// R09B in chart order.
TEST(RunwayChoice, ChartRunwayLegsByWind) {
    auto scene = planfix::MakePlanScene();
    Chart sid;
    ClearChart(sid);
    sid.Header.Kind = kChartSid;
    sid.DepRunways.push_back(planfix::AxisRunway("09", "27", 0, 90, 8000));
    sid.DepRunways.push_back(planfix::AxisRunway("27", "09", 0, 270, 8000));
    const ChartEnv env = scene->Env();
    const int32_t r09 = planfix::AddAxisLeg(sid, kLegRunwayDeparture, "R09", {1, 3}, env);
    const int32_t r27 = planfix::AddAxisLeg(sid, kLegRunwayDeparture, "R27", {-1, -3}, env);
    const int32_t r09b = planfix::AddAxisLeg(sid, kLegRunwayDeparture, "R09B", {1, 4}, env);
    // Runway is the 1-based place in DepRunways: 1 is the 09 record, 2 the 27 record. This link is
    // how a picked runway leads back to its legs.
    sid.Legs[static_cast<size_t>(r09)].Runway = 1;
    sid.Legs[static_cast<size_t>(r27)].Runway = 2;
    sid.Legs[static_cast<size_t>(r09b)].Runway = 1;
    Table1<RunwayRecord> out;
    const Table1<int32_t> legs = PickChartRunwayByWind(out, 250, sid, AllowAllLegs(sid));
    EXPECT_EQ(out[1].Designator[0], "27");
    ASSERT_EQ(legs.UpperBound(), 1);
    EXPECT_EQ(legs[1], r27);
    const Table1<int32_t> east = PickChartRunwayByWind(out, 80, sid, AllowAllLegs(sid));
    ASSERT_EQ(east.UpperBound(), 2);
    EXPECT_EQ(east[1], r09);
    EXPECT_EQ(east[2], r09b);
}

}  // namespace
}  // namespace vp
