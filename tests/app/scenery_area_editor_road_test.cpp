// SPDX-License-Identifier: GPL-3.0-or-later
// The area editor as a pilot takes it from the Scenery menu on the demo home: Create Area, the
// demo's folder picked, Add Directory and Finish store the new area with the folder's scenery
// files; Edit Area on the demo area, Delete All and Finish ask whether the emptied area is to be
// stored, No keeping it as it was and Yes storing it empty. areas.cfg and the area list follow.
// A double click on a file of the area deletes it; Add Coverage takes the files chosen in the
// open quick finder; Edit with the simulator's scenery folder gone warns and shows the area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "core/areas/area_catalogue.h"
#include "platform/message_text.h"
#include "platform/ui/stored_text.h"
#include "scenery/areas/area_editor.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/quick_finder_window.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRoadArea = "Road Area";

class SceneryAreaEditorRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartTheProgram());
        demoFolder = sim.path() / "Scenery" / "DemoWorld";
    }
    // The areas as areas.cfg holds them.
    AreaState Stored() const {
        AreaState stored;
        DecodeAreaCatalogue(fixtures::FileBytes(AreaCataloguePath(home.path())), stored);
        return stored;
    }
    static const SceneryArea* Named(const AreaState& areas, const std::string& name) {
        for (int32_t i = 1; i <= areas.AreaCount(); ++i)
            if (areas.AreaList[static_cast<size_t>(i)].Name == name)
                return &areas.AreaList[static_cast<size_t>(i)];
        return nullptr;
    }
    // The names Edit Area's chooser lists.
    std::set<std::string> ChooserNames() {
        std::set<std::string> names;
        RunMenuWithWindows("MnuSceneryEditArea", [&](QWidget& w) {
            if (auto* chooser = dynamic_cast<SelArea*>(&w)) {
                for (int i = 0; i < chooser->L_Area->count(); ++i)
                    names.insert(ToCp1252(chooser->L_Area->item(i)->text()));
                chooser->CB_Exit->click();
            } else {
                w.close();
            }
        });
        return names;
    }
    // The demo folder's scenery files, upper case.
    std::set<std::string> DemoFiles() const {
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(demoFolder)) {
            std::string name = e.path().filename().string();
            std::string upper = name;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            if (upper.size() > 4 && upper.substr(upper.size() - 4) == ".BGL") files.insert(upper);
        }
        return files;
    }
    static std::set<std::string> Texts(const QListWidget& list) {
        std::set<std::string> texts;
        for (int i = 0; i < list.count(); ++i) texts.insert(ToCp1252(list.item(i)->text()));
        return texts;
    }
    static std::set<std::string> FilesOf(const SceneryArea& area) {
        std::set<std::string> files;
        for (int32_t i = 1; i <= area.FileCount; ++i) {
            std::string upper = area.FileNames[static_cast<size_t>(i)];
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            files.insert(upper);
        }
        return files;
    }

    fs::path demoFolder;
};

TEST_F(SceneryAreaEditorRoad, CreateAreaAddDirectoryAndFinishStoreTheNewArea) {
    const int32_t before = main->State().Areas.AreaCount();
    const std::set<std::string> demoFiles = DemoFiles();
    ASSERT_GT(demoFiles.size(), 1u);
    int editors = 0;
    RunMenuWithWindows("MnuSceneryCreateArea", [&](QWidget& w) {
        auto* editor = dynamic_cast<SelBglForm*>(&w);
        if (!editor) {
            w.close();
            return;
        }
        ++editors;
        EXPECT_FALSE(editor->C_Finish->isEnabled());
        // The demo's folder clicked in the tree and added.
        ASSERT_NO_FATAL_FAILURE(testing::AddDirectoryOf(*editor, demoFolder));
        EXPECT_EQ(static_cast<size_t>(editor->File1->count()), demoFiles.size());
        EXPECT_EQ(static_cast<size_t>(editor->L_SelBgl->count()), demoFiles.size());
        editor->T_AreaName->selectAll();
        QTest::keyClicks(editor->T_AreaName, kRoadArea);
        ASSERT_TRUE(editor->C_Finish->isEnabled());
        QTest::mouseClick(editor->C_Finish, Qt::LeftButton);
    });
    ASSERT_EQ(editors, 1);

    const AreaState& areas = main->State().Areas;
    ASSERT_EQ(areas.AreaCount(), before + 1);
    const SceneryArea& added = areas.AreaList[static_cast<size_t>(before + 1)];
    EXPECT_EQ(added.Name, kRoadArea);
    EXPECT_EQ(FilesOf(added), demoFiles);
    for (int32_t i = 1; i <= added.FileCount; ++i)
        EXPECT_EQ(fs::path(added.Directories[static_cast<size_t>(i)]).lexically_normal(),
                  demoFolder.lexically_normal());
    EXPECT_EQ(added.DbFileNumber, 0);
    const AreaState stored = Stored();
    ASSERT_EQ(stored.AreaCount(), before + 1);
    const SceneryArea* storedArea = Named(stored, kRoadArea);
    ASSERT_NE(storedArea, nullptr);
    EXPECT_EQ(FilesOf(*storedArea), demoFiles);
    EXPECT_EQ(storedArea->AreaId, added.AreaId);
    EXPECT_EQ(ChooserNames().count(kRoadArea), 1u);
}

