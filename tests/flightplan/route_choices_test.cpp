// SPDX-License-Identifier: GPL-3.0-or-later
// The route pages' lists: candidates by airport, leg lists keeping earlier choices by id,
// at least one tick per list, runways preselected by length, the cruise airspaces and the
// report of a stored plan's charts.
#include "flightplan/route_choices.h"

#include <gtest/gtest.h>

#include "flightplan/airplane_page_rules.h"
#include "flightplan/plan_defaults.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"

namespace vp {
namespace {

using fixtures::AddNamedLeg;
using fixtures::BareChart;
using fixtures::CatalogueEntry;
using fixtures::FixtureAirport;

// Checks the choice lists behind the route pages and the check of a plan's stored charts. A fill
// function takes the chart data and a 1-based table of entries, returns the items to display, and
// rewrites the table, so the table has to be passed back on the next fill for earlier ticks to
// survive. Each entry pairs an id with a flag, where -1 means ticked and 0 not. An item points at
// its entry by index, and click functions change items and table together. Runway lists work
// alike, with the flags in a table beside the runways.
const FixtureAirport kChoiceAlpha{"Alpha", "AAAA", 8.0f, 47.0f};
const FixtureAirport kChoiceBravo{"Bravo", "BBBB", 9.0f, 47.0f};
// 0.15 degrees of latitude east of Bravo: about 9 NM, a STAR ending "near" it.
const FixtureAirport kChoiceBravoNear{"Bravo Field", "BBBF", 9.0f, 47.15f};
// Two degrees of longitude at 47 north are about 82 NM, so Charlie lies well outside what counts
// as near Bravo.
const FixtureAirport kChoiceCharlie{"Charlie", "CCCC", 11.0f, 47.0f};

AirportRecord AirportOf(const FixtureAirport& a) {
    AirportRecord r;
    r.Name = a.Name;
    r.Icao = a.Icao;
    r.Lon = a.Lon;
    r.Lat = a.Lat;
    return r;
}

// Number is set on top of the fixture because the lists recognise a chart by it. Passing {} for an
// end leaves that airport blank.
ChartHeader Entry(int kind, const std::string& name, const FixtureAirport& dep,
                  const FixtureAirport& dest, int32_t number) {
    ChartHeader h = CatalogueEntry(kind, name, dep, dest);
    h.Number = number;
    return h;
}

// Folding the tick into the text lets one comparison check order, wording and selection together.
std::vector<std::string> Texts(const ChoiceItems& items) {
    std::vector<std::string> out;
    for (const ChoiceItem& i : items) out.push_back(i.Text + (i.Selected ? " [x]" : ""));
    return out;
}

TEST(RouteChoices, NewPlanWithoutAirportsListsOnlyVectorsTicked) {
    Table1<ChartHeader> catalogue;
    catalogue.push_back(Entry(kChartSid, "ALP 1A", kChoiceAlpha, {}, 7));
    // The catalogue's only chart is a SID from Alpha. The plan has no departure, so even the SID
    // pass must leave it out.
    for (int kind : {kChartSid, kChartStar, kChartApproach}) {
        PlanRoute route;
        Table1<ChoiceEntry> choices;
        const ChoiceItems items = FillChartChoiceList(route, choices, kind, catalogue);
        EXPECT_EQ(Texts(items), (std::vector<std::string>{"(Vectors) [x]"})) << kind;
        ASSERT_EQ(choices.UpperBound(), 1);
        // The two -1 values differ in meaning: the first is the id that stands for vectors, the
        // second is the tick.
        EXPECT_EQ(choices[1], (ChoiceEntry{-1, -1}));
        // Items count from 0 and entries from 1, so the first item refers to entry 1.
        EXPECT_EQ(items[0].Entry, 1);
    }
}

// SIDs are matched to the departure airport and approaches to the destination itself, while a STAR
// may also end at an airport close by. That is why NEAR 1S is listed but ILS 09 at the same Bravo
// Field is not.
TEST(RouteChoices, CandidatesAtThePlanAirportsSortedAndKeepingEarlierTicks) {
    Table1<ChartHeader> catalogue;
    catalogue.push_back(Entry(kChartSid, "ZUE 2B", kChoiceAlpha, {}, 11));
    catalogue.push_back(Entry(kChartSid, "ALP 1A", kChoiceAlpha, {}, 12));
    catalogue.push_back(Entry(kChartSid, "CHA 1C", kChoiceCharlie, {}, 13));
    catalogue.push_back(Entry(kChartStar, "NEAR 1S", {}, kChoiceBravoNear, 14));
    catalogue.push_back(Entry(kChartStar, "FAR 1S", {}, kChoiceCharlie, 15));
    catalogue.push_back(Entry(kChartApproach, "ILS 27", {}, kChoiceBravo, 16));
    catalogue.push_back(Entry(kChartApproach, "ILS 09", {}, kChoiceBravoNear, 17));
    PlanRoute route;
    route.Departure = AirportOf(kChoiceAlpha);
    route.Destination = AirportOf(kChoiceBravo);

    // The table as a previous fill would have left it, with vectors unticked because chart 11 was
    // taken.
    Table1<ChoiceEntry> sids;
    sids.push_back({-1, 0});
    sids.push_back({11, -1});  // the user's tick from before
    EXPECT_EQ(Texts(FillChartChoiceList(route, sids, kChartSid, catalogue)),
              (std::vector<std::string>{"(Vectors)", "ALP 1A", "ZUE 2B [x]"}));
    // Only the items are sorted by text. Chart 11 stays at entry 2 and the new chart 12 takes
    // entry 3, although ALP 1A is shown before ZUE 2B. An item's position therefore says nothing
    // about its entry.
    EXPECT_EQ(sids.UpperBound(), 3);
    EXPECT_EQ(sids[2], (ChoiceEntry{11, -1}));
    EXPECT_EQ(sids[3], (ChoiceEntry{12, 0}));

    // An empty table means no earlier choice, so vectors gets the tick and the candidate is
    // offered without one.
    Table1<ChoiceEntry> stars;
    EXPECT_EQ(Texts(FillChartChoiceList(route, stars, kChartStar, catalogue)),
              (std::vector<std::string>{"(Vectors) [x]", "NEAR 1S"}));
    Table1<ChoiceEntry> apps;
    EXPECT_EQ(Texts(FillChartChoiceList(route, apps, kChartApproach, catalogue)),
              (std::vector<std::string>{"(Vectors) [x]", "ILS 27"}));
}

TEST(RouteChoices, UnTickingTheLastCandidateTicksVectorsAgain) {
    Table1<ChoiceEntry> choices;
    choices.push_back({-1, 0});
    choices.push_back({14, -1});
    ChoiceItems items{{"(Vectors)", 1, false}, {"NEAR 1S", 2, true}};
    // The 1 is the item's position counted from 0, which is NEAR 1S and leads to entry 2. Clearing
    // it would leave the list without a tick, so the function sets vectors in both the item and
    // entry 1.
    ClickChartChoice(items, choices, 1, false);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"(Vectors) [x]", "NEAR 1S"}));
    EXPECT_EQ(choices[1].Selected, -1);
    EXPECT_EQ(choices[2].Selected, 0);
}

