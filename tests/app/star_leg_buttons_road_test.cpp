// SPDX-License-Identifier: GPL-3.0-or-later
// The STAR window's "&Add" and "&Prop." buttons clicked through their dialog "Set STAR
// Properties" to what the chart and the window then show: a transition added on the first tab
// is shown from its first row, its entry row allowing neither Insert nor Delete; a via added on
// the second tab is shown from its last row; the main leg's properties show only its
// identification, and the name typed there is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <string>

#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/leg_dialogs.h"
#include "charts/chart_pools.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/design_window_clicks.h"
#include "tests/app/munich_design_charts.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

using testing::ClickOk;

class StarLegButtonsRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        main->RunMenuItem("MnuFileNewSTAR");
        star = wiring->Designs->Window(kChartStar);
        ASSERT_NE(star, nullptr);
        ASSERT_TRUE(testing::ChooseMunichChart(*star, kChartStar));
        legs = star->findChild<QComboBox*>("CB_App");
        grid = star->findChild<QTableWidget*>("G_Fix");
        ASSERT_NE(legs, nullptr);
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        if (star) {
            messages.QueueAnswer(MsgAnswer::No);
            star->CB_Exit_Click();
        }
        DemoProgramTest::TearDown();
    }

    QPushButton* Button(const char* name) const { return star->findChild<QPushButton*>(name); }
    bool ThroughTheDialog(const char* button,
                          const std::function<void(StarLegDialogWindow&)>& act) {
        return testing::ThroughTheDialog(Button(button), act);
    }
    void ChooseRow(int row) { testing::ClickGridRow(*grid, row); }
    // The grid's current row, 1 for its first data row.
    int CurrentRow() const { return grid->currentRow() + 1; }
    const ChartLeg& Leg(int32_t leg) const { return PoolAt(star->ChartOf().Legs, leg); }
    bool Enabled(const char* button) const { return Button(button)->isEnabled(); }

    DesignWindowBase* star = nullptr;
    QComboBox* legs = nullptr;
    QTableWidget* grid = nullptr;
};

TEST_F(StarLegButtonsRoad, AddATransitionShowsItFromItsFirstRow) {
    const int32_t before = star->ChartOf().Legs.UpperBound();
    std::string id, name;
    ASSERT_TRUE(ThroughTheDialog("CB_NewLeg", [&](StarLegDialogWindow& d) {
        auto* tabs = d.findChild<QTabWidget*>("TAB_Main");
        EXPECT_EQ(tabs->currentIndex(), 0);
        id = d.findChild<QLineEdit*>("T_IdTrans")->text().toStdString();
        name = d.findChild<QLineEdit*>("T_NameTrans")->text().toStdString();
        ClickOk(d);
    }));
    EXPECT_EQ(id, "TR1 1A");
    EXPECT_EQ(name, "Transition1");
    ASSERT_EQ(star->ChartOf().Legs.UpperBound(), before + 1);
    const ChartLeg& added = Leg(before + 1);
    EXPECT_EQ(added.LegType, kLegStarTransition);
    EXPECT_EQ(added.Ident, "TR1 1A");
    EXPECT_EQ(legs->currentText().toStdString(), added.DisplayName);
    EXPECT_EQ(CurrentRow(), 1);
    EXPECT_TRUE(Enabled("CB_Ins"));
    EXPECT_TRUE(Enabled("CB_Del"));
    // Its second row is the fix it enters the STAR at.
    ChooseRow(2);
    EXPECT_EQ(CurrentRow(), 2);
    EXPECT_FALSE(Enabled("CB_Ins"));
    EXPECT_FALSE(Enabled("CB_Del"));
}

TEST_F(StarLegButtonsRoad, AddAViaShowsItFromItsLastRow) {
    const int32_t before = star->ChartOf().Legs.UpperBound();
    ASSERT_TRUE(ThroughTheDialog("CB_NewLeg", [&](StarLegDialogWindow& d) {
        QTabBar* bar = d.findChild<QTabWidget*>("TAB_Main")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(d.findChild<QLineEdit*>("T_IdVia")->text().toStdString(), "V1 1A");
        ClickOk(d);
    }));
    ASSERT_EQ(star->ChartOf().Legs.UpperBound(), before + 1);
    const ChartLeg& added = Leg(before + 1);
    EXPECT_EQ(added.LegType, kLegStarVia);
    EXPECT_EQ(added.Ident, "V1 1A");
    EXPECT_EQ(legs->currentText().toStdString(), added.DisplayName);
    EXPECT_GT(grid->rowCount(), 1);
    EXPECT_EQ(CurrentRow(), grid->rowCount());
}

TEST_F(StarLegButtonsRoad, PropertiesOfTheMainLegStoreTheTypedName) {
    ASSERT_EQ(Leg(1).LegType, kLegStarMain);
    ASSERT_EQ(legs->currentIndex(), 0);
    bool onlyIdentification = false;
    std::string shownName;
    ASSERT_TRUE(ThroughTheDialog("CB_LegProp", [&](StarLegDialogWindow& d) {
        onlyIdentification = !d.findChild<QTabWidget*>("TAB_Main")->isVisible() &&
                             d.findChild<QGroupBox*>("F_STARMain")->isVisible();
        auto* nameBox = d.findChild<QLineEdit*>("T_NameMain");
        shownName = nameBox->text().toStdString();
        // The pilot types into the box the click gave the keyboard to, once the dialog has it.
        if (!QTest::qWaitForWindowActive(&d)) d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(nameBox, Qt::LeftButton);
        // A loaded machine may deliver the dialog's activation after the click.
        testing::RunEventsUntil([&] { return QApplication::focusWidget() == nameBox; }, 5000);
        EXPECT_EQ(QApplication::focusWidget(), nameBox);
        if (QWidget* typed = QApplication::focusWidget()) {
            QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(typed, "Alpine");
        }
        ClickOk(d);
    }));
    EXPECT_TRUE(onlyIdentification);
    EXPECT_EQ(shownName, "Main");
    EXPECT_EQ(Leg(1).Name, "Alpine");
    EXPECT_EQ(Leg(1).Ident, "STAR");
    EXPECT_EQ(Leg(1).DisplayName, "STAR Alpine");
    EXPECT_EQ(legs->currentText().toStdString(), "STAR Alpine");
}

}  // namespace
}  // namespace vp
