// SPDX-License-Identifier: GPL-3.0-or-later
// The vertical profile, speeds, times and fuel of plan rows laid out east along the equator
// (courses 90°), in the standard day of one weather area without wind unless a test sets one.
#include "flightplan/vertical_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/charts/chart_codes.h"
#include "core/geo/geodesy.h"
#include "flightplan/atmosphere.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_generation.h"
#include "flightplan/plan_generation_context.h"
#include "flightplan/plan_times_fuel.h"
#include "platform/message_service.h"
#include "tools/planfixtures/flown_leg.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

constexpr float kFl350M = 10668;  // 35000 ft

struct ProfilePlan {
    FlightPlan plan;
    PlanWaypointList rows;

    explicit ProfilePlan(int32_t elevation = 0, float cruise = kFl350M) {
        SetNewPlanAirplane(
            plan.Airplane);  // V1 110, V2 150, climb 310 kt, 1.8, cruise 286 at FL350
        plan.Route.CruiseAltitude = cruise;
        plan.Route.Departure.Elevation = elevation;
        plan.Route.Destination.Elevation = elevation;
        AreaWeather standardDay;
        standardDay.Temperature = 15;
        standardDay.Qnh = 1013.25f;
        plan.WeatherAreas.assign(1, standardDay);
        AddRow(0, 0);
    }
    ProfileContext Context() const { return ProfileContext{plan, 60, 33, nullptr}; }
    // A row nm east of 0°/0° with an altitude restriction (metres).
    PlanWaypoint& AddRow(double nm, int32_t type = kAltitudeNone, float restriction = 0,
                         int32_t section = 3) {
        PlanWaypoint r;
        const GeoPoint at = planfix::East(nm);
        r.Lon = at.Lon;
        r.Lat = at.Lat;
        r.AltitudeType = type;
        r.ConstraintAltitude = restriction;
        r.PlanSection = section;
        r.TocTodNm = -1;
        r.Altitude = static_cast<float>(plan.Route.Departure.Elevation);
        rows.push_back(r);
        return rows.back();
    }
    void Climb() {
        ComputeLegLengths(rows, {PlanNavaid{}});
        ComputeClimbProfile(rows, Context());
    }
};

TEST(VerticalProfile, GroundSpeedInWind) {
    struct Case {
        float tas, course, windFrom, windKt, gs;
    } cases[] = {
        {300, 90, 270, 50, 350},  // from straight behind
        {300, 90, 90, 50, 250},   // head-on
        {300, 90, 0, 300, 1},     // a crosswind as strong as the TAS: the course cannot be held
        {300, 90, 0, 0, 300},    {1, 90, 270, 50, 1},  // no airspeed
        {100, 0, 0, 150, 1},                           // blown backwards: at least 1 kt
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GroundSpeedInWind(c.tas, c.course, c.windFrom, c.windKt), c.gs, 0.01)
            << c.tas << " " << c.windFrom << " " << c.windKt;
}

TEST(VerticalProfile, LevelFlightAwayFromTheOptimalLevelLosesTrueAirspeed) {
    // CruiseSpeed 286 kt at FL350, TASDepriciation 33: FL175 is half the level away, 16.5 % off.
    AirplaneData plane;
    SetNewPlanAirplane(plane);
    const float cruiseTas = CruiseTrueAirspeed(plane);
    EXPECT_NEAR(cruiseTas, IasToTas(286, 35000, 15, 29.92), 1e-3);
    EXPECT_NEAR(ReduceAirspeed(cruiseTas, 35000, 17500, 33) / cruiseTas, 0.835, 1e-5);
    EXPECT_FLOAT_EQ(ReduceAirspeed(cruiseTas, 35000, 35000, 33), cruiseTas);
    EXPECT_FLOAT_EQ(ReduceAirspeed(400, 35000, 0, 400), 1);  // never below 1 kt
}

