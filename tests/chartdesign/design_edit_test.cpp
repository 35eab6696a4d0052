// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting and inserting fixes, choosing slot navaids, adding navaids, mandatory legs and the
// fix texts.
#include "chartdesign/design_edit.h"

#include <gtest/gtest.h>

#include "chartdesign/navaid_collection.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "design_rig.h"

namespace vp {
namespace {

// In metres: 40,000,000 m round the globe divided by 21,600 minutes of arc. The 5 NM checks below
// therefore expect about 9259 m, and their tolerance of 2 is two metres.
constexpr float kNm = 1851.851852f;

TEST(DesignEdit, DeletingTheMiddleOfThreeFixes) {
    DesignRig rig(kChartEnRoute);
    rig.Show(2);  // the route leg: row r is position r
    Chart& c = rig.C();
    // Taken before the deletion, because rows from 13 on stand for other segments afterwards.
    const int32_t fix12 = rig.SegOfRow(12).ToFix;
    ChartSegment& third = rig.SegOfRow(14);
    third.MinAltitude = 1500;
    // The altitude is set on both the segment and its fix, since the deletion has to clear both
    // copies.
    c.Waypoints[static_cast<size_t>(third.ToFix)].MinAltitude = 1500;
    ChartWaypoint& user = rig.FixOfRow(15);
    user.Ident = "MYFIX";
    // A name marked as the user's survives renumbering: MYFIX moves from row 15 to row 14
    // unchanged, while the automatic WP/14 becomes WP/13.
    user.NameSetByUser = kTrue;
    ASSERT_EQ(third.Airway, "UN850");
    ASSERT_EQ(rig.FixOfRow(14).Ident, "WP/14");
    const int32_t thirdIndex = SegmentOfRow(c, rig.W().RowIndex(), 14);

    DeleteGridRow(rig.W(), 13, true);

    // The segment keeps its place in the chart's storage; only its row goes from 14 to 13.
    ASSERT_EQ(SegmentOfRow(c, rig.W().RowIndex(), 13), thirdIndex);
    const ChartSegment& moved = rig.SegOfRow(13);
    // The chain is closed over the gap: the segment now starts at the fix of row 12. Its airway
    // and minimum altitude belonged to the old stretch and are dropped.
    EXPECT_EQ(moved.FromFix, fix12);
    EXPECT_EQ(moved.Airway, "");
    EXPECT_EQ(moved.MinAltitude, 0);
    EXPECT_EQ(rig.FixOfRow(13).MinAltitude, 0);
    EXPECT_EQ(rig.FixOfRow(13).Ident, "WP/13");
    EXPECT_EQ(rig.FixOfRow(14).Ident, "MYFIX");
    EXPECT_EQ(rig.W().RowIndex().UpperBound(), 39);
    // The selection falls back to the row before the deleted one.
    EXPECT_EQ(rig.W().Controls().Grid.Row, 12);
    EXPECT_EQ(rig.W().Controls().Grid.Text(13, 0), "WP/13");
    EXPECT_EQ(rig.W().Repaints, 1);
}

TEST(DesignEdit, MandatoryLegOnlyInforms) {
    DesignRig rig(kChartSid);
    FillLegCombo(rig.W().Controls().Legs, rig.C(), 1);
    rig.Show(1);
    // A copy by value, so the last check compares the complete segment list with its state before
    // the refused deletion.
    const auto before = rig.C().Legs[1].Segments;
    DeleteGridRow(rig.W(), 1, true);
    ASSERT_EQ(rig.messages.shown().size(), 1u);
    EXPECT_EQ(rig.messages.shown()[0].text,
              "The leg 'GERSA Gersa' is mandatory for this type of chart. It cannot be deleted !");
    EXPECT_EQ(rig.messages.shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(rig.C().Legs[1].Segments, before);
}

TEST(DesignEdit, DeletingATransitionAsksAndEmptiesIt) {
    DesignRig rig(kChartSid);
    // The leg needs an item in the combo here, or the final check that it is gone would prove
    // nothing.
    FillLegCombo(rig.W().Controls().Legs, rig.C(), 3);
    rig.Show(3);
    // The answer has to be queued before the call, because the question is asked inside it.
    rig.messages.QueueAnswer(MsgAnswer::No);
    DeleteGridRow(rig.W(), 3, true);  // the transition's first row
    EXPECT_EQ(rig.C().Legs[3].Segments.UpperBound(), 2);
    rig.messages.QueueAnswer(MsgAnswer::Yes);
    DeleteGridRow(rig.W(), 3, true);
    // Index 1 is the second question; the one answered No is at index 0.
    EXPECT_EQ(rig.messages.shown()[1].text,
              "Do you really want to delete the complete leg\r\nTRA1 Trasadingen ?");
    EXPECT_EQ(rig.C().Legs[3].Segments.UpperBound(), 0);
    EXPECT_EQ(rig.W().Controls().Legs.Find(3), -1);
}

TEST(DesignEdit, SameNavaidInBothSlotsIsRefused) {
    DesignRig rig(kChartSid);
    FillNavaidCombos(rig.W().Controls().Slots[0].Ref, rig.W().Controls().Slots[1].Ref,
                     rig.C().Navaids);
    rig.Show(1, 2);
    ChartSegment& s = rig.SegOfRow(2);
    const int32_t klo = s.Navaid[0];
    // Slot 1 is emptied first, so a refused choice shows as 0 remaining in the segment.
    s.Navaid[1] = 0;
    SelectSegmentNavaid(rig.W(), 1, klo, 2);
    ASSERT_EQ(rig.messages.shown().size(), 1u);
    EXPECT_EQ(rig.messages.shown()[0].text, "Navaid already is in use for this segment !");
    EXPECT_EQ(rig.messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(s.Navaid[1], 0);
    // The combo has to return to the segment's value too, or the window would show a navaid the
    // segment does not use.
    EXPECT_EQ(rig.W().Controls().Slots[1].Ref.SelectedData(), 0);
    // Slot 1 also holds 0 at this point, so the duplicate check has to let 0 stand in both slots.
    SelectSegmentNavaid(rig.W(), 0, 0, 2);  // "(none)" is always taken
    EXPECT_EQ(s.Navaid[0], 0);
    EXPECT_EQ(rig.messages.shown().size(), 1u);
}

TEST(DesignEdit, NavaidAddedTwiceIsOneEntryAndOneComboItem) {
    DesignRig rig(kChartSid);
    DesignControls& c = rig.W().Controls();
    FillNavaidCombos(c.Slots[0].Ref, c.Slots[1].Ref, rig.C().Navaids);
    const int items = c.Slots[0].Ref.Count();
    const int32_t count = rig.C().Navaids.UpperBound();
    ChartNavaid n;
    n.Kind = 16;
    n.KindText = "ISC";
    n.Ident = "GERSA";
    n.Lon = 8.6f;
    n.Lat = 47.2f;
    const int32_t first = AddNavaidToChart(n, rig.W());
    const int32_t second = AddNavaidToChart(n, rig.W());
    EXPECT_EQ(first, count + 1);
    // The second call finds the equal entry and returns its index instead of appending another.
    EXPECT_EQ(second, first);
    EXPECT_EQ(rig.C().Navaids.UpperBound(), count + 1);
    EXPECT_EQ(c.Slots[0].Ref.Count(), items + 1);
    EXPECT_EQ(c.Slots[1].Ref.Count(), items + 1);
    EXPECT_NE(c.Slots[1].Ref.Find(first), -1);
}

TEST(DesignEdit, InsertAfterTheOnlyRowOrBetweenTwoFixes) {
    DesignRig rig(kChartSid);
    Chart& c = rig.C();
    FillLegCombo(rig.W().Controls().Legs, c, 1);
    // Between two fixes: the midpoint on the rhumb line.
    rig.Show(1);
    // Copies, because after the insertion row 2 is the new fix and no longer b.
    const ChartWaypoint a = rig.FixOfRow(1), b = rig.FixOfRow(2);
    InsertFixAtRow(rig.W(), 1);
    const ChartWaypoint& mid = rig.FixOfRow(2);
    // Both halves are measured: a point at half the distance from one end alone could lie in any
    // direction.
    EXPECT_NEAR(RhumbDistance(a.Lon, a.Lat, mid.Lon, mid.Lat),
                RhumbDistance(a.Lon, a.Lat, b.Lon, b.Lat) / 2, 2);
    EXPECT_NEAR(RhumbDistance(mid.Lon, mid.Lat, b.Lon, b.Lat),
                RhumbDistance(a.Lon, a.Lat, b.Lon, b.Lat) / 2, 2);
    EXPECT_EQ(rig.W().Controls().Grid.Row, 2);
    // After the only row of a new SID leg: 5 NM on, away from the airport centre.
    const int32_t leg = SetChartLeg(c, 0, kLegSidTransition, "NEW", "New", kFalse);
    NewSegment n;
    n.Lon = 8.7f;
    n.Lat = 47.6f;
    InsertSegment(c, 1, leg, n, rig.W().Env());
    FillLegCombo(rig.W().Controls().Legs, c, leg);
    rig.Show(leg);
    // With a single row there is no second fix to halve the distance to, so direction and length
    // come from the rule checked below.
    InsertFixAtRow(rig.W(), 1);
    const ChartWaypoint& added = rig.FixOfRow(2);
    EXPECT_NEAR(RhumbDistance(8.7f, 47.6f, added.Lon, added.Lat), 5 * kNm, 2);
    // The new fix continues the line from the departure airport through the existing fix, within
    // 0.05 degrees.
    EXPECT_NEAR(RhumbCourse(8.7f, 47.6f, added.Lon, added.Lat),
                RhumbCourse(static_cast<float>(c.DepAirport.Lon),
                            static_cast<float>(c.DepAirport.Lat), 8.7f, 47.6f),
                0.05);
}

TEST(DesignEdit, InsertAfterARowWhoseFixesCoincideTakesTheSegmentsCourse) {
    DesignRig rig(kChartStar);
    Chart& c = rig.C();
    FillLegCombo(rig.W().Controls().Legs, c, 1);
    rig.Show(1);
    const int32_t last = rig.W().RowIndex().UpperBound();
    ChartSegment& s = rig.SegOfRow(last);
    ChartWaypoint& from = c.Waypoints[static_cast<size_t>(s.FromFix)];
    from.Lon = rig.FixOfRow(last).Lon;
    // The from-fix lies just north of the row's fix, so a course computed between the two would be
    // 180. The stored 123 differs clearly, which shows which one the insertion used.
    from.Lat = rig.FixOfRow(last).Lat + 0.0001f;  // about 11 m
    s.Course = 123;
    const ChartWaypoint a = rig.FixOfRow(last);
    InsertFixAtRow(rig.W(), last);
    const ChartWaypoint& added = rig.FixOfRow(last + 1);
    EXPECT_NEAR(RhumbCourse(a.Lon, a.Lat, added.Lon, added.Lat), 123, 0.05);
    EXPECT_NEAR(RhumbDistance(a.Lon, a.Lat, added.Lon, added.Lat), 5 * kNm, 2);
}

TEST(DesignEdit, FixTextsAndTheAutomaticNameBack) {
    DesignRig rig(kChartSid);
    rig.Show(1, 3);
    DesignControls& c = rig.W().Controls();
    c.FixId = "ABC";
    ApplyFixIdText(rig.W(), 3);
    c.FixName = "Alpha";
    ApplyFixNameText(rig.W(), 3);
    EXPECT_EQ(rig.FixOfRow(3).DisplayName, "ABC Alpha");
    EXPECT_EQ(rig.FixOfRow(3).NameSetByUser, kTrue);
    EXPECT_EQ(c.Grid.Text(3, 0), "ABC");
    // While this flag is set, the window is writing its own boxes, so a changed text must not be
    // taken as the user's input.
    rig.design.DesignFormFilling = kTrue;
    c.FixId = "IGNORED";
    ApplyFixIdText(rig.W(), 3);
    EXPECT_EQ(rig.FixOfRow(3).Ident, "ABC");
    rig.design.DesignFormFilling = kFalse;
    RestoreAutoFixName(rig.W(), 3);
    // The automatic name is built again from the leg's ident and the fix's number, and the text
    // box follows it.
    EXPECT_EQ(rig.FixOfRow(3).Ident, "GERSA/3");
    EXPECT_EQ(c.FixId, "GERSA/3");
    EXPECT_EQ(rig.FixOfRow(3).NameSetByUser, kFalse);
    // The flag must be clear again after the restore, or later typing would be ignored.
    EXPECT_EQ(rig.design.DesignFormFilling, 0);
}

TEST(DesignEdit, TabSwitchDrawsReferenceLinesOnEnteringAndLeavingNavaids) {
    DesignRig rig(kChartSid);
    rig.Show(1, 2);
    DesignControls& c = rig.W().Controls();
    SelectGridRow(rig.W(), 2, true);
    // Drops whatever the selection logged, so only the two tab switches are compared.
    rig.W().Feedback.clear();
    // The new tab is set before the call, and the call's second argument is the tab being left: 0
    // to 1 enters the navaid tab, 1 to 2 leaves it.
    c.Tab = 1;
    SwitchDesignTab(rig.W(), 0, 2);
    EXPECT_EQ(rig.design.NavaidTabShown, kTrue);
    c.Tab = 2;
    SwitchDesignTab(rig.W(), 1, 2);
    EXPECT_EQ(rig.design.NavaidTabShown, kFalse);
    const std::string lines = "lines " + std::to_string(rig.design.Selection.Segment);
    // One entry for entering and one for leaving, both for the selected segment.
    EXPECT_EQ(rig.W().Feedback, (std::vector<std::string>{lines, lines}));
    CenterMapOnRow(rig.W(), 2);
    EXPECT_FLOAT_EQ(rig.W().Centre.first, rig.FixOfRow(2).Lon);
}

}  // namespace
}  // namespace vp
