// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator link end to end: the main window against the stand-in simulator running as a
// second process on a socket in a temporary folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "simlink/ui/simulator_link_window.h"
#include "tests/simlink/stand_in_process.h"
#include "tests/simlink/tracking_rig.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/scoped_environment.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using testing::StandInProcess;

// East along 45 N from (10, 45) to (10.5, 45) and back, 1 km/s at 1500 m; two airports.
const std::vector<std::string> kStandinFlight = {"--progid",   "Orvenstack.FSData2000",
                                                 "--route",    "45,10;45,10.5",
                                                 "--speed",    "1000",
                                                 "--altitude", "1500",
                                                 "--airport",  "AAAA,45,10,200",
                                                 "--airport",  "BBBB,45.2,10.6,500"};

class SimStandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        socket = (folder.path() / "sim.sock").string();
        environment.Set("VANTORPLANNER_SIMLINK", socket);
        main = std::make_unique<Main>(home.str());
        link = &InstallSimulatorLink(*main);
        ASSERT_TRUE(main->FormLoad());
        main->State().View.MapCentreLon = 10.25;
        main->State().View.MapCentreLat = 45;
        main->State().View.ZoomFactor = 20;
        main->ApplyMapView();
    }
    void TearDown() override {
        main.reset();
        ClearProgramEndRequest();
    }

    std::unique_ptr<StandInProcess> Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = kStandinFlight;
        args.insert(args.end(), extra.begin(), extra.end());
        auto p = std::make_unique<StandInProcess>(socket, args);
        EXPECT_TRUE(p->Ready());
        return p;
    }
    // Lets the window's timers run until done() holds.
    bool RunUntil(const std::function<bool()>& done) {
        return testing::RunEventsUntil(done, 10000);
    }
    // A mouse event on the pane at a map position (left button changes or held).
    void MouseAt(QEvent::Type type, float lon, float lat, Qt::MouseButtons held) {
        const Canvas& c = main->Map()->Canvas();
        const QPointF at((lon - c.ScaleLeft()) * c.DrawingPixelsX() / c.ScaleWidth(),
                         (lat - c.ScaleTop()) * c.DrawingPixelsY() / c.ScaleHeight());
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, main->Map()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(main->Map(), &e);
    }
    bool Checked(const char* item) { return main->Menus().Action(item)->isChecked(); }
    bool Enabled(const char* item) { return main->Menus().Action(item)->isEnabled(); }
    const TrackStore& Store() { return link->Tracking().Store(); }
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& m : messages.shown()) texts.push_back(m.text);
        return texts;
    }
    int PixelsOf(QColor colour) {
        main->Map()->repaint();
        const QImage img = main->Map()->Canvas().ScreenImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == colour) ++n;
        return n;
    }

    testing::TempFolder home, sim, folder;
    testing::ScopedEnvironment environment;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    std::string socket;
    std::unique_ptr<Main> main;
    SimulatorLinkWindow* link = nullptr;
};

TEST_F(SimStandIn, NothingListeningNamesTheLinkLibrariesAndTheSocketTried) {
    main->RunMenuItem("MnuTrackPlane");
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"Could not load any OrvenstackIPC*.DLL !\r\n"
                                       "No data server answered on the socket '" +
                                       socket + "': the simulator's data server must run there."});
    EXPECT_FALSE(Checked("MnuTrackPlane"));
}

TEST_F(SimStandIn, ServerWithoutSimulatorCannotConnect) {
    auto standIn = Start({"--detached"});
    main->RunMenuItem("MnuTrackRoute");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Could not connect to a Flight Simulator !"});
    EXPECT_FALSE(Checked("MnuTrackRoute"));
    EXPECT_EQ(Store().TrackPointCount, 0);
}

