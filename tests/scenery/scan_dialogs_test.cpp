// SPDX-License-Identifier: GPL-3.0-or-later
// The scan options, save-scan and progress windows, driven through their handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "scenery/scan/save_scan_texts.h"
#include "scenery/ui/qt_scenery_load_window.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "scenery/ui/scan_progress_window.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Drives the scan windows without a user: the tests set the widgets, call the click handlers or
// click the buttons, then compare texts, flags and option values. A QApplication must exist before
// a widget is built, so the window tests call App() first; the caption test needs none. The
// dialogs write into the options, choices and flags handed to them, and the tests read the results
// from there. The last test goes through the load window, which passes progress on to a separate
// window and to hooks of the main window.
QApplication& App() {
    return testing::EnsureQtApplication();
}

TEST(ScanOptionsDialog, SliderShowsAndStoresWholeHundreds) {
    App();
    ScanDefaults options;
    ScanOptionsDialog dialog(options);
    // 1250 lies between two hundreds: the label shows 1200, and that value is stored, not the
    // position of the slider.
    dialog.SL_MinRwyLenFt->setValue(1250);
    EXPECT_EQ(dialog.L_MinRwyLenFt->text(), "1200");
    EXPECT_EQ(options.INIMinRwyLenFt, 0);  // the slider acts only through Start
    dialog.C_Start_Click();
    EXPECT_TRUE(dialog.started());
    EXPECT_EQ(options.INIMinRwyLenFt, 1200);
}

TEST(ScanOptionsDialog, CheckBoxesWriteThroughAlsoOnCancel) {
    App();
    ScanDefaults options;
    options.INIScanRoads = 1;
    ScanOptionsDialog dialog(options);
    EXPECT_TRUE(dialog.CHK_ScanRoads->isChecked());
    EXPECT_FALSE(dialog.CHK_ScanRwy9Only->isChecked());
    // The box writes its option at once and Cancel does not take it back, so INIScanRoads goes
    // from 1 to 0. The slider's 3000 is dropped, since its value is stored by Start.
    dialog.CHK_ScanRoads->setChecked(false);
    dialog.SL_MinRwyLenFt->setValue(3000);
    dialog.C_Cancel_Click();
    EXPECT_FALSE(dialog.started());
    EXPECT_EQ(options.INIScanRoads, 0);
    EXPECT_EQ(options.INIMinRwyLenFt, 0);
    EXPECT_EQ(dialog.windowTitle(), "Set Scan Options");
}

TEST(SaveScanTexts, CaptionsInKilobytesAndMegabytes) {
    SaveScanChoice c;
    c.SaveScanCounts[kSaveNdb] = 7;
    // Sizes are in KB. 12 stays in KB, while 1536 / 1024 gives 1.5 MB and 1100 / 1024 is cut to
    // two decimals, 1.07.
    c.SaveScanSizes[kSaveNdb] = 12;
    c.SaveScanCounts[kSaveAirports] = 6144;
    c.SaveScanSizes[kSaveAirports] = 1536;
    c.SaveScanCounts[kSaveSurfaces] = 3;
    c.SaveScanSizes[kSaveSurfaces] = 1100;  // 1.07421875 MB
    EXPECT_EQ(SaveCategoryCaption(c, kSaveNdb), "7 NDB, (appr. 12 KB)");
    EXPECT_EQ(SaveCategoryCaption(c, kSaveAirports), "6144 Airports, (appr. 1.5 MB)");
    EXPECT_EQ(SaveCategoryCaption(c, kSaveSurfaces), "3 Polygones, (appr. 1.07 MB)");
    EXPECT_EQ(SaveTotalText(2048, false), "2.0 MB");
    // The second argument decides on the decimals of a KB value: 12.25 becomes "12" without them
    // and "12.25" with them.
    EXPECT_EQ(SaveTotalText(12.25f, false), "12 KB");
    EXPECT_EQ(SaveTotalText(12.25f, true), "12.25 KB");
    EXPECT_EQ(SaveTotalText(12.5f, true), "12.5 KB");
}

