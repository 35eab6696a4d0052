// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "output/fs2000_plan.h"
#include "plan_file_scene.h"
#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

using testing::ReadText;

// Needs no folder of its own, unlike the EFIS test: the scene's settings already lead to Pilots
// under its home folder.
TEST(Fs2000PlanFile, MatchesTheHandWrittenFile) {
    PlanFileScene s;
    ASSERT_TRUE(WriteFs2000Plan(s.Data()));
    EXPECT_EQ(ReadText(s.Home.path() / "Pilots" / "LSZHEDDM.PLN"),
              ExpectedPlanFile("LSZHEDDM.PLN"));
    EXPECT_TRUE(s.Messages.shown().empty());
}

// The first and last waypoint lines are the departure and destination airports, whatever the rows
// hold. Only the rows strictly between the first and the last add lines of their own, so one row
// and two rows give the same two waypoints.
TEST(Fs2000PlanFile, HeaderAndWaypointCases) {
    struct Case {
        const char* what;
        size_t rows;
        int32_t ifr;
        std::vector<std::string> waypointHeads;
        const char* type;
    };
    const Case cases[] = {
        {"rows 0 and 1", 2, 0, {"waypoint.0=LSZH", "waypoint.1=EDDM"}, "type=VFR"},
        {"row 0 alone", 1, 1, {"waypoint.0=LSZH", "waypoint.1=EDDM"}, "type=IFR"},
        {"three rows", 3, 1, {"waypoint.0=LSZH", "waypoint.1=KLO", "waypoint.2=EDDM"}, "type=IFR"},
    };
    for (const auto& c : cases) {
        PlanFileScene s;
        s.F.Rows.resize(c.rows);
        s.F.Plan.Targets.Fs2000Ifr = c.ifr;
        const auto lines = CrLfLines(Fs2000PlanText(s.Data()));
        EXPECT_EQ(lines[3], c.type) << c.what;
        std::vector<std::string> heads;
        // rfind with position 0 tests for the prefix only. Cutting at the first comma leaves the
        // index and name, so coordinates and altitudes play no part here.
        for (const auto& l : lines)
            if (l.rfind("waypoint.", 0) == 0) heads.push_back(l.substr(0, l.find(',')));
        EXPECT_EQ(heads, c.waypointHeads) << c.what;
    }
}

// Altitudes are held in metres and written as whole feet with a sign: 100 m is 328.08 ft and gives
// +000328.00, and -30.48 m gives -000100.00. Without an airway the line ends at the comma, with no
// blank after it.
TEST(Fs2000PlanFile, MiddleLineEndsAndSigns) {
    PlanFileScene s;
    s.F.Rows.resize(3);
    PlanWaypoint& row = s.F.Rows[1];
    const std::pair<const char*, float> cases[] = {{"", 100}, {"UL607", -30.48f}};
    const char* expected[] = {"waypoint.1=KLO, V, N47* 33.75', E8* 37.50', +000328.00,",
                              "waypoint.1=KLO, V, N47* 33.75', E8* 37.50', -000100.00, UL607"};
    for (size_t i = 0; i < 2; ++i) {
        row.Airway = cases[i].first;
        row.Altitude = cases[i].second;
        // With three rows, waypoint.1 stands at index 14, directly after the line of waypoint.0.
        EXPECT_EQ(CrLfLines(Fs2000PlanText(s.Data()))[14], expected[i]);
    }
}

