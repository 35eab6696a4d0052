// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/procedure_choice.h"

#include <cmath>
#include <map>

#include "charts/chart_files.h"
#include "charts/chart_geometry.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "charts/chart_upkeep.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "flightplan/atc_vectors.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/runway_choice.h"
#include "flightplan/visual_legs.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Chooses the procedures of a plan and copies their legs into sections of the plan chart.
// Candidates are compared by the turn and distance needed to join the neighbouring part, and the
// wind picks the runway. The departure stands alone. The arrival runs in three steps:
// ChooseStarForArrival finds the entry and possible vias, BuildApproachPart builds the approach
// and returns the via that fits it, and BuildArrivalLegs takes both. Drawn SID and STAR charts
// stay in the plan state's work charts between these steps.
constexpr double kNoCost = 1e20;
constexpr double kNearestStart = 185185184;  // 100000 NM
constexpr float kApproachNavaidDegrees = 3;

const ChartWaypoint& FixOf(const Chart& c, int32_t fix) {
    return PoolAt(c.Waypoints, fix);
}

double Distance(const ChartWaypoint& a, const ChartWaypoint& b) {
    return RhumbDistance(a.Lon, a.Lat, b.Lon, b.Lat);
}

double Distance(float lon, float lat, const ChartWaypoint& b) {
    return RhumbDistance(lon, lat, b.Lon, b.Lat);
}

// A drawn index 1..n: random × n + 0.5 rounded half to even, at least 1.
int32_t DrawIndex(PlanGen& gen, int32_t n) {
    // A draw of 0 gives 0.5, which rounds to 0, hence the lower limit. With n = 3 a draw of 0.5
    // gives 2.
    return std::max(1, RoundHalfEven(gen.Random() * n + 0.5));
}

// The section number is the leg index in the plan chart. Setting the type to kSectionCopied marks
// the section as filled.
void NameSection(Chart& plan, int32_t section, const std::string& ident, const std::string& name,
                 const std::string& displayName) {
    ChartLeg& l = plan.Legs[static_cast<size_t>(section)];
    l.LegType = kSectionCopied;
    l.Ident = ident;
    l.Name = name;
    l.DisplayName = displayName;
}

const ChartLeg& LegOf(const Chart& c, int32_t leg) {
    return PoolAt(c.Legs, leg);
}

// The entry of a transition: the from-fix and course of its second segment, or the end and
// course of its first when it has no second.
struct LegEntry {
    int32_t Fix = 0;
    float Course = 0;
    bool Valid = false;
};
// Valid stays false for a leg with neither segment, and the matching loops skip such a leg.
LegEntry EntryOf(const Chart& c, int32_t leg) {
    if (const ChartSegment* s = SegmentAtPosition(c, leg, 2)) return {s->FromFix, s->Course, true};
    if (const ChartSegment* s = SegmentAtPosition(c, leg, 1)) return {s->ToFix, s->Course, true};
    return {};
}

// The last segment of a leg, nullptr for an empty leg.
const ChartSegment* LastSegment(const Chart& c, int32_t leg) {
    return SegmentAtPosition(c, leg, LegLength(c, leg));
}

