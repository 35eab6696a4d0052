// SPDX-License-Identifier: GPL-3.0-or-later
// Scenery > Load Area with an area whose name is longer than Select Area's first width but
// leaves the screen room, under a real window manager (openbox on Xvfb: the ctest entries
// SelectAreaRoom.*): the window widens for the name and the description column beside the names
// keeps its width; it narrows only where the screen leaves the window no more room (checked with
// longer names by NamesShownWhole).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <optional>
#include <string>

#include "core/areas/area_catalogue.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "tests/app/demo_program_test.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

class SelectAreaRoomUnderAWindowManager : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        if (QGuiApplication::platformName() != "xcb" || !testing::XConnection())
            GTEST_SKIP() << "runs under a window manager (the ctest entries SelectAreaRoom.*)";
        ASSERT_EQ(testing::WindowManagerNotReady(), "");
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        // The demo area once more under a name half as wide as the screen in the list's font.
        const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
        const QFontMetrics metrics(QApplication::font("QListWidget"));
        QString name = "Eigene Alpen Szenerie";
        for (const char* word : {" Werdenfels", " Zugspitze", " und", " Umgebung", " Landkreis",
                                 " Garmisch", " Partenkirchen", " Oberbayern", " Deutschland"})
            if (metrics.horizontalAdvance(name) < half) name += word;
        ASSERT_GE(metrics.horizontalAdvance(name), half) << "a name too short for the screen";
        longName = name.toStdString();
        AreaState areas;
        ASSERT_EQ(ReadAreaCatalogue(home.path(), areas), AreaCatalogueResult::Read);
        ASSERT_GE(areas.AreaCount(), 1);
        SceneryArea copy = areas.AreaList[1];
        copy.Name = longName;
        copy.DbFileNumber = 0;
        copy.AreaId = ++areas.AreaIdCounter;
        areas.AreaList.push_back(copy);
        ASSERT_TRUE(WriteAreaCatalogue(home.path(), areas));
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        main->show();
        std::string why;
        ASSERT_TRUE(testing::SettledFrame(*main, &why))
            << "the main window did not settle: " << why;
    }

    std::string longName;
};

TEST_F(SelectAreaRoomUnderAWindowManager, TheWindowWidensForANameBeforeTheDescriptionNarrows) {
    bool seen = false;
    RunMenuWithWindows("MnuSceneryLoadArea", [&](QWidget& w) {
        if (seen) return;
        seen = true;
        auto* chooser = dynamic_cast<SelArea*>(&w);
        ASSERT_NE(chooser, nullptr);
        ASSERT_FALSE(chooser->L_Area->findItems(QString::fromStdString(longName), Qt::MatchExactly)
                         .isEmpty());
        std::string why;
        const std::optional<QRect> frame = testing::SettledFrame(*chooser, &why);
        ASSERT_TRUE(frame) << "Select Area did not settle: " << why;
        const QRect available = chooser->screen()->availableGeometry();
        const std::string where =
            "frame " + testing::RectText(*frame) + " on " + testing::RectText(available);
        EXPECT_LT(frame->width(), available.width()) << "the name leaves no room: " << where;
        const QListWidget& list = *chooser->L_Area;
        EXPECT_LE(list.sizeHintForColumn(0), list.viewport()->width())
            << "a name is cut: " << where;
        // The column beside the names: the description's box and the load mode's below it.
        const QWidget* column = chooser->T_Descr->parentWidget()->parentWidget();
        ASSERT_NE(column, chooser);
        EXPECT_EQ(column->width(), column->sizeHint().width())
            << "the description column narrowed while the screen has room, " << where;
        chooser->reject();
    });
    EXPECT_TRUE(seen) << "Scenery > Load Area showed no window";
}

}  // namespace
}  // namespace vp
