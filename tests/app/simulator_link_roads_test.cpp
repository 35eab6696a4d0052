// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator link as a pilot uses it in the whole program, with the stand-in simulator as a
// second process: Track Plane shows and follows the aircraft until the simulator goes, Track
// Route draws the flown route into the map, the ticks leave the pilot's band and measuring line
// on the map, Set Plane Position places the aircraft where the
// mouse lets go (or a right click cancels it), and File > Exit lets the link go and writes the
// templates with the data store.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/geo/geodesy.h"
#include "core/store/store_paths.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/template_files.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "simlink/ui/simulator_link_window.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/map_drag.h"
#include "tests/simlink/stand_in_process.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/scoped_environment.h"

namespace vp {
namespace {

using testing::StandInProcess;

// Zurich's airport, where the aircraft is placed: the stand-in's ground there is its elevation.
constexpr float kPlaceLat = 47.4581f;
constexpr float kPlaceLon = 8.5481f;

// East along 47 N over the demo area at 1500 m, far from Zurich.
std::vector<std::string> Flight(const std::string& speed) {
    return {"--progid",   "Orvenstack.FSData2000",
            "--route",    "47,9.5;47,12",
            "--speed",    speed,
            "--altitude", "1500",
            "--airport",  "LSZH,47.4581,8.5481,432"};
}

// Counts the paintings of a widget: what reaches the screen.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class SimulatorLinkRoads : public testing::DemoProgramTest {
  protected:
    // The demo program on the demo area, its link on the socket of a stand-in flying at speed
    // metres a second.
    void StartWithTheStandIn(const std::string& speed) {
        socket = (folder.path() / "sim.sock").string();
        environment.Set("VANTORPLANNER_SIMLINK", socket);
        standIn = std::make_unique<StandInProcess>(socket, Flight(speed));
        ASSERT_TRUE(standIn->Ready());
        WriteTheDemoInstallation();
        StartOnTheDemoArea();
        link = wiring->Link;
        ASSERT_NE(link, nullptr);
        // The demo home's start notes (no call signs, templates, weather stations) go before.
        messages.Clear();
    }

    // The pane's pixel of a map position.
    QPointF Pixel(float lon, float lat) {
        const Canvas& c = main->Map()->Canvas();
        return QPointF((lon - c.ScaleLeft()) * c.DrawingPixelsX() / c.ScaleWidth(),
                       (lat - c.ScaleTop()) * c.DrawingPixelsY() / c.ScaleHeight());
    }
    // A press or release of button, or a move with held, on the pane at a map position.
    void MouseAt(QEvent::Type type, float lon, float lat, Qt::MouseButton button,
                 Qt::MouseButtons held) {
        const QPointF at = Pixel(lon, lat);
        QMouseEvent e(type, at, main->Map()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(main->Map(), &e);
    }
    // Pixels within radius of a map position where the shown pane differs from the map drawing.
    int SymbolPixelsAt(float lon, float lat, int radius = 12) {
        main->Map()->repaint();
        ImageCanvas& c = main->Map()->Canvas();
        const QImage shown = c.ScreenImage().copy();
        const QImage map = c.PersistentImage().copy();
        const QPoint p = Pixel(lon, lat).toPoint();
        int n = 0;
        for (int y = p.y() - radius; y <= p.y() + radius; ++y)
            for (int x = p.x() - radius; x <= p.x() + radius; ++x)
                if (shown.valid(x, y) && shown.pixel(x, y) != map.pixel(x, y)) ++n;
        return n;
    }
    // Pixels of the route's colour in the map drawing itself.
    int RoutePixelsInTheMap() {
        const QImage map = main->Map()->Canvas().PersistentImage().copy();
        int n = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x)
                if (map.pixelColor(x, y) == QColor(255, 0, 0)) ++n;
        return n;
    }
    bool Checked(const char* item) { return main->Menus().Action(item)->isChecked(); }
    bool Enabled(const char* item) { return main->Menus().Action(item)->isEnabled(); }
    bool TimerOn() { return main->TrackingTimer()->isActive(); }
    SimLinkState& Link() { return link->Tracking().Link(); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& m : messages.shown()) texts.push_back(m.text);
        return texts;
    }
    // Lets the window's timers run until done() holds.
    static bool RunUntil(const std::function<bool()>& done) {
        return testing::RunEventsUntil(done);
    }