// Leg 1 main route, 2 runway leg, 3 and 4 transitions (4 without segments).
Chart SidChart() {
    Chart c = BareChart(kChartSid, "ALP 1A", kChoiceAlpha, {});
    AddNamedLeg(c, kLegSidMain, "ALP1A", "ALP 1A", {"A1", "A2"});
    AddNamedLeg(c, kLegRunwayDeparture, "RW27", "RWY 27", {"RW", "A1"});
    AddNamedLeg(c, kLegSidTransition, "T1", "ZUE transition", {"A2", "ZUE"});
    AddNamedLeg(c, kLegSidTransition, "T2", "Empty transition", {});
    return c;
}

// Runway legs and transitions are two boxes over one table, with entry n belonging to leg n. A leg
// without segments keeps its place as a blank entry, so the table still reaches 4. The second fill
// must find the earlier choices by leg after two legs were appended.
TEST(RouteChoices, SidLegsKeepTransitionChoicesByLegAcrossANewVersion) {
    Chart chart = SidChart();
    Table1<ChoiceEntry> legs;
    SidLegItems items = FillSidLegLists(legs, chart);
    EXPECT_EQ(Texts(items.Runways), (std::vector<std::string>{"RWY 27 [x]"}));
    // The main route opens the transitions box and is the item ticked on a first fill.
    EXPECT_EQ(Texts(items.Transitions), (std::vector<std::string>{"ALP 1A [x]", "ZUE transition"}));
    ASSERT_EQ(legs.UpperBound(), 4);
    EXPECT_EQ(legs[4], (ChoiceEntry{0, 0}));  // no segments: no item, no id

    // Item 1 is the ZUE transition, leg 3. Ticking it leaves the main route ticked, so this box
    // can hold several ticks.
    ClickLegChoice(items.Transitions, legs, 1, true);  // the user takes the transition
    // A new version of the same SID: one more transition and one more runway leg.
    AddNamedLeg(chart, kLegSidTransition, "T3", "New transition", {"A2", "KLO"});
    AddNamedLeg(chart, kLegRunwayDeparture, "RW09", "RWY 09", {"RW9", "A1"});
    items = FillSidLegLists(legs, chart);
    // New legs start differently in each box: the added runway leg comes in ticked, the added
    // transition unticked.
    EXPECT_EQ(Texts(items.Runways), (std::vector<std::string>{"RWY 27 [x]", "RWY 09 [x]"}));
    EXPECT_EQ(Texts(items.Transitions),
              (std::vector<std::string>{"ALP 1A [x]", "ZUE transition [x]", "New transition"}));
}

