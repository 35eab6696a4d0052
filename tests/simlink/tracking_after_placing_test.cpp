// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking around a placing of the aircraft: the placing keeps the timer off and the link held
// from arming to its end, a Tracking item switched meanwhile takes effect at the end, and the
// release's sequence runs alone to its end while presses, the Tracking items and the window's
// input wait.
#include <gtest/gtest.h>

#include <functional>

#include "tests/simlink/link_window_rig.h"
#include "tests/simlink/tracking_rig.h"

namespace vp {
namespace {

using testing::kLeft;
using testing::kRight;
using testing::PlacingRig;

constexpr const char* kServer = "Orvenstack.FSData2000";

class TrackingAfterPlacing : public testing::LinkWindowTest {
  protected:
    // The aircraft at (10, 45), 1000 m above its old ground of 200 m; the new ground reads 300
    // from the second pass on, so the release writes AltM 1300.
    void ScriptFlight() {
        auto& o = server.At(kServer);
        o.Values = {{"IsValid", 1}, {"Lat", 45},    {"Lon", 10},
                    {"Hdg", 90},    {"AltM", 1200}, {"SlewMode", 0}};
        o.Queued["GroundAltM"] = {200, 300};
    }
    void MoveTo(double lat, double lon) {
        server.At(kServer).Values["Lat"] = lat;
        server.At(kServer).Values["Lon"] = lon;
    }

