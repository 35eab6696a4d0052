// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Chart > Delete of a chart that is not in the catalogue's last slot, as the program
// wires it: the pilot is asked, the chart leaves the tree, and the last chart moves into the
// freed slot: its catalogue entry (file number, unique number kept) and its file follow. After a
// restart the moved chart opens from that slot, shows in its design window, and Save Chart
// writes it there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "charts/file_chart_model.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_codes.h"
#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_chart_names.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/tree_items.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// The demo's charts: the en-route chart in slot 1, the approach in slot 2 (the last).
const std::initializer_list<std::string> kEnRoutePath = {"LSZH", "Departures to", "EDDM",
                                                         demo::kDemoEnRouteName};
const std::initializer_list<std::string> kApproachPath = {"EDDM", "Approaches", "ILS Rwy 26R"};

class ChartDeleteRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        std::string error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    }
    fs::path ChartFile(int32_t slot) const {
        return NumberedFilePath(home.path(), CatalogueKind::Charts, slot, false);
    }
    // The chart catalogue as stored on the disk.
    Table1<ChartHeader> StoredCatalogue() const {
        Table1<ChartHeader> catalogue;
        int32_t next = 0;
        DecodeCatalogue(fixtures::FileBytes(CataloguePath(home.path(), CatalogueKind::Charts)),
                        catalogue, next);
        return catalogue;
    }
};

TEST_F(ChartDeleteRoad, TheLastChartMovesIntoTheFreedSlotAndOpensFromThereAfterARestart) {
    const Table1<ChartHeader> before = StoredCatalogue();
    ASSERT_EQ(before.UpperBound(), 2);
    ASSERT_EQ(before[1].Name, demo::kDemoEnRouteName);
    ASSERT_EQ(before[2].Name, testing::kDemoApproachName);
    const std::vector<uint8_t> approachFile = fixtures::FileBytes(ChartFile(2));
    ASSERT_FALSE(approachFile.empty());

    // File > Open Chart: the en-route chart clicked, Delete pressed and answered Yes; the tree
    // as the pilot sees it afterwards.
    bool deleteEnabled = false, enRouteListed = true, approachListed = false;
    testing::ModalWindowScript script;
    script.onWindow = [&](QWidget& w) {
        auto* dialog = dynamic_cast<FileChart*>(&w);
        if (!dialog) return;
        std::string missing;
        QTreeWidgetItem* item = testing::FindTreePath(dialog->TV_Main, kEnRoutePath, &missing);
        if (!item) ADD_FAILURE() << "no tree item " << missing;
        if (item) {
            testing::ChooseTreeItem(dialog->TV_Main, item);
            deleteEnabled = dialog->C_Del->isEnabled();
            messages.QueueAnswer(MsgAnswer::Yes);
            QTest::mouseClick(dialog->C_Del, Qt::LeftButton);
        }
        enRouteListed = testing::FindTreePath(dialog->TV_Main, kEnRoutePath) != nullptr;
        approachListed = testing::FindTreePath(dialog->TV_Main, kApproachPath) != nullptr;
        dialog->C_Cancel->click();
    };
    messages.Clear();
    script.Start();
    main->RunMenuItem("MnuFileOpenChart");
    script.Stop();
    EXPECT_TRUE(deleteEnabled);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, DeleteChartQuestion(demo::kDemoEnRouteName));
    EXPECT_FALSE(enRouteListed);
    EXPECT_TRUE(approachListed);

    // Stored: the approach's entry in slot 1 with its own unique number, its file moved there.
    const Table1<ChartHeader> after = StoredCatalogue();
    ASSERT_EQ(after.UpperBound(), 1);
    ChartHeader moved = before[2];
    moved.FileNumber = 1;
    EXPECT_EQ(after[1], moved);
    EXPECT_EQ(fixtures::FileBytes(ChartFile(1)), approachFile);
    EXPECT_FALSE(fs::exists(ChartFile(2)));

    // A restart on the same home: the approach opens from slot 1 and is saved there.
    wiring.reset();
    main.reset();
    ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    testing::LoadChartFromTheFileMenu(*main, {"EDDM", "Approaches", testing::kDemoApproachName});
    QApplication::processEvents();
    DesignWindowBase* approach = wiring->Designs->Window(kChartApproach);
    ASSERT_NE(approach, nullptr);
    ASSERT_TRUE(approach->isVisible());
    EXPECT_EQ(approach->windowTitle().toStdString(),
              std::string("Approach: ") + testing::kDemoApproachName);
    const Chart& shown = main->State().Design.ChartDesigns[kChartApproach];
    EXPECT_EQ(shown.Header.FileNumber, 1);
    EXPECT_EQ(shown.Header.Number, before[2].Number);

    approach->activateWindow();
    ASSERT_TRUE(testing::RunEventsUntil(
        [&] { return main->State().Design.ActiveDesignKind == kChartApproach; }));
    main->RunMenuItem("MnuFileSave");
    const Table1<ChartHeader> saved = StoredCatalogue();
    ASSERT_EQ(saved.UpperBound(), 1);
    EXPECT_EQ(saved[1].Number, before[2].Number);
    EXPECT_EQ(saved[1].SaveCount, before[2].SaveCount + 1);
    EXPECT_NE(fixtures::FileBytes(ChartFile(1)), approachFile);
    EXPECT_FALSE(fs::exists(ChartFile(2)));
}

}  // namespace
}  // namespace vp
