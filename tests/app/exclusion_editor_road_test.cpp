// SPDX-License-Identifier: GPL-3.0-or-later
// The exclusion list through the program's own host: opened from the Scenery menu it greys
// File and Scenery and shows the rectangles on the map; Add over a rectangle drawn on the map
// runs the program's own dialog, writes the exclusion file into the area's folder and lists
// it, its frame drawn in the chosen colour once picked; Delete removes file and row; Exit gives
// the menus back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "platform/ui/colour_number.h"
#include "platform/ui/stored_text.h"
#include "scenery/ui/exclusion_editor_window.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/map_drag.h"
#include "tests/app/map_pictures.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

using testing::ChildOfType;

class ExclusionEditorRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        QApplication::processEvents();
    }
    QPointF Pixel(double lon, double lat) const {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(lon), c.PixelY(lat)};
    }
    bool Enabled(const char* menu) const { return main->State().Menus.Enabled(menu); }
    std::vector<std::string> ListedFiles(const FExclEdit& editor) const {
        std::vector<std::string> files;
        for (int i = 0; i < editor.LV_Excl->topLevelItemCount(); ++i)
            files.push_back(editor.LV_Excl->topLevelItem(i)->text(0).toStdString());
        return files;
    }
};

TEST_F(ExclusionEditorRoad, AddAndDeleteThroughTheProgramWriteAndRemoveTheFile) {
    const MainState& s = main->State();
    const int before = s.Scenery.ExclusionTable.UpperBound();
    main->RunMenuItem("MnuSceneryEditExclusions");
    auto* editor = ChildOfType<FExclEdit>(*main);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(s.Conditions.ExclusionEditorOpen);
    EXPECT_FALSE(Enabled("MnuFile"));
    EXPECT_FALSE(Enabled("MnuScenery"));
    // With the list open, a rectangle drawn on the map around Zurich, from its south-east
    // corner.
    const float west = 8.3f, south = 47.3f, east = 8.8f, north = 47.6f;
    testing::DragOverMap(main->Map(), Pixel(east, south), Pixel(west, north));
    ASSERT_TRUE(s.Figures.SelectionRectShown);

    // Add: the program's dialog, the first loaded area chosen, OK.
    std::string pathName;
    testing::ModalWindowScript script;
    script.onWindow = [&](QWidget& w) {
        auto* dialog = dynamic_cast<FExclAdd*>(&w);
        if (!dialog) return;
        dialog->L_Area->setCurrentRow(0);
        dialog->L_Area_Click();
        pathName = ToCp1252(dialog->LAB_PathName->text());
        dialog->C_OK->click();
    };
    script.Start();
    editor->C_Add->click();
    script.Stop();
    ASSERT_FALSE(pathName.empty());
    // The dialog shows the file as this system names it: the area's own folder.
    const std::filesystem::path file = pathName;
    EXPECT_EQ(file.filename(), "VPEXC001.BGL");
    EXPECT_EQ(file.parent_path().filename(), "DemoWorld");
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    ASSERT_EQ(s.Scenery.ExclusionTable.UpperBound(), before + 1);
    const ExclusionRecord& added = s.Scenery.ExclusionTable[static_cast<size_t>(before + 1)];
    EXPECT_NEAR(added.Rect.X1, west, 0.01);
    EXPECT_NEAR(added.Rect.X2, east, 0.01);
    EXPECT_NEAR(added.Rect.Y1, south, 0.01);
    EXPECT_NEAR(added.Rect.Y2, north, 0.01);
    std::vector<std::string> listed = ListedFiles(*editor);
    ASSERT_NE(std::find(listed.begin(), listed.end(), "vpexc001.bgl"), listed.end());

    // Picked in the list with a click: its frame is drawn on the map in the chosen colour.
    auto clickRow = [&] {
        QTreeWidget& list = *editor->LV_Excl;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)->text(0) == "vpexc001.bgl") {
                const QRect r = list.visualItemRect(list.topLevelItem(i));
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
                return true;
            }
        return false;
    };
    ASSERT_TRUE(clickRow());
    const std::vector<QPushButton*> onTheChosen = {editor->C_Del, editor->C_Center, editor->C_Size};
    for (QPushButton* b : onTheChosen) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // A click on a column's header lists the entries anew, none chosen: the buttons that act on
    // the chosen one are off until the pilot chooses again.
    QHeaderView& header = *editor->LV_Excl->header();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(1) + 5, header.height() / 2));
    for (QPushButton* b : onTheChosen) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    ASSERT_TRUE(clickRow());
    QApplication::processEvents();
    const QImage shown = main->Map()->grab().toImage();
    const QRgb chosen = ColourFromNumber(s.Core.Colors.SelectedExclusionColor).rgb();
    EXPECT_GT(testing::PercentOfColourAlong(shown, chosen, Pixel(west, south), Pixel(east, south)),
              80);
    EXPECT_GT(testing::PercentOfColourAlong(shown, chosen, Pixel(west, south), Pixel(west, north)),
              80);

    // Delete: the file and the row go.
    ASSERT_TRUE(editor->C_Del->isEnabled());
    editor->C_Del->click();
    EXPECT_FALSE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(s.Scenery.ExclusionTable.UpperBound(), before);
    listed = ListedFiles(*editor);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "vpexc001.bgl"), listed.end());
    EXPECT_FALSE(editor->C_Del->isEnabled());

    // Exit: the menus are back, the rectangles no longer drawn.
    editor->C_Exit->click();
    QApplication::processEvents();
    EXPECT_FALSE(s.Conditions.ExclusionEditorOpen);
    EXPECT_FALSE(s.Style.ExclusionEditorOpen);
    EXPECT_TRUE(Enabled("MnuFile"));
    EXPECT_TRUE(Enabled("MnuScenery"));
}

}  // namespace
}  // namespace vp
