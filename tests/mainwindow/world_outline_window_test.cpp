// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/world_outline_window.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

TEST(WorldOutlineWindow, LoadAndSaveAppendReportLines) {
    testing::EnsureQtApplication();
    testing::TempFolder home;
    // Polygon 0 (one point), a separator, polygon 1 of three points; the last pair is not used.
    home.Write("World.txt", "10, 10\n0, 0\n40, 5\n41, 6\n42, 7\n0, 0\n");
    FExtras window(home.path());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Extras"));
    window.MenuMapsLoad_Click();
    ASSERT_EQ(window.Report()->count(), 1);
    EXPECT_EQ(window.Report()->item(0)->text(), QStringLiteral("1 polygons with 4 points loaded."));
    window.MenuMapsSave_Click();
    ASSERT_EQ(window.Report()->count(), 2);
    EXPECT_EQ(window.Report()->item(1)->text(), QStringLiteral("1 polygons with 4 points saved."));
    // Long n, Long m, one polygon of 24 bytes, four points of 8 bytes.
    EXPECT_EQ(std::filesystem::file_size(home.path() / "World.Map"), 8u + 24u + 4u * 8u);
}

}  // namespace
}  // namespace vp
