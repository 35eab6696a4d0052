// SPDX-License-Identifier: GPL-3.0-or-later
// The approach window's altitude spin limits and the choice of the approach ILS.
#include "chartdesign/approach_rules.h"

#include <gtest/gtest.h>

#include "chartdesign/approach_legs.h"
#include "tools/chartfixtures/chart_fixtures.h"

namespace vp {
namespace {

// Checks two approach rules on charts held in memory, with no window involved. The first test
// builds runway legs and passes leg types and requested steps to ApproachAltitudeSpin, which
// answers with the step to use in feet and the lowest altitude in metres. The second adds another
// localizer to a fixture chart and runs AskOffsetIls on a new copy per case, with a lambda
// standing in for the user's answer. It compares the number of questions, the chosen ILS and the
// chart's own copy of that ILS.
TEST(ApproachLegs, AltitudeMinimumAndStepPerLegType) {
    Chart c;
    RunwayRecord r;
    r.Lon = 8;
    r.Lat = 50;
    r.Length = 8000;
    r.Heading = 270;
    r.Elevation = 100;
    c.DestRunways.push_back(r);
    c.DestRunway = 1;
    c.FafAltitude = 1219.2f;
    ChartEnv env;
    BuildRunwayLegs(c, {}, env);
    // BuildRunwayLegs started from FafAltitude 1219.2 m (4000 ft). With the waypoint at 1500 m the
    // two values differ, so the expected minimum of 1500 shows that the limit comes from the FAF's
    // waypoint.
    c.Waypoints[c.Segments[c.Legs[2].Segments[1]].ToFix].Altitude = 1500;  // FAF moved up
    struct Case {
        int32_t legType;
        float step, wantStep, wantMinimum;
    };
    // A final approach takes a tenth of the step and keeps its sign: 100 gives 10, -1000 gives
    // -100. The other two leg types keep the full step. The floor is the runway's 100 m except on
    // the initial approach, which may not go below the FAF.
    for (const Case k :
         {Case{kLegFinalApproach, 100, 10, 100}, Case{kLegFinalApproach, -1000, -100, 100},
          Case{kLegMissedApproach, 100, 100, 100}, Case{kLegInitialApproach, 1000, 1000, 1500}}) {
        SCOPED_TRACE(k.legType);
        const AltitudeSpin s = ApproachAltitudeSpin(c, k.legType, k.step);
        EXPECT_FLOAT_EQ(s.StepFt, k.wantStep);
        EXPECT_FLOAT_EQ(s.Minimum, k.wantMinimum);
    }
}

TEST(ApproachLegs, OffsetIlsPaths) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    const ChartEnv env = w.Env();
    const Chart fixture = chartfix::BuildApproachChart(w);
    const int32_t own = fixture.ApproachIls;
    ASSERT_GT(own, 0);
    // A second localizer with a frequency: an offset ILS candidate.
    Chart base = fixture;
    ChartNavaid offset = base.Navaids[own];
    offset.Ident = "IOF";
    offset.Name = "Offset";
    offset.Lon += 0.01f;
    base.Navaids.push_back(offset);
    // Read after the push, so it is the index of the new localizer.
    const int32_t other = base.Navaids.UpperBound();
    struct Case {
        const char* name;
        int slot;
        int32_t navaid, legType, position;
        bool answer;
        int questions;
        int32_t wantIls;
    };
    const Case cases[] = {
        {"own ILS asks nothing", 0, own, kLegFinalApproach, 1, false, 0, own},
        {"offset ILS, Yes", 0, other, kLegFinalApproach, 1, true, 1, other},
        {"offset ILS, No clears", 0, other, kLegFinalApproach, 1, false, 1, 0},
        {"(none) clears", 0, 0, kLegFinalApproach, 1, true, 0, 0},
        {"navaid 2 changes nothing", 1, other, kLegFinalApproach, 1, true, 0, own},
        {"other row changes nothing", 0, other, kLegFinalApproach, 2, true, 0, own},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart c = base;
        // A marker that no navaid carries: if it survives the call, the ILS copy was not written.
        c.ApproachIlsNavaid.Ident = "KEEP";
        int asked = 0;
        std::string question;
        AskOffsetIls(c, k.slot, k.navaid, k.legType, k.position, env, [&](const std::string& q) {
            ++asked;
            question = q;
            return k.answer;
        });
        EXPECT_EQ(asked, k.questions);
        EXPECT_EQ(c.ApproachIls, k.wantIls);
        // The second half picks the two cases where slot 1 or row 2 leaves the own ILS in place.
        // Choosing the own ILS again also asks nothing, but there navaid equals own, so the copy
        // must be refreshed and the else branch applies.
        if (k.wantIls == 0 || (k.wantIls == own && k.questions == 0 && k.navaid != own)) {
            // No, "(none)" or nothing decided: the chart's ILS copy is not overwritten.
            EXPECT_EQ(c.ApproachIlsNavaid.Ident, "KEEP");
        } else {
            EXPECT_EQ(c.ApproachIlsNavaid.Ident, c.Navaids[k.wantIls].Ident);
        }
        if (k.questions) {
            // A result of 0 from rfind at position 0 means that the text starts with this string.
            EXPECT_EQ(question.rfind("Do you want to use \r\n\r\n     IOF (", 0), 0u);
            EXPECT_NE(question.find(" Offset)\r\n\r\nas an offet ILS ?"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace vp
