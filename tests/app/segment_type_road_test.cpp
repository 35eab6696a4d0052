// SPDX-License-Identifier: GPL-3.0-or-later
// The segment type of a SID's row chosen on the "&Waypoint" tab with the mouse: Fly Over turns a
// standard segment into its fly-over form and an intercept into its own, kept when another row
// was chosen and the row again; a DME arc unticks and disables Fly Over; without a navaid that
// can serve it, "Intercept Crs" and "DME Arc" are refused with their warning, the option back at
// "Standard" and Fly Over enabled again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "charts/chart_pools.h"
#include "charts/chart_segment_modes.h"
#include "platform/ui/widget_names.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/munich_design_charts.h"
#include "tools/designsteps/design_steps.h"

namespace vp {
namespace {

// What the window shows of row 2 and what its segment holds.
struct SegmentTypeShown {
    int32_t type = 0;  // the segment's SegmentType
    int option = 0;    // the checked option, 1 Standard, 2 Intercept Crs, 3 DME Arc
    bool flyOver = false, flyOverEnabled = false;
    bool operator==(const SegmentTypeShown&) const = default;
};

void PrintTo(const SegmentTypeShown& s, std::ostream* os) {
    *os << "type " << s.type << ", option " << s.option << ", Fly Over "
        << (s.flyOver ? "ticked" : "unticked") << (s.flyOverEnabled ? "" : " and disabled");
}

class SegmentTypeRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        ASSERT_GT(demo::CentreMapOnAirport(*main, "EDDF"), 0);
        // File > New SID Chart, Frankfurt, a fix after the airport's on the Taunus VORTAC (its
        // slot 0 navaid, with a radial and a DME).
        main->RunMenuItem("MnuFileNewSID");
        sid = dynamic_cast<TerminalDesignWindow*>(wiring->Designs->Window(kChartSid));
        ASSERT_NE(sid, nullptr);
        ASSERT_TRUE(testing::ChooseInList(*sid, "CB_ApDept", "EDDF"));
        const int32_t tau = designsteps::ChartNavaidByIdent(sid->ChartOf(), "TAU");
        ASSERT_GT(tau, 0);
        ASSERT_TRUE(designsteps::InsertFixOnNavaid(*sid, 1, tau));
        grid = sid->findChild<QTableWidget*>("G_Fix");
        tabs = sid->findChild<QTabWidget*>("TAB_Main");
        flyOver = sid->findChild<QCheckBox*>("CHK_FlyOverWP1");
        for (int i = 0; i < 3; ++i)
            options[i] = sid->findChild<QRadioButton*>(Indexed("O_LineType", i + 1));
        for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(tabs),
                           static_cast<QWidget*>(flyOver), static_cast<QWidget*>(options[0]),
                           static_cast<QWidget*>(options[1]), static_cast<QWidget*>(options[2])})
            ASSERT_NE(w, nullptr);
        ChooseRow(2);
        messages.Clear();  // the start's own notes
    }
    void TearDown() override {
        if (sid) {
            messages.QueueAnswer(MsgAnswer::No);
            sid->CB_Exit_Click();
        }
        DemoProgramTest::TearDown();
    }

    void Click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QApplication::processEvents();
    }
    // The grid row clicked (row 1 is the grid's first data row).
    void ChooseRow(int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    // Row 1 chosen and row 2 again: the tab shows row 2 from its segment.
    void AwayAndBack() {
        ChooseRow(1);
        ChooseRow(2);
    }
    void ChooseTab(int index) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }
    // Slot 0's navaid "(none)" chosen by keyboard on the "Na&vaids" tab, then back.
    void NoNavaid() {
        ChooseTab(1);
        auto* ref = sid->findChild<QComboBox*>("CB_Ref(0)");
        ASSERT_NE(ref, nullptr);
        ASSERT_TRUE(ref->isVisible());
        ref->setFocus();
        QTest::keyClick(ref, Qt::Key_Home);
        ASSERT_EQ(ref->currentText(), "(none)");
        ChooseTab(0);
        ASSERT_EQ(tabs->currentIndex(), 0);
    }

    SegmentTypeShown Shown() const {
        SegmentTypeShown s;
        const Chart& chart = sid->ChartOf();
        s.type = PoolAt(chart.Segments, SegmentOfRow(chart, sid->RowIndex(), 2)).SegmentType;
        for (int i = 0; i < 3; ++i)
            if (options[i]->isChecked()) s.option = i + 1;
        s.flyOver = flyOver->isChecked();
        s.flyOverEnabled = flyOver->isEnabled();
        return s;
    }
    std::string Navaid() const { return LabelText("L_SegTypNav"); }
    std::string LabelText(const char* name) const {
        auto* label = sid->findChild<QLabel*>(name);
        return label ? label->text().toStdString() : "";
    }
    // The intercept course's and radial's spin buttons that are enabled, by name.
    std::vector<std::string> EnabledInterceptSpins() const {
        std::vector<std::string> on;
        for (const char* name : {"SP_Icpt", "SP_IcptRad"})
            for (int index : {0, 10}) {
                const QString spin = Indexed(name, index);
                auto* w = sid->findChild<QWidget*>(spin);
                if (!w) ADD_FAILURE() << "no " << spin.toStdString();
                if (w && w->isEnabled()) on.push_back(spin.toStdString());
            }
        return on;
    }
    // A click on the up arrow of a spin button.
    void SpinUp(const char* name) {
        auto* spin = sid->findChild<QWidget*>(name);
        ASSERT_NE(spin, nullptr) << name;
        auto* up = spin->findChild<QWidget*>("up");
        ASSERT_NE(up, nullptr);
        QTest::mouseClick(up, Qt::LeftButton, {}, up->rect().center());
        QApplication::processEvents();
    }
    const ChartSegment& Row2() const {
        const Chart& chart = sid->ChartOf();
        return PoolAt(chart.Segments, SegmentOfRow(chart, sid->RowIndex(), 2));
    }

    TerminalDesignWindow* sid = nullptr;
    QTableWidget* grid = nullptr;
    QTabWidget* tabs = nullptr;
    QCheckBox* flyOver = nullptr;
    QRadioButton* options[3] = {};
};