    testing::TempFolder folder;
    testing::ScopedEnvironment environment;
    std::string socket;
    std::unique_ptr<StandInProcess> standIn;
    SimulatorLinkWindow* link = nullptr;
};

// Track Plane: the fastest track speed sets the timer, the aircraft's symbol shows where the
// stand-in flies and follows it, Goto centres the map on it; when the simulator goes away
// tracking stops with its message and the menus show it.
TEST_F(SimulatorLinkRoads, TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes) {
    StartWithTheStandIn("1000");
    main->RunMenuItem("MnuTrackSpeed1");
    EXPECT_EQ(main->TrackingTimer()->interval(), kTrackSpeedMs[1]);
    EXPECT_FALSE(TimerOn());
    EXPECT_FALSE(Enabled("MnuTrackGoto"));

    // A band the pilot drew before goes when Track Plane repaints the pane for its symbol.
    testing::DragOverMap(main->Map(), Pixel(8.3f, 47.7f), Pixel(8.8f, 47.3f));
    ASSERT_TRUE(main->State().Figures.SelectionRectShown);
    ASSERT_GT(SymbolPixelsAt(8.3f, 47.5f, 4), 0);

    // No placing runs or holds the link: Track Plane goes on and its timer runs at once.
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_FALSE(main->State().Figures.SelectionRectShown);
    EXPECT_EQ(SymbolPixelsAt(8.3f, 47.5f, 4), 0);
    EXPECT_TRUE(TimerOn());
    EXPECT_TRUE(Enabled("MnuTrackGoto"));
    EXPECT_NEAR(Link().PlaneLat, 47, 1e-3);
    const float firstLon = Link().PlaneLon;
    EXPECT_GE(firstLon, 9.5f);
    EXPECT_GT(SymbolPixelsAt(Link().PlaneLon, Link().PlaneLat), 40);

    // The ticks read the aircraft on and show it where it now is.
    ASSERT_TRUE(RunUntil([&] { return Link().PlaneLon > firstLon + 0.02f; }));
    EXPECT_NEAR(Link().PlaneHeading, 90, 1);
    EXPECT_GT(SymbolPixelsAt(Link().PlaneLon, Link().PlaneLat), 40);

    // Goto: the map's centre on the aircraft.
    main->RunMenuItem("MnuTrackGoto");
    EXPECT_FLOAT_EQ(main->State().View.MapCentreLon, Link().PlaneLon);
    EXPECT_FLOAT_EQ(main->State().View.MapCentreLat, Link().PlaneLat);
    const Canvas& pane = main->Map()->Canvas();
    EXPECT_NEAR(pane.ScaleLeft() + pane.ScaleWidth() / 2, main->State().View.MapCentreLon, 0.01);

    // The simulator goes: the next tick stops tracking with the message, and the menus show it.
    ASSERT_TRUE(standIn->Control("CTL DETACH"));
    ASSERT_TRUE(RunUntil([&] { return !Checked("MnuTrackPlane"); }));
    EXPECT_FALSE(TimerOn());
    EXPECT_FALSE(Enabled("MnuTrackGoto"));
    EXPECT_FALSE(Enabled("MnuTrackFollow"));
    EXPECT_EQ(Link().SimLink, nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{kTrackingStoppedMessage});
}

