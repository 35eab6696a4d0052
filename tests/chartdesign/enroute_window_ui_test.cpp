// SPDX-License-Identifier: GPL-3.0-or-later
// The en-route window on the screen (offscreen): the "&Route" tab of a default chart whose two
// route fixes lie on an airway; Build Route puts the airway's fixes between them and selects
// them, Remove Route takes them out again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "chartdesign/design_grid.h"
#include "chartdesign/enroute_default.h"
#include "chartdesign/ui/approach_design_window.h"
#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/enroute_design_window.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "platform/ui/busy_pointer.h"
#include "tools/airwayfixtures/airway_graph.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/pointer_at_messages.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

AirportRecord Airport(const char* icao, float lon, float lat) {
    AirportRecord a;
    a.Icao = icao;
    a.Name = icao;
    a.Lon = lon;
    a.Lat = lat;
    return a;
}

// Departure (1,0) and destination (1,6): WP/1 and WP/2 lie 80 NM inside them on the meridian.
// V10 (MEA 5000 ft) runs from WP/1 over ALFA, BRAVO and CHARL to WP/2; its two ends lie on the
// route fixes, so the search trims them and inserts the three between.
// The window on a clock that moves on by step seconds at each reading (0: it stands still, so
// the search never asks whether to go on).
class ClockedEnRouteWindow : public EnRouteDesignWindow {
  public:
    template <typename... Args>
    explicit ClockedEnRouteWindow(double step, Args&&... args)
        : EnRouteDesignWindow(std::forward<Args>(args)...), step_(step) {}
    double NowSeconds() override { return now_ += step_; }

  private:
    double step_;
    double now_ = 0;
};

struct RouteRigOptions {
    double clockStep = 0;
    bool airwayGap = false;  // BRAVO - CHARL missing: no route between the fixes
};

struct RouteRig {
    WorldData world;
    ChartEnv env;
    ChartDesignState design;
    testing::PointerAtMessages messages;
    int32_t stayOnTop = 0;
    int repaints = 0;
    std::vector<std::string> status;
    std::unique_ptr<EnRouteDesignWindow> form;

    explicit RouteRig(RouteRigOptions options = {}) {
        testing::EnsureQtApplication();
        SetMessageService(&messages);
        const EnRouteWaypoints wp = DefaultEnRouteWaypoints(1, 0, 1, 6);
        AirwayGraphBuilder b;
        std::vector<int32_t> p{b.Point("GIBSO", wp.Wp1.Lon, wp.Wp1.Lat)};
        for (const auto& [name, lat] :
             {std::pair{"ALFA", 2.2f}, std::pair{"BRAVO", 3.0f}, std::pair{"CHARL", 3.8f}})
            p.push_back(b.Point(name, 1, lat));
        p.push_back(b.Point("ZULUU", wp.Wp2.Lon, wp.Wp2.Lat));
        const int32_t v10 = b.Airway("V10", kAirwayLower);
        for (size_t i = 0; i + 1 < p.size(); ++i)
            if (!(options.airwayGap && i == 2)) b.Segment(p[i], p[i + 1], v10, 5000);
        world = b.Build();
        env.World = &world;

        Chart& c = design.ChartDesigns[kChartEnRoute];
        c.Header.Kind = kChartEnRoute;
        c.Header.FileNumber = 3;  // a stored chart: the window shows it as it is
        c.DepAirport = Airport("EDDA", 1, 0);
        c.DestAirport = Airport("EDDB", 1, 6);
        BuildDefaultEnRouteLegs(c, env);

        DesignMapServices map;
        map.Repaint = [this] { ++repaints; };
        form = std::make_unique<ClockedEnRouteWindow>(
            options.clockStep, DesignConfigForKind(kChartEnRoute), design, env, map, nullptr,
            stayOnTop, [this](const std::string& text) { status.push_back(text); });
        form->FormLoad();
    }
    ~RouteRig() { SetMessageService(nullptr); }

