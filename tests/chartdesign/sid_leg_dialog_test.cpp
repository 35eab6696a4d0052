// SPDX-License-Identifier: GPL-3.0-or-later
// The departure leg dialog: runway-specific legs, transitions, properties and Cancel.
#include "chartdesign/sid_leg_dialog.h"

#include <gtest/gtest.h>

#include "chartdesign/leg_dialog_geometry.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_lookups.h"
#include "charts/chart_segments.h"
#include "tests/chartdesign/terminal_rig.h"

namespace vp {
namespace {

// A new SID chart at LSZH whose runway 16/34 is 10000 ft long at 183 m.
struct SidDialogRig : TerminalRig {
    // The dialog's values live across load, choice and close, so a test edits them between the
    // calls the way a user would change the controls.
    SidLegValues v;
    SidDialogRig() : TerminalRig(kChartSid) {
        // Both values must be in the scenery table before Create makes the chart. The expected
        // first fix distance of 1493.52 m and second fix altitude of 1600 ft are worked out from
        // them.
        RunwayRecord& r = world.Scenery.RunwayTable[chartfix::kRunwayLszh16];
        r.Length = 10000;
        r.Elevation = 183;
        Create(chartfix::kLszh);
    }
    // Returns the 1-based index of the departure runway end with this designator, or 0 when the
    // chart has none. The same index is the item data of the dialog's runway list and the value
    // stored in a leg's Runway.
    int32_t RunwayEnd(const std::string& designator) const {
        const Chart& c = window->ChartOf();
        for (int32_t i = 1; i <= c.DepRunways.UpperBound(); ++i)
            if (c.DepRunways[static_cast<size_t>(i)].Designator[0] == designator) return i;
        return 0;
    }
    // Fixes F then W before leg 1's open end, F 10 km before W on 180 so the leg flies 000
    // into W, W at the bearing from the airport 20 km out.
    void AddBranchFixes(float bearing) {
        const AirportRecord& a = C().DepAirport;
        const GeoPoint w =
            PointOnCourse(static_cast<float>(a.Lon), static_cast<float>(a.Lat), 20000, bearing);
        const GeoPoint f = PointOnCourse(w.Lon, w.Lat, 10000, 180);
        for (const GeoPoint p : {f, w}) {
            NewSegment s;
            s.Lon = p.Lon;
            s.Lat = p.Lat;
            s.Altitude = 1500;
            // The upper bound is read again for each insert, because the open end moves back by
            // one each time. That keeps F before W and leaves W at the upper bound minus 1.
            InsertSegment(C(), C().Legs[1].Segments.UpperBound(), 1, s, W().Env());
        }
    }
    // Closes the dialog with OK on the given tab, 0 for a runway leg and 1 for a transition, and
    // returns the new leg's index. LoadSidLegDialog has to run first, as the close step builds the
    // leg from the loaded values.
    int32_t AddLeg(int tab) {
        v.Tab = tab;
        LegDialogResult result;
        result.Cancelled = false;
        CloseSidLegDialog(C(), v, result, W().Env());
        return result.NewLeg;
    }
};

TEST(SidLegDialog, RunwayLegClimbsFromTheRunwayEndIntoTheEntryFix) {
    SidDialogRig r;
    LoadSidLegDialog(r.v, r.C(), true, 0);
    EXPECT_TRUE(r.v.OkEnabled);
    EXPECT_EQ(r.v.Runways.Count(), 4);
    const int32_t end = r.RunwayEnd("16");
    // Selected is a row of the list, while the runway index is item data, so Find translates one
    // into the other.
    r.v.Runways.Selected = r.v.Runways.Find(end);
    // Choosing the runway fills in the identifier and name. It comes before the close because the
    // leg's display name is put together from the two, "1A" and "RWY16" giving "1A RWY16".
    SidRunwayChosen(r.v, r.C(), true);
    EXPECT_EQ(r.v.NameRwy, "RWY16");
    EXPECT_EQ(r.v.IdRwy, "1A");
    const int32_t leg = r.AddLeg(0);
    ASSERT_GT(leg, 1);
    const Chart& c = r.C();
    const ChartLeg& l = c.Legs[static_cast<size_t>(leg)];
    const RunwayRecord& rwy = c.DepRunways[static_cast<size_t>(end)];
    EXPECT_EQ(l.LegType, kLegRunwayDeparture);
    EXPECT_EQ(l.Runway, end);
    EXPECT_EQ(l.DisplayName, "1A RWY16");
    ASSERT_EQ(l.Segments.UpperBound(), 3);

    const ChartWaypoint& f1 = FixAt(c, leg, 1);
    // The first fix lies on the runway heading, half the length less 100 ft from the runway's
    // position: 10000 / 2 - 100 = 4900 ft, or 1493.52 m.
    EXPECT_NEAR(
        RhumbDistance(static_cast<float>(rwy.Lon), static_cast<float>(rwy.Lat), f1.Lon, f1.Lat),
        1493.52, 2.0);
    EXPECT_NEAR(
        RhumbCourse(static_cast<float>(rwy.Lon), static_cast<float>(rwy.Lat), f1.Lon, f1.Lat),
        rwy.Heading, 0.2);
    EXPECT_FLOAT_EQ(f1.Altitude, 183.0f);
    EXPECT_EQ(f1.AltitudeType, kAltitudeAt);
    EXPECT_EQ(SegAt(c, leg, 1).ReportingPoint, 2);
    EXPECT_GT(SegAt(c, leg, 1).Navaid[0], 0);

    const ChartWaypoint& f2 = FixAt(c, leg, 2);
    // The second fix follows 2 NM after the first. Its altitude comes from the runway elevation:
    // 183 m is 600 ft, plus 1000 ft gives 1600 ft.
    EXPECT_NEAR(RhumbDistance(f1.Lon, f1.Lat, f2.Lon, f2.Lat), 3703.7, 5.0);
    EXPECT_NEAR(f2.Altitude, 1600 * kFt, 0.01f);
    EXPECT_EQ(f2.AltitudeType, kAltitudeAtOrAbove);

    EXPECT_EQ(SegAt(c, leg, 3).ToFix, SegAt(c, 1, 1).ToFix);  // the entry fix, shared
    EXPECT_EQ(SegAt(c, leg, 3).Deletable, kFalse);
    EXPECT_EQ(SegAt(c, leg, 1).Deletable, kTrue);
    // The leg ends on the fix of leg 1's first segment, so the flight goes on with leg 1 at
    // position 2, the segment after the shared fix.
    EXPECT_EQ(l.NextLeg.Leg, 1);
    EXPECT_EQ(l.NextLeg.Position, 2);
}

// The cases sit around the rounding steps. 197 m is 646 ft and goes down to 600, so 1600. 198 m is
// 649.6 ft yet gives 1700, which fits rounding to whole feet (650) before rounding to hundreds. 15
// m (49 ft) and 16 m (52 ft) fall on either side of 50. At -20 m the rounded elevation counts as
// 0, so the result does not drop below 1000 ft.
TEST(SidLegDialog, SecondFixAltitudeIsTheRunwayRoundedPlusAThousandFeet) {
    struct Case {
        double metres;
        float feet;
    } const cases[] = {{197, 1600}, {198, 1700}, {15, 1000}, {16, 1100}, {-20, 1000}, {183, 1600}};
    for (const Case& k : cases)
        EXPECT_NEAR(RoundedPlusThousandFeet(k.metres), k.feet * kFt, 0.01f) << k.metres;
}

TEST(SidLegDialog, RunwayShorterThanTwoHundredFeetPutsTheFirstFixAtItsCentre) {
    SidDialogRig r;
    // Half of 150 ft less 100 ft would be -25 ft, behind the centre. The distance is held at zero
    // instead, so the fix stays on the runway's position.
    r.C().DepRunways[1].Length = 150;
    LoadSidLegDialog(r.v, r.C(), true, 0);
    r.v.Runways.Selected = r.v.Runways.Find(1);
    const int32_t leg = r.AddLeg(0);
    const RunwayRecord& rwy = r.C().DepRunways[1];
    const ChartWaypoint& f1 = FixAt(r.C(), leg, 1);
    EXPECT_NEAR(
        RhumbDistance(static_cast<float>(rwy.Lon), static_cast<float>(rwy.Lat), f1.Lon, f1.Lat),
        0.0, 0.5);
}

// The new transition leaves the branch fix 5 NM out, 30 degrees off the branch segment's
// course 000 toward the bearing from the airport.
TEST(SidLegDialog, TransitionTurnsThirtyDegreesTowardTheAirportBearing) {
    struct Case {
        // The turn is 30 degrees to the side on which the airport bearing lies: 45 is right of 000
        // and gives 030, 315 is left of it and gives 330. With bearing and course equal, the turn
        // goes right.
        float bearing, course;
    } const cases[] = {{45, 30}, {315, 330}, {0, 30}};
    for (const Case& k : cases) {
        SidDialogRig r;
        r.AddBranchFixes(k.bearing);
        LoadSidLegDialog(r.v, r.C(), true, 0);
        EXPECT_TRUE(r.v.TransitionEnabled);
        // The last segment is the open end, so the one before it leads to W. No exit is chosen in
        // this test: the dialog proposes W by itself.
        const int32_t branchPos = r.C().Legs[1].Segments.UpperBound() - 1;
        // W is copied, not referenced, because AddLeg adds waypoints to the chart before the
        // values are compared.
        const ChartWaypoint w = FixAt(r.C(), 1, branchPos);
        const int32_t leg = r.AddLeg(1);
        const Chart& c = r.C();
        const ChartLeg& l = c.Legs[static_cast<size_t>(leg)];
        EXPECT_EQ(l.LegType, kLegSidTransition);
        EXPECT_EQ(l.Mandatory, kFalse);
        EXPECT_EQ(l.PrevLeg.Leg, 1);
        const ChartWaypoint& p = FixAt(c, leg, 1);
        EXPECT_NEAR(RhumbCourse(w.Lon, w.Lat, p.Lon, p.Lat), k.course, 0.3) << k.bearing;
        EXPECT_NEAR(RhumbDistance(w.Lon, w.Lat, p.Lon, p.Lat), 9259.26, 10.0);
        EXPECT_FLOAT_EQ(p.Altitude, w.Altitude);
        EXPECT_EQ(SegAt(c, leg, 1).FromFix, SegAt(c, 1, branchPos).ToFix);
        EXPECT_EQ(SegAt(c, leg, 2).ToFix, 0);  // open end
    }
}

// A branch at the airport fix has no start fix: the reference is the heading of the chart's
// first runway, so the transition leaves on that heading + 30.
TEST(SidLegDialog, TransitionFromTheAirportFixTakesTheFirstRunwaysHeading) {
    SidDialogRig r;
    LoadSidLegDialog(r.v, r.C(), true, 0);
    // Leg 1, position 1 is the airport fix. It has to be selected explicitly.
    SelectBranchFix(r.v.Exit, r.v.BranchFixes, 1, 1);
    const int32_t leg = r.AddLeg(1);
    const ChartWaypoint& w = FixAt(r.C(), 1, 1);
    const ChartWaypoint& p = FixAt(r.C(), leg, 1);
    const float heading = r.C().DepRunways[1].Heading;
    // Normalize360 keeps the expected course in range when the heading is above 330; 340 + 30
    // would become 10.
    EXPECT_NEAR(RhumbCourse(w.Lon, w.Lat, p.Lon, p.Lat), Normalize360(heading + 30), 0.3);
}

TEST(SidLegDialog, NoBranchStartsAtTheAirportAndIsMandatory) {
    SidDialogRig r;
    // An elevation set just for this test shows that the first fix takes its altitude from the
    // airport, in metres and without the extra 1000 ft of a runway leg.
    r.C().DepAirport.Elevation = 432;
    LoadSidLegDialog(r.v, r.C(), true, 0);
    // The 0 passed to Find is the item data that stands for no branch. That it is also row 0 is
    // checked separately below and follows from the sort order.
    r.v.Exit.Selected = r.v.Exit.Find(0);
    EXPECT_EQ(r.v.Exit.Texts[static_cast<size_t>(r.v.Exit.Selected)], "(none)");
    EXPECT_EQ(r.v.Exit.Selected, 0);  // sorted first
    SidExitChosen(r.v, r.C());
    EXPECT_TRUE(r.v.Sid);
    EXPECT_FALSE(r.v.TransitionEnabled);
    // The tab is still the transition tab; the cleared exit is what makes this a leg of its own.
    const int32_t leg = r.AddLeg(1);
    const Chart& c = r.C();
    const ChartWaypoint& p = FixAt(c, leg, 1);
    EXPECT_NEAR(p.Lat, c.DepAirport.Lat, 1e-4);
    EXPECT_NEAR(p.Lon, c.DepAirport.Lon, 1e-4);
    EXPECT_FLOAT_EQ(p.Altitude, 432.0f);
    EXPECT_EQ(c.Legs[static_cast<size_t>(leg)].Mandatory, kTrue);
    EXPECT_EQ(SegAt(c, leg, 1).Deletable, kTrue);
    EXPECT_EQ(SegAt(c, leg, 1).FromFix, 0);
}

// Properties "(none)": mandatory, the first segment not deletable and without start fix.
TEST(SidLegDialog, PropertiesWithoutBranchMakeTheFirstSegmentFixed) {
    SidDialogRig r;
    r.AddBranchFixes(45);
    LoadSidLegDialog(r.v, r.C(), true, 0);
    const int32_t leg = r.AddLeg(1);
    // The leg must start out with a branch, or the check for a missing start fix at the end would
    // pass without the dialog doing anything.
    ASSERT_NE(SegAt(r.C(), leg, 1).FromFix, 0);
    LoadSidLegDialog(r.v, r.C(), false, leg);
    EXPECT_EQ(r.v.Tab, 1);
    EXPECT_FALSE(r.v.RunwayTabEnabled);
    EXPECT_FALSE(r.v.Sid);
    r.v.Exit.Selected = r.v.Exit.Find(0);
    // The handler has to follow the changed selection, as it does when a user picks an exit.
    // Closing then turns the existing transition into a main leg and cuts its link to leg 1.
    SidExitChosen(r.v, r.C());
    LegDialogResult result{"PROP", false, 0};
    CloseSidLegDialog(r.C(), r.v, result, r.W().Env());
    const ChartLeg& l = r.C().Legs[static_cast<size_t>(leg)];
    EXPECT_EQ(l.Mandatory, kTrue);
    EXPECT_EQ(l.PrevLeg.Leg, 0);
    EXPECT_EQ(l.LegType, kLegSidMain);
    EXPECT_EQ(SegAt(r.C(), leg, 1).Deletable, kFalse);
    EXPECT_EQ(SegAt(r.C(), leg, 1).FromFix, 0);
}

TEST(SidLegDialog, LegOneIsNeverATransition) {
    SidDialogRig r;
    r.AddBranchFixes(45);
    LoadSidLegDialog(r.v, r.C(), false, 1);
    EXPECT_TRUE(r.v.Sid);
    EXPECT_FALSE(r.v.TransitionEnabled);
    EXPECT_FALSE(r.v.Exit.Enabled);
    // The selection is forced although the list is disabled, to show that the handler itself
    // refuses to make leg 1 a transition.
    r.v.Exit.Selected = 1;
    SidExitChosen(r.v, r.C());
    EXPECT_FALSE(r.v.TransitionEnabled);
}

TEST(SidLegDialog, NamesTheThirdTransitionAfterTwo) {
    SidDialogRig r;
    r.AddBranchFixes(45);
    for (int i = 0; i < 2; ++i) {
        // The dialog is loaded again before each leg, since the proposed number is worked out at
        // load from the legs the chart has by then.
        LoadSidLegDialog(r.v, r.C(), true, 0);
        r.AddLeg(1);
    }
    LoadSidLegDialog(r.v, r.C(), true, 0);
    EXPECT_EQ(r.v.Id, "TR3");
    EXPECT_EQ(r.v.Name, "Transition3");
}

TEST(SidLegDialog, CancelChangesNothing) {
    for (const bool add : {true, false}) {
        SidDialogRig r;
        // A full copy of the chart, so that changes made by loading the dialog would show up as
        // well as those made by closing it.
        const Chart before = r.C();
        LoadSidLegDialog(r.v, r.C(), add, 1);
        r.v.Id = r.v.IdRwy = "X";
        r.v.Exit.Selected = r.v.Exit.Find(0);
        LegDialogResult result{add ? "ADD" : "PROP", true, 0};
        CloseSidLegDialog(r.C(), r.v, result, r.W().Env());
        EXPECT_EQ(result.NewLeg, 0);
        EXPECT_TRUE(r.C().Legs == before.Legs);
        EXPECT_TRUE(r.C().Segments == before.Segments);
        EXPECT_TRUE(r.C().Waypoints == before.Waypoints);
    }
}

TEST(SidLegDialog, ChartWithoutRunwaysCannotTakeALeg) {
    SidDialogRig r;
    // Without a departure runway OK stays disabled, even though only the transition tab could be
    // wanted.
    r.C().DepRunways.Reset();
    LoadSidLegDialog(r.v, r.C(), true, 0);
    EXPECT_FALSE(r.v.OkEnabled);
}

}  // namespace
}  // namespace vp
