// SPDX-License-Identifier: GPL-3.0-or-later
// Scenery > Quick Finder in the whole program on the demo world: the demo's scenery folder
// picked on the Search page, a band dragged around Zurich on the map and searched (the window stays
// responsive, the files found are listed as they come, the status line tells the end), then the
// same folder picked on the Select Files page lists its files, which Add puts on the list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <set>

#include "mainwindow/ui/map_widget.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/quick_finder_window.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/map_drag.h"

namespace vp {
namespace {

std::set<std::string> Texts(const QListWidget& list) {
    std::set<std::string> texts;
    for (int i = 0; i < list.count(); ++i) texts.insert(list.item(i)->text().toStdString());
    return texts;
}

class QuickFinderRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        demoFolder = sim.path() / "Scenery" / "DemoWorld";
        messages.Clear();  // the start's questions about the missing files
    }
    void TearDown() override {
        if (finder) finder->close();
        DemoProgramTest::TearDown();
    }
    QPointF Pixel(double lon, double lat) const {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(lon), c.PixelY(lat)};
    }

    std::filesystem::path demoFolder;
    FShowBGLCoverage* finder = nullptr;
};

TEST_F(QuickFinderRoad, SearchAroundZurichThenPickAndAddFilesByHand) {
    main->RunMenuItem("MnuSceneryBGLCoverage");
    finder = main->findChild<FShowBGLCoverage*>("FShowBGLCoverage");
    ASSERT_NE(finder, nullptr);
    ASSERT_TRUE(finder->isVisible());

    // Search page: the pilot chooses the root in the drive box (the tree takes the focus for
    // the choice below), then clicks the demo's folder in the tree and adds it.
    finder->TAB_Mode->setCurrentIndex(kFinderTabSearch);
    FolderPicker& find = *finder->CXPL_Find;
    const int root = find.Drive->findText(
        QString::fromStdString(std::filesystem::path(demoFolder).root_path().string()));
    ASSERT_GE(root, 0);
    find.Drive->setFocus();
    find.Drive->setCurrentIndex(root);
    QApplication::processEvents();
    EXPECT_EQ(finder->focusWidget(), find.Tree);
    ASSERT_NO_FATAL_FAILURE(testing::ChooseFolder(find, demoFolder));
    finder->C_AddDir->click();
    ASSERT_EQ(finder->L_SearchDir->count(), 1);
    // The band around Zurich drawn on the map (a repaint of the map, as the change of the
    // finder's page makes, removes it), then taken.
    testing::DragOverMap(main->Map(), Pixel(8.3, 47.7), Pixel(8.8, 47.2));
    ASSERT_TRUE(main->State().Figures.SelectionRectShown);
    finder->C_GetBounds->click();
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;

    // During the search the window answers: a click waiting in the queue is handled while the
    // search runs, when its Cancel button shows.
    bool cancelShownMeanwhile = false;
    QTimer::singleShot(0, finder,
                       [&] { cancelShownMeanwhile = finder->C_CancelSearch->isVisible(); });
    finder->C_Search->click();
    EXPECT_TRUE(cancelShownMeanwhile);
    EXPECT_EQ(finder->TAB_Mode->currentIndex(), kFinderTabView);
    EXPECT_EQ(main->StatusPanel(4)->text().toStdString(), "Search finished");
    const std::set<std::string> found = Texts(*finder->L_Sel);
    // The airports, the radio aids and Zurich's own scenery of the cell; nothing farther away.
    EXPECT_EQ(found, (std::set<std::string>{"APN40E000.BGL", "CODELSZH.BGL", "NVN40E000.BGL"}));
    EXPECT_EQ(finder->L_Sel->selectedItems().size(), finder->L_Sel->count());

    // Select Files: the demo's folder clicked lists its files; Add puts one on the list.
    finder->TAB_Mode->setCurrentIndex(kFinderTabSelect);
    ASSERT_NO_FATAL_FAILURE(testing::ChooseFolder(*finder->CXPL_Sel, demoFolder));
    EXPECT_EQ(finder->FileListFolder(), demoFolder.string());
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(demoFolder))
        if (entry.path().extension() == ".BGL") onDisk.insert(entry.path().filename().string());
    ASSERT_GT(onDisk.size(), 3u);
    EXPECT_EQ(Texts(*finder->File1), onDisk);
    const auto far = finder->File1->findItems("APN00E000.BGL", Qt::MatchExactly);
    ASSERT_EQ(far.size(), 1);
    far[0]->setSelected(true);
    finder->C_Add->click();
    EXPECT_EQ(Texts(*finder->L_Sel), (std::set<std::string>{"APN00E000.BGL", "APN40E000.BGL",
                                                            "CODELSZH.BGL", "NVN40E000.BGL"}));
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
}

// Search page: a folder added, the paths cleared and the same folder added again is listed
// once more; after a second clear the scenery folder above it is added with its SubDirs box
// unticked, so a search finds nothing there, and ticked finds the demo's files below it.
TEST_F(QuickFinderRoad, ClearedPathsCanBeAddedAgainAndKeepTheirSubDirsBox) {
    main->RunMenuItem("MnuSceneryBGLCoverage");
    finder = main->findChild<FShowBGLCoverage*>("FShowBGLCoverage");
    ASSERT_NE(finder, nullptr);
    finder->TAB_Mode->setCurrentIndex(kFinderTabSearch);
    FolderPicker& find = *finder->CXPL_Find;
    ASSERT_NO_FATAL_FAILURE(testing::ChooseFolder(find, demoFolder));
    finder->C_AddDir->click();
    ASSERT_EQ(finder->L_SearchDir->count(), 1);
    finder->C_RemoveDir->click();
    EXPECT_EQ(finder->L_SearchDir->count(), 0);
    EXPECT_FALSE(finder->C_RemoveDir->isEnabled());
    EXPECT_FALSE(finder->C_Search->isEnabled());
    finder->C_AddDir->click();
    ASSERT_EQ(finder->L_SearchDir->count(), 1);
    EXPECT_TRUE(finder->C_Search->isEnabled());

    finder->C_RemoveDir->click();
    const std::filesystem::path scenery = demoFolder.parent_path();
    ASSERT_NO_FATAL_FAILURE(testing::ChooseFolder(find, scenery));
    finder->C_AddDir->click();
    ASSERT_EQ(finder->L_SearchDir->count(), 1);
    EXPECT_EQ(finder->L_SearchDir->item(0)->text().toStdString(),
              SearchFolderText(scenery.string()));
    finder->L_SearchDir->item(0)->setCheckState(Qt::Unchecked);
    testing::DragOverMap(main->Map(), Pixel(8.3, 47.7), Pixel(8.8, 47.2));
    ASSERT_TRUE(main->State().Figures.SelectionRectShown);
    finder->C_GetBounds->click();
    finder->C_Search->click();
    EXPECT_EQ(main->StatusPanel(4)->text().toStdString(), "Search finished");
    EXPECT_EQ(finder->L_Sel->count(), 0);

    finder->TAB_Mode->setCurrentIndex(kFinderTabSearch);
    finder->L_SearchDir->item(0)->setCheckState(Qt::Checked);
    finder->C_Search->click();
    EXPECT_EQ(Texts(*finder->L_Sel),
              (std::set<std::string>{"APN40E000.BGL", "CODELSZH.BGL", "NVN40E000.BGL"}));
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
}

}  // namespace
}  // namespace vp
