// SPDX-License-Identifier: GPL-3.0-or-later
// The design windows on the main window: a New-chart item opens the shared window of its kind
// waiting for its airport, the pop-up's design items are registered, and the window closes
// without a question while it has no chart.
#include <gtest/gtest.h>

#include <QAction>

#include "chartdesign/ui/design_windows.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

TEST(DesignWindowUi, NewChartOpensTheWindowOfItsKindWaitingForItsAirport) {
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
    for (const char* item : {"DesignWindow2", "DesignWindow3", "DesignWindow4", "DesignWindow5",
                             "mnuPopUpMapSetFixPosition", "mnuPopUpMapToChart",
                             "mnuPopUpMapInsertFix", "mnuPopUpMapDeleteFix",
                             "mnuPopUpMapSetNewRef"})
        EXPECT_TRUE(main.HasMenuTarget(item)) << item;

    main.RunMenuItem("MnuFileNewSTAR");
    DesignWindowBase* star = windows->Window(kChartStar);
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->windowTitle(), "STAR: (New Chart)");
    EXPECT_EQ(main.State().Design.DesignAwaitingAirport[kChartStar], kTrue);
    EXPECT_EQ(main.State().Design.ChartDesigns[kChartStar].Header.Kind, kChartStar);
    EXPECT_FALSE(main.Menus().Action("MnuFileNewSTAR")->isEnabled());
    EXPECT_FALSE(main.Menus().Action("MnuFileSave")->isEnabled());
    EXPECT_NE(star->findChild<QObject*>("CB_ApDest"), nullptr);

    star->CB_Exit_Click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(main.State().Design.DesignAwaitingAirport[kChartStar], 0);
    main.close();
}

}  // namespace
}  // namespace vp
