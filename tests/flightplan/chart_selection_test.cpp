// SPDX-License-Identifier: GPL-3.0-or-later
// The route page's chart tree without a window: taking charts into their slots, the airports
// they bring (asked before one is replaced), previews of clicked charts and legs, and a plan's
// slot charts whose files are gone.
#include "flightplan/chart_selection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "charts/chart_files.h"
#include "charts/file_chart_model.h"
#include "core/store/store_paths.h"
#include "flightplan/plan_defaults.h"
#include "platform/message_service.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using fixtures::AddNamedLeg;
using fixtures::BareChart;
using fixtures::FixtureAirport;

// Runs the chart tree against a small chart store in a temporary folder, with message boxes
// replaced by scripted answers. The fixture stores seven charts, starts a new plan and builds a
// PlanChartSelection on both; tests then pick charts either by walking the tree's texts or by
// giving a chart slot directly. Each choice may ask about replacing an airport, and the tests
// check the questions, the plan's route, the loaded slot charts and the tree afterwards. Answers
// must be queued before the call that asks, and most scenarios start by taking the Alpha-Bravo
// chart.
const FixtureAirport kAlpha{"Alpha", "AAAA", 8.0f, 47.0f};
const FixtureAirport kBravo{"Bravo", "BBBB", 9.0f, 47.0f};
const FixtureAirport kBravoNear{"Bravo Field", "BBBF", 9.0f, 47.15f};  // about 9 NM north
const FixtureAirport kCharlie{"Charlie", "CCCC", 8.5f, 46.5f};
const FixtureAirport kDelta{"Delta", "DDDD", 9.5f, 46.5f};
// West, south, east, north in degrees: longitudes 8 to 9.5 and latitudes 46.5 to 47.15 of the five
// airports all lie inside, so the full tree shows each of them.
const ViewRect kWideView{7, 46, 10, 48};

// Handed to the selection as its label service, so this form appears both as node text and inside
// the replace question; without an ICAO code the bare name is used.
std::string Label(const std::string& name, const std::string& icao) {
    return icao.empty() ? name : name + " (" + icao + ")";
}

// Fills one end of the runway and leaves the second designator empty. The length is in feet, the
// unit in which the runway minimums are compared.
RunwayRecord Runway(const std::string& designator, float feet, double lon, double lat,
                    float heading) {
    RunwayRecord r;
    r.Designator = {designator, ""};
    r.Length = feet;
    r.Lon = lon;
    r.Lat = lat;
    r.Heading = heading;
    return r;
}

// Each airport gets one runway that passes the length minimum and one that does not, so both
// outcomes show up in the chosen lists.
Chart EnRoute(const std::string& name, const FixtureAirport& dep, const FixtureAirport& dest) {
    Chart c = fixtures::RouteChart(name, dep, dest, {"A", "B"});
    c.DepRunways.push_back(Runway("16", 12139, dep.Lon, dep.Lat, 160));
    c.DepRunways.push_back(Runway("28", 4000, dep.Lon + 0.01, dep.Lat, 280));  // at the minimum
    c.DestRunways.push_back(Runway("26R", 13123, dest.Lon, dest.Lat, 260));
    c.DestRunways.push_back(Runway("08", 3000, dest.Lon + 0.01, dest.Lat, 80));
    return c;
}

// The order of the legs gives their numbers: main is 1, via is 2. The via leg branches off at EXIT
// while the main leg runs on to END, which the tree offers as a separate exit node.
Chart Star(const std::string& name, const FixtureAirport& dest) {
    Chart c = BareChart(kChartStar, name, {}, dest);
    AddNamedLeg(c, kLegStarMain, "S1", name, {"S1", "S2", "EXIT", "END"});
    AddNamedLeg(c, kLegStarVia, "VIA", "Via LAND", {"EXIT", "LAND"});
    return c;
}

