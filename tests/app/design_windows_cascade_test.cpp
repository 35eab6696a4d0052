// SPDX-License-Identifier: GPL-3.0-or-later
// The chart design windows opened from the File menu one after another cascade: beside the main
// window, each shifted by 20 pixels right (or left, on the main window's side with more room)
// and down for every design window already open with its chart, as far as the screen lets it;
// each stays inside the screen with its frame.
//
// CTest runs the test on a screen of 1024 x 768 and one of 1600 x 1000 (the offscreen
// platform's screens in tests/data/screens); by hand:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/1600x1000.json \
//       build/tests/test_app --gtest_filter='DesignWindowsCascade.*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "core/charts/chart_codes.h"
#include "mainwindow/services/place_dialog.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/munich_design_charts.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

constexpr int kShiftPixels = static_cast<int>(kDesignWindowShiftPixels);

class DesignWindowsCascade : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    }
    // File > New of the kind with its chart; the window's frame as it shows.
    QRect OpenWithChart(const testing::MunichChart& c) {
        main->RunMenuItem(c.item);
        QApplication::processEvents();
        QWidget* w = wiring->Designs->Window(c.kind);
        if (!w || !w->isVisible() || !testing::ChooseMunichChart(*w, c.kind)) return {};
        if (main->State().Design.DesignWindowOpen[c.kind] == 0) return {};
        return SeenFrameGeometry(w);
    }
};

TEST_F(DesignWindowsCascade, EachOpenChartShiftsTheNextWindow) {
    const QScreen* screen = main->screen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const QRect owner = SeenFrameGeometry(main.get());
    const QRect s = screen->geometry();
    // The side with more room: the windows move away from the main window.
    const bool right = s.right() - owner.right() > owner.left() - s.left();
    const int minLeft = s.left() + TwipsToPixels(kPlaceMinLeft, screen);
    const int minTop = s.top() + TwipsToPixels(kPlaceMinTop, screen);

    std::vector<QRect> frames;
    for (const testing::MunichChart& chart : testing::MunichCharts()) {
        SCOPED_TRACE(chart.item);
        const QRect frame = OpenWithChart(chart);
        ASSERT_FALSE(frame.isNull());
        EXPECT_TRUE(area.contains(frame))
            << testing::RectText(frame) << " on " << testing::RectText(area);
        frames.push_back(frame);
    }

    // The first window opened with none open; each later one by the windows open before it.
    const QRect& first = frames[0];
    for (size_t n = 1; n < frames.size(); ++n) {
        SCOPED_TRACE(n);
        const QRect& f = frames[n];
        const int d = static_cast<int>(n) * kShiftPixels;
        // Kept on the screen, clear of its upper left corner, and inside it with the frame
        // where the window is as large as the screen.
        const int lastX = area.right() + 1 - f.width(), lastY = area.bottom() + 1 - f.height();
        const int x =
            std::min(std::max(std::min(first.x() + (right ? d : -d), lastX), minLeft), lastX);
        const int y = std::min(std::max(std::min(first.y() + d, lastY), minTop), lastY);
        EXPECT_EQ(f.topLeft(), QPoint(x, y))
            << testing::RectText(f) << " after " << testing::RectText(first);
    }
    // On the large screen the shift shows.
    if (area.width() >= 1600) EXPECT_EQ(frames[2].x() - first.x(), right ? 40 : -40);
}

}  // namespace
}  // namespace vp