TEST(SaveScanDialog, GrayedBoxKeepsTwoAndDoesNotCount) {
    App();
    SaveScanChoice c;
    // Powers of two give a different total for each choice of boxes, so the total alone tells
    // which ones were counted.
    c.SaveScanSizes = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
    // 1 is a checked box and 2 a grayed one; the 2 belongs to the rivers, whose 1024 KB would
    // otherwise double the total.
    SaveScanFlags flags{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    SaveScanDialog dialog(c, flags);
    EXPECT_EQ(dialog.windowTitle(), "Save scanned Scenery");
    EXPECT_FALSE(c.SaveScanAccepted);
    // 1 + 2 + ... + 512 = 1023 KB; rivers (grayed) do not count.
    EXPECT_EQ(dialog.T_DiskRequired->text(), "1023 KB");
    EXPECT_EQ(dialog.CHK_Save[kSaveRivers]->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog.CHK_Save[kSaveVor]->text(), "0 VOR, (appr. 2 KB)");
    dialog.CHK_Save[kSaveNdb]->setChecked(false);
    // Qt's setChecked does not emit clicked, so the test calls the click handler itself to update
    // the flag and the total.
    dialog.CHK_Save_Click(kSaveNdb);
    EXPECT_EQ(flags[kSaveNdb], 0);
    EXPECT_EQ(flags[kSaveRivers], 2);
    // 1023 - 1 = 1022. After a click the total carries a decimal place, which it lacks when the
    // dialog opens.
    EXPECT_EQ(dialog.T_DiskRequired->text(), "1022.0 KB");
    dialog.C_Save_Click();
    EXPECT_TRUE(c.SaveScanAccepted);
}

TEST(ScanProgressWindow, CancelDisablesItselfAndSetsTheFlag) {
    App();
    ScanProgressWindow w;
    bool cancelled = false;
    w.seams.onCancel = [&] { cancelled = true; };
    w.SetBlockCaption("12 Airports");
    w.SetBlockShowsCaption(true);
    EXPECT_EQ(w.PNL_Block->format(), "12 Airports");
    w.SetBlockShowsCaption(false);
    // "%p%" is the Qt format for the percentage, so the bar goes back to showing progress in place
    // of the caption.
    EXPECT_EQ(w.PNL_Block->format(), "%p%");
    w.C_Cancel->click();
    EXPECT_TRUE(cancelled);
    // A disabled button ignores further clicks, so one scan is cancelled once.
    EXPECT_FALSE(w.C_Cancel->isEnabled());
}

TEST(QtSceneryLoadWindow, PanelsCancelAndMainWindowHooks) {
    App();
    ScanState scan;
    // The hooks capture these variables by reference, so they are declared before the window and
    // outlive it.
    std::vector<std::pair<std::string, bool>> menus;
    std::string status, caption;
    std::vector<float> gauge;
    MainWindowHooks hooks;
    hooks.setMenuEnabled = [&](const char* item, bool on) { menus.emplace_back(item, on); };
    hooks.setStatusText = [&](const std::string& t) { status = t; };
    hooks.setCaption = [&](const std::string& c) { caption = c; };
    hooks.stepGauge = [&](float p) { gauge.push_back(p); };
    QtSceneryLoadWindow w(nullptr, scan, hooks);
    w.OpenProgress("Scanning Scenery Area 'X'");
    w.SetFileText("A.BGL (1 of 2)  ");
    w.SetFileText("");  // the previous text stays
    EXPECT_EQ(w.FileText(), "A.BGL (1 of 2)  ");
    // Here the caption is switched on before its text is set, the reverse of the test above; both
    // orders must show it.
    w.SetBlockShowsCaption(true);
    w.SetBlockText("12 Airports");
    w.SetGauge(38);
    EXPECT_EQ(gauge, std::vector<float>{38});
    // The progress window's Cancel sets the scan's flag.
    ScanProgressWindow* progress = nullptr;
    // The progress window is reached through Qt's list of top-level widgets. The check for
    // visibility passes over hidden windows of the same type.
    for (QWidget* tw : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<ScanProgressWindow*>(tw); p && p->isVisible()) progress = p;
    }
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->windowTitle(), "Scanning Scenery Area 'X'");
    EXPECT_EQ(progress->PNL_Block->format(), "12 Airports");
    progress->C_Cancel->click();
    EXPECT_TRUE(scan.ScanCancelled);
    w.CloseProgress();

    AreaState areas;
    SceneryArea a;
    a.Name = "X";
    areas.AreaList.push_back(a);
    // Loaded areas are numbered from 1, so this is the first entry of AreaList, and its name
    // appears in the caption.
    areas.LoadedAreas.push_back(1);
    SceneryTables tables;
    ScanDefaults options;
    SceneryLoadContext c{"/nonexistent", areas, tables, scan, options, w, {}};
    ShowLoadedScenery(c);
    EXPECT_EQ(caption, "Vantorplanner - [X]");
    EXPECT_EQ(status, " 0 Airports, 0 Runways, 0 ILS, 0 Markers, 0 NDB and 0 VOR available");
    // The comparison covers order and number too: these four menu items are enabled, in this
    // order, and no other item is touched.
    const std::vector<std::pair<std::string, bool>> expected = {{"MnuFileNewApp", true},
                                                                {"MnuFileNewEnRoute", true},
                                                                {"MnuFileNewSID", true},
                                                                {"MnuFileNewSTAR", true}};
    EXPECT_EQ(menus, expected);
}

}  // namespace
}  // namespace vp
