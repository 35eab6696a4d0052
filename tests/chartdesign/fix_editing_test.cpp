// SPDX-License-Identifier: GPL-3.0-or-later
// Inserting and moving fixes from the grid and the map, the glide slope both ways and the
// altitude restriction.
#include "charts/fix_editing.h"

#include <gtest/gtest.h>

#include "charts/chart_lookups.h"
#include "core/geo/geodesy.h"
#include "design_rig.h"

namespace vp {
namespace {

// The join fix is the to-fix of row 3, the transition's last row. A fix inserted behind it belongs
// to the main leg, so leg 1 grows by one while leg 2 keeps its three segments.
TEST(FixEditing, InsertAfterATransitionsLastRowGoesIntoTheMainLeg) {
    DesignRig rig(kChartStar);  // leg 2 runs into the main leg at its second fix
    Chart& c = rig.C();
    rig.Show(2);
    const int32_t joinFix = rig.SegOfRow(3).ToFix;
    const int32_t mainCount = c.Legs[1].Segments.UpperBound();
    const int32_t added = InsertFixAfterRow(rig.W(), 3, 8.6f, 49.6f);
    EXPECT_EQ(c.Legs[1].Segments.UpperBound(), mainCount + 1);
    EXPECT_EQ(c.Legs[1].Segments[3], added);
    EXPECT_EQ(c.Segments[static_cast<size_t>(added)].FromFix, joinFix);
    EXPECT_EQ(c.Legs[2].Segments.UpperBound(), 3);
    // NextLeg holds a position in the main leg's segment list, not a segment index. After the
    // insert that position must still lead to a segment starting at the join fix, which is now the
    // new one.
    const LegPosition next = c.Legs[2].NextLeg;
    EXPECT_EQ(
        c.Segments[static_cast<size_t>(c.Legs[1].Segments[static_cast<size_t>(next.Position)])]
            .FromFix,
        joinFix);
    EXPECT_EQ(c.Segments[static_cast<size_t>(added)].ReportingPoint, kReportOnRequest);
}

TEST(FixEditing, InsertSplitsTheAirwayOfTheNextSegmentOnly) {
    DesignRig rig(kChartEnRoute);
    rig.Show(2);
    // Non-zero minimums on the row to be split, so that the zeros expected below show that the
    // insert cleared them.
    rig.SegOfRow(13).MinAltitude = 1500;
    rig.FixOfRow(13).MinAltitude = 1500;
    // Both segment indices are taken before the insert, because the new row 13 pushes the old rows
    // 13 and 14 down while the indices keep naming the same segments.
    const int32_t split = SegmentOfRow(rig.C(), rig.W().RowIndex(), 13);
    const int32_t after = SegmentOfRow(rig.C(), rig.W().RowIndex(), 14);
    const int32_t added = InsertFixAfterRow(rig.W(), 12, 8.6f, 48.3f);
    const Chart& c = rig.C();
    EXPECT_EQ(c.Segments[static_cast<size_t>(split)].Airway, "");
    EXPECT_EQ(c.Segments[static_cast<size_t>(split)].MinAltitude, 0);
    EXPECT_EQ(
        c.Waypoints[static_cast<size_t>(c.Segments[static_cast<size_t>(split)].ToFix)].MinAltitude,
        0);
    EXPECT_EQ(c.Segments[static_cast<size_t>(after)].Airway, "UN850");
    const ChartWaypoint& f =
        c.Waypoints[static_cast<size_t>(c.Segments[static_cast<size_t>(added)].ToFix)];
    EXPECT_EQ(f.AltitudeType, kAltitudeAtOrAbove);
    EXPECT_EQ(f.Altitude, 0);
    EXPECT_EQ(f.Ident, "WP/13");
}

// Altitudes are stored in metres, hence the factor 0.3048. With 3000 ft before and 2000 ft after,
// the new fix gets (3000 + 2000) / 2 = 2500 ft.
TEST(FixEditing, ApproachFixBetweenTwoAltitudesTakesTheMean) {
    DesignRig rig(kChartApproach);
    rig.Show(3);
    rig.FixOfRow(1).Altitude = 3000 * 0.3048f;
    rig.FixOfRow(1).AltitudeType = kAltitudeAtOrAbove;
    rig.FixOfRow(2).Altitude = 2000 * 0.3048f;
    const int32_t added = InsertFixAfterRow(rig.W(), 1, 8.7f, 47.5f);
    const ChartWaypoint& f =
        rig.C().Waypoints[static_cast<size_t>(rig.C().Segments[static_cast<size_t>(added)].ToFix)];
    EXPECT_NEAR(f.Altitude / 0.3048f, 2500, 0.1);
    EXPECT_EQ(f.AltitudeType, kAltitudeAtOrAbove);
}

// An approach with a 3 degree glide slope and its final leg shown, so the tests can compare height
// above the runway with distance from touchdown.
struct GlideRig : DesignRig {
    GlideRig() : DesignRig(kChartApproach) {
        C().ApproachIlsNavaid.GlideSlope = 3;
        C().ApproachIlsNavaid.HasGlideSlope = kTrue;
        Show(2, 1);  // the final approach, row 1 the FAF
    }
    // The last fix of leg 2 stands for the touchdown point, and the distance runs along the rhumb
    // line in metres.
    float FromTouchdown() {
        const ChartWaypoint& t = C().Waypoints[static_cast<size_t>(LastFixOfLeg(C(), 2))];
        return RhumbDistance(t.Lon, t.Lat, FixOfRow(1).Lon, FixOfRow(1).Lat);
    }
    float Elevation() {
        return static_cast<float>(C().DestRunways[static_cast<size_t>(C().DestRunway)].Elevation);
    }
};

// 1000 ft is 304.8 m, and 304.8 / tan 3° gives about 5816 m from touchdown, within the 5 m
// allowed.
TEST(FixEditing, FixFromGlideSlopeThreeDegreesAThousandFeet) {
    GlideRig rig;
    FixFromGlideSlope(rig.W(), 1, rig.Elevation() + 1000 * 0.3048f);
    EXPECT_NEAR(rig.FromTouchdown(), 5815, 5);
    EXPECT_EQ(rig.W().Armings.back(), (std::pair<std::string, int>{"ALTCHG", 200}));
}

TEST(FixEditing, PlacedByAltitudeKeepsItOnTheNextDrag) {
    GlideRig rig;
    const float altitude = rig.Elevation() + 1500 * 0.3048f;
    FixFromGlideSlope(rig.W(), 1, altitude);
    // The test stores the altitude itself before the drag, so the check below compares it with
    // what the drag leaves there.
    rig.FixOfRow(1).Altitude = altitude;
    const ChartWaypoint at = rig.FixOfRow(1);
    // Old and new position are the same, so the altitude worked out from the slope must come back
    // to the one that placed the fix.
    ApplyFixPosition(rig.W(), false, at.Lon, at.Lat, at.Lon, at.Lat);
    EXPECT_NEAR(rig.FixOfRow(1).Altitude, altitude, 0.5f);
    EXPECT_EQ(rig.design.FixDragActive, kTrue);
    // The flag must be down again afterwards, since SetAltitudeType ignores its call while it is
    // set.
    EXPECT_EQ(rig.design.DesignFormFilling, 0);
}

TEST(FixEditing, FlatSlopeMovesNothing) {
    GlideRig rig;
    // HasGlideSlope stays true, so the zero angle alone has to stop the move; a height divided by
    // tan 0 has no finite distance.
    rig.C().ApproachIlsNavaid.GlideSlope = 0;
    const ChartWaypoint before = rig.FixOfRow(1);
    FixFromGlideSlope(rig.W(), 1, rig.Elevation() + 300);
    EXPECT_EQ(rig.FixOfRow(1), before);
    EXPECT_TRUE(rig.W().Armings.empty());
}

// Row 3 starts at the fix of row 2, so moving that fix must also change the course of row 3 and
// its grid cell, all counted as one change.
TEST(FixEditing, MoveRewritesTheRowsAndTheNextCourse) {
    DesignRig rig(kChartSid);
    rig.Show(1, 2);
    const float nextCourse = rig.SegOfRow(3).Course;
    const std::string cellBefore = rig.W().Controls().Grid.Text(3, 1);
    MoveFix(rig.W(), false, rig.FixOfRow(2).Lon + 0.1f, rig.FixOfRow(2).Lat, false);
    EXPECT_NE(rig.SegOfRow(3).Course, nextCourse);
    EXPECT_NE(rig.W().Controls().Grid.Text(3, 1), cellBefore);
    EXPECT_EQ(rig.W().Changes, 1);
}

TEST(FixEditing, AltitudeTypeShowsOrClearsTheAltitude) {
    DesignRig rig(kChartSid);
    rig.Show(1, 2);
    DesignControls& c = rig.W().Controls();
    SetAltitudeType(rig.W(), 2, kAltitudeNone);
    EXPECT_EQ(rig.FixOfRow(2).AltitudeType, kAltitudeNone);
    EXPECT_EQ(c.Altitude, "");
    EXPECT_FALSE(c.AltitudeSpin.Enabled);
    EXPECT_EQ(c.Grid.Text(2, 3), "");
    // 5000 returns without being entered again, so choosing no altitude only emptied the display.
    SetAltitudeType(rig.W(), 2, kAltitudeAtOrBelow);
    EXPECT_EQ(c.Altitude, "5000");
    EXPECT_EQ(c.Grid.Text(2, 3), "-/5000");
    EXPECT_TRUE(c.AltitudeSpin.Enabled);
    // While the form is being filled, a type change is ignored and the fix keeps at or below.
    rig.design.DesignFormFilling = kTrue;
    SetAltitudeType(rig.W(), 2, kAltitudeAt);
    EXPECT_EQ(rig.FixOfRow(2).AltitudeType, kAltitudeAtOrBelow);
}

}  // namespace
}  // namespace vp
