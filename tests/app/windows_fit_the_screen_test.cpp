// SPDX-License-Identifier: GPL-3.0-or-later
// Every top-level window and dialog the menus reach on the demo world, wired as the program
// wires them, opens inside the screen's available area at a size that gives every visible
// control at least its minimum size hint, nothing clipped, and a preview's page fills at least
// half its height; every page of every tab is looked at.
//
// The tour is made twice: under the tests' own font, and under a desktop font whose lines stand
// taller at the same size (Noto Sans, the font of many desktops, spaces its lines 1.36 times
// its size, DejaVu Sans 1.16 times), stood in for by the tests' font at a larger size.
//
// CTest runs both on a screen of 1024 x 768 and one of 1600 x 1000 (the offscreen platform's
// screens in tests/data/screens), and the first once more under each desktop's default sans
// family (tests/CMakeLists.txt); by hand:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/1024x768.json \
//       build/tests/test_app --gtest_filter='WindowsFitTheScreen*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "chartdesign/ui/design_window_base.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/ui/about_box.h"
#include "mainwindow/ui/color_options_dialog.h"
#include "mainwindow/ui/various_options_dialog.h"
#include "mainwindow/ui/visual_options_dialog.h"
#include "output/ui/print_dialog.h"
#include "tests/app/menu_windows_tour.h"
#include "tools/testsupport/window_fit.h"
#include "weather/ui/forecasts_window.h"

namespace vp {
namespace {

class WindowsFitTheScreen : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget& w) override { return testing::WindowFitProblems(w); }
    // The page shown, inside the window and at least half its height high.
    void LookAtPage(QWidget& preview, QLabel* page) override {
        ASSERT_NE(page, nullptr);
        const QRect shown =
            QRect(page->mapTo(&preview, QPoint(0, 0)), page->size()) & preview.rect();
        EXPECT_TRUE(page->isVisible()) << preview.windowTitle().toStdString();
        EXPECT_GE(shown.height() * 2, preview.height())
            << preview.windowTitle().toStdString() << ": page shows " << testing::RectText(shown)
            << " of " << testing::RectText(preview.rect());
    }
};

TEST_F(WindowsFitTheScreen, EveryWindowTheMenusReach) {
    // The approach window with its runway chosen: its rows fill ID and Waypoint Name.
    approachRows = true;
    // The package windows with a package chosen, the lists of the finder and the area editor
    // filled.
    filledWindows = true;
    Tour();
}

template <class Window>
bool Is(const QWidget& w) {
    return dynamic_cast<const Window*>(&w) != nullptr;
}

// The windows of a fixed size or a fixed border: the pilot cannot resize them, not even below
// their designed size.
TEST_F(WindowsFitTheScreen, FixedWindowsCannotBeResized) {
    const struct {
        const char* item;
        const char* window;
        bool (*is)(const QWidget&);
    } rows[] = {
        {"MnuViewVisuals", "visual options", Is<FVisualOptions>},
        {"MnuExtrasOptionsColor", "colour options", Is<FOptionsColor>},
        {"MnuExtrasOptionsVarious", "other options", Is<FOptionsVarious>},
        {"MnuExtrasWeather", "weather forecasts", Is<FWeatherCast>},
        {"MnuFileOpenChart", "chart file dialog", Is<FileChart>},
        {"MnuHelpInfo", "about box", Is<FInfo>},
        {"MnuFilePrint", "print dialog", Is<FPrint>},
        {"MnuFileNewSID", "SID design window", Is<DesignWindowBase>},
        {"MnuFileNewSTAR", "STAR design window", Is<DesignWindowBase>},
        {"MnuFileNewApp", "approach design window", Is<DesignWindowBase>},
        {"MnuFileNewEnRoute", "en-route design window", Is<DesignWindowBase>},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        int seen = 0;
        Open(row.item, [&](QWidget& w) {
            if (!row.is(w)) return;
            ++seen;
            EXPECT_EQ(w.minimumSize(), w.maximumSize())
                << testing::RectText(w.geometry()) << " between " << w.minimumWidth() << "x"
                << w.minimumHeight() << " and " << w.maximumWidth() << "x" << w.maximumHeight();
        });
        EXPECT_EQ(seen, 1);
    }
}

// Line spacings of the two fonts per unit of size.
constexpr double kNotoSansLines = 1.362;
constexpr double kDejaVuSansLines = 1.164;

class WindowsFitTheScreenInATallerFont : public WindowsFitTheScreen {
  protected:
    // The windows are built under the taller font, as on such a desktop.
    void SetUp() override {
        testing::EnsureQtApplication();
        testsFont = QApplication::font();
        QFont taller = testsFont;
        taller.setPointSizeF(testsFont.pointSizeF() * kNotoSansLines / kDejaVuSansLines);
        QApplication::setFont(taller);
        WindowsFitTheScreen::SetUp();
    }
    void TearDown() override {
        WindowsFitTheScreen::TearDown();
        QApplication::setFont(testsFont);
    }
    QFont testsFont;
};

TEST_F(WindowsFitTheScreenInATallerFont, EveryWindowTheMenusReach) {
    EXPECT_GT(QFontMetrics(QApplication::font()).height(), QFontMetrics(testsFont).height());
    Tour();
}

}  // namespace
}  // namespace vp
