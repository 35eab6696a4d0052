// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>

#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "platform/scripted_sim_server.h"
#include "simlink/ui/simulator_link_window.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Runs the Tracking menu items in the real main window against a scripted simulator server, so the
// menus, the track timer, the link and the map are tested together. Each test starts from a
// freshly loaded window, picks items with RunMenuItem or sends mouse events to the pane, and moves
// the aircraft by changing the server's values. The window learns of such a change only when it
// next reads the server, so tests call Tick themselves instead of waiting for the timer. Only the
// placing test lets the event loop run, because the release's pauses need it.
constexpr const char* kTrackingServer = "Orvenstack.FSData2000";

class Tracking : public ::testing::Test {
  protected:
    // The order matters: widgets need the Qt application, Main reads the installation just written
    // to home, and the link is installed before FormLoad.
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        server.At(kTrackingServer).Values = {{"IsValid", 1}, {"Lat", 45}, {"Lon", 10}, {"Hdg", 90}};
        main = std::make_unique<Main>(home.str());
        link = &InstallSimulatorLink(*main, server.Factory());
        ASSERT_TRUE(main->FormLoad());
    }
    // The window goes first, while the server, registry and message script it uses still exist.
    // The end request is cleared after that, so one raised by closing the window doesn't reach the
    // next test or count as a change left behind.
    void TearDown() override {
        main.reset();
        ClearProgramEndRequest();
    }

    // A mouse event on the pane at a map position; a press or release of button, or a move.
    void MouseAt(QEvent::Type type, float lon, float lat, Qt::MouseButton button) {
        const Canvas& c = main->Map()->Canvas();
        // Linear from map degrees to pixels: on a pane 400 pixels wide showing 20 degrees from
        // longitude 0, longitude 10 lands at x = 200.
        const QPointF at((lon - c.ScaleLeft()) * c.DrawingPixelsX() / c.ScaleWidth(),
                         (lat - c.ScaleTop()) * c.DrawingPixelsY() / c.ScaleHeight());
        // A release is reported as the left button's whatever button says, so callers pass
        // NoButton for it. As Qt defines it, the held set of a release no longer contains the
        // button let go, while that of a press does.
        const Qt::MouseButton changed =
            type == QEvent::MouseButtonRelease ? Qt::LeftButton : button;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent e(type, at, main->Map()->mapToGlobal(at), changed, held, Qt::NoModifier);
        // sendEvent delivers at once, so the pane's handlers have run when MouseAt returns and its
        // effects can be checked on the next line.
        QCoreApplication::sendEvent(main->Map(), &e);
    }
    bool Checked(const char* item) { return main->Menus().Action(item)->isChecked(); }
    bool Enabled(const char* item) { return main->Menus().Action(item)->isEnabled(); }
    bool TimerOn() { return main->TrackingTimer()->isActive(); }
    void MoveTo(double lat, double lon, double hdg) {
        server.At(kTrackingServer).Values["Lat"] = lat;
        server.At(kTrackingServer).Values["Lon"] = lon;
        server.At(kTrackingServer).Values["Hdg"] = hdg;
    }
    // Pixels of the route colour in the image the pane shows after a repaint.
    int RoutePixels() {
        // repaint paints immediately, where update would only queue it, so the image read next is
        // current. Only pure red counts, blended edge pixels don't, and red belonging to the map
        // itself counts too; callers therefore compare with a count taken beforehand.
        main->Map()->repaint();
        const QImage img = main->Map()->Canvas().ScreenImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(255, 0, 0)) ++n;
        return n;
    }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    ScriptedSimServer server;
    // Declared after the folders, registry, messages and server, so it is destroyed before them
    // even if TearDown didn't reset it.
    std::unique_ptr<Main> main;
    // Set in SetUp and not owned here; not to be used once main is reset.
    SimulatorLinkWindow* link = nullptr;
};

