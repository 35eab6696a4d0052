// SPDX-License-Identifier: GPL-3.0-or-later
// A chart the join leaves out gives the plan nothing, and what is built on from it starts where
// the plan really is: joins of a SID and an en-route chart whose first fixes lie too near the
// SID's end or need too sharp a turn, with the arrival on the controller's vectors or flown
// visually. Checked against the test's own sums from the rows: the boxes, the fixes flown, the
// restrictions, the vectors' lengths and turns, every leg's climb or descent against the plane's
// rates, and the legs the plan's map draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/units/length_units.h"
#include "flightplan/plan_generation.h"
#include "tests/flightplan/join_plan_scene.h"
#include "tools/planfixtures/drawn_plan_legs.h"
#include "tools/planfixtures/flown_plan_checks.h"

namespace vp {
namespace {

using planfix::AxisPoint;
using testing::JoinCase;
using testing::JoinPlan;

constexpr float kRouteFeet = 25000;  // every en-route fix: at or above FL250

struct LeftOutCase {
    JoinCase plan;
    std::vector<std::string> flownEnRoute;  // the en-route chart's fixes the rows fly
    const char* vectorsFrom;                // the fix the arrival starts from
};

// The SID's main route ends at M3 (22 NM east, 8 NM north), flown north-east.
const std::vector<AxisPoint> kSidNorthEast = {{14, 2}, {18, 5}, {22, 8}};

const LeftOutCase kCases[] = {
    // The road: the en-route chart's route runs from its opening fix D2 (30 NM east) to E1,
    // 2.5 NM north-east of the SID's end. D2 needs a turn of 167° at 11 NM, E1 lies within 5 NM:
    // the chart is left out, and the controller's vectors start at M3, not at E1.
    {{"EnRouteLeftOutBeforeTheControllersVectors",
      5,
      true,
      kSidNorthEast,
      {{23.5, 9.5}},
      {},
      {"M1", "M2", "M3", "FAF", "OM", "RW27"},
      {testing::kEnRouteAfterSid},
      0,
      kSlotModeAtc,
      kRouteFeet},
     {},
     "M3"},
    // The same chart before a visual arrival: it flies from M3 straight to the FAF.
    {{"EnRouteLeftOutBeforeAVisualArrival",
      5,
      true,
      kSidNorthEast,
      {{23.5, 9.5}},
      {},
      {"M1", "M2", "M3", "FAF", "OM", "RW27"},
      {testing::kEnRouteAfterSid},
      0,
      kSlotModeVisual,
      kRouteFeet},
     {},
     "M3"},
    // The route's first fix D2 lies 3.2 NM from the SID's end M3: it is cut, E1 on is flown
    // (its restriction with it), and the vectors start from the route's last fix.
    {{"FirstEnRouteFixWithin5Nm",
      -8,
      true,
      {{14, -1}, {22, -2}, {27, -1}},
      {{55, 3}, {75, 5}, {95, 3}},
      {},
      {"M1", "M2", "M3", "E1", "E2", "E3", "FAF", "OM", "RW27"},
      {},
      0,
      kSlotModeAtc,
      kRouteFeet},
     {"E1", "E2", "E3"},
     "E3"},
    // D2 lies 19.7 NM from the SID's end M2 and needs a turn of 39° onto the route: it is cut,
    // and E1 (39.6 NM away, a turn of 18°) on is flown.
    {{"FirstEnRouteFixWithin70NmNeedingALargerTurn",
      3,
      true,
      {{11, -4}, {12, -8}},
      {{40, 20}, {60, 30}, {85, 20}},
      {},
      {"M1", "M2", "E1", "E2", "E3", "FAF", "OM", "RW27"},
      {},
      0,
      kSlotModeAtc,
      kRouteFeet},
     {"E1", "E2", "E3"},
     "E3"},
};

bool IsVector(const PlanWaypoint& r) {
    return r.Ident == "ATC";
}

std::string RowsText(const PlanWaypointList& rows) {
    std::string t;
    char line[200];
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlanWaypoint& r = rows[i];
        std::snprintf(line, sizeof line,
                      "%02zu %-5s section %d lat %.4f lon %.4f %.0f ft (restriction %.0f ft type "
                      "%d) %.1f NM GS %.0f\n",
                      i, r.Ident.c_str(), r.PlanSection, r.Lat, r.Lon, r.Altitude * kMetresToFeet,
                      r.ConstraintAltitude * kMetresToFeet, r.AltitudeType, r.LegNm, r.GS);
        t += line;
    }
    return t;
}

TEST(LeftOutChartJoin, AChartLeftOutGivesThePlanNothingAndWhatFollowsStartsWhereThePlanIs) {
    for (const LeftOutCase& c : kCases) {
        SCOPED_TRACE(c.plan.named);
        JoinPlan plan(c.plan);
        // The boxes, and the fixes flown apart from the controller's vectors.
        EXPECT_EQ(plan.Generate(), c.plan.warnings);
        const PlanWaypointList& rows = plan.scene->State.PlanWaypoints;
        SCOPED_TRACE(RowsText(rows));
        std::vector<std::string> idents;
        for (size_t i = 1; i < rows.size(); ++i)
            if (!IsVector(rows[i])) idents.push_back(rows[i].Ident);
        EXPECT_EQ(idents, std::vector<std::string>(c.plan.idents.begin(), c.plan.idents.end()));

        // The en-route chart's fixes the rows fly are those kept, each with its restriction;
        // a fix of the chart left out is no row, and its restriction no row's.
        const Chart& enRoute = plan.scene->State.RouteCharts[kSlotEnRoute];
        const float routeMetres = static_cast<float>(kRouteFeet * kFeetToMetres);
        std::vector<std::string> flown;
        for (size_t i = 1; i < rows.size(); ++i) {
            const PlanWaypoint& r = rows[i];
            for (int32_t f = 1; f <= enRoute.Waypoints.UpperBound(); ++f) {
                const ChartWaypoint& w = enRoute.Waypoints[static_cast<size_t>(f)];
                if (w.Lon == r.Lon && w.Lat == r.Lat) flown.push_back(r.Ident);
            }
            const bool carriesRoute = r.AltitudeType == kAltitudeAtOrAbove &&
                                      std::fabs(r.ConstraintAltitude - routeMetres) < 1;
            const bool kept = std::find(c.flownEnRoute.begin(), c.flownEnRoute.end(), r.Ident) !=
                              c.flownEnRoute.end();
            EXPECT_EQ(carriesRoute, kept) << r.Ident;
        }
        EXPECT_EQ(flown, c.flownEnRoute);

        // The arrival (its vectors, or the visual arrival's leg, which the join moves into the
        // approach) starts at the fix the rows reach before it.
        size_t first = 1;
        while (first < rows.size() && rows[first].PlanSection <= kSectionEnRoute) ++first;
        ASSERT_LT(first, rows.size());
        EXPECT_EQ(rows[first - 1].Ident, c.vectorsFrom);
        // The controller's vectors: legs of the set length, but the one that intercepts, each
        // turning at most the set angle, from the course flown into their first fix to the
        // course flown out of the FAF.
        if (c.plan.starMode == kSlotModeAtc) {
            size_t last = first;
            while (last + 1 < rows.size() && rows[last].Ident != "FAF") ++last;
            ASSERT_EQ(rows[last].Ident, "FAF");
            const FlightPlannerSettings& set = plan.scene->Settings;
            EXPECT_EQ(planfix::VectorsBeyondTheirRules(rows, first, last, set.ATCVectorsMinSegLen,
                                                       set.ATCVectorsMaxAngle),
                      "");
        }

        // Every leg climbs or descends within the plane's rates, unless it begins or ends on a
        // restriction kept, which the profile meets whatever the distance (the climb flown
        // forward into the fix, the descent flown back to it).
        EXPECT_EQ(planfix::LegsBeyondTheRates(rows, plan.scene->State.CurrentPlan.Airplane), "");

        // The plan's map draws the legs the rows fly (and the missed approach besides).
        const Chart& chart = plan.scene->State.PlanChart;
        EXPECT_EQ(
            planfix::LegsApart(planfix::DrawnPlanChart(chart, plan.scene->Env()),
                               planfix::RowLegs(rows), planfix::SectionLegs(chart, kSectionMissed)),
            "");
    }
}

}  // namespace
}  // namespace vp