TEST(VerticalProfile, SpeedLimitAndApproachSpeeds) {
    FlightPlan plan;
    SetNewPlanAirplane(plan.Airplane);  // V2 150, stall 120, descent 340
    EXPECT_FLOAT_EQ(SpeedLimitBelow10000(310, 3048, plan), 250);
    EXPECT_FLOAT_EQ(SpeedLimitBelow10000(310, 3049, plan), 310);
    EXPECT_FLOAT_EQ(SpeedLimitBelow10000(200, 1000, plan), 200);
    plan.Airplane.V2 = 170;  // V2 + 100 above 250
    EXPECT_FLOAT_EQ(SpeedLimitBelow10000(310, 1000, plan), 270);
    plan.Airplane.V2 = 150;

    plan.Route.CruiseAltitude = kFl350M;
    struct Case {
        int32_t section, kind;
        float speed;
        bool cruiseCleared;
    } cases[] = {
        {6, 0, 120 * 1.75f + 5, true},
        {7, 11, 120 * 1.35f + 5, true},
        {7, 12, 120 * 1.75f + 5, true},
        {7, 5, 340, false},
        {3, 0, 340, false},
    };
    for (const Case& c : cases) {
        PlanWaypoint row;
        row.PlanSection = c.section;
        row.AltitudeKind = c.kind;
        row.Altitude = 1000;
        ProfileStep step;
        step.CruiseIasFlag = -1;
        EXPECT_NEAR(DescentApproachSpeed(row, plan, step), c.speed, 1e-3) << c.section << c.kind;
        EXPECT_EQ(step.CruiseIasFlag == 0, c.cruiseCleared) << c.section << c.kind;
    }
}

TEST(VerticalProfile, RestrictionsAheadBoundTheLeg) {
    struct Restriction {
        int32_t type;
        float alt;
        int32_t section;
    };
    struct Case {
        const char* name;
        std::vector<Restriction> rows;  // rows 1, 2, ...; the leg ends at row 1
        int32_t kind;
        float limit, cap;
    } cases[] = {
        {"cruise", {{kAltitudeNone, 0, 3}, {kAltitudeNone, 0, 3}}, kAltitudeNone, kFl350M, 0},
        {"at or below ahead",
         {{kAltitudeNone, 0, 3}, {kAltitudeAtOrBelow, 3000, 3}},
         kAltitudeAtOrBelow,
         3000,
         0},
        {"an at ends the scan",
         {{kAltitudeNone, 0, 3}, {kAltitudeAt, 5000, 3}, {kAltitudeAtOrBelow, 2000, 3}},
         kAltitudeAtOrBelow,
         5000,
         0},
        {"cap above an at-or-above",
         {{kAltitudeAtOrAbove, 2000, 3}, {kAltitudeAtOrBelow, 6000, 3}},
         kAltitudeAtOrAbove,
         2000,
         6000},
        {"at-or-above met on the way",
         {{kAltitudeNone, 0, 3},
          {kAltitudeAtOrAbove, 4000, 3},
          {kAltitudeAtOrBelow, 3000, 3},
          {kAltitudeAtOrBelow, 2500, 3}},
         kAltitudeAtOrBelow,
         4000,
         0},
        {"arrival rows are not scanned",
         {{kAltitudeNone, 0, 3}, {kAltitudeAtOrBelow, 3000, 4}},
         kAltitudeNone,
         kFl350M,
         0},
    };
    for (const Case& c : cases) {
        ProfilePlan p;
        double nm = 0;
        for (const Restriction& r : c.rows) p.AddRow(nm += 10, r.type, r.alt, r.section);
        ProfileStep s;
        ProfileStepStart(s, p.rows, 1, kFl350M, kClimbPass);
        EXPECT_EQ(s.LimitKind, c.kind) << c.name;
        EXPECT_FLOAT_EQ(s.LimitAltitude, c.limit) << c.name;
        EXPECT_FLOAT_EQ(s.CapAltitude, c.cap) << c.name;
    }
    // Backward: the leg into row 3 is bounded by row 2 and the rows before it.
    ProfilePlan p;
    p.AddRow(10, kAltitudeAtOrBelow, 2500);
    p.AddRow(20);
    p.AddRow(30);
    ProfileStep s;
    ProfileStepStart(s, p.rows, 3, kFl350M, kDescentPass);
    EXPECT_EQ(s.LimitKind, kAltitudeAtOrBelow);
    EXPECT_FLOAT_EQ(s.LimitAltitude, 2500);
}

