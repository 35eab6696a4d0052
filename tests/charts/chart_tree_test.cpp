// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "charts/chart_files.h"
#include "core/store/store_paths.h"
#include "platform/message_service.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using fixtures::FixtureAirport;

// Expands airport nodes of a tree over a catalogue of charts or plans and checks the texts, order,
// images and tags of the nodes that appear. A root node starts with a placeholder child; the chart
// tests remove it before they call ExpandChartTreeNode, which then adds groups, airports and chart
// nodes. The tree and the airport list are shared by these calls and must stay together. Chart
// nodes get a placeholder of their own, and expanding one loads the chart through a callback. The
// content tests skip files and catalogue and hand a chart built in memory straight to
// AddChartContentNodes.
constexpr float kDegPerNm = 1.0f / 60.0f;

const FixtureAirport kTreeAlpha{"Alpha", "AAAA", 8.0f, 47.0f};
// One degree of longitude at 47 N is about 41 NM, far enough from Alpha for charts near one
// airport not to match the other.
const FixtureAirport kTreeBravo{"Bravo", "BBBB", 9.0f, 47.0f};
// Stands for the missing end of a chart that has one airport, such as the destination of a SID.
const FixtureAirport kNone{};

// Used both as the callback for node labels and for the root, so expected texts read "Bravo
// (BBBB)"; without an ICAO code the brackets are dropped.
std::string Label(const std::string& name, const std::string& icao) {
    return icao.empty() ? name : name + " (" + icao + ")";
}

std::vector<std::string> Texts(const TreeModel& tree, TreeNodeId parent) {
    std::vector<std::string> out;
    for (TreeNodeId id : tree.Children(parent)) out.push_back(tree.Node(id).Text);
    return out;
}

// Looks at direct children and returns the first match, or 0 if there is none.
TreeNodeId Child(const TreeModel& tree, TreeNodeId parent, const std::string& text) {
    for (TreeNodeId id : tree.Children(parent)) {
        if (tree.Node(id).Text == text) return id;
    }
    return 0;
}

// A tree with one top-level node for the airport, expanded over the catalogue.
struct AirportTree {
    TreeModel tree;
    TreeAirportList airports;
    TreeNodeId root = 0;

    AirportTree(const FixtureAirport& a, const Table1<ChartHeader>& catalogue) {
        root = FindOrAddAirportRootNode(tree, airports, AirportKey(a.Name, a.Icao, a.Lon, a.Lat),
                                        Label);
        // The placeholder must be the first child at this point. Left in, it would show up among
        // the groups that the tests compare.
        tree.Remove(tree.Children(root)[0]);
        // The null loader is enough because this call stops at chart nodes and reads no chart
        // file.
        ExpandChartTreeNode(tree, airports, root, catalogue, {Label, nullptr});
    }
};

TEST(ChartTree, StarWithin15NmIsListedAt17NmNot) {
    Table1<ChartHeader> catalogue;
    // The name differs and the code is missing, but 15 NM is close enough: STARs are matched by
    // position.
    catalogue.push_back(fixtures::CatalogueEntry(kChartStar, "NEAR 1A", kNone,
                                                 {"Other name", "", 8.0f, 47.0f + 15 * kDegPerNm}));
    // Name and code are Alpha's own, yet at 17 NM the chart is left out, so identity does not
    // replace the distance test.
    catalogue.push_back(fixtures::CatalogueEntry(kChartStar, "FAR 1A", kNone,
                                                 {"Alpha", "AAAA", 8.0f, 47.0f + 17 * kDegPerNm}));
    AirportTree t(kTreeAlpha, catalogue);
    // Only the STARs group: the others are empty and removed.
    EXPECT_EQ(Texts(t.tree, t.root), std::vector<std::string>{"STARs"});
    const TreeNodeId stars = Child(t.tree, t.root, "STARs");
    EXPECT_EQ(t.tree.Node(stars).Image, 5);
    ASSERT_EQ(Texts(t.tree, stars), std::vector<std::string>{"NEAR 1A"});
    const TreeNode& chart = t.tree.Node(t.tree.Children(stars)[0]);
    EXPECT_EQ(chart.Image, 5);
    // The tag is the catalogue slot in text form, counted from 1.
    EXPECT_EQ(chart.Tag, "1");
    // The chart node can be opened, but its content is not loaded yet.
    EXPECT_TRUE(t.tree.HasPlaceholder(t.tree.Children(stars)[0]));
}

