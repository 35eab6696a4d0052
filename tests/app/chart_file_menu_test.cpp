// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Chart as the program wires it, with and without the flight-plan window: a click
// on a chart enables Load and Rename, and Delete only while no plan window is shown (a delete
// would move the last chart into the freed slot under the plan's slot numbers).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "charts/ui/file_chart_dialog.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

struct ChartClicked {
    bool Seen = false;
    bool Load = false, Rename = false, Delete = false;
};

class ChartFileMenu : public testing::DemoPlanProgram {
  protected:
    void TearDown() override {
        script.Stop();
        DemoPlanProgram::TearDown();
    }
    // File > Open Chart, a click on the first chart of the first airport, the buttons read,
    // Cancel.
    ChartClicked OpenChartAndClickAChart() {
        ChartClicked seen;
        script.onWindow = [&seen](QWidget& w) {
            auto* dialog = dynamic_cast<FileChart*>(&w);
            if (!dialog) return;
            // Airport, kind of chart ("Departures to"), the other airport, the chart.
            QTreeWidgetItem* item = dialog->TV_Main->topLevelItem(0);
            for (int depth = 0; item && depth < 3; ++depth) {
                item->setExpanded(true);
                item = item->childCount() > 0 ? item->child(0) : nullptr;
            }
            if (item) {
                QTreeWidget* tree = dialog->TV_Main;
                tree->scrollToItem(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualItemRect(item).center());
                seen.Seen = true;
                seen.Load = dialog->C_Load->isEnabled();
                seen.Rename = dialog->C_Rename->isEnabled();
                seen.Delete = dialog->C_Del->isEnabled();
            }
            dialog->C_Cancel->click();
        };
        script.Start();
        main->RunMenuItem("MnuFileOpenChart");
        script.Stop();
        return seen;
    }

    testing::ModalWindowScript script;
};

TEST_F(ChartFileMenu, DeleteIsOffWhileTheFlightPlanWindowIsShown) {
    const ChartClicked without = OpenChartAndClickAChart();
    ASSERT_TRUE(without.Seen);
    EXPECT_TRUE(without.Load);
    EXPECT_TRUE(without.Rename);
    EXPECT_TRUE(without.Delete);

    ASSERT_TRUE(NewPlan().isVisible());
    const ChartClicked with = OpenChartAndClickAChart();
    ASSERT_TRUE(with.Seen);
    EXPECT_TRUE(with.Load);
    EXPECT_TRUE(with.Rename);
    EXPECT_FALSE(with.Delete);
}

}  // namespace
}  // namespace vp