    ScriptedSimServer server;
};

enum class PlacingEnd { Cancelled, Placed };

// A Tracking item switched during a placing: the timer stays off until the placing ends, and
// then runs exactly while Track Plane or Track Route is on.
TEST_F(TrackingAfterPlacing, TrackingSwitchedDuringAPlacingRunsFromItsEnd) {
    struct Case {
        const char* name;
        bool trackPlaneBefore;
        const char* item;
        PlacingEnd end;
        bool trackingAfter;
    };
    const Case cases[] = {
        {"Track Plane on, cancelled", false, "MnuTrackPlane", PlacingEnd::Cancelled, true},
        {"Track Plane on, placed", false, "MnuTrackPlane", PlacingEnd::Placed, true},
        {"Track Route on, cancelled", false, "MnuTrackRoute", PlacingEnd::Cancelled, true},
        {"Track Route on, placed", false, "MnuTrackRoute", PlacingEnd::Placed, true},
        {"Track Plane off, placed", true, "MnuTrackPlane", PlacingEnd::Placed, false},
        {"Track Plane off, cancelled", true, "MnuTrackPlane", PlacingEnd::Cancelled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacingRig r;
        ScopedScriptedMessages shown;
        r.Aircraft(1200, 200, {300});
        if (c.trackPlaneBefore) r.tracking.TrackPlaneClick();
        r.placing.Arm();
        ASSERT_EQ(r.State(), kPlaneStateArmed);
        const std::function<void()> click =
            std::string(c.item) == "MnuTrackPlane"
                ? std::function<void()>([&r] { r.tracking.TrackPlaneClick(); })
                : [&r] { r.tracking.TrackRouteClick(); };
        click();
        EXPECT_EQ(r.Checked(c.item), !c.trackPlaneBefore);
        // The placing still holds the link and keeps the timer off.
        EXPECT_FALSE(r.timerOn);
        EXPECT_NE(r.tracking.Link().SimLink, nullptr);
        if (c.end == PlacingEnd::Cancelled) {
            r.Press(kRight, 12, 47);
        } else {
            r.Press(kLeft, 12, 47);
            r.Release();
            EXPECT_EQ(r.Sim().Values["Lon"], 12);
        }
        EXPECT_EQ(r.State(), kPlaneStateIdle);
        EXPECT_EQ(r.timerOn, c.trackingAfter);
        EXPECT_EQ(r.tracking.Link().SimLink != nullptr, c.trackingAfter);
        if (c.trackingAfter) {
            // The next tick reads and shows the aircraft where it now is.
            r.MoveTo(46, 11, 90);
            r.tracking.Tick();
            EXPECT_FLOAT_EQ(r.tracking.Link().PlaneLon, 11);
            EXPECT_TRUE(r.timerOn);
        }
        EXPECT_TRUE(shown.shown().empty());
    }
}

// While the release runs, a right press, a drag and the Tracking items change nothing: the
// aircraft is moved and its altitude written as when nothing was pressed.
TEST_F(TrackingAfterPlacing, TheReleaseRunsToItsEndWhilePressesAndTrackingItemsWait) {
    for (const bool trackPlane : {true, false}) {
        SCOPED_TRACE(trackPlane ? "tracking" : "not tracking");
        PlacingRig r;
        ScopedScriptedMessages shown;
        r.Aircraft(1200, 200, {300});
        if (trackPlane) r.tracking.TrackPlaneClick();
        r.clock.manual = true;
        r.Place(12, 47);
        ASSERT_TRUE(r.placing.Running());
        EXPECT_EQ(r.blocked, 1);  // the window refuses its input meanwhile
        r.Press(kRight, 12, 47);
        r.Drag(14, 49);
        r.tracking.TrackPlaneClick();
        r.tracking.TrackRouteClick();
        r.placing.Arm();
        EXPECT_TRUE(r.placing.Running());
        EXPECT_EQ(r.State(), kPlaneStateTarget);
        EXPECT_EQ(r.Checked("MnuTrackPlane"), trackPlane);
        EXPECT_FALSE(r.Checked("MnuTrackRoute"));
        EXPECT_FALSE(r.timerOn);
        EXPECT_NE(r.tracking.Link().SimLink, nullptr);
        r.clock.RunAll();
        EXPECT_FALSE(r.placing.Running());
        EXPECT_EQ(r.State(), kPlaneStateIdle);
        EXPECT_EQ(r.Sim().Values["Lon"], 12);
        EXPECT_EQ(r.Sim().Values["AltM"], 1300);
        EXPECT_EQ(r.server.Count("put Hdg"), 0);  // the drag turned nothing
        EXPECT_EQ(r.timerOn, trackPlane);
        EXPECT_EQ(r.blocked, 0);
        EXPECT_EQ(r.busy, 0);
        EXPECT_TRUE(shown.shown().empty());
    }
}

// From the menus: Track Plane switched on while Set Plane Position waits for its press, then a
// right click cancels; the timer runs and the aircraft symbol follows the simulator again.
TEST_F(TrackingAfterPlacing, FromTheMenusTheSymbolMovesAgainAfterACancelledPlacing) {
    ScriptFlight();
    Start(server.Factory());
    main->RunMenuItem("MnuTrackSpeed1");
    main->RunMenuItem("MnuTrackSetPlane");
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateArmed);
    main->RunMenuItem("MnuTrackPlane");
    EXPECT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_FALSE(TimerOn());
    MouseAt(QEvent::MouseButtonPress, 11, 46, Qt::RightButton);
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);
    EXPECT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_TRUE(TimerOn());
    MoveTo(46.5, 11.5);
    EXPECT_TRUE(RunUntil([&] { return link->Tracking().Link().PlaneLon == 11.5f; }));
    EXPECT_FLOAT_EQ(link->Tracking().Link().PlaneLat, 46.5f);
    EXPECT_TRUE(Shown().empty());
}

// From the menus: while the release runs the main window refuses its input, and neither a
// right click on the map, Track Plane nor closing the program breaks the placing.
TEST_F(TrackingAfterPlacing, FromTheMenusTheReleaseRunsToItsEndWhileTheWindowWaits) {
    ScriptFlight();
    Start(server.Factory());
    main->RunMenuItem("MnuTrackPlane");
    main->RunMenuItem("MnuTrackSetPlane");
    Click(11, 46, Qt::LeftButton);
    ASSERT_TRUE(link->Placing().Running());
    EXPECT_FALSE(main->isEnabled());
    Click(11, 46, Qt::RightButton);
    main->RunMenuItem("MnuTrackPlane");
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(link->Placing().Running());
    EXPECT_FALSE(TimerOn());
    ASSERT_TRUE(RunUntil([&] { return !link->Placing().Running(); }));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);
    auto& sim = server.At(kServer);
    EXPECT_EQ(sim.Values["Lon"], 11);
    EXPECT_EQ(sim.Values["AltM"], 1300);
    EXPECT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_TRUE(TimerOn());
    EXPECT_NE(link->Tracking().Link().SimLink, nullptr);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace vp