TEST(RouteChoices, UnTickingTheLastLegOfABoxTicksItsFirstItem) {
    Chart chart = SidChart();
    Table1<ChoiceEntry> legs;
    SidLegItems items = FillSidLegLists(legs, chart);
    // Item 0 is the only ticked one and also the one that gets the fallback tick, so the click
    // ends where it began.
    ClickLegChoice(items.Transitions, legs, 0, false);
    EXPECT_TRUE(items.Transitions[0].Selected);
    EXPECT_EQ(legs[1].Selected, -1);
}

// The fixes S1, S2, EXIT and END make EXIT to END the last segment, so the exit is named EXIT. The
// table holds the main route at 1 and the exit at 2, which moves each later leg up by one: leg 2
// sits at entry 3 and leg 3 at entry 4.
TEST(RouteChoices, StarExitIsTheFixWhereTheMainRoutesLastSegmentStarts) {
    Chart chart = BareChart(kChartStar, "NEAR 1S", {}, kChoiceBravo);
    AddNamedLeg(chart, kLegStarMain, "NR1S", "NEAR 1S", {"S1", "S2", "EXIT", "END"});
    AddNamedLeg(chart, kLegStarTransition, "TR", "From KPT", {"KPT", "S1"});
    AddNamedLeg(chart, kLegStarVia, "VIA", "Via LAND", {"EXIT", "LAND"});
    Table1<ChoiceEntry> legs;
    const StarLegItems items = FillStarLegLists(legs, chart);
    EXPECT_EQ(Texts(items.Transitions), (std::vector<std::string>{"NEAR 1S [x]", "From KPT"}));
    EXPECT_EQ(Texts(items.Vias), (std::vector<std::string>{"EXIT [x]", "Via LAND"}));
    ASSERT_EQ(legs.UpperBound(), 4);
    // The exit is no leg of its own, so it carries the id -1. It is ticked because no via was
    // chosen before.
    EXPECT_EQ(legs[2], (ChoiceEntry{-1, -1}));
    EXPECT_EQ(legs[3], (ChoiceEntry{2, 0}));
    EXPECT_EQ(legs[4], (ChoiceEntry{3, 0}));
}

