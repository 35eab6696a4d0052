// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/geo/geodesy.h"
#include "platform/message_service.h"
#include "simlink/plane_placing.h"
#include "tests/simlink/tracking_rig.h"

namespace vp {
namespace {

using testing::FastClock;
using testing::kLeft;
using testing::kMetresPerDegreeLat;
using testing::kRight;
using testing::kSizingPointer;
using testing::PlacingRig;

// On the rig's pane one twip is 1/300 degree of longitude (400 pixels of 15 twips for 20 degrees).
constexpr float kDegreesPerTwip = 1.0f / 300;

// A press and release at the same spot writes the position alone. The heading is preset to 123 so
// that a needless write of it would show up in the log.
TEST(PlacePlane, PressAndReleaseMovesTheAircraftWithoutWritingItsHeading) {
    PlacingRig r;
    r.Sim().Values["Hdg"] = 123;
    r.Aircraft(1200, 200, {200});
    r.Place(11, 46);
    const std::vector<std::string> firstSteps = {"get Lon",    "get Lat",      "get GroundAltM",
                                                 "get AltM",   "get SlewMode", "put SlewMode 1",
                                                 "put Lon 11", "put Lat 46"};
    // The range compared next ends at begin() + 8, so a shorter log has to stop the test here,
    // before an iterator runs past its end.
    ASSERT_GE(r.server.Log().size(), firstSteps.size());
    // Only the first eight entries are fixed. The old position and both heights are read before
    // slew mode goes on and the aircraft moves, because the old height over the ground can no
    // longer be read at the new place.
    EXPECT_EQ(std::vector<std::string>(r.server.Log().begin(), r.server.Log().begin() + 8),
              firstSteps);
    EXPECT_EQ(r.server.Count("put Hdg"), 0);
    EXPECT_EQ(r.State(), kPlaneStateIdle);
    EXPECT_EQ(r.pointer, kPlaceModePointer);
    EXPECT_EQ(r.busy, 0);
    // Neither Track Plane nor Track Route: the link is released.
    EXPECT_EQ(r.tracking.Link().SimLink, nullptr);
}

TEST(PlacePlane, DragBeyondFiftyTwipsTurnsTheAircraft) {
    struct Case {
        float twips;
        int state;
        bool headingWritten;
    };
    // The two drags lie on either side of the 50-twip limit: 40 twips are 0.133 degrees and leave
    // the state at the target, 60 twips are 0.2 degrees and turn the aircraft.
    for (const Case& c : {Case{40, kPlaneStateTarget, false}, Case{60, kPlaneStateTurned, true}}) {
        SCOPED_TRACE(c.twips);
        PlacingRig r;
        r.Sim().Values["Hdg"] = 123;
        r.Aircraft(1200, 200, {200});
        r.placing.Arm();
        r.Press(kLeft, 11, 46);
        r.Drag(11 + c.twips * kDegreesPerTwip, 46);  // due east of the target
        EXPECT_EQ(r.State(), c.state);
        EXPECT_NEAR(r.mouse.SetPlaneHeading(), c.headingWritten ? 90 : 123, 1e-3);
        r.server.ClearLog();
        r.Release();
        EXPECT_EQ(r.server.Count("put Hdg"), c.headingWritten ? 1 : 0);
        if (c.headingWritten) EXPECT_NEAR(r.Sim().Values["Hdg"], 90, 1e-3);
    }
}

TEST(PlacePlane, GroundUnchangedNearbyStopsAfterFivePasses) {
    PlacingRig r;
    r.Aircraft(1200, 200, {200});
    const float target = 45 + 3000 / kMetresPerDegreeLat;  // 3 km north
    r.Place(10, target);
    // The ground reads 200 m at the old place and at the new one, so two equal readings do not
    // settle it this close, as they do far away; the passes go on to five.
    EXPECT_EQ(r.GroundPasses(), 5);
    EXPECT_EQ(r.server.Count("put AltM"), 0);
    EXPECT_EQ(r.AltitudePasses(), 1);  // old height + ground = 1200 at once
    EXPECT_EQ(r.clock.totalMs, 1000 + 5 * 500 + 2500 + 500);
}

struct AltitudeCase {
    const char* name;
    double altitude, oldGround, newGround;
    // Altitude expected to be written; nullopt means that AltM must not be written at all.
    std::optional<double> written;
};

TEST(PlacePlane, TargetAltitudeRules) {
    // Low down, the height over the old ground is carried to the new: 210 - 200 + 500 = 510 and
    // 1200 - 200 + 300 = 1300. From 3000 the same sum would give 3200, yet the altitude is left as
    // it is.
    const AltitudeCase cases[] = {
        {"on the ground, airport 300 m higher", 210, 200, 500, 510},
        {"1000 m over 200, new ground 300", 1200, 200, 300, 1300},
        {"3000 m over 200, new ground 400", 3000, 200, 400, std::nullopt},
    };
    for (const AltitudeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlacingRig r;
        r.Aircraft(c.altitude, c.oldGround, {c.newGround});
        r.Place(12, 47);  // far away: the ground settles when read the same twice
        EXPECT_EQ(r.GroundPasses(), 2);
        ASSERT_EQ(r.server.Count("put AltM"), c.written ? 1 : 0);
        EXPECT_EQ(r.Sim().Values["AltM"], c.written.value_or(c.altitude));
        EXPECT_EQ(r.AltitudePasses(), 1);
        // The shortest placing: 1 + 2 x 0.5 + 2.5 + 0.5 seconds.
        EXPECT_EQ(r.clock.totalMs, 5000);
    }
}

TEST(PlacePlane, BoundsHoldOverTheSeaAndWithoutSettling) {
    PlacingRig r;
    r.Aircraft(1200, 200, {0});
    // The aircraft never reaches the height asked for.
    r.Sim().Failing.clear();
    r.placing.Arm();
    r.Press(kLeft, 12, 47);
    r.server.ClearLog();
    // AltM reads answer 999 whatever is written.
    r.Sim().Queued["AltM"] = std::deque<double>(200, 999.0);
    r.Release();
    // Ground 0 does not count as settled even when it is read again and again, so the passes run
    // to their limit.
    EXPECT_EQ(r.GroundPasses(), 51);
    EXPECT_EQ(r.AltitudePasses(), 21);
    // 1000 + 51 x 500 + 2500 + 21 x 500 = 39500 ms, the time a placing takes when neither loop
    // settles.
    EXPECT_EQ(r.clock.totalMs, 39500);
    EXPECT_EQ(r.State(), kPlaneStateIdle);
}

TEST(PlacePlane, CancelWithTrackPlaneOnBringsTheTrackedSymbolBack) {
    PlacingRig r;
    ScopedScriptedMessages messages;
    r.tracking.TrackPlaneClick();
    ASSERT_TRUE(r.timerOn);
    r.placing.Arm();
    EXPECT_FALSE(r.timerOn);
    EXPECT_EQ(r.pointer, kSizingPointer);
    r.Press(kLeft, 12, 47);
    EXPECT_EQ(r.pointer, 0);  // the arrow
    ASSERT_TRUE(r.tracking.Preview().has_value());
    r.pane.ClearFigures();
    r.Press(kRight, 12, 47);
    EXPECT_EQ(r.State(), kPlaneStateIdle);
    EXPECT_FALSE(r.tracking.Preview().has_value());
    // Erase (5 parts) and the tracked aircraft drawn again at its last read position.
    EXPECT_EQ(r.pane.FiguresOf(CanvasOp::Polygon).size(), 10u);
    const double a = MmToScaleUnits(r.pane, 6) / 100.0;
    // Point 1 is the nose, 50 units ahead of the centre. Its latitude shows that the symbol is
    // back at 45 and no longer at the pressed 47.
    EXPECT_NEAR(r.tracking.Symbol().Points[1].Lat, 45 + 50 * a, 1e-4);
    EXPECT_TRUE(r.timerOn);
    EXPECT_EQ(r.pointer, kPlaceModePointer);
    EXPECT_NE(r.tracking.Link().SimLink, nullptr);
    EXPECT_TRUE(messages.shown().empty());
}

TEST(PlacePlane, TrackRouteKeepsTheLinkWhenShowRouteIsOff) {
    PlacingRig r;
    r.Aircraft(1200, 200, {300});
    r.tracking.TrackRouteClick();
    r.tracking.ShowRouteClick();  // ShowRoute off, Track Route on
    ASSERT_FALSE(r.Checked("MnuTrackShowRoute"));
    r.Place(12, 47);
    EXPECT_NE(r.tracking.Link().SimLink, nullptr);
    EXPECT_TRUE(r.timerOn);
}

TEST(PlacePlane, TimerStaysOffAndNoSecondPlacingStartsWhileItRuns) {
    PlacingRig r;
    r.Aircraft(1200, 200, {300});
    r.tracking.TrackPlaneClick();
    // From here the waits are held until RunAll(), so the placing is still under way after its
    // release.
    r.clock.manual = true;
    r.Place(12, 47);
    EXPECT_TRUE(r.placing.Running());
    EXPECT_FALSE(r.timerOn);
    r.placing.Arm();
    r.Press(kLeft, 5, 40);
    r.Release();
    // The second arm, press and release leave no trace: one longitude written, the state still at
    // the target and busy still 1.
    EXPECT_EQ(r.server.Count("put Lon"), 1);
    EXPECT_EQ(r.State(), kPlaneStateTarget);
    EXPECT_EQ(r.busy, 1);
    r.clock.RunAll();
    EXPECT_FALSE(r.placing.Running());
    EXPECT_TRUE(r.timerOn);
    EXPECT_EQ(r.busy, 0);
}

TEST(PlacePlane, AFailedAccessEndsThePlacingAsACancelWithOneMessage) {
    struct Case {
        const char* name;
        bool trackPlane;
        std::string message;
    };
    const Case cases[] = {{"not tracking", false, kPlacingFailedMessage},
                          {"tracking", true, kTrackingStoppedMessage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacingRig r;
        ScopedScriptedMessages messages;
        r.Aircraft(1200, 200, {300});
        if (c.trackPlane) r.tracking.TrackPlaneClick();
        r.placing.Arm();
        r.Press(kLeft, 12, 47);
        // Set after the press, so the press succeeds and the ground read of the release is what
        // fails.
        r.Sim().Failing.insert("GroundAltM");
        r.Release();
        EXPECT_EQ(r.State(), kPlaneStateIdle);
        EXPECT_FALSE(r.placing.Running());
        EXPECT_EQ(r.tracking.Link().SimLink, nullptr);
        EXPECT_FALSE(r.timerOn);
        EXPECT_EQ(r.pointer, kPlaceModePointer);
        EXPECT_EQ(r.busy, 0);
        EXPECT_FALSE(r.Checked("MnuTrackPlane"));
        // Placing and tracking end together but report once, with the tracking message if Track
        // Plane was on.
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, c.message);
    }
}

// A server that answers IsValid 0 leaves the placing armed for another try; one that does not
// answer ends it.
TEST(PlacePlane, PressWithoutASimulatorStaysArmed) {
    PlacingRig r;
    r.placing.Arm();
    r.Sim().Values["IsValid"] = 0;
    r.pane.ClearFigures();
    r.Press(kLeft, 12, 47);
    EXPECT_EQ(r.State(), kPlaneStateArmed);
    EXPECT_TRUE(r.pane.Figures().empty());
    r.Release();  // state 1: nothing
    EXPECT_EQ(r.server.Count("put"), 0);
    // A server that stops answering at the press ends the placing with one message.
    ScopedScriptedMessages messages;
    r.Sim().Gone = true;
    r.Press(kLeft, 12, 47);
    EXPECT_EQ(r.State(), kPlaneStateIdle);
    EXPECT_EQ(r.tracking.Link().SimLink, nullptr);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kPlacingFailedMessage);
}

}  // namespace
}  // namespace vp
