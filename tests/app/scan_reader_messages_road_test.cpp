// SPDX-License-Identifier: GPL-3.0-or-later
// Scenery > Load Area of an area whose files the scenery readers warn about (marker lists ending
// at the file's last byte, their length byte missing; headers cut short), scanned as a pilot
// scans it on a machine of one, two and four processors: the program's own message boxes come
// one at a time, on the thread of the windows, over the progress window showing their file, in
// file order, the same boxes as the reading in turn; the scan completes and the tables hold what
// the reading in turn gives. A box asked for on a reading thread is refused and aborts the test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <map>
#include <string>
#include <vector>

#include "core/areas/area_file.h"
#include "scenery/areas/area_operations.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "scenery/ui/scan_progress_window.h"
#include "tests/app/demo_program_test.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/scanfixtures/beacon_area.h"
#include "tools/testsupport/program_message_boxes.h"
#include "tools/testsupport/scoped_affinity.h"

namespace vp {
namespace {

namespace fs = std::filesystem;
using scanfixtures::BeaconDamage;

constexpr int kDamagedAreaFiles = 24;
constexpr const char* kMarkerLengthMessage = "LoadAPT16MRKArea: ReclenError, Reclenchar NULL";
const std::map<int, BeaconDamage> kBeaconDamage = {{1, BeaconDamage::MarkerLengthMissing},
                                                   {2, BeaconDamage::MarkerLengthMissing},
                                                   {6, BeaconDamage::HeaderCut},
                                                   {11, BeaconDamage::MarkerLengthMissing},
                                                   {17, BeaconDamage::MarkerLengthMissing},
                                                   {24, BeaconDamage::MarkerLengthMissing}};

// A box as the pilot saw it: its text and what the progress window's file panel showed.
struct ReaderBox {
    std::string text;
    std::string file;
    bool operator==(const ReaderBox&) const = default;
};

// What one scan from the menus gave.
struct ReaderMessagesMenuScan {
    std::vector<ReaderBox> boxes;
    bool offTheWindowThread = false;  // a box built on another thread
    int mostBoxesAtOnce = 0;
    int saves = 0;
    int32_t readingThreads = 0;
    std::vector<uint8_t> tables;  // the loaded tables as an area file holds them
};

class ScanReaderMessagesRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheTestInstallation());
        std::string error;
        const fs::path folder = sim.path() / "Scenery" / "Damaged";
        names = scanfixtures::WriteDamagedBeaconFolder(folder, 1, kDamagedAreaFiles, kBeaconDamage);
        area = scanfixtures::AddBeaconArea(home.path(), "Damaged Beacons", folder, names, &error);
        ASSERT_GT(area, 0) << error;
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(LoadTheProgram());
    }

    // Scenery > Load Area of the damaged area, the program's own message boxes answered with
    // their OK button, the scanned area not stored (so the next load scans again).
    ReaderMessagesMenuScan ScanFromTheMenu() {
        ReaderMessagesMenuScan scan;
        testing::RunWithMessageBoxes(
            [&] { main->RunMenuItem("MnuSceneryLoadArea"); },
            [&](QMessageBox& box) { TakeBox(box, scan); },
            [&](QWidget& modal) {
                if (auto* chooser = dynamic_cast<SelArea*>(&modal)) {
                    const auto found =
                        chooser->L_Area->findItems("Damaged Beacons", Qt::MatchExactly);
                    if (found.size() != 1) return chooser->CB_Exit->click();
                    chooser->L_Area->setCurrentItem(found[0]);
                    chooser->CB_Load->click();
                } else if (auto* options = qobject_cast<ScanOptionsDialog*>(&modal)) {
                    options->C_Start_Click();
                } else if (auto* save = qobject_cast<SaveScanDialog*>(&modal)) {
                    ++scan.saves;
                    save->C_DontSave_Click();
                }
            });
        scan.readingThreads = main->State().Scan.ReadingThreads;
        scan.tables = WriteAreaFile(main->State().Scenery, true, SilentProgress());
        return scan;
    }

    static void TakeBox(QMessageBox& box, ReaderMessagesMenuScan& scan) {
        scan.offTheWindowThread |= box.thread() != QApplication::instance()->thread();
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox*>(w) && w->isVisible();
        scan.mostBoxesAtOnce = std::max(scan.mostBoxesAtOnce, open);
        std::string file;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<ScanProgressWindow*>(w);
                progress && progress->isVisible())
                file = progress->PNL_Fname->text().toStdString();
        scan.boxes.push_back({box.text().toStdString(), file});
        box.button(QMessageBox::Ok)->click();
    }

    // The file panel's text while file i is taken.
    std::string Taking(int i) const {
        return names[static_cast<size_t>(i - 1)] + " (" + std::to_string(i) + " of " +
               std::to_string(kDamagedAreaFiles) + ")  ";
    }

    std::vector<std::string> names;
    int32_t area = 0;
};

TEST_F(ScanReaderMessagesRoad, EveryReaderMessageComesOnceInFileOrderAsTheReadingInTurnGivesIt) {
    ReaderMessagesMenuScan inTurn;
    {
        testing::ScopedAffinity one(1);
        ASSERT_EQ(one.Kept(), 1);
        inTurn = ScanFromTheMenu();
    }
    ASSERT_EQ(inTurn.readingThreads, 1);
    ASSERT_EQ(inTurn.saves, 1) << "the scan did not complete";
    std::vector<ReaderBox> expected;
    for (const auto& [file, damage] : kBeaconDamage)
        if (damage == BeaconDamage::MarkerLengthMissing)
            expected.push_back({kMarkerLengthMessage, Taking(file)});
    // The marker boxes, then the list of damaged files once the scan is done.
    ASSERT_EQ(inTurn.boxes.size(), expected.size() + 1);
    EXPECT_TRUE(std::vector<ReaderBox>(inTurn.boxes.begin(), inTurn.boxes.end() - 1) == expected);
    EXPECT_NE(inTurn.boxes.back().text.find(names[5]), std::string::npos);
    EXPECT_EQ(main->State().Scenery.MarkerTable.Count(), static_cast<int32_t>(expected.size()));
    EXPECT_EQ(main->State().Scenery.NdbTable.Count(), kDamagedAreaFiles - 1);

    for (int processors : {2, 4}) {
        SCOPED_TRACE(processors);
        testing::ScopedAffinity kept(processors);
        if (kept.Kept() < processors) {
            if (processors == 2) GTEST_SKIP() << "fewer than two processors allowed";
            continue;
        }
        const ReaderMessagesMenuScan sideBySide = ScanFromTheMenu();
        EXPECT_EQ(sideBySide.readingThreads, processors);
        EXPECT_EQ(sideBySide.saves, 1) << "the scan did not complete";
        EXPECT_FALSE(sideBySide.offTheWindowThread);
        EXPECT_EQ(sideBySide.mostBoxesAtOnce, 1);
        EXPECT_EQ(sideBySide.boxes.size(), inTurn.boxes.size());
        EXPECT_TRUE(sideBySide.boxes == inTurn.boxes);
        EXPECT_TRUE(sideBySide.tables == inTurn.tables);
        EXPECT_TRUE(IsAreaLoaded(main->State().Areas, area));
    }
}

}  // namespace
}  // namespace vp
