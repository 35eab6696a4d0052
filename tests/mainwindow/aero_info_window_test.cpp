// SPDX-License-Identifier: GPL-3.0-or-later
// The aeronautical information list and the detail window on a loaded main window: refresh
// and selection, empty layers, sorting, Center with an airway segment, a tiny detail window
// and the File menu while one or both windows (or an editor) are open.
#include "mainwindow/ui/aero_info_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include "mainwindow/map/map_geometry.h"
#include "mainwindow/services/detail_window_layout.h"
#include "mainwindow/ui/aero_info_model.h"
#include "mainwindow/ui/detail_window.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Runs the information list and the detail window against a real main window, loaded from a test
// installation in temporary folders with registry and message boxes replaced by scripted ones. The
// rig adds twelve VORs inside the map view, so object 200001 is V1 and 200012 is V12, and the
// list's keys are these numbers with an X behind. The tests change the scenery, the menu checks or
// the open editors in the main window's state, then press the windows' own buttons and look at
// rows, selection, map centre and the File menu. Both windows work on the same main window, and
// the list also drives the detail window.
struct WindowRig {
    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    std::unique_ptr<Main> main;
    DetailWindow* details = nullptr;
    AeroInfoWindow* list = nullptr;
    ViewRect view{};

    WindowRig() {
        // Qt needs its application object before the first widget is made, so this comes ahead of
        // Main and both windows.
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        EXPECT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        // The installation has to be on disk by now, because Main is given the home folder and
        // FormLoad follows at once.
        main = std::make_unique<Main>(home.str());
        EXPECT_TRUE(main->FormLoad());
        details = new DetailWindow(*main, main.get());
        list = new AeroInfoWindow(*main, *details, main.get());
        view = GetMapViewRect(main->Map()->Canvas());
        // Twelve VORs across the view, named V1 .. V12.
        for (int i = 1; i <= 12; ++i) {
            VorRecord v;
            // Dividing by 13 keeps all twelve strictly inside the view: V1 lies one thirteenth
            // from the west edge and V12 one thirteenth from the east edge.
            v.Lon = view.X1 + (view.X2 - view.X1) * i / 13;
            v.Lat = (view.Y1 + view.Y2) / 2;
            v.Ident = "V" + std::to_string(i);
            // Names run against the idents, V1 being "VOR 12" and V12 "VOR 1", so that sorting by
            // name and sorting by ident give different orders.
            v.Name = "VOR " + std::to_string(13 - i);
            v.Flags = 0;  // a plain VOR
            main->State().Scenery.VorTable.push_back(v);
        }
    }
    // The body runs before the members are destroyed, so both windows close while the main window
    // still exists. Clearing the end request here and in the constructor keeps one test's request
    // from reaching the next.
    ~WindowRig() {
        list->close();
        details->close();
        ClearProgramEndRequest();
    }
    bool FileEnabled() { return main->Menus().Action("MnuFile")->isEnabled(); }
    int Rows() { return list->Model().rowCount(); }
};

TEST(AeroInfoList, RefreshSelectsTheSameObjectAgain) {
    WindowRig r;
    r.list->Open();
    ASSERT_EQ(r.Rows(), 12);
    EXPECT_FALSE(r.list->CenterButton()->isEnabled());
    EXPECT_FALSE(r.list->DetailsButton()->isEnabled());
    r.list->Select("200012X");
    EXPECT_TRUE(r.list->CenterButton()->isEnabled());
    r.list->RefreshButton()->click();
    EXPECT_EQ(r.list->SelectedKey(), "200012X");
    EXPECT_TRUE(r.list->DetailsButton()->isEnabled());
    // VOR 12 leaves the view: after Refresh nothing is selected.
    r.main->State().Scenery.VorTable[12].Lon = r.view.X2 + 1;
    // Only V12 has moved, so eleven rows stay. The selection follows the key, and no neighbouring
    // row may take the place of the lost one.
    r.list->RefreshButton()->click();
    EXPECT_EQ(r.Rows(), 11);
    EXPECT_EQ(r.list->SelectedKey(), "");
    EXPECT_FALSE(r.list->CenterButton()->isEnabled());
    EXPECT_FALSE(r.list->DetailsButton()->isEnabled());
}