TEST_F(SimStandIn, TracksPlaneAndRouteAlongTheFlightAndFollows) {
    auto standIn = Start();
    main->RunMenuItem("MnuTrackSpeed1");
    main->RunMenuItem("MnuTrackPlane");
    main->RunMenuItem("MnuTrackRoute");
    ASSERT_TRUE(main->TrackingTimer()->isActive());
    EXPECT_EQ(main->TrackingTimer()->interval(), 100);
    ASSERT_TRUE(RunUntil([&] { return Store().TrackPointCount >= 8; }));
    // Every point on the flown line, in order eastwards, one segment.
    const TrackStore& s = Store();
    for (int i = 1; i <= s.TrackPointCount; ++i) {
        EXPECT_NEAR(s.TrackPoints[i].Lat, 45, 1e-3) << i;
        EXPECT_GE(s.TrackPoints[i].Lon, 10.0f) << i;
        EXPECT_LE(s.TrackPoints[i].Lon, 10.5f) << i;
        if (i > 1) EXPECT_GE(s.TrackPoints[i].Lon, s.TrackPoints[i - 1].Lon) << i;
    }
    EXPECT_EQ(s.TrackSegments.UpperBound(), 1);
    // The route in its colour, and the symbol: pixels over the map that are neither the map
    // nor the route.
    EXPECT_GT(PixelsOf(QColor(255, 0, 0)), 5);
    const QImage shown = main->Map()->Canvas().ScreenImage();
    const QImage map = main->Map()->Canvas().PersistentImage();
    int symbol = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != map.pixel(x, y) && shown.pixelColor(x, y) != QColor(255, 0, 0))
                ++symbol;
    // The 6 mm symbol covers about 150 pixels; XOR takes back the outline drawn over the fill.
    EXPECT_GT(symbol, 40);
    EXPECT_NEAR(link->Tracking().Link().PlaneHeading, 90, 0.5);

    const Canvas& pane = main->Map()->Canvas();
    // Follow: the view jumps ahead of the aircraft once it leaves the view.
    main->State().View.MapCentreLon = link->Tracking().Link().PlaneLon - pane.ScaleWidth();
    main->ApplyMapView();
    main->RunMenuItem("MnuTrackFollow");
    ASSERT_TRUE(RunUntil([&] { return main->State().View.MapCentreLon > 10; }));
    const float lon = link->Tracking().Link().PlaneLon;
    EXPECT_GT(lon, pane.ScaleLeft());
    EXPECT_LT((lon - pane.ScaleLeft()) / pane.ScaleWidth(), 0.2);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SimStandIn, KilledSimulatorStopsTrackingOnceAndARestartStartsANewSegment) {
    auto standIn = Start();
    main->RunMenuItem("MnuTrackSpeed1");
    main->RunMenuItem("MnuTrackPlane");
    main->RunMenuItem("MnuTrackRoute");
    main->RunMenuItem("MnuTrackFollow");
    ASSERT_TRUE(RunUntil([&] { return Store().TrackPointCount >= 5; }));
    standIn->Kill();
    ASSERT_TRUE(RunUntil([&] { return !main->TrackingTimer()->isActive(); }));
    const int kept = Store().TrackPointCount;
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Flight Simulator disconnected. Tracking has been stopped !"});
    for (const char* item : {"MnuTrackPlane", "MnuTrackRoute", "MnuTrackGoto", "MnuTrackFollow"})
        EXPECT_FALSE(Checked(item)) << item;
    EXPECT_FALSE(Enabled("MnuTrackGoto"));
    EXPECT_FALSE(Enabled("MnuTrackFollow"));
    EXPECT_TRUE(Checked("MnuTrackShowRoute"));
    EXPECT_EQ(Store().TrackPointCount, kept);
    EXPECT_GT(PixelsOf(QColor(255, 0, 0)), 5);  // every point kept and shown

    // The simulator back: Track Route starts a new segment.
    auto again = Start();
    const int before = Store().TrackPointCount;
    main->RunMenuItem("MnuTrackRoute");
    EXPECT_TRUE(Checked("MnuTrackRoute"));
    // The new point starts a segment, and the old line ends before it.
    const TrackStore& s = Store();
    ASSERT_GT(s.TrackPointCount, before);
    EXPECT_EQ(s.TrackPoints[before + 1].Level, kTrackBreakLevel);
    EXPECT_EQ(s.TrackPoints[before].Level, kTrackBreakLevel);
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(SimStandIn, DetachedSimulatorStopsTracking) {
    auto standIn = Start();
    main->RunMenuItem("MnuTrackSpeed1");
    main->RunMenuItem("MnuTrackRoute");
    ASSERT_TRUE(RunUntil([&] { return Store().TrackPointCount >= 3; }));
    ASSERT_TRUE(standIn->Control("CTL DETACH"));
    ASSERT_TRUE(RunUntil([&] { return !main->TrackingTimer()->isActive(); }));
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Flight Simulator disconnected. Tracking has been stopped !"});
    EXPECT_FALSE(Checked("MnuTrackRoute"));
}

TEST_F(SimStandIn, SlowAnswersEndTheTickWithinTheBoundAndStopTracking) {
    auto standIn = Start();
    main->RunMenuItem("MnuTrackRoute");
    ASSERT_TRUE(standIn->Control("CTL DELAY 10000"));
    link->Tracking().Tick();
    // One access waits at most a second: the answer ten seconds late counts as a lost link
    // (without the bound the tick would wait for it and tracking would go on).
    EXPECT_FALSE(main->TrackingTimer()->isActive());
    EXPECT_FALSE(Checked("MnuTrackRoute"));
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Flight Simulator disconnected. Tracking has been stopped !"});
}

TEST_F(SimStandIn, PlacingMovesTheAircraftInTheSimulator) {
    auto standIn = Start();
    // The window's own placing with pauses that pass at once; the mouse goes through the pane.
    testing::FastClock clock;
    PlanePlacing placing(link->Tracking(), main->Mouse(), clock, PlacingWindow{});
    placing.Install();
    placing.Arm();
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateArmed);
    EXPECT_FALSE(main->TrackingTimer()->isActive());
    // At airport BBBB (500 m), turned to the north-east by a drag.
    MouseAt(QEvent::MouseButtonPress, 10.6f, 45.2f, Qt::LeftButton);
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateTarget);
    MouseAt(QEvent::MouseMove, 10.9f, 45.5f, Qt::LeftButton);
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateTurned);
    const double heading = main->Mouse().SetPlaneHeading();
    MouseAt(QEvent::MouseButtonRelease, 10.9f, 45.5f, Qt::NoButton);
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);
    EXPECT_GE(clock.totalMs, 5000);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(link->Tracking().Link().SimLink, nullptr);  // not tracking: released

    // What the stand-in reports now, through a connection of its own.
    auto check = SocketSimServerFactory(socket)("Orvenstack.FSData2000");
    ASSERT_NE(check, nullptr);
    EXPECT_NEAR(check->Get("Lat").value_or(0), 45.2, 1e-4);
    EXPECT_NEAR(check->Get("Lon").value_or(0), 10.6, 1e-4);
    EXPECT_NEAR(check->Get("Hdg").value_or(0), heading, 1e-3);
    EXPECT_GT(heading, 20);
    EXPECT_LT(heading, 60);
    // 1300 m above the old ground of the route's start (200 m) and below 1640 m over the new
    // ground (500 m): the height is kept, 1800 m.
    EXPECT_NEAR(check->Get("AltM").value_or(0), 1800, 1e-3);
    EXPECT_NEAR(check->Get("GroundAltM").value_or(0), 500, 1e-3);
}

TEST_F(SimStandIn, ClosingTheMainWindowReleasesTheLink) {
    auto standIn = Start();
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_NE(link->Tracking().Link().SimLink, nullptr);
    main->close();
    EXPECT_EQ(link->Tracking().Link().SimLink, nullptr);
}

}  // namespace
}  // namespace vp
