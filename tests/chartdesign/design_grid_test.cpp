// SPDX-License-Identifier: GPL-3.0-or-later
// The grid rows a leg shows, their cells, the scroll rule of the selection and the navaid
// slot locks.
#include <gtest/gtest.h>

#include "chartdesign/design_tabs.h"
#include "design_rig.h"

namespace vp {
namespace {

std::vector<LegPosition> Rows(const GridRowList& rows) {
    return {rows.begin() + 1, rows.end()};
}

TEST(DesignGrid, RowsOfALegFollowItsLinks) {
    DesignRig rig(kChartSid);  // legs: 1 main (4 fixes), 2 runway into main at 2, 3 transition
    struct Case {
        int32_t leg;
        std::vector<LegPosition> rows;
    };
    const Case cases[] = {
        {1, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {2, {{2, 1}, {2, 2}, {1, 2}, {1, 3}, {1, 4}}},
        {3, {{1, 1}, {1, 2}, {3, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rows(GridRowsForLeg(rig.C(), c.leg)), c.rows) << "leg " << c.leg;
    }
}

TEST(DesignGrid, OpenLastSegmentHasNoRowAndFirstRowNoCourse) {
    DesignRig rig(kChartSid);
    Chart& c = rig.C();
    ChartSegment open;
    open.FromFix = c.Segments[static_cast<size_t>(c.Legs[1].Segments[4])].ToFix;
    c.Segments.push_back(open);
    c.Legs[1].Segments.push_back(c.Segments.UpperBound());
    rig.Show(1);
    const DesignGridState& g = rig.W().Controls().Grid;
    EXPECT_EQ(rig.W().RowIndex().UpperBound(), 4);
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Text(1, 1), "");
    EXPECT_EQ(g.Text(1, 2), "");
    EXPECT_EQ(g.Text(2, 1).size(), 4u);  // "175°" style: three digits and the degree sign
    EXPECT_EQ(g.Text(1, 0), c.Waypoints[static_cast<size_t>(rig.SegOfRow(1).ToFix)].Ident);
    EXPECT_EQ(g.Row, 1);
    EXPECT_EQ(g.ColSel, 4);
}

TEST(DesignGrid, MissedJoinAddsNoRowsAndCyclesEnd) {
    DesignRig rig(kChartSid);
    Chart& c = rig.C();
    // The transition's first segment starts at a fix the main leg does not have.
    c.Segments[static_cast<size_t>(c.Legs[3].Segments[1])].FromFix = 0;
    EXPECT_EQ(Rows(GridRowsForLeg(c, 3)), (std::vector<LegPosition>{{3, 1}, {3, 2}}));
    // A damaged chart whose legs run into each other.
    c.Legs[1].NextLeg = {2, 1};
    c.Legs[2].NextLeg = {1, 1};
    // Its own 2 rows, then three steps (as many as there are legs): main 4, runway 2, main 4.
    EXPECT_EQ(GridRowsForLeg(c, 2).UpperBound(), 2 + 4 + 2 + 4);
}

TEST(DesignGrid, SelectionScrollsAtRowsOneTwoAndLast) {
    DesignRig rig(kChartEnRoute);
    rig.Show(2);
    DesignGridState& g = rig.W().Controls().Grid;
    g.VisibleRows = 5;
    const int32_t last = rig.W().RowIndex().UpperBound();
    struct Case {
        int32_t topBefore, row, topAfter;
    };
    const Case cases[] = {
        {20, 1, 1}, {20, 2, 1},          {1, 5, 4},
        {1, 4, 1},  {1, last, last - 1}, {last - 4, last, last - 4},
    };
    for (const Case& c : cases) {
        g.TopRow = c.topBefore;
        SelectGridRow(rig.W(), c.row, true);
        EXPECT_EQ(g.TopRow, c.topAfter) << "row " << c.row;
    }
    EXPECT_EQ(rig.design.Selection.Segment, rig.W().RowIndex()[static_cast<size_t>(last)].Leg > 0
                                                ? SegmentOfRow(rig.C(), rig.W().RowIndex(), last)
                                                : 0);
    EXPECT_EQ(rig.design.DesignFormFilling, 0);
}

TEST(DesignGrid, SlotLocksKeptForTheSameNavaidClearedForAnother) {
    DesignRig rig(kChartSid);
    rig.Show(1, 2);  // row 2: the main leg's second fix, KLO locked in slot 0
    const int32_t seg = SegmentOfRow(rig.C(), rig.W().RowIndex(), 2);
    ChartSegment& s = rig.SegOfRow(2);
    const int32_t klo = s.Navaid[0];
    ASSERT_GT(klo, 0);
    ASSERT_TRUE(s.RadialLocked[0] && s.DistLocked[0]);
    SetSegmentNavaidSlot(rig.W(), 0, seg, klo);
    EXPECT_TRUE(s.RadialLocked[0] && s.DistLocked[0]);
    const int32_t other = klo == 1 ? 2 : 1;
    SetSegmentNavaidSlot(rig.W(), 0, seg, other);
    EXPECT_EQ(s.Navaid[0], other);
    EXPECT_FALSE(s.RadialLocked[0] || s.DistLocked[0]);
}

TEST(DesignGrid, SelectingAnInterceptShowsItsOwnFrameAndRowOneDisablesTypes) {
    DesignRig rig(kChartApproach);
    rig.Show(3);  // initial approach: hold, procedure turn, arc, intercept into the final leg
    DesignControls& c = rig.W().Controls();
    SelectGridRow(rig.W(), 1, true);
    EXPECT_FALSE(c.LineTypeEnabled[1]);
    EXPECT_FALSE(c.LineTypeEnabled[2]);
    SelectGridRow(rig.W(), 4, true);
    EXPECT_TRUE(c.LineTypeEnabled[1]);
    EXPECT_TRUE(c.LineType[1]);
    EXPECT_FALSE(c.SegType.CourseLabel.Caption.empty());
    EXPECT_FALSE(c.SegType.NavaidLabel.Caption.empty());
    SelectGridRow(rig.W(), 3, true);  // the arc
    EXPECT_TRUE(c.LineType[2]);
    EXPECT_EQ(c.SegType.CourseLabel.Caption, "");
    EXPECT_EQ(rig.SegOfRow(4).SegmentType, kSegmentIntercept);  // shown, never changed
}

TEST(DesignGrid, BoxAroundPointWidensLongitudes) {
    const ViewRect b = BoxAroundPoint(8.5f, 60.0f, 1.0f);
    EXPECT_NEAR(b.X1, 6.5f, 1e-4);
    EXPECT_NEAR(b.X2, 10.5f, 1e-4);
    EXPECT_FLOAT_EQ(b.Y1, 59.0f);
    EXPECT_FLOAT_EQ(b.Y2, 61.0f);
}

}  // namespace
}  // namespace vp
