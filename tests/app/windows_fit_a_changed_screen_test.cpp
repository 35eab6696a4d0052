// SPDX-License-Identifier: GPL-3.0-or-later
// A screen made smaller under the program's open windows (a display's resolution changed with
// xrandr, a laptop taken off its large monitor): every window fits the smaller screen at once,
// as it would have when it opened there, its frame inside and its buttons in view, not only at
// its next resize. The plan window and a design window open on 1600 x 1000, the screen changed
// to 800 x 600.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/test_screen_size.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

class WindowsFitAChangedScreen : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        screen = std::make_unique<testing::ScopedTestScreenSize>(QSize(1600, 1000));
        ASSERT_TRUE(screen->Changed()) << "the offscreen platform took no new screen size";
        DemoPlanProgram::SetUp();
    }
    void TearDown() override {
        DemoPlanProgram::TearDown();
        screen.reset();
    }
    // The problems of every window the pilot sees.
    static std::vector<std::string> ShownProblems() {
        std::vector<std::string> problems;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            for (const std::string& p : testing::WindowFitProblems(*w))
                problems.push_back(std::string(w->metaObject()->className()) + " \"" +
                                   w->windowTitle().toStdString() + "\": " + p);
        }
        return problems;
    }

    std::unique_ptr<testing::ScopedTestScreenSize> screen;
};

TEST_F(WindowsFitAChangedScreen, OpenWindowsFitAScreenMadeSmallerUnderThem) {
    FAdventure& plan = NewPlan();
    ASSERT_TRUE(plan.isVisible());
    main->RunMenuItem("MnuFileNewSID");
    QApplication::processEvents();
    const QRect large = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(large.size(), QSize(1600, 1000));
    // Tall on the large screen.
    ASSERT_GT(SeenFrameGeometry(&plan).height(), 600);

    ASSERT_TRUE(screen->Apply(QSize(800, 600)));
    const QRect small = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(small.size(), QSize(800, 600));
    testing::RunEventsUntil([] { return ShownProblems().empty(); }, 5000);
    for (const std::string& p : ShownProblems()) ADD_FAILURE() << p;
    EXPECT_TRUE(small.contains(SeenFrameGeometry(&plan)))
        << testing::RectText(SeenFrameGeometry(&plan));
}

}  // namespace
}  // namespace vp