TEST_F(Tracking, TrackPlaneAndTrackRouteSetChecksEnablesAndTimer) {
    EXPECT_FALSE(Enabled("MnuTrackGoto"));
    EXPECT_FALSE(Enabled("MnuTrackFollow"));
    // The fourth speed is the one checked at start, an interval of 1000 ms.
    EXPECT_TRUE(Checked("MnuTrackSpeed4"));
    EXPECT_FALSE(TimerOn());

    main->RunMenuItem("MnuTrackPlane");
    EXPECT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_TRUE(Enabled("MnuTrackGoto"));
    EXPECT_TRUE(Enabled("MnuTrackFollow"));
    EXPECT_TRUE(TimerOn());
    EXPECT_TRUE(main->State().Style.Menu.TrackPlane);

    main->RunMenuItem("MnuTrackRoute");
    EXPECT_TRUE(Checked("MnuTrackRoute"));
    EXPECT_TRUE(Checked("MnuTrackShowRoute"));
    EXPECT_TRUE(main->State().Style.Menu.TrackShowRoute);

    // Track Plane off while Track Route is on keeps the timer and the link.
    main->RunMenuItem("MnuTrackPlane");
    EXPECT_FALSE(Checked("MnuTrackPlane"));
    EXPECT_TRUE(TimerOn());
    EXPECT_TRUE(Enabled("MnuTrackGoto"));
    EXPECT_NE(link->Tracking().Link().SimLink, nullptr);

    main->RunMenuItem("MnuTrackFollow");
    EXPECT_TRUE(Checked("MnuTrackFollow"));
    // Track Plane is already off, so this switches off the last item that needs the link: the
    // timer stops, the link is released, and Follow loses its check as well as being disabled.
    main->RunMenuItem("MnuTrackRoute");
    EXPECT_FALSE(Checked("MnuTrackRoute"));
    EXPECT_FALSE(Checked("MnuTrackShowRoute"));
    EXPECT_FALSE(TimerOn());
    EXPECT_FALSE(Enabled("MnuTrackGoto"));
    EXPECT_FALSE(Enabled("MnuTrackFollow"));
    EXPECT_FALSE(Checked("MnuTrackFollow"));
    EXPECT_EQ(link->Tracking().Link().SimLink, nullptr);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Tracking, TrackSpeedSetsTheIntervalAndOneCheck) {
    const int intervals[] = {100, 200, 500, 1000, 2000, 5000, 10000};
    for (int k = 1; k <= 7; ++k) {
        const std::string item = "MnuTrackSpeed" + std::to_string(k);
        main->RunMenuItem(item);
        EXPECT_EQ(main->TrackingTimer()->interval(), intervals[k - 1]);
        // All seven checks are read after each choice, so a check left on from the previous speed
        // is caught.
        for (int j = 1; j <= 7; ++j)
            EXPECT_EQ(Checked(("MnuTrackSpeed" + std::to_string(j)).c_str()), j == k);
    }
}

TEST_F(Tracking, ConnectFailureChangesNothing) {
    // Setting this after the window has loaded is early enough, as the server object is created
    // when the item is clicked.
    server.At(kTrackingServer).Creatable = false;
    main->RunMenuItem("MnuTrackPlane");
    EXPECT_FALSE(Checked("MnuTrackPlane"));
    EXPECT_FALSE(TimerOn());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Could not load any OrvenstackIPC*.DLL !");
}

TEST_F(Tracking, GotoCentresTheMapOnTheAircraft) {
    // No tick is called in this test, so the position must come from the clicks themselves.
    MoveTo(47.5, 12.25, 0);
    main->RunMenuItem("MnuTrackPlane");
    main->RunMenuItem("MnuTrackGoto");
    EXPECT_NEAR(main->State().View.MapCentreLon, 12.25, 1e-4);
    EXPECT_NEAR(main->State().View.MapCentreLat, 47.5, 1e-4);
    EXPECT_FALSE(main->State().Figures.SelectionRectShown);
}

TEST_F(Tracking, FollowPutsTheAircraftNearTheTrailingEdge) {
    // Zoomed in around (10, 45), then the aircraft flies east out of the view.
    main->State().View.MapCentreLon = 10;
    main->State().View.MapCentreLat = 45;
    main->State().View.ZoomFactor = 20;
    // Carries the view values set by hand into the canvas scale, which the width below is read
    // from.
    main->ApplyMapView();
    main->RunMenuItem("MnuTrackPlane");
    main->RunMenuItem("MnuTrackFollow");
    link->Tracking().Tick();  // inside the view: nothing moves
    EXPECT_DOUBLE_EQ(main->State().View.MapCentreLon, 10);
    const Canvas& c = main->Map()->Canvas();
    const double width = c.ScaleWidth();
    // The view reaches half a width east of 10, so this is half a width beyond its edge.
    MoveTo(45, 10 + width, 90);
    link->Tracking().Tick();
    // c refers to the live canvas, so this is the west edge after the map has moved; width was
    // copied before.
    const double left = c.ScaleLeft();
    // Centre ahead by width / 2.2: the aircraft sits about 0.05 widths inside the west edge.
    EXPECT_NEAR(main->State().View.MapCentreLon, 10 + width + width / 2.2, width * 0.01);
    // With a width of 2 the aircraft is at 12 and the centre at 12.909, so the west edge is 11.909
    // and the aircraft sits 0.091 / 2 = 0.045 widths inside it.
    EXPECT_NEAR((10 + width - left) / c.ScaleWidth(), 0.5 - 1 / 2.2, 0.02);
}

