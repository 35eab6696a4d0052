// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/track_store.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/geo/geodesy.h"
#include "mainwindow/map/map_geometry.h"
#include "platform/message_service.h"
#include "tests/simlink/tracking_rig.h"

namespace vp {
namespace {

using testing::kMetresPerDegreeLat;
using testing::TrackingRig;

// The smallest latitude north of 45 whose flat distance from (10, 45) reaches metres.
float LatAtLeast(float metres) {
    // The division only estimates the latitude, because rounding to single precision can leave it
    // a few float steps off on either side. The first loop climbs until the distance is reached.
    float lat = 45.0f + metres / kMetresPerDegreeLat;
    while (FlatDistance(10, 45, 10, lat) < metres) lat = std::nextafter(lat, 90.0f);
    // Walks back down while the next lower float still reaches the distance, so the result is the
    // exact boundary. One step here is about 0.42 m, so asking for 4999 m cannot spill over to
    // 5000 m.
    while (FlatDistance(10, 45, 10, std::nextafter(lat, 0.0f)) >= metres)
        lat = std::nextafter(lat, 0.0f);
    return lat;
}

// The click itself records the first point, with no tick in between. Points and segments count
// from 1, so a lone point makes segment 1 run from 1 to 1.
TEST(TrackStore, FirstPointOfAnEmptyStoreStartsASegment) {
    TrackingRig r;
    ScopedScriptedMessages messages;
    r.tracking.TrackRouteClick();
    const TrackStore& s = r.tracking.Store();
    ASSERT_EQ(s.TrackPointCount, 1);
    EXPECT_EQ(s.TrackPoints[1].Level, kTrackBreakLevel);
    EXPECT_FLOAT_EQ(s.TrackPoints[1].Lat, 45);
    ASSERT_EQ(s.TrackSegments.UpperBound(), 1);
    EXPECT_EQ(s.TrackSegments[1].FirstPoint, 1);
    EXPECT_EQ(s.TrackSegments[1].LastPoint, 1);
    EXPECT_TRUE(r.Checked("MnuTrackRoute"));
    EXPECT_TRUE(r.Checked("MnuTrackShowRoute"));
    EXPECT_TRUE(r.timerOn);
    // ShowRoute was off: nothing drawn at once, the full drawing follows.
    EXPECT_TRUE(r.pane.FiguresOf(CanvasOp::Circle).empty());
    EXPECT_EQ(r.fullDrawings, 1);
}

TEST(TrackStore, StandingStillAddsNothingAfterTheFirstTicks) {
    TrackingRig r;
    r.tracking.TrackRouteClick();
    r.tracking.Tick();  // fewer than 2 points: appended
    EXPECT_EQ(r.tracking.Store().TrackPointCount, 2);
    for (int i = 0; i < 3; ++i) r.tracking.Tick();
    EXPECT_EQ(r.tracking.Store().TrackPointCount, 2);
    // One step of single precision at 45 degrees is 0.42 m, two are 0.85 m.
    const float oneStep = std::nextafter(45.0f, 90.0f);
    r.MoveTo(oneStep, 10);
    r.tracking.Tick();
    EXPECT_EQ(r.tracking.Store().TrackPointCount, 2);
    // This is again a single step from the position at the previous tick, yet it is recorded: the
    // distance counts from the last recorded point, so slow movement adds up over ticks instead of
    // being lost.
    r.MoveTo(std::nextafter(oneStep, 90.0f), 10);
    r.tracking.Tick();
    EXPECT_EQ(r.tracking.Store().TrackPointCount, 3);
}

// One jump from the last recorded point: the timer interval in milliseconds, the distance, and
// whether it breaks the line. The limit scales with the interval, 5 x 1000 = 5000 m and 5 x 100 =
// 500 m, and reaching it exactly already breaks.
struct BreakCase {
    const char* name;
    int interval;
    float metres;
    bool newSegment;
};

TEST(TrackStore, AJumpOfFiveMetresPerMillisecondStartsANewSegment) {
    const BreakCase cases[] = {
        {"4999 m at 1 s", 1000, 4999, false},
        {"5000 m at 1 s", 1000, 5000, true},
        {"499 m at 0.1 s", 100, 499, false},
        {"500 m at 0.1 s", 100, 500, true},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrackingRig r;
        r.tracking.TrackRouteClick();
        // The second point is needed first: below two points a tick appends whatever the distance.
        r.tracking.Tick();  // two points at (10, 45)
        r.interval = c.interval;
        r.MoveTo(LatAtLeast(c.metres), 10);
        r.tracking.Tick();
        const TrackStore& s = r.tracking.Store();
        ASSERT_EQ(s.TrackPointCount, 3);
        EXPECT_EQ(s.TrackSegments.UpperBound(), c.newSegment ? 2 : 1);
        // A break marks both sides, the end of the old line and the start of the new one, so
        // points 2 and 3 change level together.
        EXPECT_EQ(s.TrackPoints[2].Level, c.newSegment ? kTrackBreakLevel : kTrackPointLevel);
        EXPECT_EQ(s.TrackPoints[3].Level, c.newSegment ? kTrackBreakLevel : kTrackPointLevel);
        EXPECT_EQ(s.TrackSegments.back().LastPoint, 3);
    }
}

TEST(TrackStore, ClearWhileRecordingStartsANewSegment) {
    TrackingRig r;
    r.tracking.TrackRouteClick();
    r.tracking.Tick();
    // Clearing leaves recording on. The array keeps one element because index 0 is unused, and the
    // next tick fills index 1 as on a fresh start.
    r.tracking.ClearRouteClick();
    EXPECT_EQ(r.tracking.Store().TrackPointCount, 0);
    EXPECT_EQ(r.tracking.Store().TrackPointCapacity, 0);
    EXPECT_EQ(r.tracking.Store().TrackPoints.size(), 1u);
    r.MoveTo(45.1, 10);
    r.tracking.Tick();
    const TrackStore& s = r.tracking.Store();
    ASSERT_EQ(s.TrackPointCount, 1);
    EXPECT_EQ(s.TrackPoints[1].Level, kTrackBreakLevel);
    EXPECT_EQ(s.TrackSegments.UpperBound(), 1);
}

TEST(TrackStore, ArchiveNeedsThreePointsAndGoesOnFromACopyOfTheLast) {
    RecordingCanvas pane(100, 100);
    pane.SetScale(0, 50, 20, 35);
    TrackStore s;
    ClearTrackRoute(s);
    // The first flag tells whether the point joins the previous one; false opens a new segment.
    AddTrackPoint(s, 45, 10, false, pane, false, 0);
    AddTrackPoint(s, 45.1f, 10, true, pane, false, 0);
    ArchiveTrackSegments(s);
    EXPECT_EQ(s.ArchivedTrackSegments.UpperBound(), 0);
    EXPECT_EQ(s.TrackPointCount, 2);

    AddTrackPoint(s, 45.2f, 10.5f, true, pane, false, 0);
    AddTrackPoint(s, 46, 11, false, pane, false, 0);  // a second segment
    ArchiveTrackSegments(s);
    ASSERT_EQ(s.ArchivedTrackSegments.UpperBound(), 2);
    EXPECT_EQ(s.ArchivedTrackSegments[1].LastPoint, 3);
    EXPECT_FLOAT_EQ(s.ArchivedTrackSegments[1].MaxLon, 10.5f);
    // Four points were archived and the fifth is a copy of the last, so the live line continues
    // from where the archived one ends, without a gap.
    ASSERT_EQ(s.TrackPointCount, 5);
    EXPECT_EQ(s.TrackPoints[5].Level, s.TrackPoints[4].Level);
    EXPECT_FLOAT_EQ(s.TrackPoints[5].Lat, 46);
    EXPECT_FLOAT_EQ(s.TrackPoints[5].Lon, 11);
    ASSERT_EQ(s.TrackSegments.UpperBound(), 1);
    EXPECT_EQ(s.TrackSegments[1].FirstPoint, 5);
    EXPECT_EQ(s.TrackSegments[1].LastPoint, 5);
    // The bounds of the live segment start afresh from the copied point; the 45 degrees of the
    // archived points must not linger in them.
    EXPECT_FLOAT_EQ(s.TrackSegments[1].MinLat, 46);
    // Later points join the live segment.
    AddTrackPoint(s, 46.1f, 11, true, pane, false, 0);
    EXPECT_EQ(s.TrackSegments[1].LastPoint, 6);
}

TEST(TrackStore, CapacityGrowsInStepsOf600) {
    RecordingCanvas pane(100, 100);
    TrackStore s;
    ClearTrackRoute(s);
    // Pairs of point count and expected capacity. The 600th point still fits; the 601st forces the
    // next block.
    const std::pair<int, int> steps[] = {{1, 600}, {600, 600}, {601, 1200}, {1201, 1800}};
    int added = 0;
    for (const auto& [count, capacity] : steps) {
        while (added < count) {
            AddTrackPoint(s, 45, 10 + added * 0.001f, true, pane, false, 0);
            ++added;
        }
        EXPECT_EQ(s.TrackPointCount, count);
        EXPECT_EQ(s.TrackPointCapacity, capacity);
        // One element more than the capacity, for the unused index 0.
        EXPECT_EQ(s.TrackPoints.size(), static_cast<size_t>(capacity) + 1);
    }
    // Point 1201 was added while the counter stood at 1200, giving longitude 11.2. It is also the
    // point that forced the growth to 1800.
    EXPECT_FLOAT_EQ(s.TrackPoints[1201].Lon, 10 + 1200 * 0.001f);
}

TEST(TrackStore, MarkedEndsGetCirclesButNotTheNewestPointTwice) {
    TrackingRig r;
    TrackStore& s = r.tracking.Store();
    AddTrackPoint(s, 45, 10, false, r.pane, false, 0);
    AddTrackPoint(s, 45, 11, true, r.pane, false, 0);
    AddTrackPoint(s, 45, 12, true, r.pane, false, 0);
    AddTrackPoint(s, 40, 15, false, r.pane, false, 0);  // newest, a segment of its own
    AddTrackPoint(s, 60, 15, false, r.pane, false, 0);  // outside the view
    s.TrackPointCount = 4;                              // the outside point is not recorded yet
    // The segment must go along with the lowered count, or the drawing would still be handed a
    // segment for point 5, which remains in the array.
    s.TrackSegments.pop_back();
    // Adding points also takes the pane, so it is emptied here to count only what the route
    // drawing produces.
    r.pane.ClearFigures();
    r.state.Menus.SetChecked("MnuTrackShowRoute", true);
    MapDrawContext ctx = r.renderer.Context(r.pane);
    DrawTrackRoute(ctx, s, s.TrackSegments, true, MakeColour(255, 0, 0));
    const auto circles = r.pane.FiguresOf(CanvasOp::Circle);
    ASSERT_EQ(circles.size(), 3u);
    const double radius = MmToScaleUnits(r.pane, 0.7f);
    // Expected in point order, since the loop compares by index. Point 2 at longitude 11 lies
    // inside a line and gets no circle; point 4 is both a marked end and the newest, and gets just
    // one.
    const std::pair<double, double> at[] = {{10, 45}, {12, 45}, {15, 40}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(circles[i].x1, at[i].first);
        EXPECT_DOUBLE_EQ(circles[i].y1, at[i].second);
        EXPECT_NEAR(circles[i].r, radius, 1e-6);
        EXPECT_EQ(circles[i].fill, MakeColour(255, 0, 0));
        EXPECT_EQ(circles[i].fillStyle, FillStyle::Solid);
    }
    // The route line itself: one polyline (the single-point segment draws none).
    EXPECT_EQ(r.pane.FiguresOf(CanvasOp::Polyline).size(), 1u);
    // ShowRoute off: nothing at all.
    r.pane.ClearFigures();
    // The menu item is still checked here, so it is the flag passed in that suppresses the
    // drawing.
    DrawTrackRoute(ctx, s, s.TrackSegments, false, MakeColour(255, 0, 0));
    EXPECT_TRUE(r.pane.Figures().empty());
}

}  // namespace
}  // namespace vp