// Follow Plane: while it is off the map stays where the pilot put it, also when the aircraft
// has flown out of the view; once it is on, the next tick re-centres the map ahead of the
// aircraft along its heading, so that it flies on into the view from its trailing edge.
TEST_F(SimulatorLinkRoads, FollowPlaneMovesTheMapOnceTheAircraftLeavesTheView) {
    StartWithTheStandIn("3000");
    main->RunMenuItem("MnuTrackSpeed1");
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_TRUE(Checked("MnuTrackPlane"));
    ASSERT_TRUE(Enabled("MnuTrackFollow"));
    EXPECT_FALSE(Checked("MnuTrackFollow"));

    // A small view just ahead of the aircraft, flying east.
    const float startLon = Link().PlaneLon;
    ViewRect box{startLon - 0.05f, 46.9f, startLon + 0.2f, 47.1f};
    FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
    main->ApplyMapView();
    const Canvas& pane = main->Map()->Canvas();
    const float east = pane.ScaleLeft() + pane.ScaleWidth();
    const float centreLon = main->State().View.MapCentreLon;
    const float centreLat = main->State().View.MapCentreLat;
    ASSERT_LT(Link().PlaneLon, east);

    // Without following the aircraft leaves the view and the map stays.
    ASSERT_TRUE(RunUntil([&] { return Link().PlaneLon > east + 0.01f; }));
    EXPECT_EQ(main->State().View.MapCentreLon, centreLon);
    EXPECT_EQ(main->State().View.MapCentreLat, centreLat);

    main->RunMenuItem("MnuTrackFollow");
    ASSERT_TRUE(Checked("MnuTrackFollow"));
    ASSERT_TRUE(RunUntil([&] { return main->State().View.MapCentreLon != centreLon; }));
    const MapView& view = main->State().View;
    const float plane = Link().PlaneLon;
    // Ahead of the aircraft by less than half the view's width, on its latitude (heading 90).
    EXPECT_GT(view.MapCentreLon, plane);
    EXPECT_LT(view.MapCentreLon - plane, pane.ScaleWidth() / 2);
    EXPECT_NEAR(view.MapCentreLat, Link().PlaneLat, 0.01);
    // The pane shows the new view with the aircraft inside it, near its western edge.
    EXPECT_NEAR(pane.ScaleLeft() + pane.ScaleWidth() / 2, view.MapCentreLon, 0.01);
    EXPECT_GT(plane, pane.ScaleLeft());
    EXPECT_LT(plane, pane.ScaleLeft() + pane.ScaleWidth() / 2);
    EXPECT_GT(SymbolPixelsAt(plane, Link().PlaneLat), 40);
}

// Track Route: the route flown is recorded as one line while the ticks keep pace, and the full
// drawing draws it into the map when Show Route is on, not when it is off.
TEST_F(SimulatorLinkRoads, TrackRouteDrawsTheFlownRouteIntoTheMap) {
    StartWithTheStandIn("400");
    // The map on the route's start; a second's tick allows a jump of 5 km in one line.
    ViewRect box{9.3f, 46.8f, 10.3f, 47.2f};
    FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
    main->ApplyMapView();
    main->RunMenuItem("MnuTrackSpeed4");
    const int noRoute = RoutePixelsInTheMap();
    main->RunMenuItem("MnuTrackRoute");
    ASSERT_TRUE(Checked("MnuTrackRoute"));
    EXPECT_TRUE(Checked("MnuTrackShowRoute"));
    EXPECT_TRUE(TimerOn());
    const TrackStore& store = link->Tracking().Store();
    EXPECT_EQ(store.TrackPointCount, 1);
    const float firstLon = Link().PlaneLon;
    // About 2.3 km flown: a line of many pixels at this scale.
    ASSERT_TRUE(RunUntil([&] { return Link().PlaneLon > firstLon + 0.03f; }));
    EXPECT_GE(store.TrackPointCount, 3);
    // Each point within the distance a tick's interval allows: one line, no break.
    EXPECT_EQ(store.TrackSegments.UpperBound(), 1);

    main->RunMenuItem("MnuTrackShowRoute");
    ASSERT_FALSE(Checked("MnuTrackShowRoute"));
    EXPECT_EQ(RoutePixelsInTheMap(), noRoute);
    main->RunMenuItem("MnuTrackShowRoute");
    ASSERT_TRUE(Checked("MnuTrackShowRoute"));
    EXPECT_GT(RoutePixelsInTheMap(), noRoute + 5) << noRoute;
    // Each full drawing archives the line flown so far; the live line goes on from its end.
    EXPECT_FALSE(store.ArchivedTrackSegments.empty());
    EXPECT_EQ(store.TrackSegments.UpperBound(), 1);
    EXPECT_TRUE(Shown().empty());
}