TEST_F(SceneryAreaEditorRoad, DeleteAllThenFinishAsksAndNoKeepsTheAreaWhileYesEmptiesIt) {
    const std::string catalogue = AreaCataloguePath(home.path()).string();
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        const SceneryArea* demo = Named(main->State().Areas, demo::kDemoAreaName);
        ASSERT_NE(demo, nullptr);
        const SceneryArea before = *demo;
        ASSERT_GT(before.FileCount, 1);
        const std::vector<uint8_t> storedBefore = fixtures::FileBytes(catalogue);
        messages.Clear();
        const int editors =
            testing::EditAreaFromTheMenu(*main, demo::kDemoAreaName, [&](SelBglForm& editor) {
                EXPECT_EQ(editor.L_SelBgl->count(), before.FileCount);
                QTest::mouseClick(editor.C_DeleteAll, Qt::LeftButton);
                EXPECT_EQ(editor.L_SelBgl->count(), 0);
                messages.QueueAnswer(answer);
                QTest::mouseClick(editor.C_Finish, Qt::LeftButton);
            });
        ASSERT_EQ(editors, 1);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, kAreaEmptiedQuestion);

        const SceneryArea* after = Named(main->State().Areas, demo::kDemoAreaName);
        ASSERT_NE(after, nullptr);
        const AreaState storedAreas = Stored();
        const SceneryArea* stored = Named(storedAreas, demo::kDemoAreaName);
        ASSERT_NE(stored, nullptr);
        if (answer == MsgAnswer::No) {
            EXPECT_EQ(FilesOf(*after), FilesOf(before));
            EXPECT_EQ(after->SaveCount, before.SaveCount);
            EXPECT_EQ(fixtures::FileBytes(catalogue), storedBefore);
        } else {
            EXPECT_EQ(after->FileCount, 0);
            EXPECT_EQ(after->SaveCount, before.SaveCount + 1);
            EXPECT_EQ(after->DbFileNumber, 0);
            EXPECT_EQ(stored->FileCount, 0);
            EXPECT_EQ(stored->SaveCount, before.SaveCount + 1);
        }
        EXPECT_EQ(ChooserNames().count(demo::kDemoAreaName), 1u);
    }
}

