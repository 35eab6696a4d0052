// SPDX-License-Identifier: GPL-3.0-or-later
// The scenery area windows from the main window's menus on a temporary installation: a new
// area made with Scenery > Create Area and loaded by a scan, the chooser's Edit on it, the
// quick finder's boxes on the map, and the menus while an editor is open; new areas after a
// start that replaced a damaged area list leave the old area files alone.
#include "mainwindow/ui/scenery_area_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <regex>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "mainwindow/shell/main_commands.h"
#include "mainwindow/shell/start_sequence.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_end.h"
#include "platform/recording_canvas.h"
#include "platform/registry_store.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "tools/bglbuilder/bgl_builder.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/guarded_widgets.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;
using namespace bglbuild;

// Acts once on each modal window that comes up while a menu item runs.
class AreaModalScript {
  public:
    // Called with the area editor when it comes up. Act does not close the window afterwards, so
    // the callback has to do so, by a button or by close. It stays set for later runs until it is
    // replaced.
    std::function<void(SelBglForm&)> onEditor;
    std::function<void(SelArea&)> onChooser;
    // These add up over all runs of one test and are not reset by Run.
    int editors = 0, choosers = 0, scans = 0, saves = 0;

    // The callback keeps the address of this object, so the script has to stay where it was built,
    // as it does as a member of the fixture.
    AreaModalScript() {
        windows_.onWindow = [this](QWidget& modal) { Act(modal); };
    }
    // Watching begins before the menu item, because RunMenuItem does not return while a modal
    // window is open, and ends after it, so that windows opened outside Run are left alone.
    void Run(Main& main, const std::string& item) {
        windows_.Start();
        main.RunMenuItem(item);
        windows_.Stop();
    }

  private:
    // Picks the action by the type of the window. The editor and the chooser go to the test's
    // callbacks; the scan options and the save window are confirmed here, so a load runs through
    // without the test's help. Any other window is left as it is.
    void Act(QWidget& modal) {
        if (auto* editor = dynamic_cast<SelBglForm*>(&modal)) {
            ++editors;
            if (onEditor) onEditor(*editor);
        } else if (auto* chooser = dynamic_cast<SelArea*>(&modal)) {
            ++choosers;
            if (onChooser) onChooser(*chooser);
        } else if (auto* options = qobject_cast<ScanOptionsDialog*>(&modal)) {
            ++scans;
            // Starts the scan with the options as the window offers them.
            options->C_Start_Click();
        } else if (auto* save = qobject_cast<SaveScanDialog*>(&modal)) {
            ++saves;
            save->C_Save_Click();
        }
    }
    testing::ModalWindowScript windows_;
};