TEST(VerticalProfile, ClimbTargetsTwoThousandFeetThenTenThousandThenCruise) {
    ProfilePlan p(400);
    p.AddRow(300);
    ProfileStep s;
    s.LimitKind = kAltitudeNone;
    s.LimitAltitude = kFl350M;
    struct Case {
        float start, target, ias;
    } cases[] = {
        {400, 1010, 160},      // 400 + 609.6 m in whole metres, at V2 + 10
        {1010, 3048, 250},     // climb speed 310 capped at 250 below 10000 ft
        {3048, kFl350M, 310},  // climb speed
        {kFl350M, kFl350M, 310},
    };
    for (const Case& c : cases) {
        s.StartAlt = c.start;
        ProfileTargetAltitude(s, p.rows, 1, p.Context(), kClimbPass);
        EXPECT_FLOAT_EQ(s.TargetAlt, c.target) << c.start;
        EXPECT_FLOAT_EQ(s.Ias, c.ias) << c.start;
    }
}

TEST(VerticalProfile, ClimbReachesCruiseFromEveryDepartureElevation) {
    // A step that ends on the 2000 ft mark is no longer below it, whatever the elevation.
    for (int32_t elevation : {0, 400, 1700}) {
        ProfilePlan p(elevation);
        p.AddRow(300);
        p.Climb();
        EXPECT_FLOAT_EQ(p.rows[1].Altitude, kFl350M) << elevation;
        // The level part ends at row 1: the top of climb lies TocTodNm before it.
        EXPECT_GT(p.rows[1].TocTodNm, 0) << elevation;
        EXPECT_LT(p.rows[1].TocTodNm, 299.5) << elevation;
        EXPECT_GT(p.rows[1].GS, 250) << elevation;
    }
}

TEST(VerticalProfile, ShortLegsEndAtTheRestrictionOrWhereTheClimbRateBringsThem) {
    struct Case {
        int32_t type;
        float restriction, lowest, highest;
    } cases[] = {
        {kAltitudeAt, 3000, 3000, 3000},
        {kAltitudeAtOrAbove, 3000, 3000, 3000},
        // 5 NM: 2000 ft at 160 kt (1.1 min, 3 NM), then 2 NM at about 250 kt climbing 1800 ft/min.
        {kAltitudeNone, 0, 609.6f + 100, 609.6f + 350},
    };
    for (const Case& c : cases) {
        ProfilePlan p;
        p.AddRow(5, c.type, c.restriction);
        p.Climb();
        EXPECT_GE(p.rows[1].Altitude, c.lowest - 0.01) << c.type;
        EXPECT_LE(p.rows[1].Altitude, c.highest + 0.01) << c.type;
    }
}

TEST(VerticalProfile, ClimbPassLegWithAnAtRestrictionBelowThePreviousRowDescends) {
    ProfilePlan p(0, 3048);
    p.AddRow(100, kAltitudeAt, 3000);
    p.AddRow(130, kAltitudeAt, 1500);
    p.Climb();
    // The restrictions to the whole foot: 9843 ft and 4921 ft.
    EXPECT_FLOAT_EQ(p.rows[1].Altitude, 9843 * 0.3048f);
    EXPECT_FLOAT_EQ(p.rows[2].Altitude, 4921 * 0.3048f);
    for (const PlanWaypoint& r : p.rows) {
        EXPECT_TRUE(std::isfinite(r.IAS) && r.IAS > 0);
        EXPECT_TRUE(std::isfinite(r.GS) && r.GS > 0);
    }
    EXPECT_LE(p.rows[2].IAS, 250.01);
}

TEST(VerticalProfile, LevelSegmentBelowTenThousandFeetKeepsTheSpeedLimit) {
    // Cruise at 8000 ft: the level part would take the cruise IAS (286 kt) again.
    ProfilePlan p(0, 2438.4f);
    p.AddRow(200);
    p.Climb();
    EXPECT_FLOAT_EQ(p.rows[1].Altitude, 2438.4f);  // whole feet, 8000 ft
    EXPECT_LE(p.rows[1].IAS, 250.01);
    EXPECT_GT(p.rows[1].IAS, 200);
}