TEST(RouteChoices, MissingMainRouteSegmentsOrFinalApproachGiveNoEntry) {
    // A STAR whose leg 1 has no segments: no exit entry.
    Chart star = BareChart(kChartStar, "BARE 1S", {}, kChoiceBravo);
    AddNamedLeg(star, kLegStarMain, "B1S", "BARE 1S", {});
    Table1<ChoiceEntry> starLegs;
    const StarLegItems s = FillStarLegLists(starLegs, star);
    EXPECT_TRUE(s.Vias.empty());
    // The exit's place at entry 2 remains, but blank, when there is no last segment to take a fix
    // from.
    EXPECT_EQ(starLegs[2], (ChoiceEntry{0, 0}));
    // An approach with leg 1 only: no final-approach entry.
    Chart app = BareChart(kChartApproach, "VOR 09", {}, kChoiceBravo);
    AddNamedLeg(app, kLegMissedApproach, "MA", "Missed", {"M1", "M2"});
    Table1<ChoiceEntry> appLegs;
    EXPECT_TRUE(FillApproachTransitionList(appLegs, app).empty());
    // Entry 1 is reserved for the final approach, leg 2. The missed approach alone gives neither
    // an item nor an id.
    EXPECT_EQ(appLegs[1], (ChoiceEntry{0, 0}));
    // A chart of kind 0 leaves the entries alone.
    Table1<ChoiceEntry> kept;
    kept.push_back({5, -1});
    // A default chart has kind 0. The function returns no items and must not blank the table, so
    // the stored choice of leg 5 survives.
    EXPECT_TRUE(FillApproachTransitionList(kept, Chart{}).empty());
    EXPECT_EQ(kept[1], (ChoiceEntry{5, -1}));
}

// Unlike the SID table, this one closes up: the empty leg 3 gets no entry, so leg 4 lands at entry
// 2. The stored flags are found by leg id, which keeps the final approach unticked and MAH ticked.
TEST(RouteChoices, InitialApproachWithoutSegmentsIsNotListedAndTheFinalKeepsItsFlag) {
    Chart app = BareChart(kChartApproach, "ILS 27", {}, kChoiceBravo);
    AddNamedLeg(app, kLegMissedApproach, "MA", "Missed", {"M1", "M2"});
    AddNamedLeg(app, kLegFinalApproach, "FA", "Final", {"FAF", "RW"});
    AddNamedLeg(app, kLegInitialApproach, "IA1", "Empty IAF", {});
    AddNamedLeg(app, kLegInitialApproach, "IA2", "MAH", {"MAH", "FAF"});
    Table1<ChoiceEntry> legs;
    legs.push_back({2, 0});   // final approach untick from before
    legs.push_back({4, -1});  // the initial approach MAH, leg 4
    const ChoiceItems items = FillApproachTransitionList(legs, app);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"Final", "MAH [x]"}));
    ASSERT_EQ(legs.UpperBound(), 2);
    EXPECT_EQ(legs[1], (ChoiceEntry{2, 0}));
    EXPECT_EQ(legs[2], (ChoiceEntry{4, -1}));
}

// Entry 1 stands for a choice shown in another box of the same table. Only entries that the given
// items point at may change: 2 loses its tick and 3 gains one.
TEST(RouteChoices, SelectByIdTicksExactlyThatEntry) {
    Table1<ChoiceEntry> legs;
    legs.push_back({1, -1});
    legs.push_back({-1, -1});
    legs.push_back({3, 0});
    ChoiceItems vias{{"EXIT", 2, true}, {"Via LAND", 3, false}};
    SelectChoiceById(vias, legs, 3);
    EXPECT_EQ(Texts(vias), (std::vector<std::string>{"EXIT", "Via LAND [x]"}));
    EXPECT_EQ(legs[1].Selected, -1);  // not in this box: untouched
    EXPECT_EQ(legs[2].Selected, 0);
    EXPECT_EQ(legs[3].Selected, -1);
}