TEST(ChartTree, EnRouteChartsHangUnderTheOtherAirportBothWays) {
    Table1<ChartHeader> catalogue;
    // Slot order differs from name order on purpose: Route 2 is in slot 1 and Route 1 in slot 3,
    // so sorting and tagging can be told apart below.
    catalogue.push_back(fixtures::CatalogueEntry(kChartEnRoute, "Route 2", kTreeAlpha, kTreeBravo));
    catalogue.push_back(fixtures::CatalogueEntry(kChartSid, "ALP 1A", kTreeAlpha, kNone));
    catalogue.push_back(fixtures::CatalogueEntry(kChartEnRoute, "Route 1", kTreeAlpha, kTreeBravo));
    catalogue.push_back(fixtures::CatalogueEntry(kChartApproach, "ILS 27", kNone, kTreeAlpha));

    AirportTree a(kTreeAlpha, catalogue);
    EXPECT_EQ(Texts(a.tree, a.root),
              (std::vector<std::string>{"Departures to", "SIDs", "Approaches"}));
    const TreeNodeId departures = Child(a.tree, a.root, "Departures to");
    ASSERT_EQ(Texts(a.tree, departures), std::vector<std::string>{"Bravo (BBBB)"});
    const TreeNodeId b = a.tree.Children(departures)[0];
    EXPECT_EQ(a.tree.Node(b).Image, 2);
    // Sorted by name, tagged by slot.
    EXPECT_EQ(Texts(a.tree, b), (std::vector<std::string>{"Route 1", "Route 2"}));
    EXPECT_EQ(a.tree.Node(a.tree.Children(b)[0]).Tag, "3");
    EXPECT_EQ(a.tree.Node(a.tree.Children(b)[0]).Image, 4);
    // Depth counts from 0 at the airport root: group 1, other airport 2, chart 3.
    EXPECT_EQ(TreeNodeDepth(a.tree, a.tree.Children(b)[0]), 3);
    EXPECT_EQ(a.tree.Node(Child(a.tree, a.root, "SIDs")).Image, 3);
    EXPECT_EQ(a.tree.Node(Child(a.tree, a.root, "Approaches")).Image, 6);

    // Seen from Bravo, the same two routes are arrivals. The SID and the approach belong to Alpha,
    // so their groups disappear.
    AirportTree bt(kTreeBravo, catalogue);
    EXPECT_EQ(Texts(bt.tree, bt.root), std::vector<std::string>{"Arrivals from"});
    const TreeNodeId arrivals = bt.tree.Children(bt.root)[0];
    EXPECT_EQ(bt.tree.Node(arrivals).Image, 7);
    ASSERT_EQ(Texts(bt.tree, arrivals), std::vector<std::string>{"Alpha (AAAA)"});
    const TreeNodeId from = bt.tree.Children(arrivals)[0];
    EXPECT_EQ(bt.tree.Node(from).Image, 7);
    EXPECT_EQ(Texts(bt.tree, from), (std::vector<std::string>{"Route 1", "Route 2"}));
}