TEST_F(SegmentTypeRoad, FlyOverMakesTheFlyOverFormsAndTheRowKeepsThem) {
    ASSERT_EQ(Shown(), (SegmentTypeShown{kSegmentStandard, 1, false, true}));
    Click(flyOver);
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentStandardFlyOver, 1, true, true}));
    AwayAndBack();
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentStandardFlyOver, 1, true, true}));

    Click(options[1]);
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentInterceptFlyOver, 2, true, true}));
    EXPECT_NE(Navaid().find("TAU"), std::string::npos) << Navaid();
    AwayAndBack();
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentInterceptFlyOver, 2, true, true}));

    // Unticked, the intercept is a plain one again.
    Click(flyOver);
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentIntercept, 2, false, true}));
    AwayAndBack();
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentIntercept, 2, false, true}));
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
}

TEST_F(SegmentTypeRoad, ADmeArcUnticksAndDisablesFlyOver) {
    Click(flyOver);
    ASSERT_EQ(Shown(), (SegmentTypeShown{kSegmentStandardFlyOver, 1, true, true}));
    Click(options[2]);
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentDmeArc, 3, false, false}));
    EXPECT_NE(Navaid().find("TAU"), std::string::npos) << Navaid();
    AwayAndBack();
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentDmeArc, 3, false, false}));
    // Back at Standard, Fly Over can be ticked again.
    Click(options[0]);
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentStandard, 1, false, true}));
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
}