TEST_F(Tracking, FollowAcrossTheDateLineWrapsTheCentre) {
    main->State().View.MapCentreLon = 175;
    main->State().View.MapCentreLat = 0;
    main->State().View.ZoomFactor = 20;
    main->ApplyMapView();
    MoveTo(0, 179.5, 90);
    main->RunMenuItem("MnuTrackPlane");
    main->RunMenuItem("MnuTrackFollow");
    MoveTo(0, -178, 90);  // across the date line, out of the view
    link->Tracking().Tick();
    const double c = main->State().View.MapCentreLon;
    // Counted on eastwards, the aircraft is at 182 and a centre ahead of it lies higher still;
    // without wrapping the upper bound would fail.
    EXPECT_GT(c, -180);
    EXPECT_LE(c, 180);
    EXPECT_GT(c, -178);  // ahead of the aircraft, east
}

TEST_F(Tracking, FollowKeepsTheWesternEdgeOfTheRange) {
    // An aircraft on the date line flying north: the centre follows it to -180, the western
    // edge of the normal range, not to the east of the map.
    main->State().View.MapCentreLon = 10;
    main->State().View.MapCentreLat = 0;
    main->State().View.ZoomFactor = 20;
    main->ApplyMapView();
    main->RunMenuItem("MnuTrackPlane");
    main->RunMenuItem("MnuTrackFollow");
    // Heading 0 puts the whole lead into latitude, so the centre's longitude must equal the
    // aircraft's.
    MoveTo(0, -180, 0);
    link->Tracking().Tick();
    EXPECT_FLOAT_EQ(main->State().View.MapCentreLon, -180);
}

TEST_F(Tracking, ShowRouteOffAndOnShowsTheKeptRoute) {
    main->State().View.MapCentreLon = 10;
    main->State().View.MapCentreLat = 45;
    main->State().View.ZoomFactor = 20;
    main->ApplyMapView();
    // Red pixels the map shows without a route, the base for the counts below.
    const int before = RoutePixels();
    main->RunMenuItem("MnuTrackSpeed7");  // 10 s: a line breaks from 50 km on
    main->RunMenuItem("MnuTrackRoute");
    for (int i = 1; i <= 4; ++i) {
        MoveTo(45, 10 + 0.3 * i, 90);  // about 24 km a step
        link->Tracking().Tick();
    }
    // One point from switching Track Route on at longitude 10 and one from each of the four ticks.
    // Steps of 24 km stay under the 50 km limit, so they form a single segment.
    EXPECT_EQ(link->Tracking().Store().TrackPointCount, 5);
    EXPECT_EQ(link->Tracking().Store().TrackSegments.UpperBound(), 1);
    const int shown = RoutePixels();
    EXPECT_GT(shown, before + 20);
    main->RunMenuItem("MnuTrackShowRoute");
    EXPECT_FALSE(Checked("MnuTrackShowRoute"));
    EXPECT_EQ(RoutePixels(), before);
    main->RunMenuItem("MnuTrackShowRoute");
    EXPECT_GE(RoutePixels(), shown - 5);
    // Track Route off hides it, the store keeps it (full drawings add the live segment's copy
    // of the last point).
    main->RunMenuItem("MnuTrackRoute");
    EXPECT_EQ(RoutePixels(), before);
    EXPECT_GE(link->Tracking().Store().TrackPointCount, 5);
    // Points are counted from 1: the fifth is the last tick's, 10 + 0.3 * 4 = 11.2.
    EXPECT_NEAR(link->Tracking().Store().TrackPoints[5].Lon, 11.2, 1e-4);
    // Show Route works from the store alone, with Track Route still off.
    main->RunMenuItem("MnuTrackShowRoute");
    EXPECT_GE(RoutePixels(), shown - 5);
}