// While Track Plane runs, a band drawn over the map stays through the ticks and View > Zoom
// Selection zooms into it; a measuring line likewise stays with its distance.
TEST_F(SimulatorLinkRoads, ABandDrawnWhileTrackingStaysForZoomSelection) {
    StartWithTheStandIn("400");
    main->RunMenuItem("MnuTrackSpeed1");
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_TRUE(Checked("MnuTrackPlane"));
    int ticks = 0;
    QObject counter;
    QObject::connect(main->TrackingTimer(), &QTimer::timeout, &counter, [&] { ++ticks; });
    const auto twoTicks = [&] {
        ticks = 0;
        return RunUntil([&] { return ticks >= 2; });
    };
    const float bandWest = 8.3f, bandEast = 8.8f, bandNorth = 47.7f, bandSouth = 47.3f;

    testing::DragOverMap(main->Map(), Pixel(bandWest, bandNorth), Pixel(bandEast, bandSouth));
    ASSERT_TRUE(main->State().Figures.SelectionRectShown);
    // Each tick's symbol reaches the screen: the pane is painted again.
    QApplication::processEvents();
    PaintCounter painted;
    main->Map()->installEventFilter(&painted);
    ASSERT_TRUE(twoTicks());
    QApplication::processEvents();
    main->Map()->removeEventFilter(&painted);
    EXPECT_GE(painted.paints, 1);
    EXPECT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_TRUE(main->State().Figures.SelectionRectShown);
    const Canvas& pane = main->Map()->Canvas();
    const double widthBefore = pane.ScaleWidth();
    main->RunMenuItem("MnuViewSelRect");
    EXPECT_TRUE(Shown().empty());
    // The view holds the band, centred on it.
    const double west = pane.ScaleLeft(), east = west + pane.ScaleWidth();
    const double north = pane.ScaleTop(), south = north + pane.ScaleHeight();
    EXPECT_LE(west, bandWest + 0.01);
    EXPECT_GE(east, bandEast - 0.01);
    EXPECT_GE(north, bandNorth - 0.01);
    EXPECT_LE(south, bandSouth + 0.01);
    EXPECT_NEAR(main->State().View.MapCentreLon, (bandWest + bandEast) / 2, 0.01);
    EXPECT_NEAR(main->State().View.MapCentreLat, (bandNorth + bandSouth) / 2, 0.01);
    EXPECT_LT(pane.ScaleWidth(), widthBefore / 2);

    main->RunMenuItem("MnuViewCursor");
    ASSERT_TRUE(main->Toolbar().Button("MMMeasure")->isChecked());
    testing::DragOverMap(main->Map(), Pixel(8.4f, 47.6f), Pixel(8.7f, 47.4f));
    ASSERT_TRUE(main->State().Figures.MeasureLineShown);
    const QString distance = main->StatusPanel(4)->text();
    ASSERT_FALSE(distance.isEmpty());
    ASSERT_TRUE(twoTicks());
    EXPECT_TRUE(main->State().Figures.MeasureLineShown);
    EXPECT_EQ(main->StatusPanel(4)->text(), distance);
    EXPECT_TRUE(Shown().empty());
}