    template <typename T>
    T* Find(const char* name) {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void SelectRow(int32_t row) { form->findChild<QTableWidget*>()->setCurrentCell(row - 1, 0); }
    std::vector<std::string> GridIdents() {
        std::vector<std::string> ids;
        const DesignGridState& g = form->Controls().Grid;
        for (int32_t r = 1; r < g.Rows(); ++r) ids.push_back(g.Text(r, 0));
        return ids;
    }
};

TEST(EnRouteWindow, RouteTabOpensWithAllAirwaysAndOnlyChartNavaids) {
    RouteRig rig;
    auto* mode = rig.Find<QComboBox>("CB_AutoRouteMode");
    ASSERT_EQ(mode->count(), 3);
    EXPECT_EQ(mode->itemText(0), "All Airways");
    EXPECT_EQ(mode->itemData(0).toInt(), 3);
    EXPECT_EQ(mode->itemText(1), "Lower Airways");
    EXPECT_EQ(mode->itemData(1).toInt(), 1);
    EXPECT_EQ(mode->itemText(2), "Upper Airways");
    EXPECT_EQ(mode->itemData(2).toInt(), 2);
    EXPECT_EQ(mode->currentIndex(), 0);
    EXPECT_TRUE(rig.Find<QCheckBox>("CHK_IFRChart")->isChecked());
    for (const char* name : {"CHK_IFRVOR", "CHK_IFRNDB", "CHK_IFRScenery"})
        EXPECT_FALSE(rig.Find<QCheckBox>(name)->isChecked()) << name;
}

TEST(EnRouteWindow, BuildRouteOnlyOnTheSecondRouteFixOfANewChart) {
    RouteRig rig;
    EXPECT_EQ(rig.GridIdents(), (std::vector<std::string>{"EDDA", "WP/1", "WP/2", "EDDB"}));
    auto* build = rig.Find<QPushButton>("CB_BuildAutoRoute");
    auto* remove = rig.Find<QPushButton>("CB_DelRoute");
    struct Case {
        int32_t row;
        bool build;
        const char *from, *to;
    };
    for (const Case& c : {Case{1, false, "", ""}, Case{2, false, "", ""},
                          Case{3, true, "WP/1", "WP/2"}, Case{4, false, "", ""}}) {
        SCOPED_TRACE(c.row);
        rig.SelectRow(c.row);
        EXPECT_EQ(build->isEnabled(), c.build);
        EXPECT_FALSE(remove->isEnabled());
        EXPECT_EQ(rig.Find<QLineEdit>("T_AutoRouteFrom")->text().toStdString(), c.from);
        EXPECT_EQ(rig.Find<QLineEdit>("T_AutoRouteTo")->text().toStdString(), c.to);
    }
}

TEST(EnRouteWindow, BuildRouteInsertsTheAirwayFixesAndRemoveRouteTakesThemOut) {
    RouteRig rig;
    rig.SelectRow(3);
    const int repaintsBefore = rig.repaints;
    QTest::mouseClick(rig.Find<QPushButton>("CB_BuildAutoRoute"), Qt::LeftButton);
    // The route fixes keep their idents; the automatic names follow the new positions.
    EXPECT_EQ(rig.GridIdents(),
              (std::vector<std::string>{"EDDA", "WP/1", "ALFA", "BRAVO", "CHARL", "WP/5", "EDDB"}));
    const Chart& c = rig.design.ChartDesigns[kChartEnRoute];
    const ChartLeg& route = c.Legs[2];
    // ALFA - BRAVO - CHARL on V10; WP/1 and WP/5 are the chart's own fixes, no airway points.
    ASSERT_EQ(route.Segments.Count(), 6);
    for (int32_t p = 3; p <= 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(c.Segments[route.Segments[p]].Airway, "V10");
        EXPECT_NEAR(c.Segments[route.Segments[p]].MinAltitude, 1524, 0.01);
    }
    // The new fixes are selected: rows 3 .. 5, Row on the last.
    const DesignGridState& g = rig.form->Controls().Grid;
    EXPECT_EQ(g.Row, 5);
    EXPECT_EQ(g.RowSel, 3);
    EXPECT_GT(rig.repaints, repaintsBefore);
    ASSERT_FALSE(rig.status.empty());
    EXPECT_EQ(rig.status.back(), "Autoroute finished !");
    EXPECT_TRUE(rig.messages.shown().empty());
    auto* remove = rig.Find<QPushButton>("CB_DelRoute");
    EXPECT_TRUE(remove->isEnabled());

    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(rig.GridIdents(), (std::vector<std::string>{"EDDA", "WP/1", "WP/2", "EDDB"}));
    EXPECT_EQ(rig.form->Controls().Grid.Row, 3);
}

TEST(EnRouteWindow, UpperAirwaysFindNoRouteOverALowerAirway) {
    RouteRig rig;
    rig.Find<QComboBox>("CB_AutoRouteMode")->setCurrentIndex(2);
    rig.SelectRow(3);
    QTest::mouseClick(rig.Find<QPushButton>("CB_BuildAutoRoute"), Qt::LeftButton);
    EXPECT_EQ(rig.GridIdents(), (std::vector<std::string>{"EDDA", "WP/1", "WP/2", "EDDB"}));
    ASSERT_EQ(rig.messages.shown().size(), 1u);
    EXPECT_EQ(rig.messages.shown()[0].text,
              "AutoRoute: Cannot find a proper Airway Entry or Exit !");
}

// The build runs under the busy pointer; each of its boxes waits under the default pointer.
TEST(EnRouteWindow, AutoRouteBoxesWaitUnderTheDefaultPointer) {
    struct Case {
        const char* what;
        RouteRigOptions options;
        int modeIndex;
        std::vector<std::string> opening;  // the boxes' first words
    };
    const Case cases[] = {
        {"a slow search and a slow navaid search",
         {20, false},
         0,
         {"This autorouting seems to take a long time.", "Finding Navaids seems to take"}},
        {"no airway entry", {}, 2, {"AutoRoute: Cannot find a proper Airway Entry or Exit !"}},
        {"no route", {0, true}, 0, {"Could not find a proper Route !"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouteRig rig(c.options);
        rig.Find<QComboBox>("CB_AutoRouteMode")->setCurrentIndex(c.modeIndex);
        rig.SelectRow(3);
        const BusyPointerCalls before = BusyPointerCallCount();
        QTest::mouseClick(rig.Find<QPushButton>("CB_BuildAutoRoute"), Qt::LeftButton);
        EXPECT_GT(BusyPointerCallCount().On, before.On);
        // Each kind of box at least once (the navaid question comes again for each fix), and
        // no other.
        std::vector<int> seen(c.opening.size(), 0);
        for (size_t i = 0; i < rig.messages.shown().size(); ++i) {
            const std::string& text = rig.messages.shown()[i].text;
            bool known = false;
            for (size_t k = 0; k < c.opening.size(); ++k)
                if (text.rfind(c.opening[k], 0) == 0) {
                    ++seen[k];
                    known = true;
                }
            EXPECT_TRUE(known) << text;
            EXPECT_EQ(rig.messages.pointers[i], Qt::ArrowCursor) << text;
            EXPECT_TRUE(rig.messages.inBusyWork[i]) << text;
        }
        for (size_t k = 0; k < c.opening.size(); ++k) EXPECT_GT(seen[k], 0) << c.opening[k];
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST(EnRouteWindow, AirwayListAndAltitudeColourFollowTheShownRow) {
    RouteRig rig;
    rig.SelectRow(3);
    QTest::mouseClick(rig.Find<QPushButton>("CB_BuildAutoRoute"), Qt::LeftButton);
    // Row 4 ends ALFA - BRAVO on V10 (MEA 5000 ft = 1524 m).
    Chart& c = rig.design.ChartDesigns[kChartEnRoute];
    const int32_t seg = SegmentOfRow(c, rig.form->RowIndex(), 4);
    ChartWaypoint& bravo = c.Waypoints[c.Segments[seg].ToFix];
    ASSERT_EQ(bravo.Ident, "BRAVO");
    bravo.Altitude = 1500;
    rig.SelectRow(3);
    rig.SelectRow(4);
    auto* airways = rig.Find<QComboBox>("CB_Airways");
    ASSERT_EQ(airways->count(), 2);
    EXPECT_EQ(airways->itemText(0), "(none)");
    EXPECT_EQ(airways->currentText(), "V10");
    auto* alt = rig.Find<QLabel>("L_Alt");
    const QColor normal = QApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(alt->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // The double click climbs to the minimum.
    QTest::mouseDClick(alt, Qt::LeftButton);
    EXPECT_NEAR(bravo.Altitude, 1524, 0.01);
    EXPECT_EQ(alt->text(), "5000");
    EXPECT_EQ(alt->palette().color(QPalette::WindowText), normal);
    // "(none)" takes the airway and its minimum off the shown row's segment.
    airways->setCurrentIndex(0);
    emit airways->activated(0);
    EXPECT_EQ(c.Segments[seg].Airway, "");
    EXPECT_EQ(bravo.MinAltitude, 0);
    EXPECT_EQ(alt->palette().color(QPalette::WindowText), normal);
    // Only "Constant Heading" and "Great Circle" are offered.
    EXPECT_TRUE(rig.Find<QRadioButton>("O_LineType(1)")->isVisibleTo(rig.form.get()));
    EXPECT_TRUE(rig.Find<QRadioButton>("O_LineType(4)")->isVisibleTo(rig.form.get()));
    EXPECT_FALSE(rig.Find<QRadioButton>("O_LineType(2)")->isVisibleTo(rig.form.get()));
    EXPECT_EQ(rig.form->Controls().Grid.Headers[3], "Altmin");
}

TEST(EnRouteWindow, LineTypeIsConstantHeadingOrGreatCircle) {
    RouteRig rig;
    rig.SelectRow(2);  // departure - WP/1, a rhumb line
    Chart& c = rig.design.ChartDesigns[kChartEnRoute];
    const int32_t seg = SegmentOfRow(c, rig.form->RowIndex(), 2);
    auto* rhumb = rig.Find<QRadioButton>("O_LineType(1)");
    auto* great = rig.Find<QRadioButton>("O_LineType(4)");
    EXPECT_EQ(rhumb->text(), "Constant Heading (Loxodrome)");
    EXPECT_EQ(great->text(), "Great Circle (Orthodrome)");
    EXPECT_TRUE(rhumb->isChecked());
    // On the button's circle: a wide option reacts only over its circle and text.
    auto click = [](QRadioButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    };
    click(great);
    EXPECT_EQ(c.Segments[seg].SegmentType, kSegmentGreatCircle);
    EXPECT_TRUE(great->isChecked());
    click(rhumb);
    EXPECT_EQ(c.Segments[seg].SegmentType, kSegmentStandard);
    EXPECT_TRUE(rhumb->isChecked());
    // The first row has no segment type, the airports no reporting point.
    rig.SelectRow(1);
    EXPECT_FALSE(rig.Find<QWidget>("F_SegType")->isVisibleTo(rig.form.get()));
    EXPECT_FALSE(rig.Find<QWidget>("F_RepType")->isVisibleTo(rig.form.get()));
}

TEST(EnRouteWindow, NewChartItemsOpenTheEnRouteAndApproachWindows) {
    testing::EnsureQtApplication();
    ClearProgramEndRequest();
    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    std::string error;
    ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error)) << error;
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    const auto windows = InstallDesignWindows(main, nullptr);

    main.RunMenuItem("MnuFileNewEnRoute");
    auto* form = dynamic_cast<EnRouteDesignWindow*>(windows->Window(kChartEnRoute));
    ASSERT_NE(form, nullptr);
    auto* tabs = form->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(2), "&Route");
    EXPECT_FALSE(form->findChild<QPushButton*>("CB_BuildAutoRoute")->isEnabled());
    // The search's progress goes to status panel 4 of the main window.
    form->SetStatusText("Autoroute finished !");
    EXPECT_EQ(main.StatusPanel(4)->text(), "Autoroute finished !");
    form->close();

    // The approach item opens the approach's own window.
    main.RunMenuItem("MnuFileNewApp");
    EXPECT_NE(dynamic_cast<ApproachDesignWindow*>(windows->Window(kChartApproach)), nullptr);
    if (DesignWindowBase* approach = windows->Window(kChartApproach)) approach->close();
}

}  // namespace
}  // namespace vp