// The initial approach leg is added last and so becomes leg 3, the number the leg preview test
// expects.
Chart Approach(const std::string& name, const FixtureAirport& dest) {
    Chart c = BareChart(kChartApproach, name, {}, dest);
    AddNamedLeg(c, kLegMissedApproach, "MA", "Missed", {"M1", "M2"});
    AddNamedLeg(c, kLegFinalApproach, "FA", "Final", {"FAF", "RW"});
    AddNamedLeg(c, kLegInitialApproach, "IA", "MAH", {"MAH", "FAF"});
    return c;
}

// Slots: 1 Alpha-Bravo, 2 Charlie-Delta, 3 SID at Alpha, 4 SID at Charlie, 5 STAR to Bravo
// Field, 6 approach to Bravo Field, 7 approach to Bravo.
struct ChartSelection : ::testing::Test {
    // Declared before the store and the selection, so the folder outlives both of them when the
    // fixture is destroyed.
    testing::TempFolder home;
    DataStore store;
    PlanState plans;
    ScopedScriptedMessages messages;
    // Counts how often the selection reports new departure frequencies; a test reads it to see
    // whether an airport was really taken over.
    int depFrequencies = 0;
    int destFrequencies = 0;
    bool degreesAndMinutes = true;  // LatLonMinDegree not 0
    // Built in SetUp and not in place, because the stored charts and the new plan have to exist
    // first.
    std::unique_ptr<PlanChartSelection> selection;

    void SetUp() override {
        store.HomeFolder = home.path();
        // The position in this list becomes the chart's number. Tests use those numbers as
        // literals, in ApplyChartSelection and in file names, so a new chart belongs at the end.
        std::vector<Chart> charts{EnRoute("Alpha-Bravo", kAlpha, kBravo),
                                  EnRoute("Charlie-Delta", kCharlie, kDelta),
                                  fixtures::SimpleProcedure(kChartSid, "ALP 1A", kAlpha),
                                  fixtures::SimpleProcedure(kChartSid, "CHA 1C", kCharlie),
                                  Star("BRF 2S", kBravoNear),
                                  Approach("ILS 33", kBravoNear),
                                  Approach("ILS 26R", kBravo)};
        ASSERT_TRUE(fixtures::StoreCharts(store, charts));
        InitNewPlan(plans.CurrentPlan, plans, NewPlanSettings{});
        // The callbacks capture the fixture, so a test can change degreesAndMinutes later and the
        // next question follows it without a new selection.
        selection = std::make_unique<PlanChartSelection>(
            plans, store,
            ChartSelectionServices{
                Label, [this](bool departure) { ++(departure ? depFrequencies : destFrequencies); },
                [this] { return degreesAndMinutes; }});
    }

    TreeModel& Tree() { return selection->Tree(); }
    // The node at the end of a path of texts from the top, expanding on the way.
    TreeNodeId Node(const std::vector<std::string>& path) {
        TreeNodeId at = kTreeTop;
        for (const std::string& text : path) {
            // The top has no node of its own to expand; below it each node is expanded before its
            // children are read.
            if (at != kTreeTop) selection->Expand(at);
            TreeNodeId found = 0;
            for (TreeNodeId child : Tree().Children(at))
                if (Tree().Node(child).Text == text) found = child;
            EXPECT_NE(found, 0) << text;
            // Returning 0 stops the walk at the first missing text, so the failure names that text
            // and not a later one.
            if (found == 0) return 0;
            at = found;
        }
        return at;
    }
    // Imitates the user: highlight the node, then press the select button.
    ChartTaken Select(const std::vector<std::string>& path) {
        const TreeNodeId node = Node(path);
        Tree().Select(node);
        return selection->SelectClicked();
    }
    // Common starting point: it leaves Alpha and Bravo as the plan's airports, joined by an
    // en-route chart, which is the condition under which later replacements ask.
    ChartTaken TakeAlphaBravo() {
        selection->FillAllChartsTree(kWideView);
        return Select({"Alpha (AAAA)", "Departures to", "Bravo (BBBB)", "Alpha-Bravo"});
    }
    const PlanRoute& Route() const { return plans.CurrentPlan.Route; }
    std::vector<std::string> RootTexts() {
        std::vector<std::string> out;
        for (TreeNodeId id : Tree().Children(kTreeTop)) out.push_back(Tree().Node(id).Text);
        return out;
    }
};

