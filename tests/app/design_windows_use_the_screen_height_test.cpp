// SPDX-License-Identifier: GPL-3.0-or-later
// The four chart design windows, opened from the File menu on the demo world, take the screen's
// available height, so that their grid of fixes shows at least six whole rows (three under a
// desktop's larger font, the body scrolling where even that does not fit), and stay inside the
// screen.
//
// CTest runs the test on a screen of 1024 x 768 and one of 1600 x 1000 (the offscreen
// platform's screens in tests/data/screens), under the tests' own fonts and under each desktop's
// default sans family (tests/CMakeLists.txt); by hand:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/1024x768.json \
//       build/tests/test_app --gtest_filter='DesignWindowsUseTheScreenHeight.*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>

#include "tests/chartdesign/demo_main_rig.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

TEST(DesignWindowsUseTheScreenHeight, TheGridShowsAtLeastSixRows) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    Main& main = *rig.main;
    ASSERT_GT(demo::CentreMapOnAirport(main, "EDDM"), 0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Six rows at Qt's usual size; at a desktop's larger size the grid gives way first, down to
    // three rows, before the window's body scrolls.
    const int leastRows = QApplication::font().pointSize() <= 9 ? 6 : 3;
    struct Item {
        const char* menu;
        int kind;
    };
    for (const Item& item :
         {Item{"MnuFileNewSID", kChartSid}, Item{"MnuFileNewSTAR", kChartStar},
          Item{"MnuFileNewApp", kChartApproach}, Item{"MnuFileNewEnRoute", kChartEnRoute}}) {
        SCOPED_TRACE(item.menu);
        main.RunMenuItem(item.menu);
        QWidget* window = rig.windows->Window(item.kind);
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(window->isVisible());
        auto* grid = window->findChild<QTableWidget*>("G_Fix");
        ASSERT_NE(grid, nullptr);
        const int rowHeight = grid->verticalHeader()->defaultSectionSize();
        ASSERT_GT(rowHeight, 0);
        EXPECT_GE(grid->viewport()->height(), leastRows * rowHeight)
            << "grid " << testing::RectText(grid->geometry()) << " in window "
            << testing::RectText(window->geometry()) << " on screen " << testing::RectText(screen);
        EXPECT_TRUE(screen.contains(SeenFrameGeometry(window)))
            << testing::RectText(SeenFrameGeometry(window));
        for (const std::string& p : testing::WindowFitProblems(*window)) ADD_FAILURE() << p;
    }
}

}  // namespace
}  // namespace vp
