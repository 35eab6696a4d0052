// SPDX-License-Identifier: GPL-3.0-or-later
// The arrival leg dialog: transitions, vias, "(None)" and main-leg names.
#include "chartdesign/star_leg_dialog.h"

#include <gtest/gtest.h>

#include "chartdesign/leg_dialog_geometry.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_segments.h"
#include "tests/chartdesign/terminal_rig.h"

namespace vp {
namespace {

// A new STAR chart at EDDF whose main leg gets two fixes F then W before its open end: W 20 km
// from the airport at a bearing, reached on a course from F 10 km before it, at 1500 m.
struct StarDialogRig : TerminalRig {
    StarLegValues v;
    // Position of W in leg 1, 0 until AddFixes has run. Tests that use it must call AddFixes
    // first.
    int32_t wPosition = 0;
    StarDialogRig() : TerminalRig(kChartStar) { Create(chartfix::kEddf); }
    // The bearing places W as seen from the airport, and inbound is the course flown from F into
    // W. The two are independent, so a test can put the airport bearing on either side of the
    // course.
    void AddFixes(float bearing, float inbound) {
        const AirportRecord& a = C().DestAirport;
        const GeoPoint w =
            PointOnCourse(static_cast<float>(a.Lon), static_cast<float>(a.Lat), 20000, bearing);
        // F lies on the reverse of the inbound course: for 090 it is 10 km from W on 270, so
        // flying from F to W gives 090 again.
        const GeoPoint f = PointOnCourse(w.Lon, w.Lat, 10000, Normalize360(inbound + 180));
        for (const GeoPoint p : {f, w}) {
            NewSegment s;
            s.Lon = p.Lon;
            s.Lat = p.Lat;
            s.Altitude = 1500;
            InsertSegment(C(), C().Legs[1].Segments.UpperBound(), 1, s, W().Env());
        }
        // Taken after both inserts, when the open end is the last segment and W the one before it.
        wPosition = C().Legs[1].Segments.UpperBound() - 1;
        RenameLegFixes(C(), 1);
    }
    // Closes the dialog in mode "ADD" for a new leg or "PROP" for changes to an existing one. The
    // return value is the new leg's index, and 0 after a cancelled close.
    int32_t Close(const char* mode, bool cancelled = false) {
        LegDialogResult result{mode, cancelled, 0};
        CloseStarLegDialog(C(), v, result, W().Env());
        return result.NewLeg;
    }
};

// Entry reached on 090 (looking back 270): the transition's first fix lies 5 NM out, 30
// degrees off 270 toward the airport bearing, at the entry altitude rounded plus 1000 ft.
TEST(StarLegDialog, TransitionTurnsThirtyDegreesOffTheReverseCourse) {
    struct Case {
        float bearing, course;
    } const cases[] = {{270, 300}, {250, 240}};
    for (const Case& k : cases) {
        StarDialogRig r;
        r.AddFixes(k.bearing, 90);
        LoadStarLegDialog(r.v, r.C(), true, 0);
        EXPECT_EQ(r.v.IdTrans, "TR1 1A");
        EXPECT_EQ(r.v.NameTrans, "Transition1");
        // The entry is found by leg and position, so the test does not depend on how the list is
        // sorted.
        SelectBranchFix(r.v.Entry, r.v.EntryFixes, 1, r.wPosition);
        r.v.Tab = 0;
        const int32_t leg = r.Close("ADD");
        ASSERT_GT(leg, 1);
        const Chart& c = r.C();
        const ChartLeg& l = c.Legs[static_cast<size_t>(leg)];
        const ChartWaypoint w = FixAt(c, 1, r.wPosition);
        const ChartWaypoint& p = FixAt(c, leg, 1);
        EXPECT_EQ(l.LegType, kLegStarTransition);
        EXPECT_EQ(l.Mandatory, kFalse);
        EXPECT_NEAR(RhumbCourse(w.Lon, w.Lat, p.Lon, p.Lat), k.course, 0.3) << k.bearing;
        EXPECT_NEAR(RhumbDistance(w.Lon, w.Lat, p.Lon, p.Lat), 9259.26, 10.0);
        // 4921 ft rounds to 4900, and 1000 ft on top gives 5900.
        EXPECT_NEAR(p.Altitude, 5900 * kFt, 0.01f);  // 1500 m = 4921 ft
        // The transition has two segments and no open end: one to its own new fix and one to W.
        // The second uses the main leg's own waypoint, so it can be neither deleted nor extended
        // by an insert.
        ASSERT_EQ(l.Segments.UpperBound(), 2);
        EXPECT_EQ(SegAt(c, leg, 2).ToFix, SegAt(c, 1, r.wPosition).ToFix);
        EXPECT_EQ(SegAt(c, leg, 2).Deletable, kFalse);
        EXPECT_FALSE(SegAt(c, leg, 2).Insertable);
        EXPECT_EQ(SegAt(c, leg, 1).Deletable, kTrue);
        EXPECT_EQ(l.NextLeg.Leg, 1);
        // The flight joins the main leg after W, hence the position one past it.
        EXPECT_EQ(l.NextLeg.Position, r.wPosition + 1);
    }
}

TEST(StarLegDialog, ViaTurnsAwayFromTheAirportBearingAtTheBranchAltitude) {
    struct Case {
        float bearing, course;
    } const cases[] = {{45, 330}, {315, 30}};
    for (const Case& k : cases) {
        StarDialogRig r;
        r.AddFixes(k.bearing, 0);
        LoadStarLegDialog(r.v, r.C(), true, 0);
        EXPECT_EQ(r.v.IdVia, "V1 1A");
        EXPECT_EQ(r.v.NameVia, "Via1");
        SelectBranchFix(r.v.Exit, r.v.BranchFixes, 1, r.wPosition);
        r.v.Tab = 1;
        const int32_t leg = r.Close("ADD");
        ASSERT_GT(leg, 1);
        const Chart& c = r.C();
        const ChartWaypoint w = FixAt(c, 1, r.wPosition);
        const ChartWaypoint& p = FixAt(c, leg, 1);
        EXPECT_EQ(c.Legs[static_cast<size_t>(leg)].LegType, kLegStarVia);
        EXPECT_NEAR(RhumbCourse(w.Lon, w.Lat, p.Lon, p.Lat), k.course, 0.3) << k.bearing;
        // Unlike the transition, the via keeps the altitude of its branch fix, without rounding or
        // the extra 1000 ft.
        EXPECT_FLOAT_EQ(p.Altitude, 1500.0f);
        EXPECT_EQ(SegAt(c, leg, 1).FromFix, SegAt(c, 1, r.wPosition).ToFix);
        // A via starts at the shared fix and its far end is open, the mirror image of a
        // transition, which ends at the shared fix.
        EXPECT_EQ(SegAt(c, leg, 2).ToFix, 0);
        EXPECT_EQ(c.Legs[static_cast<size_t>(leg)].PrevLeg.Leg, 1);
    }
}

TEST(StarLegDialog, TransitionWithoutEntryIsOpenAndMandatory) {
    StarDialogRig r;
    LoadStarLegDialog(r.v, r.C(), true, 0);
    // No entry means item data 0. The leg then has no next leg, its last segment stays open, and
    // its first segment becomes fixed.
    r.v.Entry.Selected = r.v.Entry.Find(0);
    EXPECT_EQ(r.v.Entry.Texts[static_cast<size_t>(r.v.Entry.Selected)], "(None)");
    const int32_t leg = r.Close("ADD");
    const Chart& c = r.C();
    const ChartLeg& l = c.Legs[static_cast<size_t>(leg)];
    EXPECT_EQ(l.Mandatory, kTrue);
    EXPECT_EQ(l.NextLeg.Leg, 0);
    EXPECT_EQ(SegAt(c, leg, 1).Deletable, kFalse);
    EXPECT_EQ(SegAt(c, leg, 2).ToFix, 0);
    // Leg 1's first fix is the airport fix: the reference is the first runway's heading.
    const ChartWaypoint& w = FixAt(c, 1, 1);
    const ChartWaypoint& p = FixAt(c, leg, 1);
    EXPECT_NEAR(RhumbCourse(w.Lon, w.Lat, p.Lon, p.Lat),
                Normalize360(c.DestRunways[1].Heading + 30), 0.3);
}

// "(None)" is recognised by its item data, also when another entry sorts before it.
TEST(StarLegDialog, PropertiesKnowNoneByItsItemData) {
    StarDialogRig r;
    r.AddFixes(270, 90);
    LoadStarLegDialog(r.v, r.C(), true, 0);
    SelectBranchFix(r.v.Entry, r.v.EntryFixes, 1, r.wPosition);
    const int32_t leg = r.Close("ADD");
    // The waypoint index is kept because it identifies W even after its display name changes.
    const int32_t wFix = SegAt(r.C(), 1, r.wPosition).ToFix;
    // '#' comes before '(' in character order, so W takes row 0 and "(None)" moves down. Code that
    // took row 0 for no entry would cut the link to the main leg here.
    r.C().Waypoints[static_cast<size_t>(wFix)].DisplayName = "#W";  // sorts before "(None)"

    LoadStarLegDialog(r.v, r.C(), false, leg);
    EXPECT_EQ(r.v.Tab, 0);
    EXPECT_FALSE(r.v.ViaTabEnabled);
    ASSERT_EQ(r.v.Entry.Texts[0], "#W");
    EXPECT_EQ(r.v.Entry.Selected, 0);
    // Closing without a change must leave the link to leg 1 and the shared end fix as they were.
    r.Close("PROP");
    EXPECT_EQ(r.C().Legs[static_cast<size_t>(leg)].NextLeg.Leg, 1);
    EXPECT_EQ(SegAt(r.C(), leg, 2).ToFix, wFix);

    LoadStarLegDialog(r.v, r.C(), false, leg);
    r.v.Entry.Selected = r.v.Entry.Find(0);
    // Now "(None)" really is chosen, and the same close step detaches the leg: no next leg, an
    // open end, mandatory, and a first segment that can't be deleted.
    r.Close("PROP");
    const ChartLeg& l = r.C().Legs[static_cast<size_t>(leg)];
    EXPECT_EQ(l.NextLeg.Leg, 0);
    EXPECT_EQ(l.Mandatory, kTrue);
    EXPECT_EQ(SegAt(r.C(), leg, 2).ToFix, 0);
    EXPECT_EQ(SegAt(r.C(), leg, 1).Deletable, kFalse);
}

TEST(StarLegDialog, ViaPrefixGoesOnlyIntoTheViasName) {
    StarDialogRig r;
    r.AddFixes(45, 0);
    const int32_t wFix = SegAt(r.C(), 1, r.wPosition).ToFix;
    r.C().Waypoints[static_cast<size_t>(wFix)].NameSetByUser = kTrue;
    r.C().Waypoints[static_cast<size_t>(wFix)].Ident = "ABC";
    r.C().Waypoints[static_cast<size_t>(wFix)].Name = "Alpha";
    LoadStarLegDialog(r.v, r.C(), false, 1);
    ASSERT_TRUE(r.v.MainFrame);
    // The properties of leg 1 fill the main leg's name list, so it is copied into the via's list
    // to give the handler an entry for W.
    r.v.ViaNames = r.v.MainNames;
    r.v.ViaNames.Selected = r.v.ViaNames.Find(wFix);
    ASSERT_GE(r.v.ViaNames.Selected, 0);
    // Remembered before the handler runs, to show that choosing a via name leaves the transition's
    // name alone.
    const std::string transName = r.v.NameTrans;
    StarViaNameChosen(r.v, r.C());
    EXPECT_EQ(r.v.IdVia, "ABC");
    // The prefix is joined to the fix name without a space, while the identifier above is taken
    // over as it is.
    EXPECT_EQ(r.v.NameVia, "ViaAlpha");
    EXPECT_EQ(r.v.NameTrans, transName);
}

TEST(StarLegDialog, MainLegPropertiesChangeOnlyItsNames) {
    StarDialogRig r;
    r.AddFixes(45, 0);
    const Chart before = r.C();
    LoadStarLegDialog(r.v, r.C(), false, 1);
    EXPECT_TRUE(r.v.MainFrame);
    EXPECT_EQ(r.v.IdMain, "STAR");
    r.v.IdMain = "ROKEM";
    r.v.NameMain = "1A";
    r.Close("PROP");
    // The display name is the identifier and the name with a space between them. The segments,
    // both the leg's list and the chart's table, stay equal to the copy taken before.
    EXPECT_EQ(r.C().Legs[1].DisplayName, "ROKEM 1A");
    EXPECT_TRUE(r.C().Legs[1].Segments == before.Legs[1].Segments);
    EXPECT_TRUE(r.C().Segments == before.Segments);
}

TEST(StarLegDialog, CancelChangesNothing) {
    StarDialogRig r;
    r.AddFixes(45, 0);
    const Chart before = r.C();
    LoadStarLegDialog(r.v, r.C(), true, 0);
    r.v.IdTrans = "X";
    // Cancel reports no new leg even in add mode, and the edited identifier is dropped.
    EXPECT_EQ(r.Close("ADD", true), 0);
    EXPECT_TRUE(r.C().Legs == before.Legs);
    EXPECT_TRUE(r.C().Waypoints == before.Waypoints);
}

}  // namespace
}  // namespace vp