// A new plan has no named airports, so there is nothing to confirm and both ends are filled at
// once.
TEST_F(ChartSelection, EnRouteChartOfANewPlanTakesBothAirportsWithoutAQuestion) {
    const ChartTaken taken = TakeAlphaBravo();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(taken.Taken);
    EXPECT_TRUE(taken.FitMap);
    EXPECT_EQ(taken.RouteTab, kSlotEnRoute);
    EXPECT_EQ(Route().Departure.Name, "Alpha");
    EXPECT_EQ(Route().Destination.Name, "Bravo");
    EXPECT_EQ(Route().SlotChart[kSlotEnRoute].Name, "Alpha-Bravo");
    EXPECT_EQ(plans.RouteCharts[kSlotEnRoute].Header.Name, "Alpha-Bravo");
    // By length: 12139 ft over the 4000 ft minimum, 4000 ft not; 13123 ft over 5000, 3000 not.
    ASSERT_EQ(Route().DepRunwayChosen.UpperBound(), 2);
    // Selection values are -1 for chosen and 0 for not chosen.
    EXPECT_EQ(Route().DepRunwayChosen[1], -1);
    EXPECT_EQ(Route().DepRunwayChosen[2], 0);
    EXPECT_EQ(Route().DestRunwayChosen[1], -1);
    EXPECT_EQ(Route().DestRunwayChosen[2], 0);
    // One report for each airport taken, not one for each runway or chart.
    EXPECT_EQ(depFrequencies, 1);
    EXPECT_EQ(destFrequencies, 1);
    // The tree keeps the plan's two airports only.
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"Alpha (AAAA)", "Bravo (BBBB)"}));
    // Once both are known, another chart does not fit the map again.
    EXPECT_FALSE(Select({"Bravo (BBBB)", "Approaches", "ILS 26R"}).FitMap);
}

TEST_F(ChartSelection, AnotherCityPairAsksTwiceAndCancelOnTheSecondChangesNothing) {
    TakeAlphaBravo();
    // A copy, because Route() returns a reference that would follow the change under test.
    const PlanRoute before = Route();
    // Answers are used in the order queued: Ok for the departure, Cancel for the destination.
    messages.QueueAnswer(MsgAnswer::Ok);
    messages.QueueAnswer(MsgAnswer::Cancel);
    const ChartTaken taken = selection->ApplyChartSelection(2, 3, 0);  // Charlie-Delta
    EXPECT_FALSE(taken.Taken);
    ASSERT_EQ(messages.shown().size(), 2u);
    // The literal is split after \xB0 because a hex escape takes in all hex digits that follow, so
    // "\xB000.0" would be read as a different, oversized character. Longitude 8.0 reads E008°00.0
    // and latitude 46.5 reads N46°30.0.
    EXPECT_EQ(messages.shown()[0].text,
              "Do you really want to replace Airport\r\n\t'Alpha (AAAA)' at [E008\xB0"
              "00.0, "
              "N47\xB0"
              "00.0]\r\nwith Airport \r\n\t'Charlie (CCCC)' at [E008\xB0"
              "30.0, "
              "N46\xB0"
              "30.0]\r\n");
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Question);
    // The departure stays Alpha although its question was answered with Ok: both answers are
    // collected before anything is written.
    EXPECT_EQ(Route().Departure.Name, "Alpha");
    EXPECT_EQ(Route().Destination.Name, "Bravo");
    EXPECT_EQ(Route().SlotChart[kSlotEnRoute].Name, "Alpha-Bravo");
    EXPECT_EQ(plans.RouteCharts[kSlotEnRoute].Header.Name, "Alpha-Bravo");
    EXPECT_EQ(Route().DepRunwayChosen, before.DepRunwayChosen);
}

// The question names both airports' positions in the pilot's coordinate format.
class DecimalDegrees : public ChartSelection {};

