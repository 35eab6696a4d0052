// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/navaid_tuning.h"

#include <gtest/gtest.h>

#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

using planfix::East;

// Checks how plan rows get their navaids, courses, heading modes and turn values. The helpers
// build navaids and rows on an east-west line measured in nautical miles, then tie them together
// through numbered slots on a row. The scoring tests call ScoreNav1Candidates or
// ScoreNav2Candidates with the row to be tuned first and the row whose slots are read second, then
// look at index and priority on the tuned row. Navaid lists start with an empty entry, so index 0
// means no navaid.
PlanNavaid Navaid(int32_t kind, GeoPoint at, float rangeNm = 100) {
    PlanNavaid n;
    n.Kind = kind;
    n.Lon = at.Lon;
    n.Lat = at.Lat;
    n.Range = static_cast<float>(rangeNm * planfix::kNmMetres);
    return n;
}

// The true course goes into MagInCourse. MagneticCourses later reads it there, stores it as
// TrueInCourse and overwrites the field with the magnetic value, so a row from here is in the
// state before that step.
PlanWaypoint Row(double nm, float trueIn = 90) {
    PlanWaypoint r;
    const GeoPoint p = East(nm);
    r.Lon = p.Lon;
    r.Lat = p.Lat;
    r.MagInCourse = trueIn;
    r.LegType = 3;
    return r;
}

// Slots are addressed from 1 in these tests, and index points into the navaid list. A radial kind
// of 1 is a free radial and 2 a fixed one; 0 leaves the bearing out, so that a slot can offer a
// distance alone.
void Slot(PlanWaypoint& row, int k, int32_t index, int32_t radialKind, int32_t distKind = 0) {
    row.NavSlots[static_cast<size_t>(k)].NavIndex = index;
    row.NavSlots[static_cast<size_t>(k)].RadialKind = radialKind;
    row.NavSlots[static_cast<size_t>(k)].DistKind = distKind;
}

// With this default environment RadialToNavaid gives the plain true bearing, so the expected
// courses need no correction.
ChartEnv NoVariation() {
    return ChartEnv{};
}

TEST(NavaidTuning, AlignedLocalizerTwoKilometresAwayWinsWithoutAskingTheNeighbours) {
    const double twoKm = 2000 / planfix::kNmMetres;
    for (int32_t weight : {1, 2}) {
        PlanNavaidList navaids{PlanNavaid{}, Navaid(kNavLoc, East(10 + twoKm)),
                               Navaid(kNavVor, East(10, 5))};
        PlanWaypointList rows{Row(0), Row(10), Row(20)};
        Slot(rows[1], 1, 1, weight);
        Slot(rows[2], 1, 2, 2);  // a fixed-radial VOR on the next row would score 2200
        ScoreNav1Candidates(rows, 1, 1, navaids);
        // The radial kind counts in thousands and the aligned localizer adds 500: 1 * 1000 + 500 =
        // 1500, or 2 * 1000 + 500 = 2500.
        EXPECT_EQ(rows[1].Nav1Priority, weight == 1 ? 1500 : 2500);
        EXPECT_EQ(rows[1].NavaidValid, -1);
        // With weight 1 the row holds 1500 and the next row's VOR would bring 2200, yet index 1
        // has to stay. NavaidValid at -1 settles the choice before scores of neighbouring rows are
        // compared.
        AssignPlanNavaids(FlightPlan{}, rows, navaids, NoVariation());
        EXPECT_EQ(rows[1].Nav1Index, 1) << "weight " << weight;
    }
}

TEST(NavaidTuning, FixedUnalignedVorBeatsFreeAlignedLocalizer) {
    PlanNavaidList navaids{PlanNavaid{}, Navaid(kNavLoc, East(12)), Navaid(kNavVor, East(10, 5))};
    PlanWaypointList rows{Row(0), Row(10)};
    // The free localizer stays in the one-thousands although it lies straight ahead on the course;
    // the fixed VOR 5 NM to the north gets 2 * 1000 + 200 = 2200. As it is not aligned,
    // NavaidValid stays 0 and the neighbours may still be asked.
    Slot(rows[1], 1, 1, 1);
    Slot(rows[1], 2, 2, 2);
    ScoreNav1Candidates(rows, 1, 1, navaids);
    EXPECT_EQ(rows[1].Nav1Index, 2);
    EXPECT_EQ(rows[1].Nav1Priority, 2200);
    EXPECT_EQ(rows[1].NavaidValid, 0);
}

