// SPDX-License-Identifier: GPL-3.0-or-later
// The spin buttons: wrapping and rounding of the intercept radial, the altitude limits, the
// navaid distance and radial steps with their locks, the procedure-turn angle limits, the
// holding's default course and the deferred repaint.
#include <gtest/gtest.h>

#include "chartdesign/design_spins.h"
#include "charts/chart_geometry.h"
#include "core/geo/geodesy.h"
#include "design_rig.h"

namespace vp {
namespace {

// Puts known values straight into a segment or fix, calls one spin function and reads back the
// chart and what the recording window counted or logged. Rows are grid rows of the leg shown last,
// so each test shows its leg before it touches a row. Beeps, timer armings and feedback add up
// within a test, which makes the order of its steps matter. Altitudes and positions are held in
// metres and degrees, while the steps come in feet, nautical miles or degrees.
constexpr float kNmOfGrid = 1 / 0.00054f;  // metres of one NM as the distances are shown

// Gives the third row two different navaids, klo in slot 0 and tra in slot 1, with no locks and an
// editable segment. The tests then set just the locks they need. tra is navaid 2 when klo is 1 and
// navaid 1 otherwise, so the slots never hold the same one.
struct NavaidRig : DesignRig {
    int32_t klo = 0, tra = 0;
    NavaidRig() : DesignRig(kChartSid) {
        Show(1, 3);  // the main leg's third fix
        klo = C().Segments[static_cast<size_t>(C().Legs[1].Segments[2])].Navaid[0];
        tra = klo == 1 ? 2 : 1;
        ChartSegment& s = SegOfRow(3);
        s.Navaid = {klo, tra};
        s.RadialLocked = {0, 0};
        s.DistLocked = {0, 0};
        s.Editable = kTrue;
    }
    ChartNavaid& Nav(int32_t n) { return C().Navaids[static_cast<size_t>(n)]; }
    // Writes the position directly, so locks and limits play no part. The course runs from the
    // navaid to the fix, as in Course().
    void PlaceFix(int32_t nav, float metres, float course) {
        GeoPoint p{};
        RhumbDestination(p, Nav(nav).Lon, Nav(nav).Lat, metres, course);
        FixOfRow(3).Lon = p.Lon;
        FixOfRow(3).Lat = p.Lat;
    }
    float Distance(int32_t nav) {
        return RhumbDistance(Nav(nav).Lon, Nav(nav).Lat, FixOfRow(3).Lon, FixOfRow(3).Lat);
    }
    float Course(int32_t nav) {
        return RhumbCourse(Nav(nav).Lon, Nav(nav).Lat, FixOfRow(3).Lon, FixOfRow(3).Lat);
    }
};

TEST(DesignSpin, InterceptRadialWrapsAndRoundsHalvesToEven) {
    DesignRig rig(kChartApproach);
    rig.Show(3, 4);  // the localizer intercept
    struct Case {
        float radial, step, stored;
    };
    // The sum is rounded and wrapped into 0 to 359: 359 + 1 gives 0, 350 + 20 = 370 gives 10, and
    // 5 - 10 = -5 gives 355. With step 0 just the rounding shows: 12.5 goes to 12 and 13.5 to 14,
    // the even neighbour each time.
    const Case cases[] = {
        {359, 1, 0}, {12.5f, 0, 12}, {13.5f, 0, 14}, {350, 20, 10}, {5, -10, 355}};
    for (const Case& c : cases) {
        rig.SegOfRow(4).InterceptRadial = c.radial;
        SpinInterceptRadial(rig.W(), 4, c.step);
        EXPECT_FLOAT_EQ(rig.SegOfRow(4).InterceptRadial, c.stored) << c.radial << " + " << c.step;
    }
    // The loop ended on 355, so the wrap is set up again to check the three-digit caption. The
    // step only arms the timer; no repaint has happened yet.
    rig.SegOfRow(4).InterceptRadial = 359;
    SpinInterceptRadial(rig.W(), 4, 1);
    EXPECT_EQ(rig.W().Controls().SegType.RadialLabel.Caption, "000");
    EXPECT_EQ(rig.W().Armings.back(), (std::pair<std::string, int>{"ICPT", 300}));
    EXPECT_EQ(rig.W().Repaints, 0);
}

TEST(DesignSpin, FixAltitudeLimitsAndTheMinimumWins) {
    DesignRig rig(kChartSid);
    rig.Show(1, 2);
    struct Case {
        float feet, step, minimumMetres, expectFeet;
    };
    // 99000 + 1000 stops at 99500 and 300 - 1000 stops at 0. 4000 - 100 = 3900 lies below the
    // minimum of 5000, so the fix is raised to 5000 although the step went down.
    const Case cases[] = {
        {4000, 1000, 0, 5000},
        {99000, 1000, 0, 99500},
        {4000, -100, 5000 * 0.3048f, 5000},
        {300, -1000, 0, 0},
    };
    for (const Case& c : cases) {
        rig.FixOfRow(2).Altitude = c.feet * 0.3048f;
        SpinFixAltitude(rig.W(), 2, c.step, c.minimumMetres);
        EXPECT_NEAR(rig.FixOfRow(2).Altitude * 3.28084f, c.expectFeet, 0.5f) << c.feet;
    }
    // A segment that is not editable refuses the step with a beep and leaves the altitude exactly
    // as it was.
    rig.SegOfRow(2).Editable = kFalse;
    const float before = rig.FixOfRow(2).Altitude;
    SpinFixAltitude(rig.W(), 2, 100, 0);
    EXPECT_EQ(rig.W().Beeps, 1);
    EXPECT_EQ(rig.FixOfRow(2).Altitude, before);
}

TEST(DesignSpin, NavaidDistanceStepsOnTheRadial) {
    NavaidRig rig;
    struct Case {
        float range, startNm, step, expectNm;  // range 0: the navaid's own
    };
    // The new distance is rounded to a tenth: 12.34 + 0.1 = 12.44 gives 12.4. It stops at 0 and at
    // the navaid's range, so 12.34 + 5 = 17.34 gives 13.
    const Case cases[] = {
        {0, 12.34f, 0.1f, 12.4f}, {0, 12.34f, -20, 0},    {13 * kNmOfGrid, 12.34f, 5, 13},
        {-1, 12.34f, 1, 13.3f},   {-2, 12.34f, 1, 13.3f},
    };
    for (const Case& c : cases) {
        // The case's range is a code here: 0 stands for a range of 200 NM, -1 for a stored range
        // of 0 and -2 for a stored range of -1. The last two show that a range of zero or less
        // sets no limit.
        rig.Nav(rig.klo).Range =
            c.range == -1 ? 0 : (c.range == -2 ? -1 : (c.range == 0 ? 200 * kNmOfGrid : c.range));
        rig.PlaceFix(rig.klo, c.startNm * kNmOfGrid, 200);
        rig.design.FixDragActive = 0;
        SpinNavaidDistance(rig.W(), 3, 0, c.step);
        const float unit = c.range == 13 * kNmOfGrid ? kNmOfGrid : 1851.851852f;
        EXPECT_NEAR(rig.Distance(rig.klo), c.expectNm * unit, 2.0f) << c.startNm << " + " << c.step;
        // At distance 0 the fix lies on the navaid and has no meaningful course, so the radial is
        // checked only for the other cases.
        if (c.expectNm > 0) EXPECT_NEAR(rig.Course(rig.klo), 200, 0.01f);
    }
    EXPECT_EQ(rig.W().Beeps, 0);
    EXPECT_EQ(rig.W().Armings.back(), (std::pair<std::string, int>{"NAV", 200}));
}

TEST(DesignSpin, OnTheNavaidARadialStepGoesFiftyMetresOut) {
    NavaidRig rig;
    struct Case {
        int32_t type;
        float interceptRadial, expectCourse;
    };
    // Ten metres from the navaid the fix's own course of 90 is ignored. A standard segment starts
    // at course 0 even though its intercept radial is 123; an intercept uses the 123. The step of
    // 10 is not added to either.
    const Case cases[] = {{kSegmentStandard, 123, 0}, {kSegmentIntercept, 123, 123}};
    for (const Case& c : cases) {
        rig.SegOfRow(3).SegmentType = c.type;
        rig.SegOfRow(3).InterceptRadial = c.interceptRadial;
        rig.PlaceFix(rig.klo, 10, 90);
        SpinNavaidRadial(rig.W(), 3, 0, 10);
        EXPECT_NEAR(rig.Distance(rig.klo), 50, 0.5f);
        EXPECT_NEAR(rig.Course(rig.klo), c.expectCourse, 0.2f);
        // The radial step moved the fix 50 m out, so it is put back before the distance step is
        // tried.
        rig.PlaceFix(rig.klo, 10, 90);
        SpinNavaidDistance(rig.W(), 3, 0, 1);
        EXPECT_NEAR(rig.Course(rig.klo), c.expectCourse, 0.01f);
    }
}

TEST(DesignSpin, LockCombinationsAndTheirBeeps) {
    NavaidRig rig;
    ChartSegment& s = rig.SegOfRow(3);
    // Both radials locked: the fix moves along the other navaid's radial to the new one.
    rig.PlaceFix(rig.klo, 10 * kNmOfGrid, 200);
    // Taken before the step, because the fix has to stay on this radial while its course from klo
    // goes from 200 to 210.
    const float traRadial = rig.Course(rig.tra);
    s.RadialLocked = {kTrue, kTrue};
    SpinNavaidRadial(rig.W(), 3, 0, 10);
    EXPECT_NEAR(rig.Course(rig.klo), 210, 0.15f);  // the crossing is found on a flat map
    EXPECT_NEAR(rig.Course(rig.tra), traRadial, 0.05f);
    EXPECT_EQ(rig.W().Beeps, 0);
    // Slot 0's distance and slot 1's radial locked: a radial step of slot 0 beeps.
    s.RadialLocked = {kFalse, kTrue};
    s.DistLocked = {kTrue, kFalse};
    // Compared exactly below: a refused step must not move the fix at all.
    const float lon = rig.FixOfRow(3).Lon;
    SpinNavaidRadial(rig.W(), 3, 0, 1);
    EXPECT_EQ(rig.W().Beeps, 1);
    EXPECT_EQ(rig.FixOfRow(3).Lon, lon);
    // The other slot's distance locked: a distance step beeps, a radial step meets its circle.
    s.RadialLocked = {kFalse, kFalse};
    s.DistLocked = {kFalse, kTrue};
    SpinNavaidDistance(rig.W(), 3, 0, 1);
    EXPECT_EQ(rig.W().Beeps, 2);
    // The refused steps left the fix on klo's radial 210, so the next step of 1 leads to 211, at
    // the point where that radial meets this distance from tra.
    const float traDistance = rig.Distance(rig.tra);
    SpinNavaidRadial(rig.W(), 3, 0, 1);
    EXPECT_EQ(rig.W().Beeps, 2);
    EXPECT_NEAR(rig.Distance(rig.tra), traDistance, 5.0f);
    EXPECT_NEAR(rig.Course(rig.klo), 211, 0.15f);
}

TEST(DesignSpin, ProcedureTurnAngleStopsAtItsLimitsWithABeep) {
    DesignRig rig(kChartApproach);
    rig.Show(3, 2);  // the procedure turn
    struct Case {
        float angle;
        int32_t step;
        float expect;
        int beeps;
    };
    // A beep means the step ran past a limit, not that the angle stands at one: 85 + 10 = 95 is
    // cut to 90 with a beep, while 90 + 0 stays at 90 silently. At the lower end 35 - 10 = 25
    // becomes 30.
    const Case cases[] = {
        {85, 10, 90, 1}, {90, 1, 90, 1}, {35, -10, 30, 1}, {80, 1, 81, 0}, {90, 0, 90, 0}};
    for (const Case& c : cases) {
        // The window keeps counting across cases, so the count starts afresh for each.
        rig.W().Beeps = 0;
        rig.SegOfRow(2).ProcTurnAngle = c.angle;
        SpinProcTurnAngle(rig.W(), 2, c.step);
        EXPECT_FLOAT_EQ(rig.SegOfRow(2).ProcTurnAngle, c.expect) << c.angle << " + " << c.step;
        EXPECT_EQ(rig.W().Beeps, c.beeps) << c.angle << " + " << c.step;
    }
    EXPECT_EQ(rig.W().Controls().ProcAngle, "090");
    EXPECT_EQ(rig.W().Armings.back(), (std::pair<std::string, int>{"PRCT", 200}));
    EXPECT_EQ(rig.design.SpinPreviewShown, kTrue);
}

TEST(DesignSpin, PreviewErasedOnlyWhileShownAndTheLastArmingWins) {
    DesignRig rig(kChartApproach);
    rig.Show(3, 1);  // the holding at ZUE
    SpinHoldCourse(rig.W(), 1, 10);
    SpinHoldCourse(rig.W(), 1, 10);
    const std::string hold = "hold " + std::to_string(SegmentOfRow(rig.C(), rig.W().RowIndex(), 1));
    // The first step only draws the holding. The second finds it shown, so it is erased and then
    // drawn anew, which makes 1 + 2 = 3 entries.
    EXPECT_EQ(rig.W().Feedback, (std::vector<std::string>{hold, hold, hold}));
    EXPECT_FLOAT_EQ(rig.SegOfRow(1).HoldCourse, 270);
    rig.SegOfRow(4).InterceptRadial = 10;
    // Both steps arm the same timer; the later one replaces the tag and interval.
    SpinInterceptCourse(rig.W(), 4, 1);
    SpinHoldCourse(rig.W(), 1, 1);
    EXPECT_EQ(rig.W().Controls().Timer.Tag, "HOLD");
    EXPECT_EQ(rig.W().Controls().Timer.Interval, 200);
    EXPECT_TRUE(rig.W().Controls().Timer.Expire(false));
    EXPECT_FALSE(rig.W().Controls().Timer.Enabled);
    // The expiry above switched the timer off, so it is armed again.
    rig.W().Controls().Timer.Arm("HOLD", 200);
    EXPECT_FALSE(rig.W().Controls().Timer.Expire(true));  // the en-route window: "NAV" only
}

TEST(DesignSpin, HoldingSwitchedOnTakesTheNextRowsCourseOnAFirstRow) {
    DesignRig rig(kChartApproach);
    rig.Show(3);
    DesignControls& c = rig.W().Controls();
    c.HoldChecked = true;
    // Cleared so that the toggle really switches the holding on.
    rig.SegOfRow(1).Hold = kFalse;
    ToggleHoldingPattern(rig.W(), 1, false);
    const SegmentCourses next =
        GetSegmentCourses(rig.C(), SegmentOfRow(rig.C(), rig.W().RowIndex(), 2), rig.W().Env());
    // The outbound course less the variation can fall outside the circle, hence the normalising
    // before the comparison.
    EXPECT_NEAR(rig.SegOfRow(1).HoldCourse, Normalize360(next.Outbound - next.Variation), 1e-3);
    const int32_t last = rig.W().RowIndex().UpperBound();
    // No row follows the last one, and its holding takes the segment's own course.
    ToggleHoldingPattern(rig.W(), last, false);
    EXPECT_FLOAT_EQ(rig.SegOfRow(last).HoldCourse, rig.SegOfRow(last).Course);
    // Filling changes nothing.
    rig.SegOfRow(2).HoldTurn = 0;
    // The values passed differ from those stored, so a write despite the final true would show up
    // in the checks below.
    SetHoldTurnDirection(rig.W(), 2, 1, true);
    SetProcTurnDirection(rig.W(), 2, 0, true);
    EXPECT_EQ(rig.SegOfRow(2).HoldTurn, 0);
    EXPECT_EQ(rig.SegOfRow(2).ProcTurnSide, 1);
}

}  // namespace
}  // namespace vp
