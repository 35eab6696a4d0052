// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoroute/demo_via_star.h"

#include "charts/chart_segments.h"
#include "charts/chart_upkeep.h"
#include "core/charts/chart_codes.h"
#include "tools/demoroute/demo_leg_builder.h"

namespace vp::demo {

namespace {

// The waypoint a leg's position ends at.
const ChartWaypoint& FixAtPosition(const Chart& c, int32_t leg, int32_t position) {
    const int32_t segment =
        c.Legs[static_cast<size_t>(leg)].Segments[static_cast<size_t>(position)];
    return c.Waypoints[static_cast<size_t>(c.Segments[static_cast<size_t>(segment)].ToFix)];
}

// A via leg branching off the main leg at the fix its segment ends at, as the STAR's leg
// window makes one: its first segment runs from that fix to the via's first own fix.
struct ViaStart {
    int32_t Leg = 0;
    LegBuilder Builder;
};
ViaStart StartVia(Chart& c, const ChartEnv& env, int32_t main, int32_t branchSegment,
                  const char* ident, const std::string& firstIdent, GeoPoint first, float feet) {
    const int32_t leg = SetChartLeg(c, 0, kLegStarVia, ident, "Via", kFalse);
    LegBuilder b{c, leg, env};
    const int32_t opening = b.Next(firstIdent, "", first, feet);
    c.Segments[static_cast<size_t>(opening)].FromFix =
        c.Segments[static_cast<size_t>(branchSegment)].ToFix;
    c.Legs[static_cast<size_t>(leg)].PrevLeg = {main, 1};
    return {leg, b};
}

}  // namespace

Chart BuildDemoViaStar(const DemoChartWorld& w) {
    const ChartEnv env = w.Env();
    // ROTAX and the IAF after it: the first two fixes of the ILS 26R's initial approach (leg 3).
    const Chart ils = BuildDemoApproachChart(w);
    const ChartWaypoint& rotaxFix = FixAtPosition(ils, 3, 1);
    const ChartWaypoint& iafFix = FixAtPosition(ils, 3, 2);
    const GeoPoint rotax{rotaxFix.Lon, rotaxFix.Lat};
    const float inbound = RhumbCourse(rotax.Lon, rotax.Lat, iafFix.Lon, iafFix.Lat);

    Chart c = StartDemoChart(kChartStar);
    TakeDemoAirport(c, w, kDemoEddm, false);
    const GeoPoint field = At(w.Scenery.AirportTable[kDemoEddm]);
    const int32_t main = SetChartLeg(c, 0, kLegStarMain, "MAH", "1A", kTrue);
    LegBuilder m{c, main, env};
    const VorRecord& mah = w.Scenery.VorTable[kDemoMah];
    const int32_t overMah = m.Next(mah.Ident, mah.Name, At(mah), 8000, kAltitudeAtOrAbove);
    Tune(c, overMah, AddDemoVor(c, w, kDemoMah), false);
    const int32_t northWest = m.Next("DM501", "", From(field, 12, 300), 7000);
    const int32_t exit = m.Next("DM502", "", From(field, 14, 10), 7000);
    m.Next("DM503", "", From(field, 10, 80), 6000);

    // On towards ROTAX, the last two segments on the line of the initial approach's first one:
    // the via is flown into ROTAX on the course the approach leaves it on.
    ViaStart toRotax =
        StartVia(c, env, main, exit, "ROTAX", "DM511", From(rotax, 12, inbound + 180), 8000);
    toRotax.Builder.Next("DM512", "", From(rotax, 5, inbound + 180), 7000);
    toRotax.Builder.Next(rotaxFix.Ident, rotaxFix.Name, rotax, 7000);
    RecomputeLegCourses(c, toRotax.Leg, 1, false, env);

    ViaStart south =
        StartVia(c, env, main, northWest, "DM522", "DM521", From(field, 12, 250), 6000);
    south.Builder.Next("DM522", "", From(field, 12, 210), 5000);
    RecomputeLegCourses(c, south.Leg, 1, false, env);
    FillChartHeader(c);
    return c;
}

}  // namespace vp::demo
