// SPDX-License-Identifier: GPL-3.0-or-later
// A window the pilot opens from a menu comes to the front and takes the keyboard: when it opens,
// also after a message (an en-route chart at a view of one airport), and when it was open
// already behind the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <set>

#include "tests/app/demo_program_test.h"

namespace vp {
namespace {

class WindowsComeToTheFront : public testing::DemoProgramTest {
  protected:
    std::set<QWidget*> Shown() const {
        std::set<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown.insert(w);
        return shown;
    }
    // The window the menu item opens (none when it opened none).
    QWidget* OpenFromMenu(const char* item) {
        const std::set<QWidget*> before = Shown();
        main->RunMenuItem(item);
        QApplication::processEvents();
        for (QWidget* w : Shown())
            if (!before.count(w)) return w;
        return nullptr;
    }
    // The pilot goes back to the main window.
    void ActivateMain() {
        main->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), main.get());
    }
};

TEST_F(WindowsComeToTheFront, WhenOpenedAndWhenOpenedAgainBehindTheMainWindow) {
    WriteTheDemoInstallation();
    StartOnTheDemoArea();
    main->show();
    for (const char* item : {"MnuSceneryBGLCoverage", "MnuSceneryEditSurfaces", "MnuExtrasShow",
                             "MnuExtrasWeather", "MnuExtrasOptionsColor"}) {
        SCOPED_TRACE(item);
        ActivateMain();
        QWidget* window = OpenFromMenu(item);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(QApplication::activeWindow(), window);
        ActivateMain();
        EXPECT_EQ(OpenFromMenu(item), nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), window);
    }
}

// At a view of one airport a new en-route chart first says that it needs two; its window then
// opens in front, as any other.
TEST_F(WindowsComeToTheFront, AnEnRouteWindowAfterItsMessage) {
    WriteTheDemoInstallation();
    StartOnTheDemoArea();
    main->show();
    // Zurich airport alone.
    ViewRect box{8.53f, 47.44f, 8.58f, 47.49f};
    FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
    main->ApplyMapView();
    ActivateMain();
    messages.Clear();
    QWidget* window = OpenFromMenu("MnuFileNewEnRoute");
    ASSERT_NE(window, nullptr);
    bool told = false;
    for (const auto& m : messages.shown())
        told = told || m.text.find("Please select different Airports") != std::string::npos;
    EXPECT_TRUE(told) << "the view shows more than one airport";
    EXPECT_EQ(QApplication::activeWindow(), window);
}

}  // namespace
}  // namespace vp