// Gives each test a temporary installation, scripted messages and the modal script. Tests build
// their own main window, since some need two in a row or none.
class SceneryAreaWindows : public ::testing::Test {
  protected:
    // The application must exist before any widget is built. The request to end the program is not
    // tied to a window, so it is cleared both before and after each test.
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
    }
    void TearDown() override { ClearProgramEndRequest(); }

    // A scenery tree under the simulator's scenery folder: two beacons in two folders.
    fs::path WriteTree(const Main& main) {
        // The scenery folder is kept with backslashes, so it is turned into a native path before
        // folders are made in it.
        const fs::path root = NativePath(main.Core().SceneryFolder) / "Addon";
        fs::create_directories(root / "North" / "Deep");
        // The two files differ in the case of their extension, BGL here and bgl below, and lie at
        // different depths. A complete scan of the tree therefore finds both and gives two
        // beacons.
        BglFileBuilder()
            .SetSection(kNdb, BuildNdbSection({{NdbSpec{50, 8, 100, 25, 350, "AAN", "ALPHA"}}}))
            .WriteTo(root / "North" / "ALPHA.BGL");
        BglFileBuilder()
            .SetSection(kNdb, BuildNdbSection({{NdbSpec{51, 9, 100, 25, 360, "BBN", "BRAVO"}}}))
            .WriteTo(root / "North" / "Deep" / "bravo.bgl");
        return root;
    }
    // Scenery > Create Area over the folder and its subfolders, then Load Area, which scans it
    // and saves its area file.
    void CreateAndLoadArea(Main& main, const fs::path& folder, const char* name) {
        // Both callbacks refer to the parameters of this function, so a test that runs another
        // menu item with these windows afterwards must set its own callbacks first.
        script.onEditor = [&](SelBglForm& editor) {
            editor.CXPL->SetFolder(folder.string());
            editor.ShowFolder(folder.string());
            // The folder has to be shown before this click, which adds the files found from there.
            editor.C_AddRec->click();
            editor.T_AreaName->setText(QString::fromLatin1(name));
            editor.OPT_SimType[kAreaSimFs98]->setChecked(true);
            editor.C_Finish->click();
        };
        script.Run(main, "MnuSceneryCreateArea");
        script.onChooser = [&](SelArea& chooser) {
            ChooseArea(chooser, name);
            chooser.CB_Load->click();
        };
        // The second run also meets the scan options and the save window, which the script
        // confirms; after it the area has its file on disk.
        script.Run(main, "MnuSceneryLoadArea");
    }
    // Selects the one entry with exactly this name, and fails if there is none or more than one.
    // The assertion needs a function without a return value, so nothing is handed back to the
    // caller.
    void ChooseArea(SelArea& chooser, const char* name) {
        const auto found = chooser.L_Area->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        chooser.L_Area->setCurrentItem(found[0]);
    }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    AreaModalScript script;
};

// The suites of the windows' engines, here with a whole installation.
class AreaEditor : public SceneryAreaWindows {};
// Nothing is added to the fixture; a class of its own gives these tests their own suite name.
class QuickFinder : public SceneryAreaWindows {};
class SurfaceEditor : public SceneryAreaWindows {};

// Follows one area through its life: made in the editor, stored in the list, scanned by a load,
// and then opened twice for an edit that is given up.
TEST_F(AreaEditor, CreateAreaFromTheMenuThenLoadItThenEditAndCancel) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // Comes after FormLoad because the tree is placed in the scenery folder the main window
    // reports.
    const fs::path root = WriteTree(main);

    // Scenery > Create Area: Add SubDirs over the tree (the question answered Yes), a name,
    // Finish.
    script.onEditor = [&](SelBglForm& editor) {
        editor.CXPL->SetFolder(root.string());
        editor.ShowFolder(root.string());
        editor.C_AddRec->click();
        editor.T_AreaName->setText(QStringLiteral("Addon"));
        // Plain scenery files (no compressed ones to expand).
        editor.OPT_SimType[kAreaSimFs98]->setChecked(true);
        editor.C_Finish->click();
    };
    script.Run(main, "MnuSceneryCreateArea");
    ASSERT_EQ(script.editors, 1);
    AreaState& areas = main.State().Areas;
    // Areas count from 1, so a count of 1 goes with AreaList[1], and entry 0 is not an area.
    ASSERT_EQ(areas.AreaCount(), 1);
    const SceneryArea& a = areas.AreaList[1];
    EXPECT_EQ(a.Name, "Addon");
    // Two files, one from each folder. This is asserted before Directories[2] is read, which also
    // counts from 1.
    ASSERT_EQ(a.FileCount, 2);
    EXPECT_EQ(a.Directories[2], (root / "North" / "Deep").string());
    // 0 means that no area is being edited any more once Finish has closed the editor.
    EXPECT_EQ(main.Core().EditedAreaIndex, 0);
    // Read into a fresh state, so the count comes from the file and not from the window's memory.
    AreaState stored;
    ASSERT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
    EXPECT_EQ(stored.AreaCount(), 1);

    // Load Area scans the new area's files.
    script.onChooser = [&](SelArea& chooser) {
        ChooseArea(chooser, "Addon");
        chooser.CB_Load->click();
    };
    script.Run(main, "MnuSceneryLoadArea");
    // The area has no stored scan yet, so the load goes through the scan options once; the two
    // beacons of the tree are then in the table.
    EXPECT_EQ(script.scans, 1);
    EXPECT_EQ(main.State().Scenery.NdbTable.Count(), 2);
    main.RunMenuItem("MnuSceneryUnloadAll");

    // The chooser's Edit opens the area; Cancel, then the close box, leave it as it was.
    const SceneryArea before = areas.AreaList[1];
    // Both ways out of the editor must drop the changes, the button as well as the window's own
    // close box.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        // Counted for each pass separately, because script.editors keeps adding up over the whole
        // test.
        int opened = 0;
        script.onChooser = [&](SelArea& chooser) {
            ChooseArea(chooser, "Addon");
            chooser.CB_Edit->click();
        };
        script.onEditor = [&](SelBglForm& editor) {
            ++opened;
            EXPECT_EQ(editor.T_AreaName->text(), QStringLiteral("Addon"));
            EXPECT_EQ(editor.L_SelBgl->count(), 2);
            // Changes the file list and the name, so that an editor working directly on the stored
            // area would be noticed.
            editor.C_DeleteAll->click();
            editor.T_AreaName->setText(QStringLiteral("Changed"));
            // close returns a bool and click nothing; the cast gives both branches the same type,
            // which the conditional operator needs.
            closeBox ? (void)editor.close() : editor.C_Cancel->click();
        };
        script.Run(main, "MnuSceneryEditArea");
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(areas.AreaList[1].Name, before.Name);
        EXPECT_EQ(areas.AreaList[1].FileNames, before.FileNames);
        // An abandoned edit must not count as a save or change the number that links the area to
        // its scan file.
        EXPECT_EQ(areas.AreaList[1].SaveCount, before.SaveCount);
        EXPECT_EQ(areas.AreaList[1].DbFileNumber, before.DbFileNumber);
    }
}