TEST_F(DecimalDegrees, TheAirportReplaceQuestionInBothModes) {
    // The same two positions in both formats: latitude 46.5 is N46°30.0 in degrees and minutes and
    // N46.5° in decimal degrees.
    const struct {
        bool degreesAndMinutes;
        std::string alpha, charlie;
    } cases[] = {
        {true,
         "E008\xB0"
         "00.0, N47\xB0"
         "00.0",
         "E008\xB0"
         "30.0, N46\xB0"
         "30.0"},
        {false, "E008.0\xB0, N47.0\xB0", "E008.5\xB0, N46.5\xB0"},
    };
    // Done once for both cases, since each case cancels and so leaves Alpha in place for the next
    // question.
    TakeAlphaBravo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degreesAndMinutes);
        degreesAndMinutes = c.degreesAndMinutes;
        messages.Clear();
        messages.QueueAnswer(MsgAnswer::Cancel);
        EXPECT_FALSE(selection->ApplyChartSelection(2, 3, 0).Taken);  // Charlie-Delta
        // Cancelling the departure question ends the selection, so the destination is not asked
        // about.
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  "Do you really want to replace Airport\r\n\t'Alpha (AAAA)' at [" + c.alpha +
                      "]\r\nwith Airport \r\n\t'Charlie (CCCC)' at [" + c.charlie + "]\r\n");
    }
}

TEST_F(ChartSelection, ConfirmAirportReplaceAsksOnlyForAnotherNamedAirport) {
    AirportRecord none;
    AirportRecord alpha;
    alpha.Name = "Alpha";
    alpha.Icao = "AAAA";
    alpha.Lon = 8;
    alpha.Lat = 47;
    // Copies Alpha's ICAO code and latitude; the different name and longitude are enough to make
    // it another airport.
    AirportRecord charlie = alpha;
    charlie.Name = "Charlie";
    charlie.Lon = 8.5;
    // A current airport without a name and an identical airport both pass without a question. With
    // asking switched off, a real change is refused silently; otherwise the answer decides.
    const struct {
        const AirportRecord& current;
        const AirportRecord& replacement;
        bool ask;
        MsgAnswer answer;
        bool result;
        size_t questions;
    } cases[] = {{none, charlie, true, MsgAnswer::Cancel, true, 0},
                 {alpha, alpha, true, MsgAnswer::Cancel, true, 0},
                 {alpha, charlie, false, MsgAnswer::Ok, false, 0},
                 {alpha, charlie, true, MsgAnswer::Ok, true, 1},
                 {alpha, charlie, true, MsgAnswer::Cancel, false, 1}};
    for (const auto& c : cases) {
        // The first three rows use up no answer, so the leftover has to be dropped here or a later
        // row would receive it.
        messages.Clear();
        messages.QueueAnswer(c.answer);
        EXPECT_EQ(ConfirmAirportReplace(c.current, c.replacement, c.ask, Label, true), c.result);
        EXPECT_EQ(messages.shown().size(), c.questions);
    }
}

// Without an en-route chart no route is tied to the old departure, so the new SID may replace it
// without asking.
TEST_F(ChartSelection, SidOfAnotherAirportWithoutEnRouteChartReplacesTheDepartureSilently) {
    selection->FillAllChartsTree(kWideView);
    Select({"Alpha (AAAA)", "SIDs", "ALP 1A"});
    EXPECT_EQ(Route().Departure.Name, "Alpha");
    // The tree lists the plan's airports only now; the chart node's slot is 4.
    const ChartTaken taken = selection->ApplyChartSelection(4, 3, 0);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(taken.Taken);
    EXPECT_EQ(taken.RouteTab, kSlotSid);
    EXPECT_EQ(Route().Departure.Name, "Charlie");
    // The route keeps the chart's number, while the chart itself is held in the plan's slot
    // charts.
    EXPECT_EQ(Route().SidChart, plans.RouteCharts[kSlotSid].Header.Number);
    EXPECT_EQ(Route().SlotMode[kSlotSid], kSlotModeList);
    // One report for Alpha and a second one for Charlie.
    EXPECT_EQ(depFrequencies, 2);
}

