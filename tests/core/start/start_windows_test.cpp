// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "core/ui/about_box.h"
#include "core/ui/splash_window.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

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
    FStartup splash;
    FInfo about(splash.StartupPicture());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Vantorplanner"));
    auto* version = about.findChild<QLabel*>("L_Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("CodeVersion 1.10"));
    auto* exit = about.findChild<QPushButton*>("C_Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), QStringLiteral("Exit"));
    about.show();
    exit->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vp