TEST_F(AreaEditor, NewAreasAfterADamagedListLeaveTheOldAreaFilesWhereTheQuestionSays) {
    const fs::path folder = home.path() / "db" / "Areas";
    // The bytes of the old area files in order: old[0] is file 1, old[1] is file 2.
    std::vector<std::vector<uint8_t>> old;
    fs::path root;
    {
        // The first window is destroyed at the end of this block, before the list is cut, so it
        // can no longer write to it.
        Main main(home.str());
        ASSERT_TRUE(main.FormLoad());
        root = WriteTree(main);
        CreateAndLoadArea(main, root, "Old A");
        CreateAndLoadArea(main, root, "Old B");
        ASSERT_EQ(main.State().Areas.AreaCount(), 2);
        for (int32_t n = 1; n <= 2; ++n) {
            EXPECT_EQ(main.State().Areas.AreaList[static_cast<size_t>(n)].DbFileNumber, n);
            old.push_back(fixtures::FileBytes(AreaFilePath(home.path(), n)));
            // An empty file would make the later comparison of the kept files meaningless.
            ASSERT_FALSE(old.back().empty());
        }
    }
    const fs::path list = AreaCataloguePath(home.path());
    // Half of the list is cut off, which leaves a file that exists but cannot be read as a whole.
    fs::resize_file(list, fs::file_size(list) / 2);
    const std::vector<uint8_t> damaged = fixtures::FileBytes(list);

    Main main(home.str());
    // Clearing comes first so that the question is message 0. The answer must be queued before
    // FormLoad, which asks during the start.
    messages.Clear();
    messages.QueueAnswer(MsgAnswer::Yes);
    ASSERT_TRUE(main.FormLoad());
    ASSERT_GE(messages.shown().size(), 1u);
    // A copy with its own name, because the match results point into this string and are used
    // further down.
    const std::string question = messages.shown()[0].text;
    std::smatch kept;
    ASSERT_TRUE(std::regex_search(question, kept,
                                  std::regex("The files in '([^']*)' will be kept in '([^']*)'")))
        << question;
    EXPECT_EQ(kept[1].str(), folder.string());
    // Taken from the text of the question, so the checks below look exactly where the user was
    // told the files would be.
    const fs::path keptFolder = kept[2].str();
    // The damaged list is set aside under a new name with its bytes unchanged.
    EXPECT_EQ(fixtures::FileBytes(home.path() / "db" / "areas.cfg.damaged-1"), damaged);

    // Two new areas of the deeper folder only (one beacon each), scanned and saved.
    CreateAndLoadArea(main, root / "North" / "Deep", "New A");
    CreateAndLoadArea(main, root / "North" / "Deep", "New B");
    AreaState& areas = main.State().Areas;
    ASSERT_EQ(areas.AreaCount(), 2);
    // The deeper folder holds only bravo.bgl, so one beacon is in the table where the old areas
    // had two.
    EXPECT_EQ(main.State().Scenery.NdbTable.Count(), 1);
    for (int32_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        // Numbering starts again at 1, so the new areas use the same file names as the old ones.
        // That is why the old files must have been moved before the first new scan is saved.
        EXPECT_EQ(areas.AreaList[static_cast<size_t>(n)].DbFileNumber, n);
        EXPECT_TRUE(fs::is_regular_file(AreaFilePath(home.path(), n)));
        EXPECT_EQ(fixtures::FileBytes(keptFolder / AreaFileName(n)),
                  old[static_cast<size_t>(n - 1)]);
    }
    // File 1 in the usual place holds the new scan, not the old one left behind.
    EXPECT_NE(fixtures::FileBytes(AreaFilePath(home.path(), 1)), old[0]);
}