TEST(AeroInfoList, LayersOffGiveAnEmptyList) {
    WindowRig r;
    // FlipChecked toggles, hence the check before it: flipping a layer that is already off would
    // switch it on. The VORs remain in the view, so the empty list comes from the layers alone.
    for (const char* item : {"MnuViewNDB", "MnuViewVOR", "MnuViewILS", "MnuViewAirports",
                             "MnuViewIntersections", "MnuViewAirwaysLower", "MnuViewAirwaysUpper"})
        if (r.main->State().Menus.Checked(item)) r.main->State().Menus.FlipChecked(item);
    r.list->Open();
    EXPECT_EQ(r.Rows(), 0);
    EXPECT_FALSE(r.list->CenterButton()->isEnabled());
    EXPECT_FALSE(r.list->DetailsButton()->isEnabled());
}

TEST(AeroInfoList, SortingKeepsTheSelection) {
    WindowRig r;
    r.list->Open();
    // V3 is called "VOR 10", which puts it second when sorted by name but sixth by ident, after
    // V1, V10, V11, V12 and V2. A selection remembered by row number would therefore end on
    // another object.
    r.list->Select("200003X");
    r.list->SortByColumn(2);  // "VOR 1" .. "VOR 9" by text: VOR 12's "VOR 1" first
    EXPECT_EQ(r.list->Model().Row(0).Key, "200012X");
    EXPECT_EQ(r.list->SelectedKey(), "200003X");
    r.list->SortByColumn(0);
    EXPECT_EQ(r.list->Model().Row(0).Key, "200001X");
    EXPECT_EQ(r.list->Model().Row(1).Key, "200010X");  // "V10" before "V2"
    EXPECT_EQ(r.list->SelectedKey(), "200003X");
}

TEST(AeroInfoList, FileMenuWithOneOrBothWindowsOpen) {
    WindowRig r;
    EXPECT_TRUE(r.FileEnabled());
    r.list->Open();
    EXPECT_FALSE(r.FileEnabled());
    r.list->Select("200001X");
    r.list->DetailsButton()->click();
    ASSERT_TRUE(r.details->isVisible());
    EXPECT_EQ(r.details->NavInd()->text(), " 200001");
    r.details->FinishButton()->click();  // the list still holds the menus
    EXPECT_FALSE(r.FileEnabled());
    EXPECT_FALSE(r.main->Menus().Action("MnuSceneryLoadArea")->isEnabled());
    // Opened again so that the list's Finish button is pressed with both windows showing.
    r.list->DetailsButton()->click();
    r.list->FinishButton()->click();  // closes the detail window too
    EXPECT_FALSE(r.details->isVisible());
    EXPECT_TRUE(r.FileEnabled());
    EXPECT_TRUE(r.main->Menus().Action("MnuSceneryLoadArea")->isEnabled());

    // With the exclusion editor open, closing both windows leaves File disabled.
    r.main->State().Conditions.ExclusionEditorOpen = true;
    // The list is opened and closed as before, but this time the open editor decides: File comes
    // back only when nothing else holds it.
    r.list->Open();
    r.list->FinishButton()->click();
    EXPECT_FALSE(r.FileEnabled());
}