// Set Plane Position: the map gets the sizing pointer; Track Plane switched meanwhile waits
// with its timer for the placing's end. A press at Zurich shows the aircraft there, a drag turns
// it, letting go moves it there in the simulator while the window refuses its input under the
// busy pointer; afterwards tracking reads it at Zurich on the dragged course.
TEST_F(SimulatorLinkRoads, SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo) {
    StartWithTheStandIn("100");
    main->RunMenuItem("MnuTrackSpeed1");
    main->Map()->setCursor(Qt::ArrowCursor);
    main->RunMenuItem("MnuTrackSetPlane");
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateArmed);
    EXPECT_EQ(main->Map()->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the connecting's hourglass is gone
    EXPECT_NE(Link().SimLink, nullptr);

    main->RunMenuItem("MnuTrackPlane");
    EXPECT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_FALSE(TimerOn());

    MouseAt(QEvent::MouseButtonPress, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateTarget);
    ASSERT_TRUE(link->Tracking().Preview().has_value());
    EXPECT_FLOAT_EQ(link->Tracking().Preview()->Lon, kPlaceLon);
    EXPECT_GT(SymbolPixelsAt(kPlaceLon, kPlaceLat), 40);
    // The symbol shows where the aircraft goes: the sizing pointer gives way to the arrow.
    EXPECT_EQ(main->Map()->cursor().shape(), Qt::ArrowCursor);

    const float toLon = kPlaceLon + 0.4f, toLat = kPlaceLat + 0.3f;
    MouseAt(QEvent::MouseMove, toLon, toLat, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateTurned);
    const float course = RhumbCourse(kPlaceLon, kPlaceLat, toLon, toLat);
    EXPECT_NEAR(link->Tracking().Preview()->Heading, course, 0.5);

    MouseAt(QEvent::MouseButtonRelease, toLon, toLat, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(link->Placing().Running());
    EXPECT_FALSE(main->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_FALSE(TimerOn());

    ASSERT_TRUE(RunUntil([&] { return !link->Placing().Running(); }));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);
    EXPECT_TRUE(TimerOn());
    ASSERT_TRUE(RunUntil([&] {
        return std::fabs(Link().PlaneLon - kPlaceLon) < 1e-3 &&
               std::fabs(Link().PlaneLat - kPlaceLat) < 1e-3;
    }));
    EXPECT_NEAR(Link().PlaneHeading, course, 0.5);
    EXPECT_GT(SymbolPixelsAt(kPlaceLon, kPlaceLat), 40);
    EXPECT_TRUE(Shown().empty());

    // Armed anew, the map has the sizing pointer again; cancelled, the mode's pointer returns.
    main->RunMenuItem("MnuTrackSetPlane");
    ASSERT_EQ(main->Map()->cursor().shape(), Qt::SizeAllCursor);
    MouseAt(QEvent::MouseButtonPress, kPlaceLon, kPlaceLat, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);
    EXPECT_EQ(main->Map()->cursor().shape(), Qt::ArrowCursor);
}

// A double click that places the aircraft leaves the map where it is: the earlier click's point
// stays the map's selection, but neither the armed placing's press nor the running placing
// recentres on it or says so in the status line.
TEST_F(SimulatorLinkRoads, ADoubleClickThatPlacesTheAircraftLeavesTheMapWhereItIs) {
    StartWithTheStandIn("100");
    const float clickLon = kPlaceLon + 0.6f, clickLat = kPlaceLat + 0.2f;
    ASSERT_TRUE(QRectF(main->Map()->rect()).contains(Pixel(clickLon, clickLat)));
    ASSERT_TRUE(QRectF(main->Map()->rect()).contains(Pixel(kPlaceLon, kPlaceLat)));
    MouseAt(QEvent::MouseButtonPress, clickLon, clickLat, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, clickLon, clickLat, Qt::LeftButton, Qt::NoButton);
    const MapView& view = main->State().View;
    const float centreLon = view.MapCentreLon, centreLat = view.MapCentreLat;
    const QString status = main->StatusPanel(4)->text();
    ASSERT_GT(std::hypot(centreLon - clickLon, centreLat - clickLat), 0.1);

    main->RunMenuItem("MnuTrackSetPlane");
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateArmed);
    // A double click as the window system delivers it: press, release, double click, release.
    MouseAt(QEvent::MouseButtonPress, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(link->Placing().Running());
    MouseAt(QEvent::MouseButtonDblClick, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view.MapCentreLon, centreLon);
    EXPECT_EQ(view.MapCentreLat, centreLat);
    EXPECT_EQ(main->StatusPanel(4)->text(), status);

    ASSERT_TRUE(RunUntil([&] { return !link->Placing().Running(); }));
    EXPECT_EQ(view.MapCentreLon, centreLon);
    EXPECT_EQ(view.MapCentreLat, centreLat);
    EXPECT_EQ(main->StatusPanel(4)->text(), status);
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);

    // Armed again, a double click alone (its press went to another window) leaves the placing
    // armed and the map where it is as well.
    main->RunMenuItem("MnuTrackSetPlane");
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateArmed);
    MouseAt(QEvent::MouseButtonDblClick, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateArmed);
    EXPECT_EQ(view.MapCentreLon, centreLon);
    EXPECT_EQ(view.MapCentreLat, centreLat);
    EXPECT_TRUE(Shown().empty());
}