TEST_F(ChartSelection, ProcedureOfAnotherAirportWhileTheEnRouteChartJoinsTheOldOneAsks) {
    TakeAlphaBravo();
    messages.QueueAnswer(MsgAnswer::Cancel);
    // Charlie is not the airport where the en-route chart starts, so the SID would break the
    // joined route and the user is asked.
    EXPECT_FALSE(selection->ApplyChartSelection(4, 3, 0).Taken);  // CHA 1C
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(Route().Departure.Name, "Alpha");
    // After Cancel the slot must be empty in the route record and in the loaded charts alike; the
    // two have to stay in step.
    EXPECT_EQ(Route().SlotChart[kSlotSid].Kind, 0);
    EXPECT_EQ(plans.RouteCharts[kSlotSid].Header.Kind, 0);

    // The same choice again with Ok, showing that the cancelled attempt left nothing behind that
    // would change the question.
    messages.Clear();
    messages.QueueAnswer(MsgAnswer::Ok);
    EXPECT_TRUE(selection->ApplyChartSelection(4, 3, 0).Taken);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(Route().Departure.Name, "Charlie");
}

TEST_F(ChartSelection, StarTenMilesAwayKeepsTheDestinationAndItsApproachReplacesIt) {
    TakeAlphaBravo();
    // The STAR leads to Bravo Field, 0.15 degrees of latitude or about 9 NM from Bravo, near
    // enough for the destination to stay.
    const ChartTaken star = Select({"Bravo (BBBB)", "STARs", "BRF 2S"});
    EXPECT_TRUE(star.Taken);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(Route().Destination.Name, "Bravo");
    EXPECT_EQ(Route().SlotChart[kSlotStar].Name, "BRF 2S");

    // An approach belongs to its own airport, so nearness does not help here: the destination
    // moves to Bravo Field after one question.
    messages.QueueAnswer(MsgAnswer::Ok);
    EXPECT_TRUE(selection->ApplyChartSelection(6, 3, 0).Taken);  // ILS 33 to Bravo Field
    EXPECT_EQ(messages.shown().size(), 1u);  // the en-route chart still ends at Bravo
    EXPECT_EQ(Route().Destination.Name, "Bravo Field");
    EXPECT_EQ(Route().SlotChart[kSlotStar].Kind, 0);  // the STAR slot is reset
    EXPECT_EQ(Route().StarChart, 0);
}

TEST_F(ChartSelection, AChartWhoseFileIsGoneIsReportedAndChangesNothing) {
    TakeAlphaBravo();
    // Number 7 is ILS 26R, the last chart stored in SetUp. Its file is removed after the tree was
    // filled, so the node can still be selected and the loss shows only on loading.
    const auto file = NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 7, false);
    ASSERT_TRUE(std::filesystem::remove(file));
    EXPECT_FALSE(Select({"Bravo (BBBB)", "Approaches", "ILS 26R"}).Taken);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, MissingChartFileText(file.string()));
    EXPECT_EQ(Route().SlotChart[kSlotApproach].Kind, 0);
    EXPECT_EQ(plans.RouteCharts[kSlotApproach].Header.Kind, 0);
}

