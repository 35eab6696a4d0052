// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_segment_modes.h"

#include <gtest/gtest.h>

#include "chart_test_charts.h"
#include "charts/chart_geometry.h"
#include "charts/chart_segments.h"
#include "platform/message_service.h"
#include "tools/chartfixtures/chart_fixtures.h"

namespace vp {
namespace {

using namespace testcharts;

// A leg of three fixes P, F, E: P -> F flown on a true course of 045, F -> E on 090; a navaid
// in slot 0 of the segment F -> E. Grid rows 1..3 show positions 1..3.
struct ModeRig {
    Chart c;
    GridRowList rows;
    ChartEnv env;
    SegmentTypeFrame frame;
    int32_t seg = 0;  // F -> E, shown in row 3
    int32_t navaid = 0;

    // Builds the leg through the same calls that the program's code offers, then hangs the navaid
    // on the last segment only. A test that works on another segment has to assign the navaid
    // there itself.
    ModeRig(GeoPoint navaidAt, int32_t kind, int16_t bearing, int16_t dme) {
        const int32_t leg = SetChartLeg(c, 0, kLegSidMain, "SID", "Main", kTrue);
        const GeoPoint p{8, 47};
        // F lies 10 NM from P on 045 and E 10 NM from F on 090. The 45 degree bend lets a test
        // tell the course flown into F from the course on to E.
        const GeoPoint f = At(p.Lon, p.Lat, 10 * kNm, 45);
        const GeoPoint e = At(f.Lon, f.Lat, 10 * kNm, 90);
        for (GeoPoint at : {p, f, e}) {
            NewSegment n;
            n.Lon = at.Lon;
            n.Lat = at.Lat;
            // Inserting behind the upper bound appends, so the fixes keep their order. The number
            // is overwritten on each pass and ends as that of F -> E. The first segment only leads
            // to P and has no course of its own.
            seg = InsertSegment(c, c.Legs[leg].Segments.UpperBound() + 1, leg, n, env);
        }
        for (int32_t r = 1; r <= 3; ++r) rows.push_back({leg, r});
        // Must come before AddNavaid, which needs the real position; kNoPosition is only a marker
        // for "put it on E".
        if (navaidAt.Lon == kNoPosition) navaidAt = e;
        navaid = AddNavaid(c, navaidAt, kind, "KLO", bearing, dme);
        c.Navaids[navaid].Name = "Kloten";
        c.Segments[seg].Navaid[0] = navaid;
    }
    // Looks the segment up by number on each call, so no reference is held across a call that
    // might resize the array.
    ChartSegment& S() { return c.Segments[seg]; }
    // Relies on the insertion order in the constructor: element zero is blank, then P, F and E
    // take 1, 2 and 3.
    const ChartWaypoint& E() const { return c.Waypoints[3]; }
};

// Passed as the navaid position to have it placed exactly on the end fix.
constexpr GeoPoint kAtTheFix{kNoPosition, kNoPosition};

TEST(ChartSegmentModes, NewInterceptContinuesStraightOn) {
    ScopedScriptedMessages messages;
    ModeRig r({8.6f, 47.5f}, kNavVorDme, kTrue, kTrue);
    ASSERT_TRUE(
        SetInterceptSegment(r.frame, r.c, r.rows, 3, r.seg, kSegmentIntercept, true, true, r.env));
    EXPECT_EQ(r.S().SegmentType, kSegmentIntercept);
    EXPECT_EQ(r.S().RefNavaid, r.navaid);
    // The course comes from the row above, P -> F on 045, and not from the direct line F -> E on
    // 090. That is what makes the new intercept go straight on.
    EXPECT_NEAR(r.S().Course, 45, 0.05);
    EXPECT_EQ(r.S().InterceptCourse, r.S().Course);
    // With the navaid away from the end fix, the radial is fixed by geometry: the rhumb course
    // from the navaid to E.
    EXPECT_NEAR(r.S().InterceptRadial, RhumbCourse(8.6f, 47.5f, r.E().Lon, r.E().Lat), 1e-4);
    EXPECT_EQ(r.frame.CourseLabel.Caption, "045");
    EXPECT_EQ(r.frame.NavaidLabel.Caption, "VOR/DME KLO Kloten");
    EXPECT_EQ(r.frame.NavaidLabel.Back, r.frame.Window);
    EXPECT_TRUE(r.frame.InterceptCourse.Enabled);
    EXPECT_FALSE(r.frame.InterceptRadial.Enabled);  // the radial follows the fix
    EXPECT_TRUE(r.frame.FlyOverEnabled);
    EXPECT_TRUE(messages.shown().empty());

    // Shown again later (no assign): the courses stay as they are.
    r.S().InterceptCourse = 60;
    // With the assign flag false the fly-over type passed here is not stored either; the call only
    // refreshes the frame, and the label pads 60 to three digits.
    ASSERT_TRUE(SetInterceptSegment(r.frame, r.c, r.rows, 3, r.seg, kSegmentInterceptFlyOver, true,
                                    false, r.env));
    EXPECT_EQ(r.S().SegmentType, kSegmentIntercept);
    EXPECT_EQ(r.frame.CourseLabel.Caption, "060");
}

TEST(ChartSegmentModes, LabelsAreMagnetic) {
    const auto grid = chartfix::ConstantVariationGrid(10);
    ModeRig r({8.6f, 47.5f}, kNavVorDme, kTrue, kTrue);
    // The rig takes a plain pointer, so the grid is declared before it and is destroyed after it.
    // The true course of 45 then reads 055, as this grid's 10 is added.
    r.env.MagVar = grid.get();
    ASSERT_TRUE(
        SetInterceptSegment(r.frame, r.c, r.rows, 3, r.seg, kSegmentIntercept, true, true, r.env));
    EXPECT_EQ(r.frame.CourseLabel.Caption, "055");
}

TEST(ChartSegmentModes, ToFixOnTheNavaidUsesTheStoredRadial) {
    // Navaid and end fix coincide, so no bearing from one to the other exists. The radial has to
    // be a stored value, and its input is therefore enabled.
    ModeRig r(kAtTheFix, kNavVorDme, kTrue, kTrue);
    ASSERT_TRUE(
        SetInterceptSegment(r.frame, r.c, r.rows, 3, r.seg, kSegmentIntercept, true, true, r.env));
    // Back toward the from-fix (270) turned 30° toward the side of the course (045).
    EXPECT_NEAR(r.S().InterceptRadial, 300, 0.05);
    EXPECT_TRUE(r.frame.InterceptRadial.Enabled);
    EXPECT_EQ(r.frame.RadialLabel.Caption, "300");
    // A radial that geometry would not give: if the refresh without assign recomputed it, the
    // label would go back to 300.
    r.S().InterceptRadial = 123;
    SetInterceptSegment(r.frame, r.c, r.rows, 3, r.seg, kSegmentIntercept, true, false, r.env);
    EXPECT_EQ(r.frame.RadialLabel.Caption, "123");
}

TEST(ChartSegmentModes, InterceptAfterALegsFirstRowTakesTheRhumbCourse) {
    ModeRig r({8.6f, 47.5f}, kNavVorDme, kTrue, kTrue);
    // Row 2 (P -> F) has the first row above it, which has no outbound course.
    const int32_t second = r.c.Legs[1].Segments[2];
    // The rig gives a navaid only to the last segment; without one here the intercept would have
    // nothing to refer to.
    r.c.Segments[second].Navaid[0] = r.navaid;
    // Row 1 above has no course to continue, so the course falls back to the rhumb line of the
    // segment itself, P -> F on 045.
    ASSERT_TRUE(
        SetInterceptSegment(r.frame, r.c, r.rows, 2, second, kSegmentIntercept, true, true, r.env));
    EXPECT_NEAR(r.c.Segments[second].Course, 45, 0.05);  // not 359
    // And with no row above at all.
    r.c.Segments[second].SegmentType = kSegmentStandard;
    ASSERT_TRUE(
        SetInterceptSegment(r.frame, r.c, r.rows, 1, second, kSegmentIntercept, true, true, r.env));
    EXPECT_NEAR(r.c.Segments[second].Course, 45, 0.05);
}

TEST(ChartSegmentModes, DmeArcWithOnlyAnNdbIsRefused) {
    ScopedScriptedMessages messages;
    ModeRig r({8.6f, 47.5f}, kNavNdb, kTrue, kFalse);
    // Preset to the arc type so that the refusal has something to undo: the segment must fall back
    // to a standard one.
    r.S().SegmentType = kSegmentDmeArc;
    EXPECT_FALSE(SetDmeArcSegment(r.frame, r.c, r.seg, true, true));
    EXPECT_EQ(r.S().SegmentType, kSegmentStandard);
    // ASSERT and not EXPECT, because the lines below index the first message and must not run on
    // an empty list.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "There is no DME assigned to this Segment !\r\nPlease use the 'Navaids' Tab to "
              "select\r\na Navaid with DME capability or an Intersection.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
}

TEST(ChartSegmentModes, InterceptWithoutBearingOrLocalizerIsRefused) {
    ScopedScriptedMessages messages;
    // This navaid has DME but no bearing, the reverse of the NDB case above, so an arc would be
    // possible but an intercept is not.
    ModeRig r({8.6f, 47.5f}, kNavDmeTacan, kFalse, kTrue);
    EXPECT_FALSE(
        SetInterceptSegment(r.frame, r.c, r.rows, 3, r.seg, kSegmentIntercept, true, true, r.env));
    EXPECT_EQ(r.S().SegmentType, kSegmentStandard);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "There is no interceptable Navaid assigned to this Segment !\r\nPlease use the "
              "'Navaids' Tab to select\r\na Navaid with CDI or Localizer capability.");
}

TEST(ChartSegmentModes, DmeArcAroundTheDmeNavaid) {
    ModeRig r({8.6f, 47.5f}, kNavDmeTacan, kFalse, kTrue);
    // Ticked beforehand so that the arc can be seen to clear it as well as to disable the choice.
    r.frame.FlyOverChecked = true;
    ASSERT_TRUE(SetDmeArcSegment(r.frame, r.c, r.seg, true, true));
    EXPECT_EQ(r.S().SegmentType, kSegmentDmeArc);
    EXPECT_EQ(r.S().RefNavaid, r.navaid);
    EXPECT_EQ(r.frame.NavaidLabel.Caption, "DME/TACAN KLO Kloten");
    EXPECT_FALSE(r.frame.FlyOverChecked);
    EXPECT_FALSE(r.frame.FlyOverEnabled);
    // Switching the intercept display off keeps the arc's navaid label.
    ASSERT_TRUE(SetInterceptSegment(r.frame, r.c, r.rows, 3, r.seg, kSegmentIntercept, false, false,
                                    r.env));
    EXPECT_EQ(r.frame.NavaidLabel.Caption, "DME/TACAN KLO Kloten");
    EXPECT_EQ(r.frame.CourseLabel.Caption, "");
    // The button-face background marks a label that is switched off; a label in use has the window
    // colour.
    EXPECT_EQ(r.frame.CourseLabel.Back, r.frame.ButtonFace);
    EXPECT_FALSE(r.frame.InterceptCourse.Enabled);
    // Off for a plain segment: the label is cleared.
    r.S().SegmentType = kSegmentStandard;
    // Both modes write to the same navaid label, so switching the arc off clears it only because
    // the segment is no longer an arc.
    ASSERT_TRUE(SetDmeArcSegment(r.frame, r.c, r.seg, false, false));
    EXPECT_EQ(r.frame.NavaidLabel.Caption, "");
}

TEST(ChartSegmentModes, ShownInterceptWithoutNavaidHasEmptyLabels) {
    ModeRig r({8.6f, 47.5f}, kNavVorDme, kTrue, kTrue);
    r.S().SegmentType = kSegmentIntercept;
    // The navaid is still in slot 0 of the segment, but the labels go by RefNavaid, and without
    // assign it is not filled in from the slots.
    r.S().RefNavaid = 0;
    r.frame.CourseLabel.Caption = "old";
    // Showing such a segment still succeeds, with blank labels and a disabled course input.
    ASSERT_TRUE(
        SetInterceptSegment(r.frame, r.c, r.rows, 3, r.seg, kSegmentIntercept, true, false, r.env));
    EXPECT_EQ(r.frame.CourseLabel.Caption, "");
    EXPECT_EQ(r.frame.NavaidLabel.Caption, "");
    EXPECT_FALSE(r.frame.InterceptCourse.Enabled);
}

}  // namespace
}  // namespace vp
