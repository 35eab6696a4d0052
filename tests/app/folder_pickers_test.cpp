// SPDX-License-Identifier: GPL-3.0-or-later
// The folder pickers on the demo home, each opened from the menus as a pilot opens it: Create
// Area, Edit of the demo area, and the quick finder's Select Files and Search tabs. The
// drive-and-folder box shows the folder, the tree selects it and has it in sight; a click in
// Create Area's tree selects the folder under the pointer and the tree stays still. Then the
// Generate tab of a new plan shows its folders in this system's form.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <vector>

#include "flightplan/ui/export_page.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/paths.h"
#include "platform/ui/stored_text.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/quick_finder_window.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/tree_click.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

class FolderPickers : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        std::string error;
        // The simulator a few folders down among others, as installations are: the tree has
        // more to load (and to sort) on the way.
        simFolder = (sim.path() / "Games" / "Microsoft Games" / "FS2000").lexically_normal();
        fs::create_directories(simFolder);
        ASSERT_TRUE(demo::WriteDemoInstallation(kRepo, home.path(), simFolder, registry, &error))
            << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(LoadTheProgram());
        scenery = (simFolder / "Scenery").string();
    }

    // The picker as its window opens it: the box and the tree on the folder, the folders on the
    // way to it read, and its row in sight; waited for with a deadline.
    void ExpectOn(FolderPicker& picker, const std::string& folder) {
        QTreeView& tree = *picker.Tree;
        const auto* model = static_cast<const QFileSystemModel*>(tree.model());
        auto index = [model](const fs::path& p) {
            return model->index(QString::fromStdString(p.string()));
        };
        // Every folder from the root down: its folders listed, all of them (the temporary
        // folder's come and go meanwhile: there, its listing has come).
        const fs::path temporary = sim.path().parent_path();
        auto wayRead = [&] {
            for (fs::path p = fs::path(folder).parent_path();; p = p.parent_path()) {
                int onDisk = 0;
                for (const auto& e : fs::directory_iterator(p)) onDisk += e.is_directory();
                const int listed = model->rowCount(index(p));
                if (p == temporary ? listed < 2 : listed != onDisk) return false;
                if (p == p.root_path()) return true;
            }
        };
        auto inSight = [&] {
            const QModelIndex current = tree.currentIndex();
            return current.isValid() && tree.viewport()->rect().contains(tree.visualRect(current));
        };
        const bool shown = QTest::qWaitFor(
            [&] {
                return picker.Drive->currentText().toStdString() == folder &&
                       picker.Folder() == folder && wayRead() && inSight();
            },
            30000);
        EXPECT_EQ(picker.Drive->currentText().toStdString(), folder);
        ASSERT_EQ(picker.Folder(), folder);
        ASSERT_TRUE(shown) << "the tree does not show " << folder;

        // The row stays where it is shown while folders come and go around it: checked on a tree
        // of the test's own (tests/scenery), since other processes change the temporary folder
        // above this one all the time.
    }
    // Every row the tree shows, from its top to its foot, is a folder in parent.
    static bool ViewShowsOnlyFoldersOf(QTreeView& tree, const fs::path& parent) {
        const auto* model = static_cast<const QFileSystemModel*>(tree.model());
        const QModelIndex folder = model->index(QString::fromStdString(parent.string()));
        const QRect area = tree.viewport()->rect();
        for (int y = area.top(); y <= area.bottom(); y += 4) {
            const QModelIndex row = tree.indexAt(QPoint(area.center().x(), y));
            if (!row.isValid() || row.parent() != folder) return false;
        }
        return true;
    }
    // Scenery > Create Area; the area editor is handed to act, then cancelled.
    void RunCreateArea(const std::function<void(SelBglForm&)>& act) {
        EXPECT_EQ(testing::CreateAreaFromTheMenu(*main, act), 1);
    }

    fs::path simFolder;
    std::string scenery;

  private:
};

TEST_F(FolderPickers, CreateAreaOpensOnTheSceneryFolder) {
    RunCreateArea([&](SelBglForm& editor) { ExpectOn(*editor.CXPL, scenery); });
}