// Works on the chooser's engine alone, with no main window and no dialog.
TEST_F(SceneryAreaWindows, AfterSetSceneryDbInvalidTheChooserScans) {
    AreaState areas;
    SceneryArea a;
    a.Name = "Stored";
    a.AreaId = 1;
    a.DbFileNumber = 1;
    areas.AreaList.push_back(a);
    fs::create_directories(AreaFilePath(home.path(), 1).parent_path());
    // The text is no real scan; here it is enough that the file exists under the area's number.
    // The stream is a temporary, so the file is written and closed before the chooser opens.
    std::ofstream(AreaFilePath(home.path(), 1)) << "stored scan";
    AreaChooser chooser(home.path(), areas);
    chooser.Open();
    // With a stored file for the area, the chooser offers to load that instead of scanning.
    EXPECT_FALSE(chooser.FromBgl());
    SetSceneryDbInvalid(areas);
    // Opened again so that the choice is made anew. The stored file still exists, yet the chooser
    // now scans and no longer offers the database.
    chooser.Open();
    EXPECT_TRUE(chooser.FromBgl());
    EXPECT_FALSE(chooser.DatabaseEnabled());
    // Load may return no request, so this is checked before the result is used.
    ASSERT_TRUE(chooser.Load().has_value());
    EXPECT_TRUE(chooser.Load()->FromBgl);
}