TEST_F(ChartSelection, EnRouteSelectionWithoutAParticularChartWarns) {
    // Stored before the tree is filled, so that both charts for the same city pair are listed.
    std::vector<Chart> second{EnRoute("Alpha-Bravo low", kAlpha, kBravo)};
    ASSERT_TRUE(fixtures::StoreCharts(store, second));
    TakeAlphaBravo();
    messages.Clear();
    // An airport node under "Departures to" with two en-route charts names none of them.
    const TreeNodeId bravo = Node({"Alpha (AAAA)", "Departures to", "Bravo (BBBB)"});
    EXPECT_EQ(Tree().Children(bravo).size(), 2u);
    // The third argument is the tree node; with two charts below it, the selection cannot tell
    // which one is meant and warns instead of taking the first.
    EXPECT_FALSE(selection->ApplyChartSelection(1, 5, bravo).Taken);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Please select a particular EnRoute Chart!");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

TEST_F(ChartSelection, StoredPlanWhoseSlotChartFileIsGoneKeepsBothAirports) {
    TakeAlphaBravo();
    ASSERT_TRUE(std::filesystem::remove(
        NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 1, false)));
    // Clears the loaded copy as well, leaving the state of a plan just read from disk: the route
    // names its charts, but none is loaded yet.
    ClearChart(plans.RouteCharts[kSlotEnRoute]);
    // The warning comes back as text for the caller to show, and it names the chart from the route
    // record because the file can no longer supply a name.
    const std::string warning = selection->LoadSlotCharts(AirportRecord{});
    EXPECT_EQ(warning,
              "Warning: The following Charts are not available anymore:\r\n\t'Alpha-Bravo'"
              "\r\nPlease replace them.");
    EXPECT_EQ(Route().SlotChart[kSlotEnRoute].Kind, 0);
    // Airports and runways live in the route itself, so they survive the reset of the slot.
    EXPECT_EQ(Route().Departure.Name, "Alpha");
    EXPECT_EQ(Route().Destination.Name, "Bravo");
    EXPECT_EQ(Route().DepRunways.UpperBound(), 2);
}

TEST_F(ChartSelection, LegPreviewRepaintsOnceAndAGroupDropsIt) {
    TakeAlphaBravo();
    const TreeNodeId leg = Node({"Bravo (BBBB)", "Approaches", "ILS 26R", "MAH (IAF)"});
    // The second argument is the state of the "Preview Charts" option.
    TreeClickOutcome click = selection->NodeClick(leg, true);
    EXPECT_TRUE(click.Repaint);
    EXPECT_TRUE(click.SelectEnabled);
    EXPECT_EQ(click.RouteTab, kSlotApproach);
    EXPECT_EQ(plans.PreviewLeg, 3);
    EXPECT_EQ(plans.PreviewChart.Header.Name, "ILS 26R");
    // The preview already shows this leg, so another click asks for no repaint.
    EXPECT_FALSE(selection->NodeClick(leg, true).Repaint);  // the same leg again

    // A group node stands for no chart: it removes the preview, which needs one repaint, disables
    // selecting, and still switches to the STAR tab.
    click = selection->NodeClick(Node({"Bravo (BBBB)", "STARs"}), true);
    EXPECT_TRUE(click.Repaint);
    EXPECT_FALSE(click.SelectEnabled);
    EXPECT_EQ(click.RouteTab, kSlotStar);
    EXPECT_EQ(plans.PreviewChartIndex, 0);
    EXPECT_EQ(plans.PreviewChart.Header.Kind, 0);
    // Without "Preview Charts" a click previews nothing.
    EXPECT_FALSE(selection->NodeClick(leg, false).Repaint);
    EXPECT_EQ(plans.PreviewChartIndex, 0);
}

TEST_F(ChartSelection, SelectingTheStarExitNodeTicksOnlyTheExitEntry) {
    TakeAlphaBravo();
    // END is the last fix of the main leg and appears in the tree as a node of its own.
    const TreeNodeId exit = Node({"Bravo (BBBB)", "STARs", "BRF 2S", "END"});
    Tree().Select(exit);
    EXPECT_TRUE(selection->SelectClicked().Taken);
    const Table1<ChoiceEntry>& legs = Route().StarLegs;
    // Three entries for a STAR with two legs, because the exit gets an entry between the main
    // route and the via leg.
    ASSERT_EQ(legs.UpperBound(), 3);
    EXPECT_EQ(legs[1], (ChoiceEntry{1, -1}));   // main route, in the other box
    EXPECT_EQ(legs[2], (ChoiceEntry{-1, -1}));  // the exit
    EXPECT_EQ(legs[3], (ChoiceEntry{2, 0}));    // the via leg
    // The guard has to be back at 0 after the lists were filled, so each raise was matched by a
    // release.
    EXPECT_EQ(plans.ListUpdateGuard, 0);
}

}  // namespace
}  // namespace vp