TEST(VerticalProfile, SurfaceWindIsTurnedTrueWithTheVariation) {
    // A surface wind stored as 100° magnetic with 10° West variation blows from 90° true: a
    // straight headwind on the eastbound leg.
    ProfilePlan p(0, 300);
    AreaWeather& w = p.plan.WeatherAreas[0];
    w.WindBase[kSurfaceWind] = -1000;
    w.WindTop[kSurfaceWind] = 1000;
    w.WindDirection[kSurfaceWind] = 100;
    w.WindSpeed[kSurfaceWind] = 40;
    p.AddRow(50);
    auto scene = planfix::MakePlanScene({0.5}, 10);
    const ChartEnv env = scene->Env();
    ComputeLegLengths(p.rows, {PlanNavaid{}});
    ComputeClimbProfile(p.rows, ProfileContext{p.plan, 60, 33, &env});
    EXPECT_NEAR(p.rows[1].GS, p.rows[1].TAS - 40, 0.05);
}

// What a leg of the profile is, in the order its pass flies it: the restriction of the row
// that bounds it (climb: the row it ends at; descent: the row it starts from, in route order).
enum class Flown {
    LeadIn,       // to 12000 ft: not checked
    CutShort,     // the leg runs out before the step's target: it ends where the rate brings it
    Restriction,  // too short for its restriction: it ends there whatever the distance
};
struct ProfileLeg {
    double nm;
    int32_t type;
    float restrictionFt;
    Flown flown;
};

// The test's own wind layers (metres; the highest layer holding the altitude blows).
struct WindLayer {
    int16_t base, top, from, knots;
};
constexpr WindLayer kLayers[] = {{0, 5000, 300, 30}, {5000, 7000, 70, 80}, {7000, 12000, 160, 60}};
constexpr float kSeaLevelC = 5;
constexpr float kQnh = 1000;

planfix::LegAir LayeredAir(float altitudeM) {
    planfix::LegAir air{kSeaLevelC, kQnh, 0, 0};
    for (const WindLayer& l : kLayers)
        if (l.base <= altitudeM && altitudeM <= l.top) {
            air.windFrom = l.from;
            air.windKt = l.knots;
        }
    return air;
}

// A leg flown by the climb pass (forward) or the descent pass (backward), legs given in the
// order the pass flies them; the rows of the descent are laid out in route order behind a first
// leg of 100 NM from the departure.
struct ProfileCase {
    const char* name;
    int32_t pass;
    std::vector<ProfileLeg> legs;
};

