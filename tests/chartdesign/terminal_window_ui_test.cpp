// SPDX-License-Identifier: GPL-3.0-or-later
// The departure and arrival windows on the main window: one airport in view builds its chart at
// once, a stored chart keeps its airport, and the arrival window never promotes legs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <memory>

#include "chartdesign/design_grid.h"
#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "charts/chart_files.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

TEST(SidWindow, OnTheMainWindowOneAirportInViewBuildsItsChartWithoutAClick) {
    // Qt needs its application object before the first widget is made.
    testing::EnsureQtApplication();
    ClearProgramEndRequest();
    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    std::string error;
    // The installation has to be written before Main is built on the home folder and loads its
    // form.
    ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error)) << error;
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    const auto windows = InstallDesignWindows(main, nullptr);

    chartfix::ChartWorld world;
    chartfix::BuildChartWorld(world);
    MainState& state = main.State();
    // Leaves LSZH as the only airport, so the list cannot hold a second one whatever the extent of
    // the map.
    state.Scenery.AirportTable.Reset();
    state.Scenery.AirportTable.push_back(world.Scenery.AirportTable[chartfix::kLszh]);
    state.Scenery.RunwayTable = world.Scenery.RunwayTable;
    state.Scenery.VorTable = world.Scenery.VorTable;
    state.View.MapCentreLon = static_cast<float>(world.Scenery.AirportTable[chartfix::kLszh].Lon);
    state.View.MapCentreLat = static_cast<float>(world.Scenery.AirportTable[chartfix::kLszh].Lat);
    // Puts the new centre into effect before the menu item runs, because the window lists the
    // airports inside the current view.
    main.ApplyMapView();

    main.RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(windows->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    auto* combo = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentIndex(), 0);
    // A reference into the main window's state, so the later checks on it see the legs that the
    // dialog adds.
    const Chart& chart = state.Design.ChartDesigns[kChartSid];
    EXPECT_EQ(chart.DepAirport.Icao, "LSZH");
    EXPECT_EQ(chart.Legs.UpperBound(), 1);
    // Cleared without any click on the combo, so the single airport was taken as the window
    // opened.
    EXPECT_EQ(state.Design.DesignAwaitingAirport[kChartSid], 0);
    EXPECT_EQ(sid->Controls().Grid.Rows(), 2);
    EXPECT_TRUE(sid->findChild<QPushButton*>("CB_Ins")->isEnabled());
    EXPECT_FALSE(sid->findChild<QPushButton*>("CB_Del")->isEnabled());
    EXPECT_TRUE(sid->findChild<QPushButton*>("CB_NewLeg")->isEnabled());
    EXPECT_TRUE(sid->findChild<QTabWidget*>("TAB_Main")->isEnabled());
    EXPECT_TRUE(state.Buttons.Pressed("MMSelFix"));
    EXPECT_EQ(state.Design.ActiveDesignKind, kChartSid);

    // Add a runway-specific leg with the window on top: the dialog comes first, then row 1.
    sid->Controls().StayOnTop = true;
    // The wish to stay on top is kept in the controls and in Qt's window flag, and the test sets
    // both so that they agree.
    sid->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Starts as true so that the check after the click fails if the timer's code does not run at
    // all.
    bool topmostWhileOpen = true;
    // The click further down does not return until the dialog is closed. The code that answers the
    // dialog is therefore queued first and runs from the dialog's own event loop. An ASSERT in
    // here leaves just this lambda, not the test.
    QTimer::singleShot(0, sid, [&] {
        QDialog* dialog = sid->OpenLegDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Set SID Properties");
        topmostWhileOpen = sid->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dialog->findChild<QPushButton*>("CB_OK")->click();
    });
    sid->findChild<QPushButton*>("CB_NewLeg")->click();
    // The flag was off while the dialog was open and is on again after it closed, so the window
    // could not cover its own dialog.
    EXPECT_FALSE(topmostWhileOpen);
    EXPECT_TRUE(sid->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_EQ(chart.Legs.UpperBound(), 2);
    EXPECT_EQ(chart.Legs[2].LegType, kLegRunwayDeparture);
    EXPECT_EQ(sid->Controls().Legs.SelectedData(), 2);
    // A runway departure leg selects row 1, the same rule that the engine's test checks without a
    // screen.
    EXPECT_EQ(sid->Controls().Grid.Row, 1);

    // Cancel adds nothing.
    QTimer::singleShot(0, sid, [&] { sid->OpenLegDialog()->reject(); });
    sid->findChild<QPushButton*>("CB_NewLeg")->click();
    // Still the two legs from before: the main leg and the runway leg added above.
    EXPECT_EQ(chart.Legs.UpperBound(), 2);

    // Queued beforehand, so a question asked while the window closes has its answer ready.
    messages.QueueAnswer(MsgAnswer::No);
    sid->CB_Exit_Click();
    main.close();
}

