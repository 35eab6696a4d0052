// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/planfixtures/plan_fixtures.h"

#include <cmath>

#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "flightplan/plan_defaults.h"

namespace vp::planfix {

// Builds charts, airports, runways and navaids at positions given in nautical miles from 0/0, and
// assembles them into a scene ready for plan generation. East supplies the positions, going along
// the equator first and then along the meridian, so a north offset leaves the longitude unchanged.
// AddAxisLeg passes its fixes to AddPointLeg, which inserts the segments one by one. MakePlanScene
// comes first, since AxisPlan fills the plan and en-route chart in that scene's state and uses its
// variation grid.
GeoPoint East(double nm, double northNm) {
    GeoPoint p;
    RhumbDestination(p, 0, 0, nm * kNmMetres, 90);
    if (northNm != 0) {
        GeoPoint q;
        RhumbDestination(q, p.Lon, p.Lat, std::fabs(northNm) * kNmMetres, northNm > 0 ? 0 : 180);
        p = q;
    }
    return p;
}

int32_t AddAxisLeg(Chart& chart, int32_t legType, const std::string& ident,
                   const std::vector<double>& nm, const ChartEnv& env, int32_t openAt,
                   double northNm) {
    std::vector<AxisPoint> points;
    for (double east : nm) points.push_back({east, northNm});
    return AddPointLeg(chart, legType, ident, points, env, openAt);
}

int32_t AddPointLeg(Chart& chart, int32_t legType, const std::string& ident,
                    const std::vector<AxisPoint>& points, const ChartEnv& env, int32_t openAt) {
    const int32_t leg = SetChartLeg(chart, 0, legType, ident, ident, kTrue);
    int32_t position = 1;
    // Opening at an existing fix makes this leg share that fix with another leg instead of adding
    // a second one at the same place. Its first listed fix then goes to position 2.
    if (openAt > 0) {
        NewSegment n;
        n.FixIndex = openAt;
        InsertSegment(chart, position++, leg, n, env);
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const GeoPoint at = East(points[i].east, points[i].north);
        NewSegment n;
        // The numbering follows the list and not the position: ident R gives R1, R2 and so on,
        // with or without a shared opening fix.
        n.Ident = ident + std::to_string(i + 1);
        n.NameSetByUser = kTrue;
        n.Lon = at.Lon;
        n.Lat = at.Lat;
        InsertSegment(chart, position++, leg, n, env);
    }
    return leg;
}

// Position counts from 1 and must exist in the leg. For a leg opened at an existing fix, position
// 1 is that shared fix.
int32_t FixAt(const Chart& chart, int32_t leg, int32_t position) {
    return PoolAt(chart.Segments, SegmentAt(chart, leg, position)).ToFix;
}

ChartNavaid AxisNavaid(int32_t kind, const std::string& ident, GeoPoint at, float rangeNm) {
    ChartNavaid n;
    n.Kind = kind;
    n.Ident = ident;
    n.Name = ident;
    n.Lat = at.Lat;
    n.Lon = at.Lon;
    // The range is stored in metres, so the default of 100 NM becomes 185200.
    n.Range = static_cast<float>(rangeNm * kNmMetres);
    n.Frequency = 110;
    n.Course = -1;
    n.GlideSlope = -1;
    // This test relies on the localizer kinds having consecutive values from kNavLoc to
    // kNavIlsDme.
    const bool loc = kind >= kNavLoc && kind <= kNavIlsDme;
    n.HasLocalizer = loc ? kTrue : kFalse;
    n.HasBearing = (kind == kNavVor || kind == kNavVorDme || kind == kNavNdb) ? kTrue : kFalse;
    n.HasDme =
        (kind == kNavLocDme || kind == kNavIlsDme || kind == kNavDmeTacan || kind == kNavVorDme)
            ? kTrue
            : kFalse;
    return n;
}

AirportRecord AxisAirport(const std::string& icao, double nm, int32_t elevation) {
    AirportRecord a;
    const GeoPoint p = East(nm);
    a.Icao = icao;
    a.Name = icao;
    a.Lat = p.Lat;
    a.Lon = p.Lon;
    a.Elevation = elevation;
    return a;
}

RunwayRecord AxisRunway(const std::string& end0, const std::string& end1, double nm, float heading,
                        float lengthFt, int32_t elevation) {
    RunwayRecord r;
    const GeoPoint p = East(nm);
    r.Lat = p.Lat;
    r.Lon = p.Lon;
    r.Heading = heading;
    r.Length = lengthFt;
    r.Width = 150;
    r.Elevation = elevation;
    r.Designator = {end0, end1};
    return r;
}

ChartEnv PlanScene::Env() const {
    ChartEnv env;
    // The environment only borrows the grid, so it must not be used after the scene is gone.
    env.MagVar = Grid.get();
    return env;
}

PlanGen PlanScene::Gen() {
    return MakePlanGen(State, Env(), Settings, nullptr);
}

std::unique_ptr<PlanScene> MakePlanScene(std::vector<double> randomNumbers, float variation) {
    auto scene = std::make_unique<PlanScene>();
    scene->Grid = std::make_unique<MagVarGrid>();
    // The grid holds the variation with the opposite sign, in whole units. The same value
    // everywhere makes the variation independent of position.
    scene->Grid->Values.fill(static_cast<int16_t>(std::lround(-variation * kMagVarUnitsPerDegree)));
    // The scene and its state share one source of random numbers, so a test can reach through the
    // scene the one the generation draws from.
    scene->Random = std::make_shared<FedRandom>(std::move(randomNumbers));
    scene->State.Random = scene->Random;
    return scene;
}

void StartPlanChart(Chart& chart) {
    ClearChart(chart);
    // Sections are addressed from 1, so eight of them need nine entries. Clearing comes first so
    // that nothing from an earlier plan is left in them.
    chart.Legs.resize(9);
    chart.Header.Kind = kChartAirport;
}

void AxisPlan(PlanScene& scene, int32_t sidMode, int32_t starMode, int32_t approachMode) {
    FlightPlan& p = scene.State.CurrentPlan;
    InitNewPlan(p, scene.State, NewPlanSettings{});
    p.Route.SlotMode[kSlotSid] = sidMode;
    p.Route.SlotMode[kSlotStar] = starMode;
    p.Route.SlotMode[kSlotApproach] = approachMode;
    p.Route.Departure = AxisAirport("AAAA", 10);
    p.Route.Destination = AxisAirport("BBBB", 310);
    p.Route.DepRunways.push_back(AxisRunway("09", "27", 10, 90, 10000));
    // The list of choices runs parallel to the list of runways and needs one entry for each.
    p.Route.DepRunwayChosen.push_back(-1);
    p.Route.DestRunways.push_back(AxisRunway("09", "27", 310, 90, 10000));
    p.Route.DestRunwayChosen.push_back(-1);
    Chart& e = scene.State.RouteCharts[kSlotEnRoute];
    ClearChart(e);
    e.Header.Kind = kChartEnRoute;
    e.Header.Name = "AAAA BBBB";
    // The chart takes its airports from the plan, so the route's airports must be set before this
    // point.
    e.DepAirport = p.Route.Departure;
    e.DestAirport = p.Route.Destination;
    const ChartEnv env = scene.Env();
    AddAxisLeg(e, kLegEnRouteDeparture, "D", {10, 30}, env);
    // In the freshly cleared chart the departure leg is leg 1, and its position 2 is the fix at 30
    // NM. Opening the route leg there joins the two legs, and the first route segment runs from 30
    // to 70 NM.
    AddAxisLeg(e, kLegEnRouteRoute, "R", {70, 110, 150, 190, 230, 290}, env, FixAt(e, 1, 2));
}

}  // namespace vp::planfix