TEST_F(QuickFinder, RepaintDrawsTheSelectedBoxesOnlyWhileOpen) {
    QuickFinderShared finder;
    // The four numbers are bottom, top, left and right: the first box spans 2 to 8 upwards and 1
    // to 6 across.
    const std::vector<CoverageRecord> selected{{"/s", "AP1.BGL", 2, 8, 1, 6},
                                               {"/s", "AP2.BGL", 3, 4, 3, 4}};
    RecordingCanvas closed(1000, 1000, 15);
    // Left 0, top 10, right 10, bottom 0, so the vertical values grow upwards as latitudes do.
    closed.SetScale(0, 10, 10, 0);
    DrawSelectedCoverage(closed, finder, selected);
    // A new finder state is closed, and the selection alone draws nothing.
    EXPECT_TRUE(closed.FiguresOf(CanvasOp::Box).empty());
    finder.QuickFinderOpen = true;
    RecordingCanvas open(1000, 1000, 15);
    open.SetScale(0, 10, 10, 0);
    DrawSelectedCoverage(open, finder, selected);
    const auto boxes = open.FiguresOf(CanvasOp::Box);
    ASSERT_EQ(boxes.size(), 2u);
    // Left edge 1 and top edge 8 of the first record; the 4 checked below is the right edge of the
    // second.
    EXPECT_EQ(boxes[0].x1, 1);
    EXPECT_EQ(boxes[0].y1, 8);
    EXPECT_EQ(boxes[1].x2, 4);
    EXPECT_EQ(open.Texts(), (std::vector<std::string>{"AP1.BGL", "AP2.BGL"}));
}

TEST_F(QuickFinder, OpenedFromTheMenuUntilItCloses) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    EXPECT_FALSE(main.State().Finder.QuickFinderOpen);
    // The finder is not modal: the call returns with the window open, so no script is needed.
    main.RunMenuItem("MnuSceneryBGLCoverage");
    EXPECT_TRUE(main.State().Finder.QuickFinderOpen);
    RecordingCanvas pane(1000, 1000, 15);
    pane.SetScale(0, 10, 10, 0);
    // Calling an empty hook would throw, so its presence is asserted first.
    ASSERT_TRUE(main.Renderer().Hooks().DrawSelectedCoverage);
    main.Renderer().Hooks().DrawSelectedCoverage(pane);  // nothing chosen yet
    EXPECT_TRUE(pane.FiguresOf(CanvasOp::Box).empty());
    // Closing a window can destroy others in the list; the guarded pointers turn null in that case
    // and are skipped.
    for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets())
        if (w && w->objectName() == QStringLiteral("FShowBGLCoverage")) w->close();
    EXPECT_FALSE(main.State().Finder.QuickFinderOpen);
}

TEST_F(QuickFinder, EscClosesIt) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    main.RunMenuItem("MnuSceneryBGLCoverage");
    QWidget* finder = nullptr;
    // Only a visible window counts, so a hidden one of the same name is not picked.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("FShowBGLCoverage") && w->isVisible()) finder = w;
    ASSERT_NE(finder, nullptr);
    // Activation reaches the application through events, so they are processed before the active
    // window is checked. The focus widget read next depends on it.
    finder->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), finder);
    // Wherever the focus is in the window, on the page shown at opening.
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the widget with the focus if it lies in the finder, and otherwise to the
    // window itself; there may be no focus widget at all.
    QTest::keyClick(focus && focus->window() == finder ? focus : finder, Qt::Key_Escape);
    EXPECT_FALSE(finder->isVisible());
    EXPECT_FALSE(main.State().Finder.QuickFinderOpen);
}

// The surface editor is not modal, so the main window has to block its own menus: File and Scenery
// are disabled while it is open and come back when it closes.
TEST_F(SurfaceEditor, MenusWhileOpen) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    EXPECT_TRUE(main.Menus().Action("MnuFile")->isEnabled());
    main.RunMenuItem("MnuSceneryEditSurfaces");
    EXPECT_TRUE(main.State().Conditions.SurfaceEditorOpen);
    EXPECT_FALSE(main.Menus().Action("MnuFile")->isEnabled());
    EXPECT_FALSE(main.Menus().Action("MnuScenery")->isEnabled());
    // Closing the window must clear the flag as well, since nothing else in this test resets it.
    for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets())
        if (w && w->objectName() == QStringLiteral("FSrfcEdit")) w->close();
    EXPECT_FALSE(main.State().Conditions.SurfaceEditorOpen);
    EXPECT_TRUE(main.Menus().Action("MnuFile")->isEnabled());
    EXPECT_TRUE(main.Menus().Action("MnuScenery")->isEnabled());
}

}  // namespace
}  // namespace vp
