// SPDX-License-Identifier: GPL-3.0-or-later
// A design window's leg edited through its properties dialog (the SID's and the STAR's
// "&Prop.", the approach's "&Name"), by mouse in the windows the File menu opens on the demo
// world: after OK the grid shows the leg again with the row the pilot had selected selected
// again, and the window shows that row as a click on it shows it (Insert, Delete, the fix's
// ident), not the state of the row selected before the grid was filled anew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/design_tab_click.h"
#include "tests/app/design_window_clicks.h"
#include "tests/app/munich_design_charts.h"
#include "tools/testsupport/list_clicks.h"

namespace vp {
namespace {

using testing::ClickOk;

// What the window shows of its selected row.
struct RowShown {
    int row = 0;  // the grid's current row, 1 for its first
    LegPosition at;
    bool insert = false, remove = false;
    std::string fix;
    // The selection record, which the map's edit handle and fix tools follow.
    LegPosition selected;

    std::string Text() const {
        return "row " + std::to_string(row) + " (leg " + std::to_string(at.Leg) + ", position " +
               std::to_string(at.Position) + "), fix " + fix + ", Insert " +
               (insert ? "on" : "off") + ", Delete " + (remove ? "on" : "off") +
               ", the map's handle on leg " + std::to_string(selected.Leg) + ", position " +
               std::to_string(selected.Position);
    }
    bool operator==(const RowShown&) const = default;
};

class LegPropertiesRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    }
    void TearDown() override {
        if (window) {
            messages.QueueAnswer(MsgAnswer::No);
            window->CB_Exit_Click();
        }
        DemoProgramTest::TearDown();
    }

    // File > New of the kind, its airport (and runway) chosen in its lists by mouse.
    bool OpenNew(int kind, const char* item,
                 const std::vector<std::pair<const char*, const char*>>& choices) {
        main->RunMenuItem(item);
        window = wiring->Designs->Window(kind);
        if (!window || !window->isVisible()) return false;
        for (const auto& [list, part] : choices)
            if (!testing::ChooseLineByMouse(window->findChild<QComboBox*>(list), part))
                return false;
        grid = window->findChild<QTableWidget*>("G_Fix");
        return grid && grid->rowCount() > 0;
    }
    QPushButton* Button(const char* name) const { return window->findChild<QPushButton*>(name); }
    bool ThroughTheDialog(const char* button, const std::function<void(QDialog&)>& act) {
        return testing::ThroughTheDialog(Button(button), act);
    }
    void ClickRow(int row) { testing::ClickGridRow(*grid, row); }
    RowShown Shown() const {
        RowShown s;
        s.row = grid->currentRow() + 1;
        const GridRowList& index = window->RowIndex();
        if (s.row >= 1 && s.row <= index.UpperBound()) s.at = index[static_cast<size_t>(s.row)];
        s.insert = Button("CB_Ins")->isEnabled();
        s.remove = Button("CB_Del")->isEnabled();
        s.fix = window->findChild<QLineEdit*>("T_SelFixId")->text().toStdString();
        const DesignSelection& selection = window->Design().Selection;
        if (selection.Kind == window->Kind()) s.selected = {selection.Leg, selection.Position};
        return s;
    }

    DesignWindowBase* window = nullptr;
    QTableWidget* grid = nullptr;
};

// A design window whose properties button fills the grid anew: the chart it is opened on, the
// leg the pilot makes and the row he selects, and what he does in the dialog.
struct PropertiesRoad {
    const char* name;
    int kind;
    const char* item;
    std::vector<std::pair<const char*, const char*>> choices;
    const char* button;
    // The leg added through its dialog (none: by the window's own Add, CB_NewIAF), then the row
    // clicked (0: the one Add selected; -1: the last).
    std::function<void(QDialog&)> add;
    int row;
    std::function<void(QDialog&)> properties;
    // The row clicked belongs to a leg the grid no longer shows: the edited leg's first row is
    // selected.
    bool rowGone = false;
};

void PrintTo(const PropertiesRoad& road, std::ostream* os) {
    *os << road.name;
}

// Add -> SID/Transition -> Transition -> OK.
void AddTransition(QDialog& d) {
    testing::ClickDesignTab(d, 1);
    QTest::mouseClick(d.findChild<QRadioButton*>("OPT_SIDorTrans(1)"), Qt::LeftButton);
    ClickOk(d);
}
// Prop. -> Branch "(none)" -> OK.
void BranchNone(QDialog& d) {
    EXPECT_TRUE(testing::ChooseLineByMouse(d.findChild<QComboBox*>("CB_SIDExit"), "(none)"));
    ClickOk(d);
}

const PropertiesRoad kRoads[] = {
    // The transition's row that Add selected.
    {"SidTransitionBranchNone",
     kChartSid,
     "MnuFileNewSID",
     {{"CB_ApDept", "LSZH"}},
     "CB_LegProp",
     AddTransition,
     0,
     BranchNone},
    // The main leg's row above the transition's, which the branch cut away.
    {"SidMainRowBranchNone",
     kChartSid,
     "MnuFileNewSID",
     {{"CB_ApDept", "LSZH"}},
     "CB_LegProp",
     AddTransition,
     1,
     BranchNone,
     true},
    // A transition added; its entry row clicked; Prop. -> OK.
    {"StarTransitionEntryRow",
     kChartStar,
     "MnuFileNewSTAR",
     {{"CB_ApDest", "EDDM"}},
     "CB_LegProp",
     ClickOk,
     2,
     ClickOk},
    // An initial approach leg added; its last row clicked; Name -> OK.
    {"ApproachRenamed",
     kChartApproach,
     "MnuFileNewApp",
     {{"CB_Ap", "EDDM"}, {"CB_Rwy", "26R"}},
     "CB_AppName",
     nullptr,
     -1,
     ClickOk},
};

class LegPropertiesRoads : public LegPropertiesRoad,
                           public ::testing::WithParamInterface<PropertiesRoad> {};

TEST_P(LegPropertiesRoads, OkSelectsTheEditedLegsRowAgainAndTheButtonsFollowIt) {
    const PropertiesRoad& road = GetParam();
    ASSERT_TRUE(OpenNew(road.kind, road.item, road.choices));
    if (road.add)
        ASSERT_TRUE(ThroughTheDialog("CB_NewLeg", road.add));
    else
        QTest::mouseClick(Button("CB_NewIAF"), Qt::LeftButton);
    if (road.row != 0) ClickRow(road.row > 0 ? road.row : grid->rowCount());
    const RowShown before = Shown();
    SCOPED_TRACE("before " + before.Text());
    ASSERT_TRUE(ThroughTheDialog(road.button, road.properties));
    const RowShown after = Shown();
    LegPosition expected = before.at;
    if (road.rowGone) {
        const int32_t edited = window->Controls().Legs.SelectedData();
        const GridRowList& index = window->RowIndex();
        for (int32_t r = index.UpperBound(); r >= 1; --r)
            if (index[static_cast<size_t>(r)].Leg == edited)
                expected = index[static_cast<size_t>(r)];
        ASSERT_NE(expected.Leg, before.at.Leg) << "the leg of the row clicked is still shown";
    }
    EXPECT_EQ(after.at.Leg, expected.Leg) << after.Text();
    EXPECT_EQ(after.at.Position, expected.Position) << after.Text();
    // As a click on the row shows it.
    ClickRow(after.row);
    const RowShown clicked = Shown();
    EXPECT_TRUE(after == clicked) << "after OK " << after.Text() << "; clicked " << clicked.Text();
}

INSTANTIATE_TEST_SUITE_P(, LegPropertiesRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<PropertiesRoad>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vp
