// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of a design window that changes what a segment flies leaves the grid's rows and
// the Crs box as a fresh computation of the whole chart gives them: the row's own course and
// length, the later rows entered on the course it now leaves on (fly-over turns and intercepts
// among them), whatever the window and the segment type.
#include <gtest/gtest.h>

#include <functional>

#include "chartdesign/design_edit.h"
#include "chartdesign/design_spins.h"
#include "charts/chart_combos.h"
#include "charts/chart_segments.h"
#include "charts/fix_editing.h"
#include "core/geo/geodesy.h"
#include "design_rig.h"
#include "tools/designsteps/leg_as_flown.h"

namespace vp {
namespace {

using designsteps::CourseBoxShown;
using designsteps::GridCellsShown;
using designsteps::RowFlownAfresh;
using designsteps::ShownDiffersFromFlown;

struct ControlCase {
    const char* name;
    int kind;
    int32_t leg, position;  // the segment the control changes
    // What the chart holds before (by the chart's own record), then the control's operation.
    std::function<void(DesignRig&, int32_t row)> before, control;
};

int32_t RowOf(DesignRig& rig, int32_t leg, int32_t position) {
    const GridRowList& index = rig.W().RowIndex();
    for (int32_t r = 1; r <= index.UpperBound(); ++r)
        if (index[static_cast<size_t>(r)].Leg == leg &&
            index[static_cast<size_t>(r)].Position == position)
            return r;
    return 0;
}

// An intercept of the segment's first navaid, flown 40 degrees off the course it is entered on
// (so that it turns onto the line through its fix before the fix).
void MakeIntercept(DesignRig& rig, int32_t row, int32_t type) {
    ChartSegment& s = rig.SegOfRow(row);
    s.SegmentType = type;
    s.RefNavaid = s.Navaid[0];
    s.InterceptCourse = Normalize360(s.Course + 40);
}

// Later segments that fly over their from-fix: their paths follow the course they are entered on.
void FlyOverLater(DesignRig& rig, int32_t row) {
    ChartSegment& next = rig.SegOfRow(row + 1);
    next.SegmentType = kSegmentStandardFlyOver;
    ChartSegment& after = rig.SegOfRow(row + 2);
    after.SegmentType = kSegmentInterceptFlyOver;
    after.RefNavaid = rig.SegOfRow(row).Navaid[0];
    after.InterceptCourse = Normalize360(after.Course - 30);
}

// The row an intercept, or one flying over its from-fix, before the later rows that follow it.
void AnIntercept(DesignRig& rig, int32_t row) {
    FlyOverLater(rig, row);
    MakeIntercept(rig, row, kSegmentIntercept);
}
void AnInterceptFlyingOver(DesignRig& rig, int32_t row) {
    FlyOverLater(rig, row);
    MakeIntercept(rig, row, kSegmentInterceptFlyOver);
}

void Nothing(DesignRig&, int32_t) {}

const ControlCase kCases[] = {
    {"Intercept Crs chosen", kChartSid, 1, 2, FlyOverLater,
     [](DesignRig& r, int32_t row) { SetSegmentType(r.W(), row, kSegmentIntercept, 0, true); }},
    {"Fly Over ticked on an intercept", kChartSid, 1, 2, AnIntercept,
     [](DesignRig& r, int32_t row) { SetSegmentType(r.W(), row, kSegmentIntercept, 1, true); }},
    {"Fly Over ticked on a standard segment", kChartSid, 1, 2, FlyOverLater,
     [](DesignRig& r, int32_t row) { SetSegmentType(r.W(), row, kSegmentStandard, 1, true); }},
    {"Standard chosen for an intercept", kChartSid, 1, 2, AnInterceptFlyingOver,
     [](DesignRig& r, int32_t row) { SetSegmentType(r.W(), row, kSegmentStandard, 0, true); }},
    {"DME Arc chosen", kChartSid, 1, 2, FlyOverLater,
     [](DesignRig& r, int32_t row) { SetSegmentType(r.W(), row, kSegmentDmeArc, 0, true); }},
    {"intercept course spun", kChartSid, 1, 2, AnIntercept,
     [](DesignRig& r, int32_t row) { SpinInterceptCourse(r.W(), row, 10); }},
    {"intercept course spun with Fly Over", kChartSid, 1, 2, AnInterceptFlyingOver,
     [](DesignRig& r, int32_t row) { SpinInterceptCourse(r.W(), row, -10); }},
    {"intercept radial spun at the navaid", kChartSid, 1, 2,
     [](DesignRig& r, int32_t row) {
         AnIntercept(r, row);
         const ChartNavaid& n = r.C().Navaids[static_cast<size_t>(r.SegOfRow(row).RefNavaid)];
         r.FixOfRow(row).Lon = n.Lon;
         r.FixOfRow(row).Lat = n.Lat;
         r.SegOfRow(row).InterceptRadial = 200;
     },
     [](DesignRig& r, int32_t row) { SpinInterceptRadial(r.W(), row, 10); }},
    {"navaid radial spun", kChartSid, 1, 2, FlyOverLater,
     [](DesignRig& r, int32_t row) { SpinNavaidRadial(r.W(), row, 0, 10); }},
    {"navaid distance spun", kChartSid, 1, 2, FlyOverLater,
     [](DesignRig& r, int32_t row) { SpinNavaidDistance(r.W(), row, 0, 1); }},
    {"Insert after an intercept", kChartSid, 1, 2, AnIntercept,
     [](DesignRig& r, int32_t row) {
         InsertFixAtRow(r.W(), row);
         SelectGridRow(r.W(), r.W().Controls().Grid.Row, true);
     }},
    {"Delete before fly-over rows", kChartSid, 1, 2, FlyOverLater,
     [](DesignRig& r, int32_t row) {
         DeleteGridRow(r.W(), row, true);
         SelectGridRow(r.W(), r.W().Controls().Grid.Row, true);
     }},
    {"holding switched on", kChartSid, 1, 2, FlyOverLater,
     [](DesignRig& r, int32_t row) {
         r.W().Controls().HoldChecked = true;
         ToggleHoldingPattern(r.W(), row, false);
         SpinHoldCourse(r.W(), row, 10);
         SetHoldTurnDirection(r.W(), row, 1, false);
     }},
    {"procedure turn switched on", kChartSid, 1, 2, FlyOverLater,
     [](DesignRig& r, int32_t row) {
         r.W().Controls().ProcChecked = true;
         ToggleProcedureTurn(r.W(), row, false);
         SpinProcTurnAngle(r.W(), row, -10);
         SetProcTurnDirection(r.W(), row, 1, false);
     }},
    {"STAR intercept course spun", kChartStar, 1, 2, AnIntercept,
     [](DesignRig& r, int32_t row) { SpinInterceptCourse(r.W(), row, 10); }},
    {"approach localizer intercept spun", kChartApproach, 3, 4, Nothing,
     [](DesignRig& r, int32_t row) { SpinInterceptCourse(r.W(), row, -10); }},
    {"approach arc's navaid distance spun", kChartApproach, 3, 3, Nothing,
     [](DesignRig& r, int32_t row) { SpinNavaidDistance(r.W(), row, 0, 1); }},
    {"en-route great circle chosen", kChartEnRoute, 2, 5, Nothing,
     [](DesignRig& r, int32_t row) { SetSegmentType(r.W(), row, kSegmentGreatCircle, 0, true); }},
};

TEST(DesignControlsShowTheLeg, GridRowsAndCrsBoxAreTheLegFlownAfresh) {
    for (const ControlCase& c : kCases) {
        SCOPED_TRACE(c.name);
        DesignRig rig(c.kind, 2.5f);
        rig.Show(c.leg);
        const int32_t row = RowOf(rig, c.leg, c.position);
        ASSERT_GT(row, 0);
        ASSERT_LE(row + 2, rig.W().RowIndex().UpperBound());
        c.before(rig, row);
        // The chart as it was drawn: every course of entry follows from the segment before.
        for (int32_t leg = 1; leg <= rig.C().Legs.UpperBound(); ++leg)
            for (int32_t p = 1; p < rig.C().Legs[static_cast<size_t>(leg)].Segments.UpperBound();
                 ++p)
                RecomputeLegCourses(rig.C(), leg, p, true, rig.W().Env());
        FillLegCombo(rig.W().Controls().Legs, rig.C(), c.leg);  // the leg chosen in the window
        rig.Show(c.leg, row);
        SelectGridRow(rig.W(), row, true);
        const ChartSegment before = rig.SegOfRow(row);
        const ChartWaypoint fixBefore = rig.FixOfRow(row);
        const int32_t legLength = rig.C().Legs[static_cast<size_t>(c.leg)].Segments.UpperBound();

        c.control(rig, row);

        const DesignGridState& grid = rig.W().Controls().Grid;
        ASSERT_GE(rig.W().RowIndex().UpperBound(), 3);  // the leg still shown
        const bool tenths = c.kind == kChartApproach;
        for (int32_t r = 1; r <= rig.W().RowIndex().UpperBound(); ++r) {
            // A turn over the from-fix is drawn from the course the segment is entered on.
            const int32_t type = rig.SegOfRow(r).SegmentType;
            if (type == kSegmentStandardFlyOver || type == kSegmentInterceptFlyOver)
                EXPECT_NEAR(
                    NegateAngle180(rig.SegOfRow(r).Course - RowFlownAfresh(rig.W(), r).EntryCourse),
                    0, 0.01)
                    << "entry course of row " << r;
            EXPECT_EQ(ShownDiffersFromFlown(GridCellsShown(grid.Text(r, 1), grid.Text(r, 2)),
                                            RowFlownAfresh(rig.W(), r), tenths, true, false),
                      "")
                << "row " << r << " of " << rig.W().RowIndex().UpperBound() << " (the control's "
                << row << ")";
        }
        const int32_t current = rig.W().Controls().Grid.Row;
        EXPECT_EQ(ShownDiffersFromFlown(CourseBoxShown(rig.W().Controls().Course),
                                        RowFlownAfresh(rig.W(), current), tenths, false, true),
                  "")
            << "Crs " << rig.W().Controls().Course;
        // The control changed the segment or its fix: the case checks something.
        const ChartSegment& after = rig.SegOfRow(row);
        EXPECT_TRUE(rig.C().Legs[static_cast<size_t>(c.leg)].Segments.UpperBound() != legLength ||
                    after.SegmentType != before.SegmentType ||
                    after.InterceptCourse != before.InterceptCourse ||
                    after.InterceptRadial != before.InterceptRadial ||
                    rig.FixOfRow(row).Lon != fixBefore.Lon ||
                    rig.FixOfRow(row).Lat != fixBefore.Lat || after.Hold != before.Hold ||
                    after.ProcTurn != before.ProcTurn)
            << rig.W().Beeps << " beeps";
    }
}

// The general options' VOR variation switched with a fix of the main leg selected: the options
// show the selected fix anew (as their hook does), and every row reads as the same chart
// shown afresh with the new setting, the radials of the rows further on among them.
TEST(DesignControlsShowTheLeg, TheVariationSettingShowsEveryRowAnew) {
    DesignRig rig(kChartSid, 2.5f);
    rig.Show(1);
    const int32_t row = RowOf(rig, 1, 2);
    ASSERT_GT(row, 0);
    ASSERT_LE(row + 2, rig.W().RowIndex().UpperBound());
    ChartSegment& later = rig.SegOfRow(row + 2);
    later.Navaid[0] = rig.SegOfRow(row).Navaid[0];
    later.RadialLocked[0] = kTrue;
    ChartNavaid& vor = rig.C().Navaids[static_cast<size_t>(later.Navaid[0])];
    vor.MagVar = -7.0f;  // its own, apart from the grid's 2.5
    rig.Show(1, row);
    const std::string radialBefore = rig.W().Controls().Grid.Text(row + 2, 4);

    ChartEnv env = rig.W().Env();
    env.UseVorMagVar = env.UseVorMagVar != 0 ? 0 : 1;
    rig.W().TakeEnv(env);
    ShowFixAnew(rig.W(), false);

    chartfix::RecordingDesignWindow fresh(rig.design, kChartSid, env);
    FillGridForLeg(fresh, 1);
    const DesignGridState& shown = rig.W().Controls().Grid;
    ASSERT_EQ(shown.Rows(), fresh.Controls().Grid.Rows());
    EXPECT_NE(fresh.Controls().Grid.Text(row + 2, 4), radialBefore);  // the setting tells
    for (int32_t r = 1; r < shown.Rows(); ++r)
        for (int col = 0; col < kGridColumns; ++col)
            EXPECT_EQ(shown.Text(r, col), fresh.Controls().Grid.Text(r, col))
                << "row " << r << ", column " << col;
}

}  // namespace
}  // namespace vp