// The question after 15 seconds through the window: No keeps what is listed.
TEST(AeroInfoList, NoToTheQuestionKeepsTheListedItems) {
    WindowRig r;
    // With the twelve VORs this makes 312 possible rows, more than are listed before the question,
    // so the answer No really cuts the filling short. All 300 share the centre of the view and
    // still count as separate rows.
    for (int i = 0; i < 300; ++i) {
        NdbRecord n;
        n.Lon = (r.view.X1 + r.view.X2) / 2, n.Lat = (r.view.Y1 + r.view.Y2) / 2;
        r.main->State().Scenery.NdbTable.push_back(n);
    }
    double now = 0;
    // Each reading moves the clock by 0.06016 s, so 250 readings make 15.04 s, just over the
    // limit, without any waiting. The clock and the answer must be in place before Open, which
    // does the filling.
    r.list->FillHooks().Now = [&now] { return now += 15.04 / 250; };
    r.messages.QueueAnswer(MsgAnswer::No);
    r.list->Open();
    ASSERT_EQ(r.messages.shown().size(), 1u);
    EXPECT_EQ(r.messages.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(r.messages.shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(r.Rows(), 249);  // the clock also ticks once at the start of the fill
}

TEST(DetailWindow, ClosingAloneOrBesideTheList) {
    WindowRig r;
    r.details->ShowObject(200002, r.main.get());
    EXPECT_FALSE(r.FileEnabled());
    // Ident and name follow one another: object 200002 is V2, and its name carries 13 - 2 = 11.
    EXPECT_EQ(r.details->windowTitle(), "Info : VOR V2 VOR 11");
    r.details->close();
    EXPECT_TRUE(r.FileEnabled());
    r.main->State().Conditions.SurfaceEditorOpen = true;
    r.details->ShowObject(200002, r.main.get());
    r.details->close();
    EXPECT_FALSE(r.FileEnabled());  // the surface editor keeps it
}

TEST(DetailWindow, TinyWindowKeepsEverythingAtLeastOne) {
    // The list width would be 5 - 2 * 6 = -7, its height 4 - 23 - 3 * 6 = -37 and the Center
    // button's left edge 5 - 75 - 6 = -76; each is raised to 1.
    const DetailWindowLayout l = LayoutDetailWindow(5, 4, 6, 6, 23, 75);
    EXPECT_EQ(l.ListWidth, 1);
    EXPECT_EQ(l.ListHeight, 1);
    EXPECT_EQ(l.ButtonTop, 13);  // 2t + list height
    EXPECT_EQ(l.FinishLeft, 6);
    EXPECT_EQ(l.CenterLeft, 1);
    // The same sums with room to spare, where no limit applies: 400 - 12 = 388, 300 - 23 - 18 =
    // 259, 12 + 259 = 271 and 400 - 75 - 6 = 319.
    const DetailWindowLayout big = LayoutDetailWindow(400, 300, 6, 6, 23, 75);
    EXPECT_EQ(big.ListWidth, 388);
    EXPECT_EQ(big.ListHeight, 259);
    EXPECT_EQ(big.ButtonTop, 271);
    EXPECT_EQ(big.CenterLeft, 319);

    WindowRig r;
    r.details->ShowObject(200001, r.main.get());
    // Only lower bounds are checked on the real window, as the size it finally gets may differ
    // from the one asked for.
    r.details->resize(3, 3);
    const QRect g = r.details->Info()->geometry();
    EXPECT_GE(g.width(), 1);
    EXPECT_GE(g.height(), 1);
    EXPECT_GE(r.details->CenterButton()->x(), 1);
    EXPECT_GE(r.details->FinishButton()->y(), 1);
}

TEST(DetailWindow, CenterOnTheObjectOrTheSelectedSegment) {
    WindowRig r;
    WorldData& w = r.main->State().World;
    // The tables are emptied first because the segments below name their points by number: A, B
    // and C have to become 1, 2 and 3.
    w.Intersections.Records.Reset();
    w.AirwayTable.Reset();
    w.AirwaySegmentTable.Reset();
    for (const auto& [name, lon, lat] :
         {std::tuple{"A", 10.f, 50.f}, std::tuple{"B", 12.f, 51.f}, std::tuple{"C", 14.f, 52.f}}) {
        IntersectionRecord p;
        p.Name = name, p.Lon = lon, p.Lat = lat;
        w.Intersections.Records.push_back(p);
    }
    w.AirwayTable.push_back(AirwayRecord{"A1", 1});
    w.AirwaySegmentTable.push_back(AirwaySegment{1, 2, 0, 1, 3000});
    w.AirwaySegmentTable.push_back(AirwaySegment{2, 3, 0, 1, 3000});
    r.details->ShowObject(800001, r.main.get());
    EXPECT_EQ(r.details->windowTitle(), "Airway A1");
    // The last segment runs from B to C, so the map goes to B at 12, 51.
    r.details->CenterButton()->click();  // no line selected: the last segment's start
    EXPECT_FLOAT_EQ(r.main->State().View.MapCentreLon, 12);
    EXPECT_FLOAT_EQ(r.main->State().View.MapCentreLat, 51);
    QListWidget* info = r.details->Info();
    int segmentLine = -1;
    for (int i = 0; i < info->count(); ++i)
        if (info->item(i)->data(Qt::UserRole).toInt() == 1) segmentLine = i;
    // Without this stop a row of -1 would clear the selection, and the click below would test the
    // unselected case again.
    ASSERT_GE(segmentLine, 0);
    info->setCurrentRow(segmentLine);
    // Segment 1 joins A and B, so the middle is (10 + 12) / 2 = 11 and (50 + 51) / 2 = 50.5.
    r.details->CenterButton()->click();  // the segment's midpoint
    EXPECT_FLOAT_EQ(r.main->State().View.MapCentreLon, 11);
    EXPECT_FLOAT_EQ(r.main->State().View.MapCentreLat, 50.5f);
}

}  // namespace
}  // namespace vp