// The second designator stays empty and the latitude is fixed. Runways in these tests differ by
// designator, length, longitude and heading.
RunwayRecord Runway(const std::string& designator, float feet, double lon, float heading) {
    RunwayRecord r;
    r.Designator = {designator, ""};
    r.Length = feet;
    r.Lon = lon;
    r.Lat = 47.0;
    r.Heading = heading;
    return r;
}

TEST(RouteChoices, NewRunwaysPreselectedWhenLongerThanThePlanesMinimum) {
    // The new plan's take-off minimum, 1219.2 m: 4000 ft.
    const double minimumFeet = RunwayMinimumFeet(1219.2f);
    // The exact comparison matters because 1219.2 has no exact float value. A result slightly
    // below 4000 would make a 4000 ft runway count as longer than the minimum.
    EXPECT_EQ(minimumFeet, 4000.0);
    const struct {
        float feet;
        int32_t chosen;
    } cases[] = {{7000, -1}, {3500, 0}, {4000, 0}, {4001, -1}};
    for (const auto& c : cases) {
        Table1<RunwayRecord> runways;
        Table1<int32_t> chosen;
        Table1<RunwayRecord> fresh;
        fresh.push_back(Runway("27", c.feet, 8.0, 270));
        // Both tables start empty, so the runway counts as new and its length decides the flag.
        RebuildRunwayChoices(runways, chosen, fresh, minimumFeet);
        ASSERT_EQ(chosen.UpperBound(), 1);
        EXPECT_EQ(chosen[1], c.chosen) << c.feet << " ft";
    }
}

// Flags must follow the runway end, not its position: 27 moves from place 1 to 2 and takes its
// tick along. Only runway 14 is new, and 8000 ft against a minimum of 4000 ticks it.
TEST(RouteChoices, ARunwaySeenBeforeKeepsItsFlagEvenWhenShort) {
    Table1<RunwayRecord> runways;
    runways.push_back(Runway("27", 3000, 8.0, 270));
    runways.push_back(Runway("09", 9000, 9.0, 90));
    Table1<int32_t> chosen;
    chosen.push_back(-1);  // the user took the short one
    chosen.push_back(0);   // and left the long one
    Table1<RunwayRecord> fresh;
    fresh.push_back(Runway("09", 9000, 9.0, 90.5f));  // same end, heading within 1 degree
    fresh.push_back(Runway("27", 3000, 8.0, 270));
    fresh.push_back(Runway("14", 8000, 10.0, 140));  // new
    RebuildRunwayChoices(runways, chosen, fresh, 4000);
    // Finding 14 at place 3 shows that the rebuild replaced the runway table with the fresh list
    // in its order. A result of 0 means not found.
    EXPECT_EQ(FindSameRunwayEnd(runways, Runway("14", 8000, 10.0, 140)), 3);
    EXPECT_EQ(FindSameRunwayEnd(runways, Runway("27", 3000, 8.0, 90)), 0);  // the other end
    ASSERT_EQ(chosen.UpperBound(), 3);
    EXPECT_EQ(chosen[1], 0);
    EXPECT_EQ(chosen[2], -1);
    EXPECT_EQ(chosen[3], -1);
}

TEST(RouteChoices, RunwayItemsNameTheFirstDesignatorAndTheLengthInFeet) {
    Table1<RunwayRecord> runways;
    runways.push_back(Runway("34", 10827.4f, 8.0, 340));
    runways.push_back(Runway("16", 12139, 8.1, 160));
    Table1<int32_t> chosen;
    chosen.push_back(0);
    chosen.push_back(-1);
    const ChoiceItems items = RunwayChoiceItems(runways, chosen);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"RWY16 (12139 ft) [x]", "RWY34 (10827 ft)"}));
    // The items are sorted by text, so RWY16 comes first although it is the second runway in the
    // table. Its entry must still be 2.
    EXPECT_EQ(items[0].Entry, 2);
}

