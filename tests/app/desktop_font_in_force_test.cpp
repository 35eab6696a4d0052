// SPDX-License-Identifier: GPL-3.0-or-later
// The window-fit runs under a desktop's default sans (tests/CMakeLists.txt, one run per family)
// draw the windows with that family at Qt's usual size: a machine without the family's fonts
// fails here instead of quietly fitting the windows under another font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <cstdlib>
#include <string>

#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

TEST(DesktopFontInForce, TheWindowsFontIsTheDesktopsSans) {
    const char* family = std::getenv("VP_DESKTOP_SANS");
    ASSERT_NE(family, nullptr) << "run through ctest, which names the desktop's family";
    testing::EnsureQtApplication();
    const QFontInfo shown(QApplication::font());
    // Qt names a family that several foundries make with the foundry in brackets.
    EXPECT_EQ(shown.family().section(" [", 0, 0).toStdString(), family);
    // At the size the desktop sets, else at Qt's usual 9 points.
    const char* points = std::getenv("VP_DESKTOP_FONT_POINTS");
    EXPECT_EQ(shown.pointSize(), points ? std::atoi(points) : 9);
}

}  // namespace
}  // namespace vp