TEST(VerticalProfile, LegsCutShortAreFlownAtTheAltitudesTheyReachWhateverTheirRestriction) {
    constexpr float kFt = 0.3048f;
    const std::vector<ProfileLeg> legs = {
        {100, kAltitudeAt, 12000, Flown::LeadIn},
        {15, kAltitudeNone, 0, Flown::CutShort},
        {15, kAltitudeAtOrAbove, 10000, Flown::CutShort},  // met before the leg
        {10, kAltitudeAtOrAbove, 30000, Flown::Restriction},
        {5, kAltitudeAt, 32000, Flown::Restriction},
        {5, kAltitudeAtOrBelow, 34500, Flown::CutShort},
    };
    const ProfileCase cases[] = {{"climb", kClimbPass, legs}, {"descent", kDescentPass, legs}};
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool climb = c.pass == kClimbPass;
        ProfilePlan p;
        p.plan.Airplane.DescentRate = 2.5f;  // unlike the climb rate
        AreaWeather& w = p.plan.WeatherAreas[0];
        w.Temperature = kSeaLevelC;
        w.Qnh = kQnh;
        for (size_t k = 0; k < std::size(kLayers); ++k) {
            w.WindBase[k + 1] = kLayers[k].base;
            w.WindTop[k + 1] = kLayers[k].top;
            w.WindDirection[k + 1] = kLayers[k].from;
            w.WindSpeed[k + 1] = kLayers[k].knots;
        }
        const auto n = static_cast<int32_t>(c.legs.size()) + (climb ? 0 : 1);
        // legOf[a]: the leg of the list flown into row a (climb) or out of it backward.
        std::vector<int> legOf(static_cast<size_t>(n) + 1, -1);
        double nm = 0;
        for (int32_t a = 1; a <= n; ++a) {
            const int k = climb ? a - 1 : n - a;
            legOf[static_cast<size_t>(a)] = a == 1 && !climb ? -1 : k;
            nm += legOf[static_cast<size_t>(a)] < 0 ? 100 : c.legs[static_cast<size_t>(k)].nm;
            // On the equator exactly: a course between latitudes a rounding apart is not
            // what this test looks at.
            p.AddRow(nm).Lat = 0;
        }
        for (int32_t a = 1; a <= n; ++a) {
            const int k = legOf[static_cast<size_t>(a)];
            if (k < 0) continue;
            PlanWaypoint& bounding = p.rows[static_cast<size_t>(climb ? a : a - 1)];
            bounding.AltitudeType = c.legs[static_cast<size_t>(k)].type;
            bounding.ConstraintAltitude = c.legs[static_cast<size_t>(k)].restrictionFt * kFt;
        }
        ComputeLegLengths(p.rows, {PlanNavaid{}});
        if (climb) {
            ComputeClimbProfile(p.rows, p.Context());
        } else {
            for (PlanWaypoint& r : p.rows) r.Altitude = kFl350M;  // as the climb pass left them
            ComputeDescentProfile(p.rows, p.Context());
        }
        ComputeTimesAndFuel(p.rows, p.Context());

        const AirplaneData& plane = p.plan.Airplane;
        const float rate = climb ? plane.ClimbRate : plane.DescentRate;
        const float ias = climb ? plane.ClimbSpeed : plane.DescentSpeed;
        float startM = 12000 * kFt;  // where the lead-in leg ends, in the pass's direction
        for (int step = 1; step < static_cast<int>(c.legs.size()); ++step) {
            const ProfileLeg& leg = c.legs[static_cast<size_t>(step)];
            const int32_t a = climb ? step + 1 : n - step;
            SCOPED_TRACE(::testing::Message() << "row " << a << ", leg " << step);
            const PlanWaypoint& from = p.rows[static_cast<size_t>(a - 1)];
            const PlanWaypoint& to = p.rows[static_cast<size_t>(a)];
            const planfix::FlownLeg f =
                leg.flown == Flown::CutShort
                    ? planfix::FlyCutShort(plane, ias, startM, to.LegNm, 90, rate, LayeredAir)
                    : planfix::FlyBetween(plane, ias, startM, leg.restrictionFt * kFt, to.LegNm, 90,
                                          LayeredAir);
            const float fromM = climb ? startM : f.endM, toM = climb ? f.endM : startM;
            EXPECT_NEAR(from.Altitude, fromM, 15);
            EXPECT_NEAR(to.Altitude, toM, 15);
            EXPECT_NEAR((from.Altitude + to.Altitude) / 2, f.meanM, 10);
            EXPECT_NEAR(to.IAS, f.ias, 1);
            EXPECT_NEAR(to.TAS, f.tas, 1);
            EXPECT_NEAR(to.GS, f.gs, 1);
            EXPECT_NEAR(to.LegTime, f.seconds, 1);
            const float fuel = planfix::LegFuelFlown(plane, fromM, toM, f.seconds);
            EXPECT_NEAR(from.LegFuel, fuel, std::max(2.0f, std::fabs(fuel) * 0.01f));
            startM = f.endM;
        }
    }
}

// A short plan whose climb ends below the cruise level before a long leg down to an approach
// fix: flown back from that fix, the descent levels off at the altitude the climb reached at the
// row before and goes no higher, so that row keeps it; the leg is level, then descends at the
// plane's rate over the distance the test works out.
TEST(VerticalProfile, ADescentRisesNoHigherThanTheClimbLeftTheRowBefore) {
    constexpr float kFt = 0.3048f;
    ProfilePlan p;
    p.AddRow(20, kAltitudeNone, 0, 1);
    p.AddRow(120, kAltitudeAt, 3000 * kFt, 7);
    p.AddRow(130, kAltitudeAt, 0, 7);
    for (PlanWaypoint& r : p.rows) r.Lat = 0;
    p.Climb();
    const float climbed = p.rows[1].Altitude;
    ASSERT_LT(climbed, 10000 * kFt);  // one target below the speed limit's level
    ASSERT_GT(climbed, 3000 * kFt + 100);
    ComputeDescentProfile(p.rows, p.Context());
    ComputeTimesAndFuel(p.rows, p.Context());

    EXPECT_FLOAT_EQ(p.rows[1].Altitude, climbed);
    const PlanWaypoint& leg = p.rows[2];
    EXPECT_NEAR(leg.Altitude, 3000 * kFt, 0.5);
    const AirplaneData& plane = p.plan.Airplane;
    // Down from the level at the descent speed held to 250 kt below 10000 ft, in still air.
    const planfix::FlownLeg down =
        planfix::FlyBetween(plane, std::min(plane.DescentSpeed, 250.0f), 3000 * kFt, climbed, 1, 90,
                            [](float) { return planfix::LegAir{}; });
    const double minutes = (climbed - 3000 * kFt) / kFt / (plane.DescentRate * 1000);
    EXPECT_NEAR(leg.TocTodNm, minutes * down.gs / 60, 0.05);
    const double feetPerMinute = (leg.Altitude - climbed) / kFt / (leg.LegTime / 60);
    EXPECT_GE(feetPerMinute, -plane.DescentRate * 1000);
    EXPECT_LT(feetPerMinute, 0);
}

