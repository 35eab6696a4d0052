// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "core/ui/about_box.h"
#include "core/ui/splash_window.h"
#include "platform/ui/close_request.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Checks the splash window and the about box, which are linked by the startup picture: the splash
// owns it and the about box is built from it. Load shows the splash, runs the function it is given
// and hides the splash again, so the tests look at the window from inside that function. A Qt
// application must exist before a widget is made, hence the first call in each test.
TEST(StartWindows, SplashShowsMainThenHides) {
    testing::EnsureQtApplication();
    FStartup splash;
    bool visibleDuringStart = false;
    splash.Load([&] { visibleDuringStart = splash.isVisible(); });
    EXPECT_TRUE(visibleDuringStart);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.StartupPicture().isNull());
    EXPECT_EQ(splash.StartupPicture().size(), splash.size());
    auto labels = splash.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Version 1.1a - Beta "));
}

TEST(StartWindows, AboutBoxCaptionVersionAndExit) {
    testing::EnsureQtApplication();
    // This splash is never shown; it only supplies the picture.
    FStartup splash;
    FInfo about(splash.StartupPicture());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Vantorplanner"));
    // The label is found by its object name, so renaming it would make this lookup return null.
    auto* version = about.findChild<QLabel*>("L_Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("CodeVersion 1.10"));
    auto* exit = about.findChild<QPushButton*>("C_Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), QStringLiteral("Exit"));
    about.show();
    // Exit closes the box and leaves Accepted as its result, the same as a close request does in
    // the next test.
    exit->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// Neither window has a control box: a close request that a window manager sends anyway leaves
// the splash on the screen until the start is done, and runs the about box's Exit.
TEST(StartWindows, CloseRequestsFollowTheMissingControlBox) {
    testing::EnsureQtApplication();
    FStartup splash;
    // Both start out as the opposite of what is expected, so the test also fails if Load never
    // runs the function.
    bool closed = true, visibleAfterClose = false;
    splash.Load([&] {
        closed = splash.close();
        visibleAfterClose = splash.isVisible();
    });
    EXPECT_FALSE(closed);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_FALSE(splash.isVisible());

    FInfo about(splash.StartupPicture());
    EXPECT_FALSE(AsksForCloseButton(about));
    about.show();
    EXPECT_TRUE(about.close());
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vp