TEST(Fs2000PlanFile, CoordinateAndElevationTexts) {
    // The minutes are the fraction of a degree times 60: 0.3 degrees gives 18.00. A longitude
    // beyond 180 wraps, so 190 becomes W170, and zero counts as north.
    const struct {
        float v;
        bool lon;
        const char* text;
    } cases[] = {
        {47.44987f, false, "N47* 26.99'"}, {-122.3f, true, "W122* 18.00'"},
        {-33.5f, false, "S33* 30.00'"},    {190, true, "W170* 0.00'"},
        {8.5f, true, "E8* 30.00'"},        {0, false, "N0* 0.00'"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatLatLonDegMin(c.v, c.lon), c.text) << c.v;
    EXPECT_EQ(FormatElevation6(1416), "001416.00");
    EXPECT_EQ(FormatElevation6(1416.5f), "001416.00");  // halves to even
    // The minus sign is added in front of the six digits. Positive values have no sign here,
    // whereas waypoint lines show a plus.
    EXPECT_EQ(FormatElevation6(-100), "-000100.00");
}

TEST(Fs2000PlanFile, NamedIntersectionWithinFiveKilometres) {
    const auto f = planfiles::BuildPlanFileFixture();
    // BOMBI lies 3 km from its row, TOC 6 km; RILAX is no intersection at a navaid.
    EXPECT_EQ(FindNamedIntersection("BOMBI", 8.875f, 47.75f, 5000, f.Intersections), 7);
    // Zero means that nothing was found. The name alone is not enough: it must also lie within the
    // limit in metres, and its case must match, as the lower-case "bombi" shows.
    EXPECT_EQ(FindNamedIntersection("TOC", 8.8125f, 47.6875f, 5000, f.Intersections), 0);
    EXPECT_EQ(FindNamedIntersection("RILAX", 9.125f, 47.875f, 5000, f.Intersections), 0);
    EXPECT_EQ(FindNamedIntersection("bombi", 8.875f, 47.75f, 5000, f.Intersections), 0);
    IntersectionRecord found;
    // This variant returns the distance in metres and copies the record into its first argument.
    EXPECT_NEAR(NearestIntersectionByName(found, "BOMBI", 8.875f, 47.75f, 5000, f.Intersections),
                3002, 30);
    EXPECT_EQ(found.Name, "BOMBI");
}

// POLAR sits second in the list but is reported as 3, the first field of its record. The arguments
// are longitude, then latitude. From 89.6N the 0.1 degree of latitude alone is about 11 km, inside
// 50000 m but outside 5000 m. The last query lies at the opposite pole.
TEST(Fs2000PlanFile, IntersectionSearchAtThePoleAndTheDateLine) {
    const IntersectionSet set = BuildIntersectionSet(
        {IntersectionRecord{}, IntersectionRecord{3, "POLAR", 179.7f, 89.7f, 4}});
    EXPECT_EQ(FindNamedIntersection("POLAR", 179.6f, 89.6f, 50000, set), 3);
    EXPECT_EQ(FindNamedIntersection("POLAR", 359.6f, 89.6f, 5000, set), 0);
    EXPECT_EQ(FindNamedIntersection("POLAR", -179.6f, -89.6f, 5000, set), 0);
}

TEST(Fs2000PlanFile, AirportPointInsideTheThreshold) {
    RunwayRecord r;
    r.Lat = 0;
    r.Lon = 10;
    r.Heading = 90;
    r.Length = 10300;  // 10000 ft from the centre's 300 ft: 1524 m west
    // Half the length less 150 ft is 5150 - 150 = 5000 ft, or 1524 m. The point lies against the
    // heading from the centre, so for heading 90 it is west of 10 E and the latitude stays 0.
    const GeoPoint p = Fs2000AirportPoint(r);
    EXPECT_NEAR(RhumbDistance(10, 0, p.Lon, p.Lat), 1524, 1);
    EXPECT_LT(p.Lon, 10);
    EXPECT_NEAR(p.Lat, 0, 1e-6);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// Both middle rows get the same position and the same turn, so the segment type alone explains why
// only the first one moves.
TEST(Fs2000PlanFile, EarlyTurnMovesMiddleLinesBackAlongTheInboundLeg) {
    PlanFileScene s;
    s.T.EarlyTurn = 1;
    s.F.Rows.resize(4);
    for (size_t i : {1u, 2u}) {
        PlanWaypoint& row = s.F.Rows[i];
        row.GS = 250;
        // The leg has to be longer than the turn radius of 1.326 NM, or the point would stay at
        // the waypoint.
        row.LegNm = 20;
        row.TrueInCourse = 90;  // arriving eastbound, turning north: a 90-degree turn
        row.TrueOutCourse = 0;
        row.Lat = 0;
        row.Lon = 10;
    }
    // A fly-over waypoint is not moved, so row 2 must keep E10* 0.00'. Row 1 loses 1.326 minutes
    // of longitude, which leaves 58.67.
    s.F.Rows[2].SegmentType = 5;  // fly-over
    const auto lines = CrLfLines(Fs2000PlanText(s.Data()));
    // One turn radius (2456 m = 1.326 NM, 0.0221 degrees on the equator) before 10 E.
    EXPECT_EQ(lines[14], "waypoint.1=KLO, V, N0* 0.00', E9* 58.67', +005000.00,");
    EXPECT_EQ(lines[15], "waypoint.2=ZUE, V, N0* 0.00', E10* 0.00', +006000.00,");
}

}  // namespace
}  // namespace vp