struct ContentLine {
    std::string text;
    int32_t image;
    std::string tag;
    bool operator==(const ContentLine&) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print readable
// lines when a comparison fails.
void PrintTo(const ContentLine& l, std::ostream* os) {
    *os << "{\"" << l.text << "\", " << l.image << ", \"" << l.tag << "\"}";
}

// The parent node's image and tag are arbitrary, as the result holds its direct children alone.
std::vector<ContentLine> Content(const Chart& chart) {
    TreeModel tree;
    const TreeNodeId node = tree.Add(kTreeTop, "chart", 3, "1");
    AddChartContentNodes(tree, node, chart);
    std::vector<ContentLine> out;
    for (TreeNodeId id : tree.Children(node))
        out.push_back({tree.Node(id).Text, tree.Node(id).Image, tree.Node(id).Tag});
    return out;
}

TEST(ChartTree, SidContentRunwayLegsFirstThenMainThenOthers) {
    Chart c = fixtures::BareChart(kChartSid, "DEGES 2A", kTreeAlpha, kNone);
    // Legs are numbered in the order they are added, and the expected tags are these numbers: this
    // main leg is 1, the runway legs are 3 and 4.
    fixtures::AddNamedLeg(c, kLegSidMain, "DEGES2A", "DEGES 2A", {"D1", "DEGES"});
    fixtures::AddNamedLeg(c, kLegSidTransition, "TR", "DEGES 2A ZUE", {"DEGES", "ZUE"});
    fixtures::AddNamedLeg(c, kLegRunwayDeparture, "RW28", "RWY 28", {"RW28", "D1"});
    fixtures::AddNamedLeg(c, kLegRunwayDeparture, "RW16", "RWY 16", {"RW16", "D1"});
    // A single ident makes no segment, so leg 5 is missing from the expected list while leg 6
    // keeps its number.
    fixtures::AddNamedLeg(c, kLegSidTransition, "EMPTY", "no segments", {"X"});
    fixtures::AddNamedLeg(c, kLegSidMain, "M2", "DEGES 2B", {"D1", "D2"});
    // Runway lines join the ident of the main leg, DEGES2A, with the runway leg's name. Within the
    // runway group and within the rest, the order is that of the legs.
    const std::vector<ContentLine> expected{
        {"DEGES2A RWY 28", 9, "3"}, {"DEGES2A RWY 16", 9, "4"}, {"DEGES 2A", 10, "1"},
        {"DEGES 2A ZUE", 10, "2"},  {"DEGES 2B", 10, "6"},
    };
    EXPECT_EQ(Content(c), expected);
}

TEST(ChartTree, StarAndApproachContent) {
    Chart star = fixtures::BareChart(kChartStar, "GIPOL 1A", kNone, kTreeAlpha);
    fixtures::AddNamedLeg(star, kLegStarMain, "GIPOL1A", "GIPOL 1A", {"GIPOL", "X1", "RILAX"});
    fixtures::AddNamedLeg(star, kLegStarVia, "V", "via AMIKI", {"RILAX", "AMIKI"});
    fixtures::AddNamedLeg(star, kLegStarTransition, "T", "from TOP", {"TOP", "GIPOL"});
    // The main leg is listed twice with tag 1: by its name among the entries with image 9, and by
    // its last fix, RILAX, among the exits with image 10. Transitions join the first group and via
    // legs the second.
    EXPECT_EQ(Content(star), (std::vector<ContentLine>{{"GIPOL 1A", 9, "1"},
                                                       {"from TOP", 9, "3"},
                                                       {"RILAX", 10, "1"},
                                                       {"via AMIKI", 10, "2"}}));

    Chart app = fixtures::BareChart(kChartApproach, "ILS 27", kNone, kTreeAlpha);
    // The missed approach is added first to show that leg order does not decide the outcome: it
    // gets no line, and the initial approaches come before the final one.
    fixtures::AddNamedLeg(app, kLegMissedApproach, "MA", "Missed", {"M1", "M2"});
    fixtures::AddNamedLeg(app, kLegFinalApproach, "FA", "FAF27", {"FAF", "RW27"});
    fixtures::AddNamedLeg(app, kLegInitialApproach, "I1", "ALPHA", {"ALPHA", "FAF"});
    fixtures::AddNamedLeg(app, kLegInitialApproach, "I2", "BRAVO", {"BRAVO", "FAF"});
    RunwayRecord rwy;
    rwy.Designator = {"27", "09"};
    app.DestRunways.push_back(rwy);
    // With DestRunway at 1 the runway line shows the first designator, 27. Its tag, 2, is the
    // number of the final approach leg.
    app.DestRunway = 1;
    EXPECT_EQ(Content(app), (std::vector<ContentLine>{{"ALPHA (IAF)", 9, "3"},
                                                      {"BRAVO (IAF)", 9, "4"},
                                                      {"FAF27 (FAF)", 9, "2"},
                                                      {"RWY 27", 10, "2"}}));
}

std::vector<std::string> Idents(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::string(1, static_cast<char>('A' + i)));
    return out;
}

