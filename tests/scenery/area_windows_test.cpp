// SPDX-License-Identifier: GPL-3.0-or-later
// The scenery area windows opened offscreen over a recording map host: their own paths (the
// engines have their own tests).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/areas/exclusion_file.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/exclusion_editor_window.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/quick_finder_window.h"
#include "scenery/ui/surface_editor_window.h"
#include "tests/scenery/area_window_fixtures.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Drives each area window as a user would, by clicking its buttons and choosing rows, then checks
// its controls, the area tables, the files on disk and what the host recorded. The fixture is
// itself the home folder and tables that the host refers to, so windows, host and test look at the
// same state. SetUp makes the Qt application and the Scenery folder before a test body builds its
// window. Messages are scripted: a test reads the last one shown, and queues an answer before the
// click that asks for it.
struct AreaWindows : ::testing::Test, test::AreaHomeFixture {
    ScopedScriptedMessages messages;
    // The AreaHomeFixture base is complete before the members are built, so the host may take a
    // reference to it here.
    test::RecordingHost host{*this};
    fs::path scenery;
    void SetUp() override {
        // Qt needs an application object before the first widget exists; the windows are built in
        // the test bodies, which run after this.
        testing::EnsureQtApplication();
        scenery = Folder("Scenery");
    }
};

TEST_F(AreaWindows, AreaEditorNewAreaByItsButtons) {
    test::WriteNdbFile(scenery / "ONE.BGL", 50, 8, "ONE");
    test::WriteNdbFile(scenery / "two.bgl", 51, 8, "TWO");
    // The last argument picks the area to edit. 0 stands for a new one, while the next test passes
    // the index of an existing area.
    SelBglForm w(home.path(), areas, {scenery.string(), "*.BGL", 0}, nullptr, 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select *.BGL Files"));
    EXPECT_EQ(w.TPattern->text(), QStringLiteral("*.BGL"));
    EXPECT_FALSE(w.TPattern->isEnabled());
    EXPECT_TRUE(w.OPT_SimType[kAreaSimFs98]->isChecked());
    EXPECT_EQ(w.OPT_SimType[kAreaSimFs2000]->toolTip(), QStringLiteral("Flight Simulator 2000"));
    EXPECT_EQ(w.FileListFolder(), scenery.string());
    ASSERT_EQ(w.File1->count(), 2);  // the pattern without regard to case
    // With no name and no files there is nothing to finish.
    EXPECT_FALSE(w.C_Finish->isEnabled());
    EXPECT_FALSE(w.C_DeleteAll->isEnabled());
    EXPECT_EQ(w.T_Size->text(), QStringLiteral("0.00 MB"));

    w.C_AddDir->click();
    EXPECT_EQ(w.L_SelBgl->count(), 2);
    EXPECT_TRUE(w.C_DeleteAll->isEnabled());
    // Row 0 is ONE.BGL, so deleting it leaves two.bgl as the one file of the finished area.
    w.L_SelBgl->item(0)->setSelected(true);
    EXPECT_TRUE(w.C_Delete->isEnabled());
    w.C_Delete->click();
    EXPECT_EQ(w.L_SelBgl->count(), 1);
    w.OPT_SimType[kAreaSimCfs]->setChecked(true);
    w.T_AreaName->setText(QStringLiteral("Beacons"));
    // One listed file and a typed name are enough: the description is still empty at this point.
    EXPECT_TRUE(w.C_Finish->isEnabled());
    w.T_Descr->setPlainText(QStringLiteral("Two beacons"));
    w.C_Finish->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(areas.AreaCount(), 1);
    EXPECT_EQ(areas.AreaList[1].Name, "Beacons");
    EXPECT_EQ(areas.AreaList[1].Description, "Two beacons");
    EXPECT_EQ(areas.AreaList[1].SimType, kAreaSimCfs);
    // The table counts from 1 and slot 0 is a blank entry, so a single file compares equal to a
    // vector of two.
    EXPECT_EQ(areas.AreaList[1].FileNames, (std::vector<std::string>{"", "two.bgl"}));
}

TEST_F(AreaWindows, AreaEditorCloseBoxCancels) {
    test::WriteNdbFile(scenery / "ONE.BGL", 50, 8, "ONE");
    const int32_t k = AddArea("Kept", scenery, {"ONE.BGL"});
    SelBglForm w(home.path(), areas, {scenery.string(), "*.bgl", 4}, nullptr, k);
    EXPECT_EQ(w.T_AreaName->text(), QStringLiteral("Kept"));
    EXPECT_EQ(w.T_Dir->text(), QString::fromStdString(scenery.string()));
    // Both edits must stay inside the window until Finish: the checks below still find the old
    // name and one file in the area list.
    w.C_DeleteAll->click();
    w.T_AreaName->setText(QStringLiteral("Changed"));
    // Shown first because the usual closing of a QDialog rejects it only while it is visible.
    w.show();
    w.close();
    EXPECT_EQ(areas.AreaList[k].Name, "Kept");
    EXPECT_EQ(areas.AreaList[k].FileCount, 1);
}

TEST_F(AreaWindows, FolderPickerFollowsTheTreeAndKeepsTheCurrentFolder) {
    fs::create_directories(scenery / "Europe" / "Germany");
    testing::CurrentFolderGuard guard;
    const fs::path before = fs::current_path();
    int reentry = 0;
    std::vector<std::string> seen;
    // Collects the picker's reports. The vector is declared before the picker, so it is still
    // there for as long as the picker can call this.
    const FolderAnswer answer = [&](const std::string& f) { seen.push_back(f); };
    FolderPicker picker(reentry, answer);
    picker.SetFolder((scenery / "Europe").string());
    EXPECT_EQ(picker.Folder(), (scenery / "Europe").string());
    EXPECT_TRUE(seen.empty());  // setting it is no change by the user
    std::string path;
    // Copies the picker's folder into path and, unlike SetFolder, reports it once through the
    // answer callback.
    SyncDriveFromFolder(path, picker);
    EXPECT_EQ(path, (scenery / "Europe").string());
    EXPECT_EQ(seen.size(), 1u);
    // Browsing must not move the process's current folder, since relative paths elsewhere are
    // resolved against it.
    EXPECT_EQ(fs::current_path(), before);
    // Whatever raised the counter during these calls has lowered it again.
    EXPECT_EQ(reentry, 0);
}

TEST_F(AreaWindows, QuickFinderByHandAndItsBoxes) {
    // A.BGL covers latitudes 50 to 52 and B.bgl 40 to 42 over the same longitudes, so a band can
    // take in one and miss the other.
    bglbuild::BglFileBuilder().Bounds(52, 50, 10, 8).WriteTo(scenery / "A.BGL");
    bglbuild::BglFileBuilder().Bounds(42, 40, 10, 8).WriteTo(scenery / "B.bgl");
    // Declared outside the block so that it outlives the window, which writes its open flag and
    // coverage list here.
    QuickFinderShared shared;
    {
        FShowBGLCoverage w(shared, host, scenery.string(), "*.BGL");
        EXPECT_EQ(w.windowTitle(), QStringLiteral("BGL Quick Finder"));
        EXPECT_TRUE(shared.QuickFinderOpen);
        ASSERT_EQ(w.TAB_Mode->count(), 3);
        EXPECT_EQ(w.TAB_Mode->tabText(2), QStringLiteral("View Coverage"));
        ASSERT_EQ(w.File1->count(), 2);
        w.File1->item(0)->setSelected(true);
        // On the first tab the boxes are those of the files selected there.
        ASSERT_EQ(w.SelectedCoverage().size(), 1u);
        w.C_Add->click();
        ASSERT_EQ(w.L_Sel->count(), 1);
        EXPECT_EQ(shared.CoverageList.Count(), 1);
        w.TAB_Mode->setCurrentIndex(kFinderTabView);
        // Choosing a listed row is what fills the border boxes checked next.
        w.L_Sel->setCurrentRow(0);
        EXPECT_FALSE(w.T_Border[0]->text().isEmpty());
        EXPECT_EQ(w.SelectedCoverage().size(), 1u);
        w.C_Remove->click();
        EXPECT_EQ(w.L_Sel->count(), 0);
        // Slot 1 is still read after the removal, and its blank name is what marks the file as
        // gone.
        EXPECT_EQ(shared.CoverageList[1].FileName, "");

        // The band, then a search of the folder.
        w.TAB_Mode->setCurrentIndex(kFinderTabSearch);
        // The host starts with no band shown, so the first click can only explain that one is
        // needed.
        w.C_GetBounds->click();
        EXPECT_EQ(messages.shown().back().text, kFinderNoBand);
        host.bandShown = true;
        // West 7, north 53, east 11, south 49: this holds all of A.BGL, while B.bgl ends at
        // latitude 42, south of it. The search must therefore list A.BGL alone.
        host.band = {7, 53, 11, 49};
        w.C_GetBounds->click();
        EXPECT_FALSE(w.T_Border[1]->text().isEmpty());
        w.CXPL_Find->SetFolder(scenery.string());
        w.C_AddDir->click();
        ASSERT_EQ(w.L_SearchDir->count(), 1);
        EXPECT_EQ(w.L_SearchDir->item(0)->checkState(), Qt::Checked);
        EXPECT_TRUE(w.C_Search->isEnabled());
        // Searching ends on the view tab with its results listed, which is why the tab is checked
        // along with the status text.
        w.C_Search->click();
        EXPECT_EQ(host.status, kFinderSearchFinished);
        EXPECT_EQ(w.TAB_Mode->currentIndex(), kFinderTabView);
        ASSERT_EQ(w.L_Sel->count(), 1);
        EXPECT_EQ(w.L_Sel->item(0)->text(), QStringLiteral("A.BGL"));
        w.show();
        w.close();
        EXPECT_FALSE(shared.QuickFinderOpen);
    }
}

// Files added together are drawn once: every drawing on the first tab reads the bounds of each
// file selected there, so a drawing per added file reads a whole folder once per file.
TEST_F(AreaWindows, QuickFinderAddsSelectedFilesWithOneRepaint) {
    const int files = 12;
    // Each file gets a one-degree strip of its own: F0 covers 40 to 41, F1 covers 41 to 42, and so
    // on.
    for (int i = 0; i < files; ++i)
        bglbuild::BglFileBuilder()
            .Bounds(40 + i + 1, 40 + i, 10, 8)
            .WriteTo(scenery / ("F" + std::to_string(i) + ".BGL"));
    QuickFinderShared shared;
    FShowBGLCoverage w(shared, host, scenery.string(), "*.BGL");
    ASSERT_EQ(w.File1->count(), files);
    w.File1->selectAll();
    // Taken after selectAll, so repaints caused by the selecting itself are not counted against
    // the Add button.
    const int before = host.repaints;
    w.C_Add->click();
    EXPECT_EQ(host.repaints - before, 1);
    ASSERT_EQ(w.L_Sel->count(), files);
    EXPECT_EQ(w.L_Sel->selectedItems().size(), files);
    // The borders shown are those of a listed file, as after a click on it.
    EXPECT_FALSE(w.T_Border[0]->text().isEmpty());
    EXPECT_FALSE(w.T_Border[2]->text().isEmpty());
    // Nothing new to add: no drawing.
    const int after = host.repaints;
    // The same files are still selected on the left and are all listed already, so the list stays
    // at twelve.
    w.C_Add->click();
    EXPECT_EQ(host.repaints, after);
    EXPECT_EQ(w.L_Sel->count(), files);
}

TEST_F(AreaWindows, SurfaceEditorOpensListsHidesAndCancels) {
    // An ASSERT inside the helper leaves only the helper; this wrapper stops the test as well,
    // before it opens a window on half-built tables.
    ASSERT_NO_FATAL_FAILURE(LoadFieldWithOneSurface(scenery));
    auto w = std::make_unique<FSrfcEdit>(host, home.path(), areas, tables, scan, options.KeepFlags);
    EXPECT_TRUE(host.surfaceOpen);
    EXPECT_TRUE(w->O_Len[3]->isChecked());
    ASSERT_EQ(w->L_Srfc->count(), 1);  // 4 x 3.3 km: above 10000 ft
    EXPECT_FALSE(w->C_HideShow->isEnabled());
    w->L_Srfc->setCurrentRow(0);
    // List row 0 stands for surface 1, because the surface table counts from 1.
    EXPECT_EQ(host.editedSurface, 1);
    EXPECT_EQ(w->C_HideShow->text(), QStringLiteral("Hide"));
    w->C_HideShow->click();
    // A hidden surface keeps its number of points with the sign turned, 4 becoming -4, so code
    // that reads PointCount must allow for negative values.
    EXPECT_EQ(tables.SurfaceTable[1].PointCount, -4);
    EXPECT_EQ(w->C_HideShow->text(), QStringLiteral("Show"));
    EXPECT_GE(host.drawings, 1);
    w->C_Center->click();
    ASSERT_EQ(host.centres.size(), 1u);
    // Down from 2000. The window asks the host for the zoom again on Refresh, empties the list and
    // says why.
    host.zoom = 100;
    w->C_Refresh->click();
    EXPECT_EQ(w->L_Srfc->count(), 0);
    EXPECT_EQ(messages.shown().back().text, kSurfaceScaleTooCoarse);
    w->C_Cancel->click();
    // Cancel brings back the sign that Hide had turned, even though Refresh has emptied the list,
    // so the undo cannot depend on listed rows.
    EXPECT_EQ(tables.SurfaceTable[1].PointCount, 4);
    EXPECT_FALSE(host.surfaceOpen);
    // 0 tells the host that no surface is being edited.
    EXPECT_EQ(host.editedSurface, 0);
}

TEST_F(AreaWindows, ExclusionListAddsFromTheBandAndAsksBeforeDeleting) {
    test::WriteNdbFile(scenery / "A.BGL", 50, 8, "AAA");
    const int32_t k = AddArea("Area", scenery, {"A.BGL"});
    auto c = Context();
    // Takes the area's id, where the calls around it take its list index.
    ASSERT_TRUE(LoadSceneryArea(c, areas.AreaList[k].AreaId, true, false, false));
    // Drops what the load may have shown, so the messages read below come from the editor.
    messages.Clear();
    FExclEdit w(host, areas, tables);
    EXPECT_TRUE(host.exclusionOpen);
    ASSERT_EQ(w.LV_Excl->columnCount(), 8);
    EXPECT_EQ(w.LV_Excl->headerItem()->text(3), QStringLiteral("Prio"));
    EXPECT_FALSE(w.C_Del->isEnabled());

    w.C_Add->click();
    EXPECT_EQ(messages.shown().back().text, kExclusionNoBand);
    host.bandShown = true;
    host.band = {9, 51, 8, 50};  // drawn from the north-east
    int dialogs = 0;
    // Stands in for running the add dialog modally, which would wait for a user. The count
    // matters: the checks inside would pass unnoticed if the callback never ran.
    w.seams.RunAddDialog = [&](FExclAdd& d) {
        ++dialogs;
        // OK stays disabled until an area is chosen, because the new file goes into that area's
        // folder.
        EXPECT_FALSE(d.C_OK->isEnabled());
        ASSERT_EQ(d.L_Area->count(), 1);
        d.CHK_ExclType[0]->setChecked(false);
        d.L_Area->setCurrentRow(0);
        EXPECT_EQ(d.LAB_PathName->text(),
                  QString::fromStdString((scenery / "VPEXC001.BGL").string()));
        ASSERT_TRUE(d.C_OK->isEnabled());
        d.C_OK->click();
    };
    w.C_Add->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(fs::exists(scenery / "VPEXC001.BGL"));
    ASSERT_EQ(w.LV_Excl->topLevelItemCount(), 1);
    EXPECT_EQ(w.LV_Excl->topLevelItem(0)->text(0), QStringLiteral("vpexc001.bgl"));
    EXPECT_EQ(w.LV_Excl->topLevelItem(0)->text(1), QStringLiteral("NAC"));
    ASSERT_EQ(tables.ExclusionTable.Count(), 1);
    // The band began at longitude 9 and ended at 8; the stored rectangle is sorted, so X1 is the
    // western edge, 8.
    EXPECT_FLOAT_EQ(tables.ExclusionTable[1].Rect.X1, 8);

    w.LV_Excl->setCurrentItem(w.LV_Excl->topLevelItem(0));
    // Called by hand because setCurrentItem does not send the signal of a mouse click.
    w.LV_Excl_ItemClick();
    EXPECT_EQ(host.selectedExclusion, 1);
    EXPECT_TRUE(w.C_Del->isEnabled());
    w.C_Size->click();
    ASSERT_EQ(host.fits.size(), 1u);
    // Queued before the click, since the question is asked and answered inside it. No must leave
    // the file in place.
    messages.QueueAnswer(MsgAnswer::No);
    w.C_Del->click();
    EXPECT_TRUE(fs::exists(scenery / "VPEXC001.BGL"));
    // The row is chosen again after the refused deletion, so the second attempt does not rely on
    // the selection having survived.
    w.LV_Excl->setCurrentItem(w.LV_Excl->topLevelItem(0));
    w.LV_Excl_ItemClick();
    messages.QueueAnswer(MsgAnswer::Yes);
    w.C_Del->click();
    EXPECT_FALSE(fs::exists(scenery / "VPEXC001.BGL"));
    EXPECT_EQ(w.LV_Excl->topLevelItemCount(), 0);
    w.show();
    w.close();
    EXPECT_FALSE(host.exclusionOpen);
}

}  // namespace
}  // namespace vp