TEST_F(FolderPickers, CreateAreaClicksSelectTheFolderUnderThePointerAndTheTreeStaysStill) {
    // The simulator's folder holds many folders around its scenery folder, as add-ons leave.
    for (int i = 0; i < 30; ++i)
        for (const char* kind : {"Addon", "Texture"})
            fs::create_directories(simFolder / (kind + std::to_string(100 + i)));
    RunCreateArea([&](SelBglForm& editor) {
        FolderPicker& picker = *editor.CXPL;
        ExpectOn(picker, scenery);
        // The folder is in sight at once, while the model still reads and sorts the folders on
        // the way (its row held in place meanwhile): the rows above it may still be the
        // temporary folder's. The clicks are on the simulator's folders, once they fill the view.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return ViewShowsOnlyFoldersOf(*picker.Tree, simFolder); }, 30000))
            << "the tree does not show only the folders of " << simFolder;
        const auto clicks = testing::ClickRowsOfTheView(*picker.Tree, [&] {
            fs::create_directories(simFolder / "Aaa");
            return simFolder / "Aaa";
        });
        for (const testing::TreeClick& c : clicks) EXPECT_TRUE(c.Still()) << c.Told();
        // The box shows the tree's folder.
        EXPECT_EQ(picker.Folder(), (simFolder / clicks.back().current).string());
        EXPECT_EQ(picker.Drive->currentText().toStdString(), picker.Folder());
    });
}

TEST_F(FolderPickers, EditOfTheDemoAreaOpensOnTheFolderOfItsFirstFile) {
    const std::string demoFolder = (fs::path(scenery) / "DemoWorld").string();
    const int editors =
        testing::EditAreaFromTheMenu(*main, demo::kDemoAreaName, [&](SelBglForm& editor) {
            ExpectOn(*editor.CXPL, demoFolder);
            EXPECT_EQ(editor.T_Dir->text().toStdString(), demoFolder);
        });
    EXPECT_EQ(editors, 1);
}

TEST_F(FolderPickers, BothPickersOfTheQuickFinderOpenOnTheSceneryFolder) {
    main->RunMenuItem("MnuSceneryBGLCoverage");
    FShowBGLCoverage* finder = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<FShowBGLCoverage*>(w); f && f->isVisible()) finder = f;
    ASSERT_NE(finder, nullptr);
    // Select Files is the page the window opens on.
    EXPECT_EQ(finder->TAB_Mode->currentIndex(), kFinderTabSelect);
    ExpectOn(*finder->CXPL_Sel, scenery);
    finder->TAB_Mode->setCurrentIndex(kFinderTabSearch);
    ExpectOn(*finder->CXPL_Find, scenery);
    finder->close();
}

TEST_F(FolderPickers, TheGenerateTabShowsItsFoldersInThisSystemsForm) {
    ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    // The map shows Switzerland and Bavaria, so a new plan's tree lists the demo airports.
    ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
    FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
    main->ApplyMapView();
    RunMenuWithWindows("MnuFileNewAdv", [](QWidget&) {});
    FAdventure& plan = *wiring->PlanWindow;
    ASSERT_TRUE(plan.isVisible());
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << "no tree entry " << missing;
    plan.TAB_Main->setCurrentIndex(FAdventure::kGenerate);
    ExportPage& page = *plan.Export;
    // The pilot ticks each target whose box is clear.
    for (ExportTarget t : {ExportTarget::Fs2000, ExportTarget::Efis98, ExportTarget::ProFlight})
        if (!page.Target(t).Check->isChecked()) page.Target(t).Check->click();
    const struct {
        ExportTarget target;
        fs::path folder;
    } cases[] = {
        {ExportTarget::Fs2000, simFolder / "Pilots"},
        {ExportTarget::Efis98, simFolder / "EFIS98" / "FlightPlans"},
        {ExportTarget::ProFlight, simFolder / "ProFlight98" / "ProATC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        EXPECT_EQ(page.Target(c.target).Dir->text().toStdString(), c.folder.string());
    }
    plan.hide();
}

}  // namespace
}  // namespace vp