// Levels are in hundreds of feet. In each case the start lies 80 above the lower limit, for
// example 330 + 80 = 410 for the jet airspace.
TEST(RouteChoices, AirspaceRangesAndTheLevelEachStartsAt) {
    const struct {
        int32_t airspace;
        int lower, upper, start;
    } cases[] = {{kAirspaceSupersonic, 490, 640, 570},
                 {kAirspaceJet, 330, 480, 410},
                 {kAirspaceUpper, 170, 320, 250},
                 {kAirspaceLower, 10, 160, 90}};
    for (const auto& c : cases) {
        const FlightLevelRange r = AirspaceFlightLevels(c.airspace);
        EXPECT_EQ(r.Lower, c.lower);
        EXPECT_EQ(r.Upper, c.upper);
        EXPECT_EQ(AirspaceStartLevel(c.airspace), c.start);
    }
    // The altitude is in metres: 41000 ft times 0.3048 gives 12496.8 m.
    EXPECT_FLOAT_EQ(CruiseAltitudeOfLevel(410), 410 * 100 * 0.3048f);
    // The two inner spaces and the trailing one belong to the label. Levels below 100 get no
    // leading zero.
    EXPECT_EQ(CruiseLevelLabel(410), "FL410  (41000 ft. MSL) ");
    EXPECT_EQ(CruiseLevelLabel(90), "FL90  (9000 ft. MSL) ");
}

TEST(RouteChoices, CheckPlanChartsReportsDeletedAndUpgradedCharts) {
    PlanState plans;
    FlightPlan& plan = plans.CurrentPlan;
    InitNewPlan(plan, plans, NewPlanSettings{});
    plan.Route.Departure = AirportOf(kChoiceAlpha);
    plan.Route.Destination = AirportOf(kChoiceBravo);
    // Number 21 does not occur in the catalogue below, which makes this the deleted chart.
    plan.Route.SlotChart[kSlotEnRoute] =
        Entry(kChartEnRoute, "Alpha-Bravo", kChoiceAlpha, kChoiceBravo, 21);
    plan.Route.SlotChart[kSlotApproach] = Entry(kChartApproach, "ILS 27", {}, kChoiceBravo, 22);
    // The plan remembers save count 2 while the catalogue says 5, hence "Vs. 2 to 5" in the
    // report.
    plan.Route.SlotChart[kSlotApproach].SaveCount = 2;
    plan.Route.ApproachChart = 22;
    Table1<ChartHeader> catalogue;
    catalogue.push_back(Entry(kChartApproach, "ILS 27", {}, kChoiceBravo, 22));
    catalogue[1].SaveCount = 5;

    const std::string report = CheckPlanCharts(plan.Route, plans, catalogue, AirportRecord{});
    EXPECT_EQ(report,
              "The following Charts are no longer in the chart catalogue: \r\n\tAlpha-Bravo"
              "\r\n\r\n"
              "The following Charts have been upgraded to newer versions: \r\n\tILS 27 (Vs. 2 to 5)"
              "\r\n\r\n");
    // Kind 0 marks the slot as empty. The airports belong to the route and must outlive the chart
    // that was dropped.
    EXPECT_EQ(plan.Route.SlotChart[kSlotEnRoute].Kind, 0);
    EXPECT_EQ(plan.Route.Departure.Name, "Alpha");  // the en-route slot keeps its airports
    EXPECT_EQ(plan.Route.Destination.Name, "Bravo");
    EXPECT_EQ(plan.Route.SlotChart[kSlotApproach].SaveCount, 5);
    EXPECT_EQ(plan.Route.ApproachChart, 22);

    // The first call emptied one slot and brought the other up to save count 5, so a second check
    // has nothing to report.
    EXPECT_EQ(CheckPlanCharts(plan.Route, plans, catalogue, AirportRecord{}), "");
}

}  // namespace
}  // namespace vp
