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
    std::string Navaid() const {
        auto* label = sid->findChild<QLabel*>("L_SegTypNav");
        return label ? label->text().toStdString() : "";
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

}  // namespace
}  // namespace vp
