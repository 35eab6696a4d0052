// SPDX-License-Identifier: GPL-3.0-or-later
// The departure window on the main window: one airport in view builds its chart at once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

TEST(SidWindow, OnTheMainWindowOneAirportInViewBuildsItsChartWithoutAClick) {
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

    chartfix::ChartWorld world;
    chartfix::BuildChartWorld(world);
    MainState& state = main.State();
    state.Scenery.AirportTable.Reset();
    state.Scenery.AirportTable.push_back(world.Scenery.AirportTable[chartfix::kLszh]);
    state.Scenery.RunwayTable = world.Scenery.RunwayTable;
    state.Scenery.VorTable = world.Scenery.VorTable;
    state.View.MapCentreLon = static_cast<float>(world.Scenery.AirportTable[chartfix::kLszh].Lon);
    state.View.MapCentreLat = static_cast<float>(world.Scenery.AirportTable[chartfix::kLszh].Lat);
    main.ApplyMapView();

    main.RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(windows->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    auto* combo = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentIndex(), 0);
    const Chart& chart = state.Design.ChartDesigns[kChartSid];
    EXPECT_EQ(chart.DepAirport.Icao, "LSZH");
    EXPECT_EQ(chart.Legs.UpperBound(), 1);
    EXPECT_EQ(state.Design.DesignAwaitingAirport[kChartSid], 0);
    EXPECT_EQ(sid->Controls().Grid.Rows(), 2);
    EXPECT_TRUE(sid->findChild<QPushButton*>("CB_Ins")->isEnabled());
    EXPECT_FALSE(sid->findChild<QPushButton*>("CB_Del")->isEnabled());
    EXPECT_TRUE(sid->findChild<QPushButton*>("CB_NewLeg")->isEnabled());
    EXPECT_TRUE(state.Buttons.Pressed("MMSelFix"));
    EXPECT_EQ(state.Design.ActiveDesignKind, kChartSid);

    // Add a runway-specific leg with the window on top: the dialog comes first, then row 1.
    sid->Controls().StayOnTop = true;
    sid->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    bool topmostWhileOpen = true;
    QTimer::singleShot(0, sid, [&] {
        QDialog* dialog = sid->OpenLegDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Set SID Properties");
        topmostWhileOpen = sid->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dialog->findChild<QPushButton*>("CB_OK")->click();
    });
    sid->findChild<QPushButton*>("CB_NewLeg")->click();
    EXPECT_FALSE(topmostWhileOpen);
    EXPECT_TRUE(sid->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_EQ(chart.Legs.UpperBound(), 2);
    EXPECT_EQ(chart.Legs[2].LegType, kLegRunwayDeparture);
    EXPECT_EQ(sid->Controls().Legs.SelectedData(), 2);
    EXPECT_EQ(sid->Controls().Grid.Row, 1);

    // Cancel adds nothing.
    QTimer::singleShot(0, sid, [&] { sid->OpenLegDialog()->reject(); });
    sid->findChild<QPushButton*>("CB_NewLeg")->click();
    EXPECT_EQ(chart.Legs.UpperBound(), 2);

    messages.QueueAnswer(MsgAnswer::No);
    sid->CB_Exit_Click();
    main.close();
}

}  // namespace
}  // namespace vp