// A main window with the design windows installed and the chart world's tables loaded.
struct TerminalOnMain {
    // The steps depend on each other: application, installation on disk, main window, design
    // windows, then the tables. The tables come after FormLoad so that loading cannot replace
    // them. EXPECT is used because an ASSERT returns from its function, which a constructor does
    // not allow.
    TerminalOnMain() {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        EXPECT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        main = std::make_unique<Main>(home.str());
        EXPECT_TRUE(main->FormLoad());
        windows = InstallDesignWindows(*main, nullptr);
        chartfix::BuildChartWorld(world);
        MainState& s = main->State();
        s.Scenery.AirportTable = world.Scenery.AirportTable;
        s.Scenery.RunwayTable = world.Scenery.RunwayTable;
        s.Scenery.VorTable = world.Scenery.VorTable;
        s.Scenery.NdbTable = world.Scenery.NdbTable;
    }
    // Answers are queued before the close, for questions asked on the way out. The windows go
    // before the main window they were installed on, and the request to end the program is cleared
    // last so that it does not reach the next test.
    ~TerminalOnMain() {
        if (main) {
            messages.QueueAnswer(MsgAnswer::No);
            messages.QueueAnswer(MsgAnswer::No);
            main->close();
        }
        windows.reset();
        main.reset();
        ClearProgramEndRequest();
    }
    // Stores the chart and opens it as the chart file dialog's Open does once it has read it.
    TerminalDesignWindow* OpenStored(Chart chart) {
        MainState& s = main->State();
        // The parameter is moved from here, so kind and file number are read from charts[0]
        // afterwards.
        std::vector<Chart> charts{std::move(chart)};
        EXPECT_TRUE(fixtures::StoreCharts(s.Store, charts));
        const int kind = charts[0].Header.Kind;
        // Loads into the design slot of the chart's own kind, the place that Open then shows. This
        // has to come before Open.
        EXPECT_TRUE(LoadChart(s.Store, charts[0].Header.FileNumber, s.Design.ChartDesigns[kind]));
        windows->Open(kind);
        // Gives null if the window is of another type, so callers check it before use.
        return dynamic_cast<TerminalDesignWindow*>(windows->Window(kind));
    }

    // The folders are declared first and so destroyed last, after everything that may still use
    // files in them.
    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    chartfix::ChartWorld world;
    std::unique_ptr<Main> main;
    std::unique_ptr<DesignWindows> windows;
};

