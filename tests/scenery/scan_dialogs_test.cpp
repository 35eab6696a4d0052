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
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "scenery/ui/scan_progress_window.h"

namespace vp {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance())
                                   ? qobject_cast<QApplication*>(QCoreApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

TEST(ScanOptionsDialog, SliderShowsAndStoresWholeHundreds) {
    App();
    ScanDefaults options;
    ScanOptionsDialog dialog(options);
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
    c.SaveScanSizes[kSaveNdb] = 12;
    c.SaveScanCounts[kSaveAirports] = 6144;
    c.SaveScanSizes[kSaveAirports] = 1536;
    c.SaveScanCounts[kSaveSurfaces] = 3;
    c.SaveScanSizes[kSaveSurfaces] = 1100;  // 1.07421875 MB
    EXPECT_EQ(SaveCategoryCaption(c, kSaveNdb), "7 NDB, (appr. 12 KB)");
    EXPECT_EQ(SaveCategoryCaption(c, kSaveAirports), "6144 Airports, (appr. 1.5 MB)");
    EXPECT_EQ(SaveCategoryCaption(c, kSaveSurfaces), "3 Polygones, (appr. 1.07 MB)");
    EXPECT_EQ(SaveTotalText(2048, false), "2.0 MB");
    EXPECT_EQ(SaveTotalText(12.25f, false), "12 KB");
    EXPECT_EQ(SaveTotalText(12.25f, true), "12.25 KB");
    EXPECT_EQ(SaveTotalText(12.5f, true), "12.5 KB");
}

TEST(SaveScanDialog, GrayedBoxKeepsTwoAndDoesNotCount) {
    App();
    SaveScanChoice c;
    c.SaveScanSizes = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
    SaveScanFlags flags{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    SaveScanDialog dialog(c, flags);
    EXPECT_EQ(dialog.windowTitle(), "Save scanned Scenery");
    EXPECT_FALSE(c.SaveScanAccepted);
    // 1 + 2 + ... + 512 = 1023 KB; rivers (grayed) do not count.
    EXPECT_EQ(dialog.T_DiskRequired->text(), "1023 KB");
    EXPECT_EQ(dialog.CHK_Save[kSaveRivers]->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog.CHK_Save[kSaveVor]->text(), "0 VOR, (appr. 2 KB)");
    dialog.CHK_Save[kSaveNdb]->setChecked(false);
    dialog.CHK_Save_Click(kSaveNdb);
    EXPECT_EQ(flags[kSaveNdb], 0);
    EXPECT_EQ(flags[kSaveRivers], 2);
    EXPECT_EQ(dialog.T_DiskRequired->text(), "1022.0 KB");
    dialog.C_Save_Click();
    EXPECT_TRUE(c.SaveScanAccepted);
}

TEST(ScanProgressWindow, CancelDisablesItselfAndSetsTheFlag) {
    App();
    ScanProgressWindow w;
    bool cancelled = false;
    w.onCancel = [&] { cancelled = true; };
    w.SetBlockCaption("12 Airports");
    w.SetBlockShowsCaption(true);
    EXPECT_EQ(w.PNL_Block->format(), "12 Airports");
    w.SetBlockShowsCaption(false);
    EXPECT_EQ(w.PNL_Block->format(), "%p%");
    w.C_Cancel->click();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(w.C_Cancel->isEnabled());
}

}  // namespace
}  // namespace vp