TEST_F(Tracking, LostLinkStopsTrackingOnceAndKeepsShowRoute) {
    main->RunMenuItem("MnuTrackPlane");
    main->RunMenuItem("MnuTrackRoute");
    main->RunMenuItem("MnuTrackFollow");
    // The loss is noticed at the next tick, not when the value changes.
    server.At(kTrackingServer).Values["IsValid"] = 0;
    link->Tracking().Tick();
    EXPECT_FALSE(TimerOn());
    for (const char* item : {"MnuTrackPlane", "MnuTrackRoute", "MnuTrackGoto", "MnuTrackFollow"})
        EXPECT_FALSE(Checked(item)) << item;
    EXPECT_FALSE(Enabled("MnuTrackGoto"));
    EXPECT_FALSE(Enabled("MnuTrackFollow"));
    // Unlike switching Track Route off from the menu, which clears this check too, a lost link
    // leaves the route shown.
    EXPECT_TRUE(Checked("MnuTrackShowRoute"));
    EXPECT_EQ(link->Tracking().Link().SimLink, nullptr);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Flight Simulator disconnected. Tracking has been stopped !");
}

TEST_F(Tracking, SetPlanePositionArmsTheMapMouseAndWaitsWithoutBlocking) {
    auto& sim = server.At(kTrackingServer);
    sim.Values["AltM"] = 1200;
    sim.Values["SlewMode"] = 0;
    // The release reads 200 as the old ground, so the aircraft is 1200 - 200 = 1000 m up; over the
    // new ground of 300 that gives the 1300 expected at the end.
    sim.Queued["GroundAltM"] = {200, 300};  // the new ground settles at the second pass
    main->RunMenuItem("MnuTrackPlane");
    main->RunMenuItem("MnuTrackSetPlane");
    EXPECT_EQ(main->Mouse().SetPlaneState(), 1);
    EXPECT_FALSE(main->TrackingTimer()->isActive());
    EXPECT_EQ(main->Map()->cursor().shape(), Qt::SizeAllCursor);
    MouseAt(QEvent::MouseButtonPress, 11, 46, Qt::LeftButton);
    EXPECT_EQ(main->Mouse().SetPlaneState(), 2);
    MouseAt(QEvent::MouseButtonRelease, 11, 46, Qt::NoButton);
    ASSERT_TRUE(link->Placing().Running());
    // Meanwhile the window runs, the timer stays off and a second placing does not start.
    MouseAt(QEvent::MouseButtonPress, 12, 47, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, 12, 47, Qt::NoButton);
    main->RunMenuItem("MnuTrackSetPlane");
    EXPECT_FALSE(main->TrackingTimer()->isActive());
    // Only the first release has written a position; the second press and release wrote none.
    EXPECT_EQ(server.Count("put Lon"), 1);
    QElapsedTimer t;
    t.start();
    // The placing goes on through the event loop, so it must be pumped here. The 20 s limit turns
    // a placing that never ends into a failure instead of a hang.
    while (link->Placing().Running() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(link->Placing().Running());
    EXPECT_EQ(main->Mouse().SetPlaneState(), 0);
    EXPECT_TRUE(main->TrackingTimer()->isActive());  // Track Plane goes on
    EXPECT_EQ(sim.Values["AltM"], 1300);
    EXPECT_EQ(sim.Values["Lon"], 11);
    EXPECT_NE(link->Tracking().Link().SimLink, nullptr);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Tracking, RightPressCancelsTheArmedPlacing) {
    // No Tracking item is on, so the placing alone holds the link and cancelling it must let the
    // link go.
    main->RunMenuItem("MnuTrackSetPlane");
    ASSERT_EQ(main->Mouse().SetPlaneState(), 1);
    MouseAt(QEvent::MouseButtonPress, 11, 46, Qt::RightButton);
    EXPECT_EQ(main->Mouse().SetPlaneState(), 0);
    EXPECT_FALSE(main->TrackingTimer()->isActive());
    EXPECT_EQ(link->Tracking().Link().SimLink, nullptr);  // nothing tracks: released
}

TEST_F(Tracking, ClosingTheWindowReleasesTheLink) {
    main->RunMenuItem("MnuTrackPlane");
    // Without a link at this point the null check after closing would prove nothing.
    ASSERT_NE(link->Tracking().Link().SimLink, nullptr);
    main->close();
    EXPECT_EQ(link->Tracking().Link().SimLink, nullptr);
}

}  // namespace
}  // namespace vp