TEST(NavaidTuning, NeighboursNavaidMustReachTheFixOwnNavaidNeedNot) {
    // The VOR lies 10 NM north of row 1; its range decides whether row 1 may use it.
    struct Case {
        double rangeNm;
        bool own;
        int32_t expected;
    };
    // The limit is measured with RhumbDistance instead of being written as 10, because the first
    // case needs the range to equal the distance itself.
    const double exact =
        RhumbDistance(East(10).Lon, East(10).Lat, East(10, 10).Lon, East(10, 10).Lat) /
        planfix::kNmMetres;
    // A range equal to the distance is not enough for a neighbour's navaid, while 0.01 NM more is.
    // The row's own navaid is taken with a range of 1 NM although it stands 10 NM away.
    for (const Case& c : {Case{exact, false, 0}, Case{exact + 0.01, false, 1}, Case{1, true, 1}}) {
        PlanNavaidList navaids{PlanNavaid{},
                               Navaid(kNavVor, East(10, 10), static_cast<float>(c.rangeNm))};
        PlanWaypointList rows{Row(0), Row(10), Row(20)};
        Slot(rows[c.own ? 1 : 2], 1, 1, 1);
        ScoreNav1Candidates(rows, 1, c.own ? 1 : 2, navaids);
        EXPECT_EQ(rows[1].Nav1Index, c.expected) << c.rangeNm;
    }
}

TEST(NavaidTuning, VorOnTheFixScoresSevenHundredAndIsNoSecondBearing) {
    PlanNavaidList navaids{PlanNavaid{}, Navaid(kNavVor, East(10.01))};
    PlanWaypointList rows{Row(0), Row(10)};
    Slot(rows[1], 1, 1, 1);
    ScoreNav1Candidates(rows, 1, 1, navaids);
    // A free radial gives 1000 and standing 0.01 NM from the fix adds 700. So close to the station
    // a bearing cannot serve as a crossing line, hence the same slot leaves Nav2Index at 0.
    EXPECT_EQ(rows[1].Nav1Priority, 1700);
    ScoreNav2Candidates(rows, 1, 1, navaids);
    EXPECT_EQ(rows[1].Nav2Index, 0);
}

TEST(NavaidTuning, DmeScoresByKindAndDistance) {
    struct Case {
        int32_t kind;
        double offNm;
        int32_t priority;
    };
    // Within 0.01 NM both kinds tried reach 1700. At 3 NM the VOR and TACAN distances score 1300
    // but those of a localizer or ILS 1100, and a VOR without DME scores nothing.
    for (const Case& c :
         {Case{kNavVorDme, 0.01, 1700}, Case{kNavLocDme, 0.01, 1700}, Case{kNavVorDme, 3, 1300},
          Case{kNavDmeTacan, 3, 1300}, Case{kNavLocDme, 3, 1100}, Case{kNavIlsDme, 3, 1100},
          Case{kNavVor, 3, 0}}) {
        PlanNavaidList navaids{PlanNavaid{}, Navaid(c.kind, East(10, c.offNm))};
        PlanWaypointList rows{Row(0), Row(10)};
        Slot(rows[1], 1, 1, 0, 1);
        ScoreNav2Candidates(rows, 1, 1, navaids);
        EXPECT_EQ(rows[1].Nav2Priority, c.priority) << c.kind << " " << c.offNm;
    }
}

TEST(NavaidTuning, CoursesAlignedWithinThreeQuartersOfADegreeBothWays) {
    struct Case {
        float a, b;
        bool aligned;
    };
    // Opposite courses count as aligned: 190.5 is half a degree off the reciprocal of 10. The
    // limit itself is excluded, as 10 against 10.75 fails while 10.7 passes.
    for (const Case& c : {Case{10, 190.5f, true}, Case{10, 10.75f, false}, Case{10, 10.7f, true},
                          Case{350, 170.2f, true}, Case{0, 90, false}}) {
        EXPECT_EQ(CoursesAligned(c.a, c.b), c.aligned) << c.a << " " << c.b;
    }
}