// The DME arc's navaid taken from its slot: neither an intercept nor an arc can be flown, each
// choice is refused with its warning and the row is a standard one that may fly over again.
TEST_F(SegmentTypeRoad, WithoutANavaidInterceptAndArcAreRefused) {
    Click(options[2]);
    ASSERT_EQ(Shown(), (SegmentTypeShown{kSegmentDmeArc, 3, false, false}));
    ASSERT_NO_FATAL_FAILURE(NoNavaid());
    struct Refusal {
        int option;
        const char* warning;
    };
    for (const Refusal& r :
         {Refusal{2, kNoInterceptNavaidWarning}, Refusal{3, kNoDmeNavaidWarning}}) {
        SCOPED_TRACE(r.option);
        messages.Clear();
        Click(options[r.option - 1]);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, r.warning);
        EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
        EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentStandard, 1, false, true}));
        AwayAndBack();
        EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentStandard, 1, false, true}));
    }
    Click(flyOver);
    EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentStandardFlyOver, 1, true, true}));
}

// A refused choice leaves the row standard, and the frame shows it as choosing "Standard" would:
// after a refused DME arc on an intercept row, or a refused intercept on an arc row, nothing of
// the former type is left to spin or read.
TEST_F(SegmentTypeRoad, ARefusedChoiceLeavesTheFrameOfAStandardRow) {
    struct Case {
        const char* name;
        int from, refused;  // options: the type the row had, the one refused
        std::vector<std::string> spinsBefore;
    };
    const Case cases[] = {
        // The row's fix lies on TAU: its radial is free to choose too.
        {"DME Arc on an intercept row",
         2,
         3,
         {"SP_Icpt(0)", "SP_Icpt(10)", "SP_IcptRad(0)", "SP_IcptRad(10)"}},
        {"Intercept Crs on a DME arc row", 3, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(options[0]);
        ASSERT_NO_FATAL_FAILURE(ChooseTab(1));
        // TAU back in slot 0 (the row before may have lost it).
        auto* ref = sid->findChild<QComboBox*>("CB_Ref(0)");
        ASSERT_NE(ref, nullptr);
        const int tau = ref->findText("TAU", Qt::MatchContains);
        ASSERT_GE(tau, 0);
        ref->setFocus();
        QTest::keyClick(ref, Qt::Key_Home);
        for (int i = 0; i < tau; ++i) QTest::keyClick(ref, Qt::Key_Down);
        ASSERT_NE(ref->currentText().indexOf("TAU"), -1);
        ChooseTab(0);
        Click(options[c.from - 1]);
        ASSERT_EQ(Shown().option, c.from);
        ASSERT_NE(Navaid().find("TAU"), std::string::npos) << Navaid();
        ASSERT_EQ(EnabledInterceptSpins(), c.spinsBefore);
        ASSERT_NO_FATAL_FAILURE(NoNavaid());

        messages.Clear();
        Click(options[c.refused - 1]);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(Shown(), (SegmentTypeShown{kSegmentStandard, 1, false, true}));
        // As "Standard" leaves the frame: no spin enabled, no course, radial or navaid shown.
        EXPECT_TRUE(EnabledInterceptSpins().empty()) << EnabledInterceptSpins().front();
        EXPECT_EQ(LabelText("L_Icpt"), "");
        EXPECT_EQ(LabelText("L_IcptRad"), "");
        EXPECT_EQ(Navaid(), "");
        // A click on the intercept course's spin changes nothing.
        const float course = Row2().InterceptCourse;
        const std::string hdg = grid->item(1, 1)->text().toStdString();
        ASSERT_NO_FATAL_FAILURE(SpinUp("SP_Icpt(0)"));
        EXPECT_EQ(Row2().InterceptCourse, course);
        EXPECT_EQ(LabelText("L_Icpt"), "");
        EXPECT_EQ(grid->item(1, 1)->text().toStdString(), hdg);
        // And the same after another row and back.
        AwayAndBack();
        EXPECT_TRUE(EnabledInterceptSpins().empty()) << EnabledInterceptSpins().front();
        EXPECT_EQ(Navaid(), "");
    }
}

}  // namespace
}  // namespace vp