TEST(SidWindow, OnTheMainWindowAStoredChartShowsItsOneAirportInADisabledCombo) {
    TerminalOnMain r;
    const Chart stored = chartfix::BuildSidChart(r.world);
    // A style whose inactive selection differs, to see that the grid keeps the active one.
    const QPalette before = QApplication::palette();
    QPalette styled = before;
    // The two colours must differ, or the check on the inactive selection would pass without the
    // grid doing anything.
    styled.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 200));
    styled.setColor(QPalette::Inactive, QPalette::Highlight, QColor(220, 220, 220));
    QApplication::setPalette(styled);
    TerminalDesignWindow* sid = r.OpenStored(stored);
    // Put back right after the window opens and before the first ASSERT, since a failed one would
    // leave the test and pass the altered palette on to later tests.
    QApplication::setPalette(before);
    ASSERT_NE(sid, nullptr);
    auto* grid = sid->findChild<QTableWidget*>("G_Fix");
    ASSERT_NE(grid, nullptr);
    // The grid shows the active colour in its inactive group even though the application's palette
    // is restored by now, so the colour is held in the grid's own palette.
    EXPECT_EQ(grid->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0, 0, 200));
    auto* combo = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_TRUE(combo->currentText().contains("LSZH"));
    auto* legs = sid->findChild<QComboBox*>("CB_App");
    ASSERT_NE(legs, nullptr);
    EXPECT_EQ(legs->count(), stored.Legs.UpperBound());
    // Opening a stored chart must not rebuild it as a default chart, which would leave a single
    // leg.
    EXPECT_EQ(r.main->State().Design.ChartDesigns[kChartSid].Legs.UpperBound(),
              stored.Legs.UpperBound());
    EXPECT_TRUE(sid->findChild<QPushButton*>("CB_NewLeg")->isEnabled());
    EXPECT_EQ(r.main->State().Design.DesignAwaitingAirport[kChartSid], 0);
}

// Deleting the fix a transition branches from: the departure window promotes the orphan and
// says so, the arrival window never shows that message.
TEST(StarWindow, OnTheMainWindowDeleteNeverShowsThePromotionMessage) {
    TerminalOnMain r;
    for (const int kind : {kChartSid, kChartStar}) {
        SCOPED_TRACE(kind);
        Chart chart = kind == kChartSid ? chartfix::BuildSidChart(r.world)
                                        : chartfix::BuildStarChart(r.world);
        const int32_t transitionType = kind == kChartSid ? kLegSidTransition : kLegStarTransition;
        // The links are cleared before the chart is stored, so the orphaned transition takes the
        // whole way through the store and the load.
        for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i) {
            ChartLeg& leg = chart.Legs[static_cast<size_t>(i)];
            if (leg.LegType != transitionType) continue;
            leg.PrevLeg = LegPosition{};
            leg.NextLeg = LegPosition{};
        }
        TerminalDesignWindow* w = r.OpenStored(chart);
        ASSERT_NE(w, nullptr);
        // Both kinds share one main window and one message list, so each pass looks just at
        // messages from this point on.
        const size_t before = r.messages.shown().size();
        FillGridForLeg(*w, 1);
        // The click handler deletes the selected row, so the grid is filled with leg 1 and a row
        // is chosen first.
        SelectGridRow(*w, 2, true);
        w->CB_Del_Click();
        bool promotionShown = false;
        // Searching backwards from position 0 and comparing with 0 tests whether the text begins
        // with this phrase. Other messages may appear without affecting the result.
        for (size_t m = before; m < r.messages.shown().size(); ++m)
            promotionShown |= r.messages.shown()[m].text.rfind(
                                  "The following Transitions have been reconfigured", 0) == 0;
        EXPECT_EQ(promotionShown, kind == kChartSid);
        int32_t transitions = 0;
        for (int32_t i = 1; i <= w->ChartOf().Legs.UpperBound(); ++i)
            transitions += w->ChartOf().Legs[static_cast<size_t>(i)].LegType == transitionType;
        // In the departure window the transition has become a main leg, so none is left; in the
        // arrival window the one transition keeps its type.
        EXPECT_EQ(transitions, kind == kChartSid ? 0 : 1);
        // Each pass closes its window and needs an answer of its own, before the next kind is
        // opened on the same main window.
        r.messages.QueueAnswer(MsgAnswer::No);
        w->CB_Exit_Click();
    }
}

}  // namespace
}  // namespace vp