TEST(NavaidTuning, HeadingModesByNavaidLegAirwayAndSegment) {
    struct Case {
        int32_t kind;  // -1 no NAV1
        int32_t legType, altitudeKind;
        const char* airway;
        int32_t segmentType;
        int32_t mode;
    };
    // The codes add up. A VOR gives 3, segment type 2 lifts it to 103, and an airway adds 60, so 5
    // becomes 65. Segment type 5 is stored as 5 % 4 = 1 and therefore gives 63, just 3 + 60.
    const Case cases[] = {
        {kNavVor, 3, 8, "", 1, 3},  {kNavVorDme, 3, 8, "", 2, 103}, {kNavNdb, 3, 8, "", 1, 2},
        {kNavLoc, 3, 11, "", 1, 6}, {kNavIlsDme, 3, 11, "", 1, 7},  {-1, 3, 8, "", 1, 5},
        {-1, 3, 8, "UN850", 1, 65}, {-1, 3, 11, "", 1, 11},         {-1, 1, 0, "", 1, 11},
        {-1, 2, 2, "", 1, 1},       {kNavVor, 3, 8, "", 3, 8},      {kNavVor, 3, 8, "A1", 5, 63},
    };
    for (const Case& c : cases) {
        PlanWaypoint row;
        row.LegType = c.legType;
        row.AltitudeKind = c.altitudeKind;
        row.Airway = c.airway;
        row.SegmentTypeMod4 = c.segmentType % 4;
        PlanNavaid n;
        if (c.kind >= 0) {
            n.Kind = c.kind;
            row.NavaidValid = -1;
            row.Nav1 = -1;
        }
        EXPECT_EQ(HeadingModeOfRow(row, n), c.mode) << c.kind << " " << c.legType;
    }
}

TEST(NavaidTuning, TurnValuesByTheNextRowsMode) {
    struct Case {
        int32_t next;
        float value;
    };
    // Modes above 100 turn 5 higher than their plain counterparts: 3 gives 20 and 103 gives 25, 7
    // gives 12 and 107 gives 17.
    for (const Case& c :
         {Case{0, 10}, Case{1, 14}, Case{2, 23}, Case{3, 20}, Case{5, 15}, Case{7, 12}, Case{8, 10},
          Case{11, 10}, Case{63, 10}, Case{79, 10}, Case{103, 25}, Case{107, 17}, Case{165, 15}}) {
        PlanWaypoint row;
        SetTurnValue(row, c.next);
        EXPECT_EQ(row.TurnValue, c.value) << c.next;
    }
}

TEST(NavaidTuning, CourseToTheNavaidWhenFlyingTowardsItElseTheRadialFromIt) {
    // Flying east at 10 NM; a VOR ahead (TO, course 090), behind (FROM, radial 090 → -90),
    // and a navaid whose variation would have fooled the old test.
    struct Case {
        double navNm;
        float magVar;
        float expected;
    };
    // The last two cases repeat the first two with a navaid variation of 90, which must not change
    // the result. The minus sign tells a radial flown away from the station from a course towards
    // it.
    for (const Case& c : {Case{30, 0, 90}, Case{0, 0, -90}, Case{30, 90, 90}, Case{0, 90, -90}}) {
        PlanWaypoint row = Row(10);
        PlanNavaid n = Navaid(kNavVor, East(c.navNm));
        n.MagVar = c.magVar;
        EXPECT_NEAR(RadialToNavaid(row, n, NoVariation()), c.expected, 0.01) << c.navNm;
    }
}

TEST(NavaidTuning, MagneticCoursesAddTheVariationAndTheLastRowGoesOnStraight) {
    auto scene = planfix::MakePlanScene({0.5}, 10);
    PlanWaypointList rows{Row(0, 90), Row(10, 100)};
    rows[0].MagOutCourse = 95;
    PlanNavaidList navaids{PlanNavaid{}};
    // The scene's variation of 10 is added to both courses: 100 becomes 110 and 95 becomes 105.
    // The last row has no following leg, so its outbound courses are exact copies of the inbound
    // ones.
    MagneticCourses(rows, navaids, scene->Env());
    EXPECT_NEAR(rows[1].MagInCourse, 110, 0.01);
    EXPECT_NEAR(rows[1].TrueInCourse, 100, 0.01);
    EXPECT_NEAR(rows[0].MagOutCourse, 105, 0.01);
    EXPECT_EQ(rows[1].MagOutCourse, rows[1].MagInCourse);
    EXPECT_EQ(rows[1].TrueOutCourse, rows[1].TrueInCourse);
}

}  // namespace
}  // namespace vp
