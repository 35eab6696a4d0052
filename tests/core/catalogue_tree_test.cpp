// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/catalogue_tree.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"

namespace vp {
namespace {

// Builds small chart catalogues in memory and checks the airport tree made from them. Departing
// and Plan produce the headers, the listing and find-or-add calls turn them into nodes of a
// TreeModel and entries of a TreeAirportList, and the tests read both back by text, image, tag and
// position. Each test has its own tree and lists, so no state passes between tests. Where a
// message is expected, a ScopedScriptedMessages object must exist before the call that raises it.
constexpr float kDegPerNm = 1.0f / 60.0f;

// Handed to the tree functions as the caption callback, so the expected node texts depend on it:
// "Kloten" with "LSZH" gives "Kloten (LSZH)", while an empty code leaves the bare name without
// brackets.
std::string Label(const std::string& name, const std::string& icao) {
    return icao.empty() ? name : name + " (" + icao + ")";
}

// Makes a header that knows just one airport, its departure. Kind 2 is the kind that
// ChartGroupInfo files under "SIDs".
ChartHeader Departing(const std::string& name, const std::string& icao, float lon, float lat) {
    ChartHeader h;
    h.Kind = 2;
    h.Name = "SID " + name;
    h.DepName = name;
    h.DepIcao = icao;
    h.DepLon = lon;
    h.DepLat = lat;
    // Both destination coordinates get the no-position marker, so a header adds one airport to the
    // node counts below and not a second one.
    h.DestLon = h.DestLat = kNoAirportPosition;
    return h;
}

// Starts as a copy of the departure header and then takes the destination from the departure
// fields of the second one. Two Departing headers can therefore serve as the two ends of a plan.
ChartHeader Plan(const std::string& name, const ChartHeader& from, const ChartHeader& to) {
    ChartHeader h = from;
    h.Kind = 0;
    h.Name = name;
    h.DestName = to.DepName;
    h.DestIcao = to.DepIcao;
    h.DestLon = to.DepLon;
    h.DestLat = to.DepLat;
    return h;
}

// Corners run lon, lat, lon, lat. This covers the whole globe, so tests using it see no effect
// from the area filter.
const ViewRect kWorld{-180, -90, 180, 90};

// Pins down when two headers count as one airport. Half a mile apart they merge whatever their
// names; at 5 NM the names must match and two different codes keep them apart; at 12 NM even equal
// names and codes give two nodes.
TEST(CatalogueTree, SameAirportGivesOneNodeOrTwo) {
    struct Case {
        const char* what;
        ChartHeader a, b;
        size_t nodes;
    };
    // Apart from the 180 degree case, both airports share a longitude and differ only in latitude,
    // so 5 * kDegPerNm = 0.0833 degrees is 5 NM without any cosine correction.
    const float lat = 47.0f;
    // In the last case the longitudes are 0.008 degrees apart across the seam, about 0.48 NM on
    // the equator. A plain subtraction would give 359.992 degrees and two nodes.
    const Case cases[] = {
        {"0.5 NM, different names", Departing("Alpha", "", 8, lat),
         Departing("Beta", "", 8, lat + 0.5f * kDegPerNm), 1},
        {"5 NM, equal names in any case, no ICAO", Departing("Kloten", "", 8, lat),
         Departing("KLOTEN", "", 8, lat + 5 * kDegPerNm), 1},
        {"5 NM, equal names, two ICAO codes", Departing("Kloten", "LSZH", 8, lat),
         Departing("Kloten", "LSZX", 8, lat + 5 * kDegPerNm), 2},
        {"5 NM, equal names, ICAO in any case", Departing("Kloten", "lszh", 8, lat),
         Departing("Kloten", "LSZH", 8, lat + 5 * kDegPerNm), 1},
        {"5 NM, different names", Departing("Kloten", "", 8, lat),
         Departing("Dubendorf", "", 8, lat + 5 * kDegPerNm), 2},
        {"9.5 NM north, equal names and codes", Departing("Kloten", "LSZH", 8, lat),
         Departing("Kloten", "LSZH", 8, lat + 9.5f * kDegPerNm), 1},
        {"12 NM, equal names and codes", Departing("Kloten", "LSZH", 8, lat),
         Departing("Kloten", "LSZH", 8, lat + 12 * kDegPerNm), 2},
        {"0.5 NM across 180 degrees", Departing("East", "", 179.996f, 0),
         Departing("West", "", -179.996f, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table1<ChartHeader> catalogue;
        catalogue.push_back(c.a);
        catalogue.push_back(c.b);
        TreeModel tree;
        TreeAirportList airports;
        // The two empty keys switch off filtering by airport, which leaves the position and name
        // rules as the only influence on the count.
        const int32_t n =
            ListCataloguesInArea(tree, catalogue, airports, kWorld, {}, {}, false, "Items", Label);
        EXPECT_EQ(static_cast<size_t>(n), c.nodes);
        EXPECT_EQ(tree.Children(kTreeTop).size(), c.nodes);
        // The airport list counts from 1, so its upper bound equals the number of airports found.
        EXPECT_EQ(airports.UpperBound(), n);
    }
}

TEST(CatalogueTree, AirportNodesCarryLabelImageTagAndPlaceholder) {
    Table1<ChartHeader> catalogue;
    catalogue.push_back(Departing("Kloten", "LSZH", 8.55f, 47.46f));
    catalogue.push_back(Departing("Bern", "", 7.5f, 46.9f));
    // Lies outside the area of 5..10 east and 45..48 north used below, so the listing must return
    // 2 for three headers.
    catalogue.push_back(Departing("Outside", "", 20, 10));
    TreeModel tree;
    TreeAirportList airports;
    ASSERT_EQ(ListCataloguesInArea(tree, catalogue, airports, ViewRect{5, 45, 10, 48}, {}, {}, true,
                                   "Items", Label),
              2);
    const auto& top = tree.Children(kTreeTop);
    // Stops the test here on a wrong count, because the following lines index the first two
    // children.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(tree.Node(top[0]).Text, "Kloten (LSZH)");
    EXPECT_EQ(tree.Node(top[0]).Image, 1);
    // The tag is the airport's position in the airport list, written as text and starting at 1. It
    // links a node back to its record, so it must stay in step with the list.
    EXPECT_EQ(tree.Node(top[0]).Tag, "1");
    EXPECT_TRUE(tree.HasPlaceholder(top[0]));
    EXPECT_EQ(tree.Node(top[1]).Text, "Bern");
    EXPECT_EQ(airports[2].Name, "Bern");
    // The tree must be showing again when the listing returns; the test with 501 airports checks
    // the same for the path that gives up early.
    EXPECT_FALSE(tree.Hidden);
}

// Two headers miss the area, yet the message comes once per call and not once per header. The
// caption argument "Items" is worked into its text.
TEST(CatalogueTree, EmptyAreaSaysSoOnce) {
    ScopedScriptedMessages messages;
    Table1<ChartHeader> catalogue;
    catalogue.push_back(Departing("Far", "", 100, 10));
    catalogue.push_back(Departing("Farther", "", 110, 10));
    TreeModel tree;
    TreeAirportList airports;
    EXPECT_EQ(ListCataloguesInArea(tree, catalogue, airports, ViewRect{5, 45, 10, 48}, {}, {}, true,
                                   "Items", Label),
              0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "No Items found for this Area.\r\nPlease select a larger Map Area.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Information);
    // Without the flag nothing is said.
    messages.Clear();
    ListCataloguesInArea(tree, catalogue, airports, ViewRect{5, 45, 10, 48}, {}, {}, false, "Items",
                         Label);
    EXPECT_TRUE(messages.shown().empty());
}

// The limit counts airports: 500 are accepted and the next one ends the listing with a warning.
TEST(CatalogueTree, The501stAirportWarnsAndGivesZero) {
    ScopedScriptedMessages messages;
    Table1<ChartHeader> catalogue;
    // The first 500 run along latitude 10 from longitude -150 to 99.5. For i = 500 the remainder
    // is 0, so the longitude is -150 again, and latitude 20 keeps it a separate airport.
    for (int i = 0; i < 501; ++i) {
        // Half a degree apart: every one a different airport.
        catalogue.push_back(Departing("A" + std::to_string(i), "", -150.0f + 0.5f * (i % 500),
                                      i < 500 ? 10.0f : 20.0f));
    }
    TreeModel tree;
    TreeAirportList airports;
    EXPECT_EQ(ListCataloguesInArea(tree, catalogue, airports, kWorld, {}, {}, true, "Items", Label),
              0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "More than 500 Airports would be available !\r\nPlease select a smaller Map Area "
              "to have all Airports listed.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    // The nodes added before the limit stay in the tree. A return value of 0 therefore does not
    // mean that the tree is empty.
    EXPECT_EQ(tree.Children(kTreeTop).size(), 500u);
    EXPECT_FALSE(tree.Hidden);
}

// Both airports lie inside the area, so it is the key alone that drops Kloten.
TEST(CatalogueTree, AirportKeysFilterTheEntries) {
    Table1<ChartHeader> catalogue;
    catalogue.push_back(Departing("Kloten", "LSZH", 8.55f, 47.46f));
    catalogue.push_back(Departing("Bern", "", 7.5f, 46.9f));
    TreeModel tree;
    TreeAirportList airports;
    const AirportRecord bern = AirportKey("Bern", "", 7.5f, 46.9f);
    EXPECT_EQ(
        ListCataloguesInArea(tree, catalogue, airports, kWorld, bern, {}, false, "Items", Label),
        1);
    EXPECT_EQ(tree.Node(tree.Children(kTreeTop)[0]).Text, "Bern");
}

// The result tells the sort of node and is not a plain count of levels. An airport below
// "Departures to" gives 5 although it is nested three deep, and its chart gives 3, the same as a
// chart directly under a group.
TEST(CatalogueTree, TreeNodeDepthTable) {
    TreeModel tree;
    const TreeNodeId airport = tree.Add(kTreeTop, "Kloten", 1, "1");
    const TreeNodeId sids = tree.Add(airport, "SIDs", 3);
    const TreeNodeId sid = tree.Add(sids, "DEGES 2A", 3, "4");
    const TreeNodeId sidLine = tree.Add(sid, "DEGES", 10, "1");
    const TreeNodeId departures = tree.Add(airport, "Departures to", 2);
    const TreeNodeId other = tree.Add(departures, "Bern", 2, "1");
    const TreeNodeId route = tree.Add(other, "Company Route", 4, "2");
    const TreeNodeId routeLine = tree.Add(route, "A - B", 8, "2");
    const TreeNodeId arrivals = tree.Add(airport, "Arrivals from", 7);
    const TreeNodeId from = tree.Add(arrivals, "Genf", 7, "1");
    // An id that was never added, such as 999, gives 0.
    const struct {
        const char* what;
        TreeNodeId node;
        int depth;
    } cases[] = {
        {"airport", airport, 1},
        {"group", sids, 2},
        {"chart", sid, 3},
        {"content line", sidLine, 4},
        {"Departures to", departures, 2},
        {"other airport", other, 5},
        {"en-route chart", route, 3},
        {"route line", routeLine, 4},
        {"Arrivals from", arrivals, 2},
        {"airport under Arrivals from", from, 5},
        {"no node", 999, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TreeNodeDepth(tree, c.node), c.depth);
    }
}

// The mode matters for kind 3, which is "Departures to" with image 2 in mode 2 and "EnRoute" with
// image 4 in mode 3. Kinds 0 and 9 fall back to "UNKNOWN", which shares image 1 with the ground
// charts.
TEST(CatalogueTree, ChartGroupInfoTable) {
    const struct {
        int kind, mode;
        const char* name;
        int image;
    } cases[] = {
        {1, 3, "Ground Charts", 1}, {2, 3, "SIDs", 3},    {3, 2, "Departures to", 2},
        {3, 3, "EnRoute", 4},       {4, 2, "STARs", 5},   {5, 3, "Approaches", 6},
        {0, 3, "UNKNOWN", 1},       {9, 2, "UNKNOWN", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.mode));
        const ChartGroup g = ChartGroupInfo(c.kind, c.mode);
        EXPECT_EQ(g.Name, c.name);
        EXPECT_EQ(g.Image, c.image);
    }
}

TEST(CatalogueTree, FindOrAddNodesReuseWhatIsThere) {
    TreeModel tree;
    TreeAirportList airports;
    const AirportRecord kloten = AirportKey("Kloten", "LSZH", 8.55f, 47.46f);
    const TreeNodeId root = FindOrAddAirportRootNode(tree, airports, kloten, Label);
    // The name differs in case and the position by well under a mile, so the existing root is
    // returned and the airport list does not grow.
    EXPECT_EQ(FindOrAddAirportRootNode(tree, airports, AirportKey("KLOTEN", "LSZH", 8.56f, 47.47f),
                                       Label),
              root);
    EXPECT_EQ(airports.UpperBound(), 1);
    EXPECT_TRUE(tree.HasPlaceholder(root));
    const TreeNodeId group = FindOrAddTreeNode(tree, root, "SIDs", 3);
    EXPECT_EQ(FindOrAddTreeNode(tree, root, "SIDs", 3), group);
    // Group texts are compared exactly, unlike airport names: "sids" makes a second group beside
    // "SIDs".
    EXPECT_NE(FindOrAddTreeNode(tree, root, "sids", 3), group);
    {
        // The child keeps its airport after the list that found it is gone.
        TreeAirportList scratch;
        FindOrAddAirportChildNode(tree, scratch, group, AirportKey("Bern", "", 7.5f, 46.9f), 7,
                                  Label);
    }
    // An empty list forces the lookup to rely on what the tree itself keeps. Bern is still found,
    // the group keeps one child and the list stays empty.
    TreeAirportList fresh;
    const TreeNodeId bern = FindOrAddAirportChildNode(
        tree, fresh, group, AirportKey("Bern", "", 7.5f, 46.9f), 7, Label);
    EXPECT_EQ(tree.Children(group).size(), 1u);
    EXPECT_EQ(tree.Node(bern).Image, 7);
    EXPECT_TRUE(tree.Node(bern).Sorted);
    EXPECT_EQ(fresh.UpperBound(), 0);
}

// Alpha has two departures and one arrival in these plans. Each plan hangs below the airport at
// its other end, and that node's image is crosswise to its group: 7 under "Departures to", 2 under
// "Arrivals from".
TEST(CatalogueTree, PlanGroupsListPlansUnderTheOtherAirport) {
    const ChartHeader a = Departing("Alpha", "AAAA", 8, 47);
    const ChartHeader b = Departing("Bravo", "BBBB", 9, 47);
    const ChartHeader c = Departing("Charlie", "CCCC", 10, 47);
    Table1<ChartHeader> plans;
    plans.push_back(Plan("A to B", a, b));
    plans.push_back(Plan("A to C", a, c));
    plans.push_back(Plan("B to A", b, a));
    TreeModel tree;
    TreeAirportList airports;
    const AirportRecord key = AirportKey("Alpha", "AAAA", 8, 47);
    const TreeNodeId root = tree.Add(kTreeTop, "Alpha", 1, "1");
    // Departures are added before arrivals, which fixes them as the first and second child of the
    // root read below.
    AddDeparturesNodes(tree, root, plans, airports, key, Label);
    AddArrivalsNodes(tree, root, plans, key, Label);
    ASSERT_EQ(tree.Children(root).size(), 2u);
    const TreeNode& dep = tree.Node(tree.Children(root)[0]);
    EXPECT_EQ(dep.Text, "Departures to");
    EXPECT_EQ(dep.Image, 2);
    ASSERT_EQ(dep.Children.size(), 2u);
    const TreeNode& toB = tree.Node(dep.Children[0]);
    EXPECT_EQ(toB.Text, "Bravo (BBBB)");
    EXPECT_EQ(toB.Image, 7);
    const TreeNode& plan = tree.Node(toB.Children[0]);
    EXPECT_EQ(plan.Text, "A to B");
    EXPECT_EQ(plan.Image, 11);
    EXPECT_EQ(plan.Tag, "1");
    const TreeNode& arr = tree.Node(tree.Children(root)[1]);
    EXPECT_EQ(arr.Text, "Arrivals from");
    EXPECT_EQ(arr.Image, 7);
    ASSERT_EQ(arr.Children.size(), 1u);
    EXPECT_EQ(tree.Node(arr.Children[0]).Image, 2);
    // The tag is the plan's position in the whole plan table, counted from 1. "B to A" is the only
    // arrival but the third plan, hence "3".
    EXPECT_EQ(tree.Node(tree.Node(arr.Children[0]).Children[0]).Tag, "3");
    // An airport without departures gets no group.
    const TreeNodeId charlie = tree.Add(kTreeTop, "Charlie", 1, "2");
    TreeAirportList scratch;
    // Charlie occurs only as a destination, so no plan departs from there.
    AddDeparturesNodes(tree, charlie, plans, scratch, AirportKey("Charlie", "CCCC", 10, 47), Label);
    EXPECT_TRUE(tree.Children(charlie).empty());
}

TEST(CatalogueTree, SortedChildrenFollowTheirText) {
    TreeModel tree;
    const TreeNodeId group = tree.Add(kTreeTop, "STARs", 5);
    tree.Add(group, "delta", 5);
    tree.Add(group, "Alpha", 5);
    // Switching sorting on reorders the children already present, and later additions are put in
    // their place.
    tree.SetSorted(group, true);
    const TreeNodeId c = tree.Add(group, "Charlie", 5);
    // Reads the children afresh at each call, so the second use sees the order after the rename.
    auto texts = [&] {
        std::vector<std::string> out;
        for (TreeNodeId id : tree.Children(group)) out.push_back(tree.Node(id).Text);
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"Alpha", "Charlie", "delta"}));
    // A new text moves the node. The result also shows that case is ignored: by character code
    // "Zulu" would come before "delta".
    tree.SetText(c, "Zulu");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Alpha", "delta", "Zulu"}));
}

}  // namespace
}  // namespace vp