TEST(PlanTimesFuel, PlanWithoutWeatherAreasFliesInCalmAir) {
    ProfilePlan p;
    p.plan.WeatherAreas.clear();
    p.AddRow(100);
    ASSERT_TRUE(ComputeLegTimesAndFuel(p.rows, {PlanNavaid{}}, p.Context()));
    for (const PlanWaypoint& r : p.rows) {
        EXPECT_TRUE(std::isfinite(r.TAS) && r.TAS > 0);
        EXPECT_FLOAT_EQ(r.GS, r.TAS);
        EXPECT_TRUE(std::isfinite(r.FuelToDest));
    }
}

TEST(PlanTimesFuel, ZeroLengthLegIsATenthOfAMile) {
    ProfilePlan p;
    p.AddRow(10);
    p.AddRow(10);
    ComputeLegLengths(p.rows, {PlanNavaid{}});
    EXPECT_NEAR(p.rows[1].LegNm, 10 * 1852 * 0.00054, 0.01);
    EXPECT_FLOAT_EQ(p.rows[2].LegNm, 0.1f);
    EXPECT_FLOAT_EQ(p.rows[2].TotalNm, p.rows[1].TotalNm);
}

// Rows with altitudes, legs and ground speeds set by hand: 60 NM at 360 kt is 10 minutes.
struct FuelCase {
    const char* name;
    float fromM, toM;
    double legFuel;
};

TEST(PlanTimesFuel, ReserveAndLegFuel) {
    const double malus = 1.6;  // FuelMalusPercent 60 at sea level
    const FuelCase cases[] = {
        {"at the optimal level", kFl350M, kFl350M, 10 * 53.0},
        {"at sea level", 0, 0, 10 * 53.0 * malus},
        // 10000 ft at 1800 ft/min: 5.56 min at 4 lb/min, the rest at cruise fuel at sea level.
        {"descending", 3048, 0, 4 * 10000 / 1800.0 + (10 - 10000 / 1800.0) * 53 * malus},
        // 20000 ft would take 11.1 min: the leg's 10 minutes are all climb at 150 lb/min.
        {"climb longer than the leg", 0, 6096, 150 * 10.0},
    };
    for (const FuelCase& c : cases) {
        ProfilePlan p;
        p.rows[0].Altitude = c.fromM;
        PlanWaypoint& r = p.AddRow(60);
        r.Altitude = c.toM;
        r.LegNm = 60;
        r.GS = 360;
        ComputeTimesAndFuel(p.rows, p.Context());
        // 53 lb/min x 45 min x 1.6.
        EXPECT_NEAR(p.rows[1].FuelToDest, 3816, 1e-3) << c.name;
        EXPECT_NEAR(p.rows[0].LegFuel, c.legFuel, 0.01) << c.name;
        EXPECT_NEAR(p.rows[0].FuelToDest, 3816 + c.legFuel, 0.01) << c.name;
        EXPECT_NEAR(p.rows[1].LegTime, 600, 1e-3) << c.name;
        EXPECT_NEAR(p.rows[0].TimeToDest, 600, 1e-3) << c.name;
    }
}