// While the placing moves the aircraft, the pane ignores the mouse even where the greyed main
// window does not hold it: a right click on the pane in another window leaves the placing
// running to its end at Zurich.
TEST_F(SimulatorLinkRoads, APaneInAnotherWindowIgnoresARightClickWhileThePlacingRuns) {
    StartWithTheStandIn("100");
    QWidget host;
    host.resize(main->Map()->size());
    main->Map()->setParent(&host);
    // The pane goes back to the main window before the host closes, whatever the outcome.
    struct GiveBack {
        QWidget* pane;
        ~GiveBack() { pane->setParent(nullptr); }
    } giveBack{main->Map()};
    host.show();
    main->RunMenuItem("MnuTrackSetPlane");
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateArmed);
    MouseAt(QEvent::MouseButtonPress, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(link->Placing().Running());
    ASSERT_FALSE(main->isEnabled());
    ASSERT_TRUE(main->Map()->isEnabled());

    MouseAt(QEvent::MouseButtonPress, kPlaceLon, kPlaceLat, Qt::RightButton, Qt::RightButton);
    MouseAt(QEvent::MouseButtonRelease, kPlaceLon, kPlaceLat, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateTarget);
    EXPECT_NE(Link().SimLink, nullptr);
    EXPECT_TRUE(link->Placing().Running());
    // Track Plane from its menu waits too: the placing holds the link until it is done.
    main->RunMenuItem("MnuTrackPlane");
    EXPECT_FALSE(Checked("MnuTrackPlane"));

    ASSERT_TRUE(RunUntil([&] { return !link->Placing().Running(); }));
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_NEAR(Link().PlaneLon, kPlaceLon, 1e-3);
    EXPECT_NEAR(Link().PlaneLat, kPlaceLat, 1e-3);
    EXPECT_TRUE(Shown().empty());
}

// Set Plane Position cancelled: a right click while the left button still holds the aircraft at
// Zurich takes the symbol away and lets the link go; letting go of the left button then places
// nothing.
TEST_F(SimulatorLinkRoads, ARightClickCancelsThePlacingAndLetsTheLinkGo) {
    StartWithTheStandIn("100");
    main->RunMenuItem("MnuTrackSetPlane");
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateArmed);
    ASSERT_NE(Link().SimLink, nullptr);
    MouseAt(QEvent::MouseButtonPress, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(main->Mouse().SetPlaneState(), kPlaneStateTarget);
    ASSERT_GT(SymbolPixelsAt(kPlaceLon, kPlaceLat), 40);

    MouseAt(QEvent::MouseButtonPress, kPlaceLon, kPlaceLat, Qt::RightButton,
            Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(main->Mouse().SetPlaneState(), kPlaneStateIdle);
    EXPECT_FALSE(link->Tracking().Preview().has_value());
    EXPECT_EQ(SymbolPixelsAt(kPlaceLon, kPlaceLat), 0);
    EXPECT_EQ(Link().SimLink, nullptr);
    MouseAt(QEvent::MouseButtonRelease, kPlaceLon, kPlaceLat, Qt::RightButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, kPlaceLon, kPlaceLat, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(link->Placing().Running());

    // The aircraft still flies its route along 47 N.
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_TRUE(Checked("MnuTrackPlane"));
    EXPECT_NEAR(Link().PlaneLat, 47, 1e-3);
    EXPECT_TRUE(Shown().empty());
}

// File > Exit while tracking: the link is let go and the flight-plan templates are written with
// the data store.
TEST_F(SimulatorLinkRoads, FileExitLetsTheLinkGoAndWritesTheTemplates) {
    StartWithTheStandIn("100");
    main->RunMenuItem("MnuTrackPlane");
    ASSERT_NE(Link().SimLink, nullptr);
    const std::filesystem::path templates = StorePath(home.path(), "db\\FlpTpl.dat");
    std::filesystem::remove(templates);
    ASSERT_FALSE(std::filesystem::exists(templates));
    main->RunMenuItem("MnuFileExit");
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(Link().SimLink, nullptr);
    std::ifstream in(templates, std::ios::binary);
    ASSERT_TRUE(in.good()) << templates;
    const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    const PlanTemplates& t = TemplatesOf(main->State());
    EXPECT_EQ(written, EncodeTemplates(t.WeatherTemplates, t.PlaneTemplates));
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace vp