// A double click on a file of the list deletes it; Delete Selected then stays on while files
// remain, and goes off with the last one.
TEST_F(SceneryAreaEditorRoad, ADoubleClickDeletesTheFileAndDeleteSelectedStaysOnWhileFilesRemain) {
    const std::set<std::string> added = {"APN00E000.BGL", "CODELSZH.BGL", "NVN40E000.BGL"};
    int editors = 0;
    RunMenuWithWindows("MnuSceneryCreateArea", [&](QWidget& w) {
        auto* editor = dynamic_cast<SelBglForm*>(&w);
        if (!editor) return w.close(), void();
        ++editors;
        [&] {
            // Three files of the demo's folder chosen and added.
            ASSERT_NO_FATAL_FAILURE(testing::ChooseFolder(*editor->CXPL, demoFolder));
            for (const std::string& name : added) {
                const auto found =
                    editor->File1->findItems(QString::fromStdString(name), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << name;
                found[0]->setSelected(true);
            }
            QTest::mouseClick(editor->C_Add, Qt::LeftButton);
            QListWidget& list = *editor->L_SelBgl;
            ASSERT_EQ(Texts(list), added);
            // The second file, then the first, then the last one left, each double-clicked as
            // a pilot does it: a click, and a second press within the double-click time.
            for (int row = 1; list.count() > 0; row = 0) {
                SCOPED_TRACE(std::to_string(list.count()) + " files");
                std::set<std::string> expected = Texts(list);
                const std::string name = ToCp1252(list.item(row)->text());
                expected.erase(name);
                const QPoint at = list.visualItemRect(list.item(row)).center();
                QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
                ASSERT_EQ(Texts(list), expected) << name << " double-clicked";
                EXPECT_EQ(editor->C_Delete->isEnabled(), list.count() > 0);
                EXPECT_EQ(editor->C_DeleteAll->isEnabled(), list.count() > 0);
            }
        }();
        editor->C_Cancel->click();
    });
    EXPECT_EQ(editors, 1);
}

// The quick finder open with two files chosen on its Select Files page: Create Area's Add
// Coverage lists them, each in its folder, and Finish stores them.
TEST_F(SceneryAreaEditorRoad, AddCoverageTakesTheFilesChosenInTheOpenQuickFinder) {
    main->RunMenuItem("MnuSceneryBGLCoverage");
    QPointer<FShowBGLCoverage> finder = main->findChild<FShowBGLCoverage*>("FShowBGLCoverage");
    ASSERT_NE(finder, nullptr);
    ASSERT_TRUE(finder->isVisible());
    finder->TAB_Mode->setCurrentIndex(kFinderTabSelect);
    ASSERT_NO_FATAL_FAILURE(testing::ChooseFolder(*finder->CXPL_Sel, demoFolder));
    const std::set<std::string> chosen = {"APN00E000.BGL", "CODELSZH.BGL"};
    for (const std::string& name : chosen) {
        const auto found = finder->File1->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        found[0]->setSelected(true);
    }
    QTest::mouseClick(finder->C_Add, Qt::LeftButton);
    ASSERT_EQ(Texts(*finder->L_Sel), chosen);
    messages.Clear();

    int editors = 0;
    RunMenuWithWindows("MnuSceneryCreateArea", [&](QWidget& w) {
        auto* editor = dynamic_cast<SelBglForm*>(&w);
        if (!editor) return w.close(), void();
        ++editors;
        EXPECT_EQ(editor->L_SelBgl->count(), 0);
        QTest::mouseClick(editor->C_AddFromCoverage, Qt::LeftButton);
        EXPECT_EQ(Texts(*editor->L_SelBgl), chosen);
        EXPECT_TRUE(editor->C_DeleteAll->isEnabled());
        QTest::keyClicks(editor->T_AreaName, kRoadArea);
        QTest::mouseClick(editor->C_Finish, Qt::LeftButton);
        if (editor->isVisible()) editor->C_Cancel->click();
    });
    ASSERT_EQ(editors, 1);
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    const SceneryArea* added = Named(main->State().Areas, kRoadArea);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(FilesOf(*added), chosen);
    for (int32_t i = 1; i <= added->FileCount; ++i)
        EXPECT_EQ(fs::path(added->Directories[static_cast<size_t>(i)]).lexically_normal(),
                  demoFolder.lexically_normal());
    const AreaState stored = Stored();
    ASSERT_NE(Named(stored, kRoadArea), nullptr);
    EXPECT_EQ(FilesOf(*Named(stored, kRoadArea)), chosen);
    if (finder) finder->close();
}

// The simulator's scenery folder gone: Edit Area warns with its path, then shows the area's
// name, description and files (the stored area, not empty boxes whose Finish would store a
// blank description); Cancel and a Finish without a change leave areas.cfg as it was.
TEST_F(SceneryAreaEditorRoad, EditWithTheSceneryFolderGoneWarnsAndShowsTheArea) {
    const fs::path scenery = demoFolder.parent_path();
    fs::rename(scenery, sim.path() / "Scenery moved");
    const std::string catalogue = AreaCataloguePath(home.path()).string();
    const std::vector<uint8_t> storedBefore = fixtures::FileBytes(catalogue);
    const SceneryArea* demo = Named(main->State().Areas, demo::kDemoAreaName);
    ASSERT_NE(demo, nullptr);
    const SceneryArea before = *demo;
    ASSERT_FALSE(before.Description.empty());
    std::set<std::string> listed;
    for (int32_t i = 1; i <= before.FileCount; ++i)
        listed.insert(before.FileNames[static_cast<size_t>(i)]);
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "Finish" : "Cancel");
        messages.Clear();
        EXPECT_EQ(testing::EditAreaFromTheMenu(
                      *main, demo::kDemoAreaName,
                      [&](SelBglForm& editor) {
                          EXPECT_EQ(ToCp1252(editor.T_AreaName->text()), before.Name);
                          EXPECT_EQ(ToCp1252(editor.T_Descr->toPlainText()), before.Description);
                          EXPECT_EQ(Texts(*editor.L_SelBgl), listed);
                          if (finish) QTest::mouseClick(editor.C_Finish, Qt::LeftButton);
                      }),
                  1);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  "Scenery file or directory '" + MessagePath(scenery) + "' not found.");
        const SceneryArea* after = Named(main->State().Areas, demo::kDemoAreaName);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->Description, before.Description);
        EXPECT_EQ(FilesOf(*after), FilesOf(before));
        EXPECT_EQ(after->SaveCount, before.SaveCount);
        EXPECT_EQ(fixtures::FileBytes(catalogue), storedBefore);
    }
}

}  // namespace
}  // namespace vp