TEST(ChartTree, RouteLinesHoldFiveIdentsEach) {
    // The last ident is not listed, so 12 idents give 11 in lines of 5, 5 and 1. A full line ends
    // in " - " only if more follow, and each further line opens with " -> ". Six idents leave
    // exactly five, hence no dangling dash.
    const struct {
        const char* what;
        int segments;
        std::vector<std::string> lines;
    } cases[] = {
        {"4 segments", 4, {"A - B - C"}},
        {"8 segments (A to G listed)", 8, {"A - B - C - D - E - ", " -> F - G"}},
        {"12 segments", 12, {"A - B - C - D - E - ", " -> F - G - H - I - J - ", " -> K"}},
        {"6 segments: five idents, no empty line", 6, {"A - B - C - D - E"}},
        {"2 segments", 2, {"A"}},
        {"1 segment: nothing", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Chart chart = fixtures::RouteChart("R", kTreeAlpha, kTreeBravo, Idents(c.segments));
        std::vector<ContentLine> expected;
        // Each line of a route carries the same tag, because they all refer to one leg.
        for (const auto& line : c.lines) expected.push_back({line, 8, "2"});
        EXPECT_EQ(Content(chart), expected);
    }
    // Without a route leg there is no line at all.
    Chart noRoute = fixtures::BareChart(kChartEnRoute, "R", kTreeAlpha, kTreeBravo);
    // A departure leg alone gives no content in an en-route chart, although it has a segment.
    fixtures::AddNamedLeg(noRoute, kLegEnRouteDeparture, "DEP", "Departure", {"RW", "S"});
    EXPECT_TRUE(Content(noRoute).empty());
}

TEST(ChartTree, ChartNodesReadTheirFileOnceAndShowNothingWhenItIsGone) {
    testing::TempFolder home;
    DataStore store;
    store.HomeFolder = home.path();
    std::vector<Chart> charts{fixtures::RouteChart("Route", kTreeAlpha, kTreeBravo, Idents(4)),
                              fixtures::SimpleProcedure(kChartSid, "ALP 1A", kTreeAlpha)};
    fixtures::StoreCharts(store, charts);
    // Deletes the file of the second chart, the SID, after storing. The catalogue in memory still
    // lists it, so its node appears in the tree and fails when opened.
    std::filesystem::remove(NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 2, false));

    TreeModel tree;
    TreeAirportList airports;
    const TreeNodeId root =
        FindOrAddAirportRootNode(tree, airports, AirportKey("Alpha", "AAAA", 8.0f, 47.0f), Label);
    tree.Remove(tree.Children(root)[0]);
    // The loader refers to store, which must outlive the expansions below.
    const ChartTreeServices services{Label,
                                     [&](int32_t n, Chart& c) { return LoadChart(store, n, c); }};
    ExpandChartTreeNode(tree, airports, root, store.ChartCatalog, services);
    // Steps down from the group to its first airport and then to that airport's first chart.
    const TreeNodeId route = tree.Children(tree.Children(Child(tree, root, "Departures to"))[0])[0];
    tree.Remove(tree.Children(route)[0]);
    // This first load succeeds, so route content exists that could wrongly turn up under the SID
    // later.
    ExpandChartTreeNode(tree, airports, route, store.ChartCatalog, services);
    EXPECT_EQ(Texts(tree, route), std::vector<std::string>{"A - B - C"});

    // The SID's file is missing: no content lines, and not the route's.
    const TreeNodeId sid = tree.Children(Child(tree, root, "SIDs"))[0];
    tree.Remove(tree.Children(sid)[0]);
    ExpandChartTreeNode(tree, airports, sid, store.ChartCatalog, services);
    EXPECT_TRUE(tree.Children(sid).empty());
}

TEST(ChartTree, PlanTreeListsPlansWithImage11) {
    Table1<ChartHeader> plans;
    ChartHeader plan = fixtures::CatalogueEntry(0, "Alpha to Bravo", kTreeAlpha, kTreeBravo);
    plans.push_back(plan);
    TreeModel tree;
    TreeAirportList airports, scratch;
    const TreeNodeId root =
        FindOrAddAirportRootNode(tree, airports, AirportKey("Alpha", "AAAA", 8.0f, 47.0f), Label);
    // The placeholder is left in place this time: the call takes it out itself, as the exact list
    // of groups on the next line shows.
    ExpandPlanTreeNode(tree, scratch, airports, root, plans, Label);
    ASSERT_EQ(Texts(tree, root), std::vector<std::string>{"Departures to"});
    const TreeNodeId bravo = tree.Children(tree.Children(root)[0])[0];
    EXPECT_EQ(tree.Node(bravo).Text, "Bravo (BBBB)");
    const TreeNode& planNode = tree.Node(tree.Children(bravo)[0]);
    EXPECT_EQ(planNode.Text, "Alpha to Bravo");
    EXPECT_EQ(planNode.Image, 11);
    EXPECT_EQ(planNode.Tag, "1");
    // No placeholder any more: a second expansion adds nothing.
    const size_t count = tree.Count();
    ExpandPlanTreeNode(tree, scratch, airports, root, plans, Label);
    EXPECT_EQ(tree.Count(), count);
}

TEST(ChartTree, TagWithoutAirportIndexSaysSo) {
    // Captures messages for the duration of the test, so the error can be inspected instead of
    // being displayed.
    ScopedScriptedMessages messages;
    EXPECT_EQ(TagToAirportIndex("12"), 12);
    // Tags are read as numbers and rounded to the nearest index, not cut off.
    EXPECT_EQ(TagToAirportIndex("3.6"), 4);
    EXPECT_TRUE(messages.shown().empty());
    // Text that is not a number gives 0, together with exactly one error message that quotes the
    // tag.
    EXPECT_EQ(TagToAirportIndex("x"), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Selected Airport not found, Tag='x'");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
}

}  // namespace
}  // namespace vp
