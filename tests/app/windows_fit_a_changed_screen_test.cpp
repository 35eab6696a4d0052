// SPDX-License-Identifier: GPL-3.0-or-later
// A screen made smaller under the program's open windows (a display's resolution changed with
// xrandr, a laptop taken off its large monitor): every window fits the smaller screen at once,
// as it would have when it opened there, its frame inside and its buttons in view, not only at
// its next resize; and again at every later change, however often the screen changes: a window
// that had to scroll its body for the first change fits the second and third as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/stand_in_window_manager.h"
#include "tools/testsupport/test_screen_size.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

// The windows opened on the first screen and the screens it is changed to, one after another.
struct ScreenChanges {
    const char* name;
    QSize first;
    std::vector<const char*> items;  // the menu items that open the windows
    std::vector<QSize> changes;
};

// clang-format off
const ScreenChanges kChanges[] = {
    {"PlanSidAndForecastsTwice", {1600, 1000},
     {"MnuFileNewAdv", "MnuFileNewSID", "MnuExtrasWeather"}, {{1024, 768}, {800, 600}}},
    {"SidAndForecastsThreeTimes", {1600, 1000},
     {"MnuFileNewSID", "MnuExtrasWeather"}, {{1366, 768}, {1024, 768}, {800, 600}}},
    {"EnRouteAndStarThreeTimes", {1600, 1000},
     {"MnuFileNewEnRoute", "MnuFileNewSTAR"}, {{1024, 768}, {800, 600}, {640, 480}}},
    {"SidOpenedSmallThenSmaller", {1024, 768},
     {"MnuFileNewSID"}, {{640, 480}}},
};
// clang-format on

class WindowsFitAChangedScreen : public testing::DemoPlanProgram,
                                 public ::testing::WithParamInterface<ScreenChanges> {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        screen = std::make_unique<testing::ScopedTestScreenSize>(GetParam().first);
        ASSERT_TRUE(screen->Changed()) << "the offscreen platform took no new screen size";
        DemoPlanProgram::SetUp();
    }
    void TearDown() override {
        DemoPlanProgram::TearDown();
        screen.reset();
    }
    // The problems of every window the pilot sees: its frame as the window manager gave it
    // beyond the screen, or a button out of view. The main window's menus and tool bar are
    // wider than the smallest screen: it is left out there.
    std::vector<std::string> ShownProblems(const testing::StandInWindowManager& manager) const {
        std::vector<std::string> problems;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const bool mainFits = available.width() >= main->minimumSizeHint().width();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
                (w == main.get() && !mainFits))
                continue;
            const std::string name =
                std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString();
            if (!available.contains(manager.Frame(*w)))
                problems.push_back(name + "\": frame " + testing::RectText(manager.Frame(*w)) +
                                   " beyond " + testing::RectText(available));
            for (const std::string& p : testing::WindowFitProblems(*w))
                problems.push_back(name + "\": " + p);
        }
        return problems;
    }

    std::unique_ptr<testing::ScopedTestScreenSize> screen;
};

TEST_P(WindowsFitAChangedScreen, OpenWindowsFitEachScreenMadeSmallerUnderThem) {
    // Frames no thinner at the sides than the offscreen platform keeps a window's body from the
    // screen's edges (two pixels; a body placed nearer it moves two pixels in): a window as wide as
    // the smallest screen, flush with its edge, stays where the program put it, as under a desktop.
    testing::StandInWindowManager manager({2, 22, 2, 5}, {2, 22, 2, 2});
    for (const char* item : GetParam().items) {
        main->RunMenuItem(item);
        QApplication::processEvents();
    }
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != main.get() && w->windowType() != Qt::Popup) ++shown;
    ASSERT_EQ(shown, static_cast<int>(GetParam().items.size())) << "not every window opened";
    for (const QSize& size : GetParam().changes) {
        SCOPED_TRACE("the screen changed to " + std::to_string(size.width()) + "x" +
                     std::to_string(size.height()));
        ASSERT_TRUE(screen->Apply(size));
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), size);
        testing::RunEventsUntil([&] { return ShownProblems(manager).empty(); }, 5000);
        for (const std::string& p : ShownProblems(manager)) ADD_FAILURE() << p;
    }
}

void PrintTo(const ScreenChanges& changes, std::ostream* out) {
    *out << changes.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsFitAChangedScreen, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vp
