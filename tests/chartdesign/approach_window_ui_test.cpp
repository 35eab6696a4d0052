// SPDX-License-Identifier: GPL-3.0-or-later
// The approach window on the screen (offscreen) with the fixture approach: its altitude spins
// step final-approach fixes by a tenth and keep fixes above the runway or the FAF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "chartdesign/ui/approach_design_window.h"
#include "chartdesign/ui/spin_button.h"
#include "core/geo/geodesy.h"
#include "design_rig.h"
#include "terminal_rig.h"

namespace vp {
namespace {

void EnsureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_chartdesign";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

struct ApproachRig : DesignRig {
    int32_t stayOnTop = 0;
    std::unique_ptr<ApproachDesignWindow> form;

    ApproachRig() : DesignRig(kChartApproach) {
        EnsureApp();
        C().Header.FileNumber = 5;
        form = std::make_unique<ApproachDesignWindow>(
            DesignConfigForKind(kChartApproach), design, world.Env(), DesignMapServices{}, nullptr,
            stayOnTop, std::make_unique<RecordingTerminalShell>(), TerminalSettings{});
        form->FormLoad();
    }
    Chart& Ch() { return design.ChartDesigns[kChartApproach]; }
    // Shows the leg of the type and puts the grid on its fix at position.
    int32_t ShowFix(int32_t legType, int32_t position) {
        int32_t leg = 0;
        for (int32_t l = 1; l <= Ch().Legs.UpperBound(); ++l)
            if (Ch().Legs[l].LegType == legType) leg = l;
        FillGridForLeg(*form, leg);
        const GridRowList& rows = design.GridRowIndex[kChartApproach];
        for (int32_t r = 1; r <= rows.UpperBound(); ++r)
            if (rows[r].Leg == leg && rows[r].Position == position) {
                form->Controls().Grid.Row = form->Controls().Grid.RowSel = r;
                return r;
            }
        ADD_FAILURE() << "no row";
        return 0;
    }
    ChartWaypoint& FixOf(int32_t legType, int32_t position) {
        for (int32_t l = 1; l <= Ch().Legs.UpperBound(); ++l)
            if (Ch().Legs[l].LegType == legType)
                return Ch().Waypoints[Ch().Segments[Ch().Legs[l].Segments[position]].ToFix];
        return Ch().Waypoints[0];
    }
    void Spin(const char* name, bool up, int clicks) {
        auto* spin = form->findChild<SpinButton*>(name);
        ASSERT_NE(spin, nullptr) << name;
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(spin->findChild<QToolButton*>(up ? "up" : "down"), Qt::LeftButton);
    }
};

TEST(ApproachWindow, AltitudeSpinsFollowTheLegType) {
    const float runwayFt = [] {
        ApproachRig rig;
        return static_cast<float>(rig.Ch().DestRunways[rig.Ch().DestRunway].Elevation *
                                  kMetresToFeet);
    }();
    struct Case {
        int32_t legType, position;
        const char* spin;
        bool up;
        int clicks;
        float expectedFt;
    };
    // FAF 4000 ft: "100" up is 10 ft. MA/1 2000 ft: three "1000" down stop at the runway.
    // Initial fix 8000 ft: five "1000" down stop at the FAF's 4000 ft.
    for (const Case& c : {Case{kLegFinalApproach, 1, "SP_Altmin(0)", true, 1, 4010},
                          Case{kLegMissedApproach, 1, "SP_Altmin(1)", false, 3, runwayFt},
                          Case{kLegInitialApproach, 1, "SP_Altmin(1)", false, 5, 4000}}) {
        SCOPED_TRACE(c.legType);
        ApproachRig rig;
        rig.ShowFix(c.legType, c.position);
        rig.Spin(c.spin, c.up, c.clicks);
        EXPECT_NEAR(rig.FixOf(c.legType, c.position).Altitude * kMetresToFeet, c.expectedFt, 0.05);
    }
}

// Both intercept spins work on the row the tabs show, also with a selection over several rows.
TEST(ApproachWindow, InterceptSpinsWorkOnTheRowShown) {
    ApproachRig rig;
    int32_t leg = 0;
    for (int32_t l = 1; l <= rig.Ch().Legs.UpperBound(); ++l)
        if (rig.Ch().Legs[l].LegType == kLegInitialApproach) leg = l;
    FillGridForLeg(*rig.form, leg);
    const GridRowList& rows = rig.design.GridRowIndex[kChartApproach];
    int32_t row = 0;
    for (int32_t r = 1; r <= rows.UpperBound() && row == 0; ++r)
        if (rig.Ch().Segments[SegmentOfRow(rig.Ch(), rows, r)].SegmentType == kSegmentIntercept)
            row = r;
    ASSERT_GT(row, 1);
    SelectGridRow(*rig.form, row, true);
    rig.form->Controls().Grid.Row = row;
    rig.form->Controls().Grid.RowSel = 1;
    rig.form->ControlsChanged();
    ChartSegment& icpt = rig.Ch().Segments[SegmentOfRow(rig.Ch(), rows, row)];
    const ChartSegment first = rig.Ch().Segments[SegmentOfRow(rig.Ch(), rows, 1)];
    const float course = icpt.InterceptCourse;
    rig.Spin("SP_Icpt(0)", false, 1);
    // Whole degrees: 1 down from the fixture's course, then 10 up.
    EXPECT_NEAR(icpt.InterceptCourse, Normalize360(course - 1), 0.5);
    rig.Spin("SP_Icpt(10)", true, 1);
    EXPECT_NEAR(icpt.InterceptCourse, Normalize360(course + 9), 0.5);
    EXPECT_EQ(rig.Ch().Segments[SegmentOfRow(rig.Ch(), rows, 1)], first);
}

}  // namespace
}  // namespace vp