TEST(PlanTimesFuel, TimesAndTopOfClimbAndDescentDistancesSumBackward) {
    ProfilePlan p;
    const float legs[] = {30, 60, 90};
    const float gs[] = {180, 360, 270};
    const float tocTod[] = {10, -1, 20};  // top of climb 10 NM before row 1, descent 20 after row 2
    for (int i = 0; i < 3; ++i) {
        PlanWaypoint& r = p.AddRow(i + 1);
        r.LegNm = legs[i];
        r.GS = gs[i];
        r.TocTodNm = tocTod[i];
        r.Altitude = i == 2 ? 0 : 3000;
    }
    ComputeTimesAndFuel(p.rows, p.Context());
    // 10, 10 and 20 minutes.
    EXPECT_NEAR(p.rows[3].LegTimeToDest, 0, 1e-6);
    EXPECT_NEAR(p.rows[2].LegTimeToDest, 1200, 1e-3);
    EXPECT_NEAR(p.rows[0].LegTimeToDest, 2400, 1e-3);
    EXPECT_NEAR(p.rows[0].TimeToDest, 2400, 1e-3);
    EXPECT_NEAR(p.rows[1].TimeToDest, 1800, 1e-3);
    EXPECT_NEAR(p.rows[1].VerticalSpeed, 3000 * 3.28084 * 60 / 600, 0.01);
    EXPECT_NEAR(p.rows[3].VerticalSpeed, -3000 * 3.28084 * 60 / 1200, 0.01);
    // Remaining distance and the distance to the next top of climb or descent.
    EXPECT_FLOAT_EQ(p.rows[2].RemainingNm, 90);
    EXPECT_FLOAT_EQ(p.rows[0].RemainingNm, 180);
    EXPECT_FLOAT_EQ(p.rows[2].NmToTocTod, 90 - 20);
    EXPECT_FLOAT_EQ(p.rows[1].NmToTocTod, 60 + 70);
    EXPECT_FLOAT_EQ(p.rows[0].NmToTocTod, 30 - 10);
    // Row 1 holds the top of climb: rows below it count to it, rows after take the last one set.
    EXPECT_FLOAT_EQ(p.rows[2].TocTodTimeToDest, 0);
    EXPECT_NEAR(p.rows[1].TocTodTimeToDest, 1800, 1e-3);
    EXPECT_NEAR(p.rows[0].TocTodTimeToDest, 1800, 1e-3);
}

TEST(PlanTimesFuel, TakeoffRowTrueAirspeedIsIndicatedAtASeaLevelRunway) {
    // V1 110 kt at a sea-level runway on a standard day: true equals indicated.
    ProfilePlan p;
    p.AddRow(100);
    p.Climb();
    EXPECT_FLOAT_EQ(p.rows[0].IAS, 110);
    EXPECT_NEAR(p.rows[0].TAS, 110, 0.05);
    EXPECT_FLOAT_EQ(p.rows[0].GS, p.rows[0].TAS);
    EXPECT_FLOAT_EQ(p.rows[0].TocTodNm, -1);
}

TEST(PlanTimesFuel, ZeroPerformanceValuesRefuseGenerationAndChangeNothing) {
    struct Case {
        float AirplaneData::*field;
        const char* named;
    } cases[] = {
        {&AirplaneData::ClimbRate, "climb rate"},
        {&AirplaneData::DescentRate, "descent rate"},
        {&AirplaneData::OptimalFlightLevel, "optimal flight level"},
    };
    for (const Case& c : cases) {
        auto scene = planfix::MakePlanScene();
        planfix::AxisPlan(*scene, kSlotModeAtc, kSlotModeAtc, kSlotModeAtc);
        scene->State.CurrentPlan.Airplane.*c.field = 0;
        PlanWaypoint kept;
        kept.Ident = "KEPT";
        scene->State.PlanWaypoints.assign(1, kept);
        scene->State.PlanChartGenerated = 1;
        const PlanState before = scene->State;
        PlanGen gen = scene->Gen();
        ScopedScriptedMessages messages;
        EXPECT_FALSE(GenerateFlightPlan(gen)) << c.named;
        ASSERT_EQ(messages.shown().size(), 1u) << c.named;
        EXPECT_NE(messages.shown()[0].text.find(c.named), std::string::npos)
            << messages.shown()[0].text;
        EXPECT_EQ(scene->State.PlanWaypoints, before.PlanWaypoints) << c.named;
        EXPECT_EQ(scene->State.PlanChartGenerated, 1) << c.named;
        // The engine refuses on its own as well.
        PlanWaypointList rows = before.PlanWaypoints;
        EXPECT_FALSE(
            ComputeLegTimesAndFuel(rows, {PlanNavaid{}}, ProfileContext{scene->State.CurrentPlan}));
        EXPECT_EQ(rows, before.PlanWaypoints);
    }
}

}  // namespace
}  // namespace vp