// Runways count from entry 1, so an upper bound below 1 means an empty list. True tells the caller
// to pick no runway, after the user has been told.
bool RunwayMissing(const Table1<RunwayRecord>& list, const AirportRecord& airport) {
    if (list.UpperBound() >= 1) return false;
    ShowMessage("The airport " + FormatAirportName(airport.Name, airport.Icao, false) +
                    " has no runway: the plan uses the airport centre.",
                MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

}  // namespace

double ContinuationCost(float angle, double distance) {
    // The turn in degrees multiplies the distance, and the 1 keeps distance counting when there is
    // no turn. A fix 10 away behind a 90 degree turn costs 910, so one straight ahead at 500 wins.
    return (1 + std::fabs(NegateAngle180(angle))) * distance;
}

int32_t RouteLegOf(const Chart& enRoute) {
    // Takes the first leg of the route type. Legs count from 1, so 0 means there is none.
    for (int32_t l = 1; l <= enRoute.Legs.UpperBound(); ++l)
        if (enRoute.Legs[static_cast<size_t>(l)].LegType == kLegEnRouteRoute) return l;
    return 0;
}

namespace {

// The position is that of the airport at the wanted end, but the course runs from departure to
// destination in both cases.
RouteEnd AirportsOnly(const Chart& c, bool atStart) {
    const AirportRecord& a = atStart ? c.DepAirport : c.DestAirport;
    return {
        static_cast<float>(a.Lon), static_cast<float>(a.Lat),
        RhumbCourse(static_cast<float>(c.DepAirport.Lon), static_cast<float>(c.DepAirport.Lat),
                    static_cast<float>(c.DestAirport.Lon), static_cast<float>(c.DestAirport.Lat))};
}

}  // namespace

// Where the SID should lead to: the start of the second route segment with the course along it. A
// route of one segment gives the end of that segment with the course to the destination airport,
// and without a usable fix the departure airport stands in.
RouteEnd EnRouteStart(const Chart& c, const ChartEnv&) {
    const int32_t route = RouteLegOf(c);
    const ChartSegment* second = SegmentAtPosition(c, route, 2);
    const ChartSegment* first = SegmentAtPosition(c, route, 1);
    if (second && InPool(c.Waypoints, second->FromFix)) {
        const ChartWaypoint& f = FixOf(c, second->FromFix);
        const ChartWaypoint& t = FixOf(c, second->ToFix);
        return {f.Lon, f.Lat, RhumbCourse(f.Lon, f.Lat, t.Lon, t.Lat)};
    }
    if (first && InPool(c.Waypoints, first->ToFix)) {
        const ChartWaypoint& f = FixOf(c, first->ToFix);
        return {f.Lon, f.Lat,
                RhumbCourse(f.Lon, f.Lat, static_cast<float>(c.DestAirport.Lon),
                            static_cast<float>(c.DestAirport.Lat))};
    }
    return AirportsOnly(c, true);
}

RouteEnd EnRouteExit(const Chart& c, const ChartEnv& env) {
    const int32_t route = RouteLegOf(c);
    const int32_t n = LegLength(c, route);
    // The last segment is left out when there are at least two: of 5 segments the fourth is used.
    // A single segment is used itself, and an empty route gives position 0.
    const int32_t position = n >= 2 ? n - 1 : n;
    const ChartSegment* s = SegmentAtPosition(c, route, position);
    if (!s || !InPool(c.Waypoints, s->ToFix)) return AirportsOnly(c, false);
    const ChartWaypoint& f = FixOf(c, s->ToFix);
    const SegmentCourses courses = GetSegmentCourses(c, SegmentAt(c, route, position), env);
    // Variation is taken off so that the course is measured like the rhumb course that replaces it
    // below.
    float course = Normalize360(courses.Outbound - courses.Variation);
    // A negative outbound course means the segment has none, so the direct course to the
    // destination airport is used.
    if (courses.Outbound < 0)
        course = RhumbCourse(f.Lon, f.Lat, static_cast<float>(c.DestAirport.Lon),
                             static_cast<float>(c.DestAirport.Lat));
    return {f.Lon, f.Lat, course};
}

// Walks back from the leg through its predecessors and collects the allowed runway legs whose
// chain reaches one of them. A runway leg is added for each leg of the walk it reaches, so it can
// appear more than once.
Table1<int32_t> FindRunwayTransitions(const Chart& chart, const Table1<int32_t>& allowed,
                                      int32_t leg) {
    Table1<int32_t> found;
    // The step count ends the walk even if the chart's links form a loop.
    for (int32_t steps = 0; InPool(chart.Legs, leg) && steps <= chart.Legs.UpperBound(); ++steps) {
        for (int32_t i = 1; i <= allowed.UpperBound(); ++i) {
            const int32_t r = allowed[static_cast<size_t>(i)];
            if (ChainReaches(chart, r, leg, true)) found.push_back(r);
        }
        leg = chart.Legs[static_cast<size_t>(leg)].PrevLeg.Leg;
    }
    return found;
}

// Picks the main leg or transition that ends best for the en-route start, then draws one of the
// runway legs that lead to it. The departure section gets the route from the runway, and the
// transition section is filled only when a transition won.
void ChooseSidMainLeg(PlanGen& gen, const Chart& sid, const Table1<int32_t>& runwayLegs,
                      const Table1<ChoiceEntry>& legChoices, const RouteEnd& start) {
    Chart& plan = gen.PlanChart();
    int32_t main = 0;
    Table1<int32_t> reaching;
    double best = kNoCost;
    for (int32_t e = 1; e <= legChoices.UpperBound(); ++e) {
        const int32_t leg = ChosenLeg(legChoices[static_cast<size_t>(e)]);
        const int32_t type = LegOf(sid, leg).LegType;
        if (!InPool(sid.Legs, leg) || (type != kLegSidMain && type != kLegSidTransition)) continue;
        const ChartSegment* last = LastSegment(sid, leg);
        if (!last) continue;
        Table1<int32_t> list = FindRunwayTransitions(sid, runwayLegs, leg);
        // A leg no allowed runway leads to is dropped before it is priced, so the winner has at
        // least one runway leg to draw from.
        if (list.UpperBound() < 1) continue;
        const double cost = ContinuationCost(
            last->Course - start.Course, Distance(start.Lon, start.Lat, FixOf(sid, last->FromFix)));
        // The strict comparison keeps the earlier choice when two cost the same.
        if (cost < best) {
            best = cost;
            main = leg;
            reaching = std::move(list);
        }
    }
    // Returns with both sections of the plan chart as they were.
    if (main == 0) {
        ShowMessage("No allowed Main Leg of SID " + sid.Header.Name +
                        " can be reached from the selected Departure Runways !\r\n"
                        "Please verify the Runway Selection of the Departure Section.",
                    MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // DrawIndex holds the lower end and the minimum the upper end, so the index stays inside the
    // list.
    const int32_t runwayLeg = reaching[static_cast<size_t>(
        std::min(DrawIndex(gen, reaching.UpperBound()), reaching.UpperBound()))];
    int32_t mainRoute = main;
    int32_t stopFix = 0;
    const ChartLeg& m = LegOf(sid, main);
    if (m.LegType == kLegSidTransition) {
        // Starts as the transition's last segment. After the copy it is used as the position on
        // the main route where the transition leaves.
        int32_t position = LegLength(sid, main);
        mainRoute = CopyTransitionToPlanChart(plan, kSectionSidTransition, position, sid, main,
                                              kLegSidMain, kLegRunwayDeparture);
        NameSection(plan, kSectionSidTransition, m.Ident, m.Name, m.DisplayName);
        // Section 1 ends where the transition branches off the main route.
        if (const ChartSegment* branch = SegmentAtPosition(sid, mainRoute, position))
            stopFix = branch->ToFix;
    } else {
        // The main route is flown to its end, so the transition section is marked empty and
        // stopFix stays 0.
        plan.Legs[kSectionSidTransition].LegType = kSectionEmpty;
    }
    CopyLegToPlanChart(plan, kSectionDeparture, 1, sid, runwayLeg, stopFix);
    const ChartLeg& r = LegOf(sid, mainRoute);
    // The section's ident joins the main route and the runway leg, while its names come from the
    // main route alone.
    NameSection(plan, kSectionDeparture, r.Ident + " " + LegOf(sid, runwayLeg).Ident, r.Name,
                r.DisplayName);
}

// Draws one selected entry and loads its chart. The output stays empty when the draw falls on an
// entry without a chart or the chart cannot be loaded, and the callers then turn to vectors.
void LoadRandomAirportChart(PlanGen& gen, Chart& out, const Table1<ChoiceEntry>& choices) {
    ClearChart(out);
    int32_t n = 0;
    // Counts selected entries without a chart number too, while the search below counts only those
    // with one. With two charts and one other entry selected, draws 1 and 2 load a chart and draw
    // 3 leaves the output empty.
    for (int32_t i = 1; i <= choices.UpperBound(); ++i)
        if (choices[static_cast<size_t>(i)].Selected != 0) ++n;
    const int32_t k = RoundHalfEven(gen.Random() * n + 0.5);
    // With nothing selected the formula gives 0.5, which rounds to 0.
    if (k < 1) return;
    int32_t seen = 0;
    for (int32_t i = 1; i <= choices.UpperBound(); ++i) {
        const ChoiceEntry& e = choices[static_cast<size_t>(i)];
        if (e.Selected == 0 || e.Id <= 0) continue;
        if (++seen != k) continue;
        const int32_t slot = gen.Store ? FindCatalogByNumber(e.Id, gen.Store->ChartCatalog) : 0;
        // Cleared again because a failed load may have filled part of the chart.
        if (slot < 1 || !LoadChart(*gen.Store, slot, out)) ClearChart(out);
        return;
    }
}

// Fills the departure sections as the SID slot's mode asks: a visual departure, the SID chosen in
// the route, or one drawn from the airport's charts with vectors as fallback.
void BuildDepartureLegs(PlanGen& gen) {
    FlightPlan& p = gen.Plan();
    Chart& plan = gen.PlanChart();
    const PlanRoute& route = p.Route;
    // Area 0 is the one at the departure end of the route.
    const AreaWeather& area = PoolAt(p.WeatherAreas, 0);
    const SurfaceWind wind = GetSurfaceWind(
        gen, area, static_cast<float>(route.Departure.Elevation),
        static_cast<float>(route.Departure.Lon), static_cast<float>(route.Departure.Lat));
    const RouteEnd start = EnRouteStart(gen.State.RouteCharts[kSlotEnRoute], gen.Env);
    auto byPlanRunways = [&] {
        if (RunwayMissing(route.DepRunways, route.Departure)) return false;
        return PickRunwayByWind(plan.DepRunways, wind.Direction, route.DepRunways,
                                route.DepRunwayChosen);
    };
    // The runway legs have to be picked by wind before ChooseSidMainLeg, which accepts only main
    // legs that can be reached from them.
    auto fromChart = [&](const Chart& sid, const Table1<ChoiceEntry>& legs) {
        const Table1<int32_t> runwayLegs =
            PickChartRunwayByWind(plan.DepRunways, wind.Direction, sid, legs);
        ChooseSidMainLeg(gen, sid, runwayLegs, legs, start);
        MergeChartNavaids(sid, plan);
    };
    switch (route.SlotMode[kSlotSid]) {
        case kSlotModeVisual:
            // The result is not needed: the visual departure is built even when the airport has no
            // runway.
            byPlanRunways();
            BuildVisualDeparture(gen);
            break;
        case kSlotModeList:
            fromChart(gen.State.RouteCharts[kSlotSid], route.SidLegs);
            break;
        default: {
            Chart& work = gen.State.PlanWorkCharts[kWorkSid];
            LoadRandomAirportChart(gen, work, route.SidCharts);
            if (work.Legs.UpperBound() >= 1) {
                // The legs ticked in the route belong to the listed chart, so a drawn one starts
                // with its full set of legs.
                fromChart(work, AllowAllLegs(work));
            } else if (byPlanRunways()) {
                BuildSidAirborneVectors(gen);
            }
        }
    }
}

// Tells whether a via leaves the final leg at or behind the point where the chosen entry joins it.
// If the entry joins at position 3, a via that branches at 4 can still be flown, while one at 2
// has already been passed.
bool ViaBranchesAfterEntry(const Chart& star, int32_t finalLeg, int32_t entryPosition,
                           int32_t via) {
    int32_t c = LegLength(star, via);
    int32_t v = via;
    for (int32_t steps = 0; InPool(star.Legs, v) && steps <= star.Legs.UpperBound(); ++steps) {
        if (v == finalLeg) return c >= entryPosition;
        const ChartLeg& l = star.Legs[static_cast<size_t>(v)];
        const ChartSegment* first = SegmentAtPosition(star, v, 1);
        // Finds where the current leg starts on its predecessor. Position 0 stands for no
        // predecessor or no first segment.
        c = first && l.PrevLeg.Leg > 0 ? FindFixInLeg(star, l.PrevLeg.Leg, first->FromFix) : 0;
        v = l.PrevLeg.Leg;
    }
    return false;
}

// Finds the cheapest allowed STAR leg to enter from the en-route exit, follows it to the final leg
// and lists the vias that can still be reached from there.
StarEntry ChooseStarEntry(PlanGen& gen, const Chart& star, const Table1<ChoiceEntry>& legChoices,
                          const RouteEnd& exit) {
    StarEntry result;
    double best = kNoCost;
    for (int32_t e = 1; e <= legChoices.UpperBound(); ++e) {
        const ChoiceEntry& entry = legChoices[static_cast<size_t>(e)];
        if (entry.Selected == 0 || entry.Id <= 0) continue;
        const int32_t type = LegOf(star, entry.Id).LegType;
        if (type != kLegStarMain && type != kLegStarTransition) continue;
        const ChartSegment* first = SegmentAtPosition(star, entry.Id, 1);
        if (!first) continue;
        const double cost = ContinuationCost(
            first->Course - exit.Course, Distance(exit.Lon, exit.Lat, FixOf(star, first->ToFix)));
        if (cost < best) {
            best = cost;
            result.EntryLeg = entry.Id;
        }
    }
    if (result.EntryLeg == 0) {
        ShowMessage("No Valid STAR Entry could be found for Chart '" + star.Header.Name +
                        "' !\r\nATC-Vectors will be generated.",
                    MsgButtons::Ok, MsgIcon::Information);
        // Changes the plan itself: ArrivalStarChart and BuildArrivalLegs read this mode later, and
        // with entry leg 0 the arrival is then built from vectors.
        gen.Plan().Route.SlotMode[kSlotStar] = kSlotModeAtc;
        return result;
    }
    int32_t last = result.EntryLeg;
    // Position on the final leg where the entry route joins. It stays 1 when the entry leg has no
    // successor and so is the final leg.
    int32_t position = 1;
    for (int32_t steps = 0; steps <= star.Legs.UpperBound(); ++steps) {
        const LegPosition next = LegOf(star, last).NextLeg;
        if (!InPool(star.Legs, next.Leg)) break;
        position = next.Position;
        last = next.Leg;
    }
    // Entry 0 holds the final leg and the vias follow from 1. The loops over vias start at 1 and
    // so never take the final leg for a via.
    result.Vias[0] = last;
    for (int32_t e = 1; e <= legChoices.UpperBound(); ++e) {
        const ChoiceEntry& entry = legChoices[static_cast<size_t>(e)];
        const int32_t leg = ChosenLeg(entry);
        if (LegOf(star, leg).LegType != kLegStarVia || !InPool(star.Legs, leg)) continue;
        if (ViaBranchesAfterEntry(star, last, position, leg)) result.Vias.push_back(leg);
    }
    return result;
}

// Has to be asked after ChooseStarForArrival, which can change the mode and fills the work chart.
const Chart& ArrivalStarChart(PlanGen& gen) {
    return gen.Plan().Route.SlotMode[kSlotStar] == kSlotModeList
               ? gen.State.RouteCharts[kSlotStar]
               : gen.State.PlanWorkCharts[kWorkStar];
}

// First step of the arrival. An empty result, with entry leg 0 and no vias, stands for a visual
// arrival or one on vectors.
StarEntry ChooseStarForArrival(PlanGen& gen) {
    const RouteEnd exit = EnRouteExit(gen.State.RouteCharts[kSlotEnRoute], gen.Env);
    const PlanRoute& route = gen.Plan().Route;
    switch (route.SlotMode[kSlotStar]) {
        case kSlotModeVisual:
            return {};
        case kSlotModeList:
            return ChooseStarEntry(gen, gen.State.RouteCharts[kSlotStar], route.StarLegs, exit);
        default: {
            Chart& work = gen.State.PlanWorkCharts[kWorkStar];
            LoadRandomAirportChart(gen, work, route.StarCharts);
            // No chart was drawn, so there is nothing to enter and no message is shown.
            if (work.Legs.UpperBound() < 1) return {};
            StarEntry entry = ChooseStarEntry(gen, work, AllowAllLegs(work), exit);
            // Without an entry the arrival is flown on vectors: the drawn chart is not used.
            if (entry.EntryLeg == 0) ClearChart(work);
            return entry;
        }
    }
}

// Loads the selected approach charts, keeps those whose runway lies closest to the wind and draws
// one of them. The output stays empty when vectors are drawn or no chart can be used.
void SelectChartsForWindRunway(PlanGen& gen, float wind, Chart& out,
                               const Table1<ChoiceEntry>& choices) {
    ClearChart(out);
    // Keyed by position in the choices, which keeps their order. Map entries do not move, so the
    // pointers collected below stay valid.
    std::map<int32_t, Chart> loaded;
    int32_t n = 0;
    bool vectors = false;
    // Above the largest possible difference of 180 degrees, so the first usable chart replaces it.
    float best = 181;
    for (int32_t i = 1; i <= choices.UpperBound(); ++i) {
        const ChoiceEntry& e = choices[static_cast<size_t>(i)];
        if (e.Selected == 0) continue;
        // Counts each selected entry, also those whose chart fails to load, because n sets the
        // share of vectors below.
        ++n;
        if (e.Id == -1) vectors = true;
        if (e.Id <= 0 || !gen.Store) continue;
        const int32_t slot = FindCatalogByNumber(e.Id, gen.Store->ChartCatalog);
        Chart c;
        if (slot < 1 || !LoadChart(*gen.Store, slot, c)) continue;
        if (!InPool(c.DestRunways, c.DestRunway)) continue;
        best = std::min(
            best, WindDifference(c.DestRunways[static_cast<size_t>(c.DestRunway)].Heading, wind));
        loaded.emplace(i, std::move(c));
    }
    std::vector<const Chart*> listed;
    // Exact comparison works here because best came from the same calculation on the same values.
    for (const auto& [i, c] : loaded)
        if (WindDifference(c.DestRunways[static_cast<size_t>(c.DestRunway)].Heading, wind) == best)
            listed.push_back(&c);
    const auto m = static_cast<int32_t>(listed.size());
    const double r = gen.Random();
    // Vectors get one share among the selected entries: with n = 4 a draw below 0.25 chooses them.
    if (vectors && r * n < 1) return;
    // Reuses the same draw for the chart: with m = 3 a draw of 0.5 gives 1 + 1 = 2, the second in
    // the list.
    const int32_t k = RoundHalfEven(r * m - 0.5) + 1;
    if (m == 0 || k < 1 || k > m) return;
    out = *listed[static_cast<size_t>(k - 1)];
}

namespace {

// The approach navaid: a navaid of the final approach's first segment lined up with it.
void FindApproachNavaid(PlanGen& gen, const Chart& approach, int32_t finalLeg) {
    ChartNavaid& result = gen.Plan().Route.Navaid;
    result = ChartNavaid{};
    // Kind -1 stands for no navaid and remains when neither of the segment's two navaids lines up.
    result.Kind = -1;
    const ChartSegment* first = SegmentAtPosition(approach, finalLeg, 1);
    if (!first) return;
    const ChartWaypoint& to = FixOf(approach, first->ToFix);
    const ChartSegment* second = SegmentAtPosition(approach, finalLeg, 2);
    for (int k = 0; k < 2; ++k) {
        const int32_t index = first->Navaid[static_cast<size_t>(k)];
        if (!InPool(approach.Navaids, index)) continue;
        const ChartNavaid& n = approach.Navaids[static_cast<size_t>(index)];
        // Localizer kinds bring their own course, from which variation is taken off. Others are
        // measured against the line from the first segment's end to the second's, so without a
        // second segment they are passed over.
        float course = 0;
        if (n.Kind >= kNavLoc && n.Kind <= kNavIlsDme)
            course = Normalize360(n.Course - gen.Env.GridVariation(n.Lon, n.Lat));
        else if (second)
            course = BearingBetweenFixes(to, FixOf(approach, second->ToFix));
        else
            continue;
        const float angle =
            std::fabs(NegateAngle180(RhumbCourse(n.Lon, n.Lat, to.Lon, to.Lat) - course));
        // Angles near 180 count too, because the navaid may lie ahead of the fix. For an approach
        // on 090 with the navaid at the runway, the course from navaid to fix is 270, a difference
        // of 180.
        if (angle <= kApproachNavaidDegrees || angle >= 180 - kApproachNavaidDegrees) {
            result = n;
            return;
        }
    }
}

}  // namespace

// Picks the approach transition together with the STAR via that leads to it best, copies approach
// and missed approach into the plan chart and returns the via, or 0 without one. Throws when the
// chart has no final approach or yields no route.
int32_t MatchApproachToStarExit(PlanGen& gen, const Chart& approach,
                                const Table1<ChoiceEntry>& transitions, const Table1<int32_t>& vias,
                                const Chart& star) {
    Chart& plan = gen.PlanChart();
    // On approach charts leg 1 is the missed approach and leg 2 the final approach.
    const int32_t finalLeg = 2;
    if (LegLength(approach, finalLeg) < 1)
        throw PlanGenerationError("the approach chart '" + approach.Header.Name +
                                  "' has no final approach (leg 2).");
    int32_t chosen = 0;
    int32_t via = 0;
    if (vias.UpperBound() >= 1) {
        double best = kNoCost;
        // Each via is tried with each allowed transition, since the best via depends on where the
        // approach begins. The cost starts at the from-fix of the via's last segment, which
        // LinkStarToApproach leaves out of the copy.
        for (int32_t v = 1; v <= vias.UpperBound(); ++v) {
            const ChartSegment* viaLast = LastSegment(star, vias[static_cast<size_t>(v)]);
            if (!viaLast) continue;
            for (int32_t e = 1; e <= transitions.UpperBound(); ++e) {
                const int32_t leg = ChosenLeg(transitions[static_cast<size_t>(e)]);
                const LegEntry entry = EntryOf(approach, leg);
                if (!entry.Valid) continue;
                const double cost = ContinuationCost(
                    entry.Course - viaLast->Course,
                    Distance(FixOf(star, viaLast->FromFix), FixOf(approach, entry.Fix)));
                if (cost < best) {
                    best = cost;
                    chosen = leg;
                    via = vias[static_cast<size_t>(v)];
                }
            }
        }
    } else {
        // Without vias the transition nearest to the end of the en-route section wins, whatever
        // the turn. That section has to be in the plan chart by now.
        const ChartSegment* exit = LastSegment(plan, kSectionEnRoute);
        const ChartWaypoint& last = FixOf(plan, exit ? exit->ToFix : 0);
        double best = kNearestStart;
        for (int32_t e = 1; e <= transitions.UpperBound(); ++e) {
            const int32_t leg = ChosenLeg(transitions[static_cast<size_t>(e)]);
            const LegEntry entry = EntryOf(approach, leg);
            if (!entry.Valid) continue;
            const double d = Distance(last, FixOf(approach, entry.Fix));
            if (d < best) {
                best = d;
                chosen = leg;
            }
        }
    }
    if (chosen > 0) {
        // Cannot be null: the length check at the top has made sure that the final approach has a
        // segment.
        const ChartSegment* finalLast = LastSegment(approach, finalLeg);
        CopyLegToPlanChart(plan, kSectionApproach, 1, approach, chosen, finalLast->ToFix);
        const ChartLeg& t = LegOf(approach, chosen);
        const std::string& chartName = approach.Header.Name;
        if (t.LegType == kLegFinalApproach)
            NameSection(plan, kSectionApproach, chartName, "Straight In",
                        chartName + ", Straight In");
        else
            NameSection(plan, kSectionApproach, chartName, "IAF " + t.DisplayName,
                        chartName + ", IAF " + t.DisplayName);
    }
    // Also catches the case where no transition was chosen and the section is still empty.
    if (LegLength(plan, kSectionApproach) < 1)
        throw PlanGenerationError("the approach chart '" + approach.Header.Name +
                                  "' gives no approach route between two fixes.");
    FindApproachNavaid(gen, approach, finalLeg);
    // The runway of the approach chart replaces the ones in the plan chart, so the destination
    // runway agrees with the approach flown.
    if (InPool(approach.DestRunways, approach.DestRunway)) {
        plan.DestRunways.Reset();
        plan.DestRunways.push_back(approach.DestRunways[static_cast<size_t>(approach.DestRunway)]);
    }
    int32_t position = 1;
    CopyLegFixes(plan, kSectionMissed, position, approach, 1, 1, LegLength(approach, 1));
    const ChartLeg& missed = LegOf(approach, 1);
    // The section is named, and so marked as filled, only when something was copied.
    if (LegLength(plan, kSectionMissed) > 0)
        NameSection(plan, kSectionMissed, missed.Ident, missed.Name, missed.DisplayName);
    return via;
}

// Finds the via for an approach that was built without a chart, comparing the end of each via with
// the first fix of the approach section. Gives 0 when there is no approach section or no via.
int32_t ChooseApproachTransition(PlanGen& gen, const Chart& star, const Table1<int32_t>& vias) {
    Chart& plan = gen.PlanChart();
    if (LegLength(plan, kSectionApproach) < 1) return 0;
    // The courses of the section are brought up to date before the inbound course of its first
    // segment is read.
    RecomputeLegCourses(plan, kSectionApproach, 1, false, gen.Env);
    const int32_t firstSeg = SegmentAt(plan, kSectionApproach, 1);
    const SegmentCourses courses = GetSegmentCourses(plan, firstSeg, gen.Env);
    const float c = Normalize360(courses.Inbound - courses.Variation);
    const ChartWaypoint& first = FixOf(plan, plan.Segments[static_cast<size_t>(firstSeg)].FromFix);
    int32_t via = 0;
    double best = kNoCost;
    for (int32_t v = 1; v <= vias.UpperBound(); ++v) {
        const ChartSegment* last = LastSegment(star, vias[static_cast<size_t>(v)]);
        if (!last) continue;
        const double cost =
            ContinuationCost(c - last->Course, Distance(FixOf(star, last->FromFix), first));
        if (cost < best) {
            best = cost;
            via = vias[static_cast<size_t>(v)];
        }
    }
    return via;
}

// Second step of the arrival: builds the approach as its slot's mode asks and returns the via for
// BuildArrivalLegs.
int32_t BuildApproachPart(PlanGen& gen, const StarEntry& star) {
    FlightPlan& p = gen.Plan();
    Chart& plan = gen.PlanChart();
    const PlanRoute& route = p.Route;
    // The last area is the one at the destination end of the route.
    const AreaWeather& area = PoolAt(p.WeatherAreas, p.WeatherAreas.UpperBound());
    const SurfaceWind wind = GetSurfaceWind(
        gen, area, static_cast<float>(route.Destination.Elevation),
        static_cast<float>(route.Destination.Lon), static_cast<float>(route.Destination.Lat));
    const Chart& starChart = ArrivalStarChart(gen);
    auto byPlanRunways = [&] {
        if (RunwayMissing(route.DestRunways, route.Destination)) return false;
        return PickRunwayByWind(plan.DestRunways, wind.Direction, route.DestRunways,
                                route.DestRunwayChosen);
    };
    // Builds the approach first, since the via is chosen by its first fix. Without a runway
    // nothing is built. The route's approach navaid is then reset, as no chart gives one.
    auto notFromChart = [&](bool visual) {
        if (byPlanRunways()) visual ? BuildVisualApproach(gen) : BuildApproachVectors(gen);
        const int32_t via = ChooseApproachTransition(gen, starChart, star.Vias);
        p.Route.Navaid = ChartNavaid{};
        p.Route.Navaid.Kind = -1;
        return via;
    };
    switch (route.SlotMode[kSlotApproach]) {
        case kSlotModeVisual:
            return notFromChart(true);
        case kSlotModeList: {
            const Chart& approach = gen.State.RouteCharts[kSlotApproach];
            const int32_t via = MatchApproachToStarExit(gen, approach, route.ApproachTransitions,
                                                        star.Vias, starChart);
            MergeChartNavaids(approach, plan);
            return via;
        }
        default: {
            Chart approach;
            SelectChartsForWindRunway(gen, wind.Direction, approach, route.ApproachCharts);
            // No chart was drawn, so the approach is built from vectors.
            if (approach.Legs.UpperBound() < 1) return notFromChart(false);
            Table1<ChoiceEntry> legs = AllowAllLegs(approach);
            // Leg 1 is the missed approach and must not be offered as a way into the approach.
            legs[1].Selected = 0;
            const int32_t via = MatchApproachToStarExit(gen, approach, legs, star.Vias, starChart);
            MergeChartNavaids(approach, plan);
            return via;
        }
    }
}

// Copies the STAR from its entry leg up to the point where the via leaves, and the via into its
// own section. Without a via the arrival ends at the start of the last segment of leg 1.
void LinkStarToApproach(PlanGen& gen, const Chart& star, int32_t entryLeg, int32_t via) {
    Chart& plan = gen.PlanChart();
    int32_t stopFix = 0;
    if (LegOf(star, via).LegType == kLegStarVia && InPool(star.Legs, via)) {
        // One less than the length, so the via's last segment is left out and the approach takes
        // over at its start.
        int32_t position = LegLength(star, via) - 1;
        const int32_t from = CopyTransitionToPlanChart(plan, kSectionStarVia, position, star, via,
                                                       kLegStarMain, kLegStarTransition);
        const ChartLeg& v = LegOf(star, via);
        NameSection(plan, kSectionStarVia, v.Ident, v.Name, v.DisplayName);
        // The arrival section must stop where the via branches off, or it would run on along the
        // main route.
        if (const ChartSegment* s = SegmentAtPosition(star, from, position)) stopFix = s->FromFix;
    } else if (const ChartSegment* s = LastSegment(star, 1)) {
        stopFix = s->FromFix;
    }
    CopyLegToPlanChart(plan, kSectionArrival, 1, star, entryLeg, stopFix);
    const ChartLeg& e = LegOf(star, entryLeg);
    NameSection(plan, kSectionArrival, e.Ident, e.Name, e.DisplayName);
}

// Last step of the arrival, run with the entry leg and the via that the two earlier steps
// returned.
void BuildArrivalLegs(PlanGen& gen, int32_t entryLeg, int32_t via) {
    Chart& plan = gen.PlanChart();
    switch (gen.Plan().Route.SlotMode[kSlotStar]) {
        case kSlotModeVisual:
            BuildVisualArrival(gen);
            break;
        case kSlotModeList: {
            const Chart& star = gen.State.RouteCharts[kSlotStar];
            LinkStarToApproach(gen, star, entryLeg, via);
            MergeChartNavaids(star, plan);
            break;
        }
        default: {
            const Chart& star = gen.State.PlanWorkCharts[kWorkStar];
            // Entry leg 0 also comes from a listed STAR without a valid entry, whose mode was
            // changed on the way. Both that case and an empty draw end in vectors.
            if (entryLeg > 0 && star.Legs.UpperBound() >= 1) {
                LinkStarToApproach(gen, star, entryLeg, via);
                MergeChartNavaids(star, plan);
            } else {
                BuildStarVectors(gen);
            }
        }
    }
}

}  // namespace vp
