// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_upkeep.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "chart_test_charts.h"
#include "charts/chart_cache.h"
#include "charts/chart_files.h"
#include "charts/chart_stream.h"
#include "core/store/store_paths.h"
#include "platform/message_service.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using namespace testcharts;

// Two legs over five segments and five fixes; segment 2 and fix 3 (used only by it) belong to
// no leg. Leg 1: segments 1, 3; leg 2: segments 4, 5.
Chart WithUnusedSegment() {
    Chart c;
    c.Header.Kind = kChartSid;
    c.Header.FileNumber = 1;
    c.Header.Number = 101;
    // Each ident carries the fix's first number and each longitude follows it (F4 lies at 8.4), so
    // a fix can still be recognised after compaction has renumbered it.
    for (int i = 1; i <= 5; ++i) AddFix(c, {8.0f + i / 10.0f, 47}, "F" + std::to_string(i));
    // From-fix 0 means the segment starts without a fix. The 0 must survive renumbering, since it
    // refers to no entry in the table.
    AddSegment(c, kSegmentStandard, 0, 1);  // 1
    AddSegment(c, kSegmentStandard, 1, 3);  // 2, unused
    AddSegment(c, kSegmentStandard, 1, 2);  // 3
    AddSegment(c, kSegmentStandard, 2, 4);  // 4
    AddSegment(c, kSegmentStandard, 4, 5);  // 5
    SetChartLeg(c, 0, kLegSidMain, "SID", "Main", kTrue);
    SetChartLeg(c, 0, kLegSidTransition, "TR", "One", kFalse);
    c.Legs[1].Segments.push_back(1);
    c.Legs[1].Segments.push_back(3);
    c.Legs[2].Segments.push_back(4);
    c.Legs[2].Segments.push_back(5);
    // PrevLeg holds a leg and a position within that leg, not a segment number, so HandCompacted
    // keeps the same {1, 1}.
    c.Legs[2].PrevLeg = {1, 1};
    return c;
}

// The same chart compacted by hand: segments 1, 3, 4, 5 become 1..4, fixes 1, 2, 4, 5 become
// 1..4.
Chart HandCompacted() {
    Chart c;
    c.Header.Kind = kChartSid;
    c.Header.FileNumber = 1;
    c.Header.Number = 101;
    // Idents and longitudes keep the old numbering, so F4 becomes fix 3 but stays at 8.4. Dropping
    // the wrong fix would therefore show.
    for (int i : {1, 2, 4, 5}) AddFix(c, {8.0f + i / 10.0f, 47}, "F" + std::to_string(i));
    AddSegment(c, kSegmentStandard, 0, 1);
    AddSegment(c, kSegmentStandard, 1, 2);
    AddSegment(c, kSegmentStandard, 2, 3);
    AddSegment(c, kSegmentStandard, 3, 4);
    SetChartLeg(c, 0, kLegSidMain, "SID", "Main", kTrue);
    SetChartLeg(c, 0, kLegSidTransition, "TR", "One", kFalse);
    c.Legs[1].Segments.push_back(1);
    c.Legs[1].Segments.push_back(2);
    c.Legs[2].Segments.push_back(3);
    c.Legs[2].Segments.push_back(4);
    c.Legs[2].PrevLeg = {1, 1};
    return c;
}

// Compares two charts by the bytes WriteChartFile produces, which covers every field the writer
// stores without listing them here. A field it does not write goes unnoticed, and a failure shows
// differing bytes rather than the name of a field.
void ExpectSameChart(const Chart& a, const Chart& b) {
    RecordWriter wa, wb;
    WriteChartFile(wa, a);
    WriteChartFile(wb, b);
    EXPECT_EQ(wa.Bytes(), wb.Bytes());
}

TEST(ChartUpkeep, CompactionDropsUnusedAndShiftsEveryLeg) {
    Chart c = WithUnusedSegment();
    CompactChart(c);
    // The bounds are asserted, not just expected, because the lines below index up to these
    // numbers.
    ASSERT_EQ(c.Segments.UpperBound(), 4);
    ASSERT_EQ(c.Waypoints.UpperBound(), 4);
    EXPECT_EQ(c.Legs[1].Segments[1], 1);
    EXPECT_EQ(c.Legs[1].Segments[2], 2);
    EXPECT_EQ(c.Legs[2].Segments[1], 3);
    EXPECT_EQ(c.Legs[2].Segments[2], 4);
    // This was segment 4, from fix 2 to fix 4. With segment 2 and fix 3 gone it is segment 3, and
    // its to-fix drops from 4 to 3 while fix 2 keeps its number.
    EXPECT_EQ(c.Segments[3].FromFix, 2);
    EXPECT_EQ(c.Segments[3].ToFix, 3);
    EXPECT_EQ(c.Waypoints[3].Ident, "F4");
    ExpectSameChart(c, HandCompacted());
}

// Compaction must leave a chart with nothing to drop exactly as it was. HandCompacted is in the
// list too, so compacting the result of the test above a second time would change nothing.
TEST(ChartUpkeep, CompactChartsAreUnchanged) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    for (Chart c :
         {chartfix::BuildSidChart(w), chartfix::BuildStarChart(w), chartfix::BuildApproachChart(w),
          chartfix::BuildEnRouteChart(w), HandCompacted()}) {
        const Chart before = c;
        CompactChart(c);
        ExpectSameChart(c, before);
    }
}

// A store in a temporary folder with a single catalogue row, for chart number 101 in file number
// 1. The two numbers differ, so code that confuses them fails. Messages go to a scripted service,
// where a test can check what was shown.
class ChartUpkeepStore : public ::testing::Test {
  protected:
    void SetUp() override {
        store.HomeFolder = home.path();
        ChartHeader h = WithUnusedSegment().Header;
        store.ChartCatalog.push_back(h);
    }
    std::filesystem::path File(int32_t n) const {
        return NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, n, false);
    }
    testing::TempFolder home;
    DataStore store;
    ScopedScriptedMessages messages;
};

TEST_F(ChartUpkeepStore, SavedFileHoldsTheCompactedChart) {
    Chart c = WithUnusedSegment();
    ASSERT_TRUE(SaveChart(c, store));
    Chart hand = HandCompacted();
    // Saving raises the count from 0 to 1 before the file is written, so the expected bytes need
    // the raised count as well.
    hand.Header.SaveCount = 1;
    RecordWriter w;
    WriteChartFile(w, hand);
    EXPECT_EQ(fixtures::FileBytes(File(1)), w.Bytes());
    EXPECT_EQ(c.Segments.UpperBound(), 4);  // the chart itself is compacted too
}

TEST_F(ChartUpkeepStore, CacheReadsOnceRemembersMissesAndRereadsAfterSave) {
    ChartCache cache(store);
    // The cache has to listen before the second save below; that is how it learns that its copy of
    // chart 101 is out of date.
    cache.ListenTo(store);
    Chart c = WithUnusedSegment();
    ASSERT_TRUE(SaveChart(c, store));

    const int32_t slot = cache.LoadChartIntoCache(101);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(cache.At(slot).Legs[1].Ident, "SID");
    std::filesystem::remove(File(1));  // read once: the file is not needed again
    EXPECT_EQ(cache.LoadChartIntoCache(101), 1);
    EXPECT_EQ(cache.At(1).Legs[1].Ident, "SID");

    // A number the catalogue does not have: an empty chart, no box, no growth.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.LoadChartIntoCache(999), 0);
        EXPECT_EQ(cache.At(0).Legs.UpperBound(), 0);
    }
    // Slot 0, the empty chart handed out for misses, counts along with chart 101 in slot 1. Three
    // misses have added nothing more.
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_TRUE(messages.shown().empty());

    // Saved again with another leg ident: the next request reads the new copy.
    c.Legs[1].Ident = "NEW";
    // This also writes the file removed above again. The reread chart goes back into slot 1, so
    // slot numbers already handed out stay valid.
    ASSERT_TRUE(SaveChart(c, store));
    EXPECT_EQ(cache.LoadChartIntoCache(101), 1);
    EXPECT_EQ(cache.At(1).Legs[1].Ident, "NEW");

    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
}

// Missing ICAO codes become ZZZZ in the header for either airport. Names follow different rules:
// an en-route chart gets a default only while its name is empty, whereas approach and SID names
// are replaced as soon as the leg they are built from exists.
TEST(ChartUpkeep, HeaderNamesByTheChartsKind) {
    Chart c;
    c.DepAirport.Name = "Zurich";
    c.DestAirport.Name = "Bern";
    c.DestAirport.Icao = "LSZB";
    c.Header.Kind = kChartEnRoute;
    FillChartHeader(c);
    EXPECT_EQ(c.Header.Name, "Company Route");
    EXPECT_EQ(c.Header.DepName, "Zurich");
    EXPECT_EQ(c.Header.DepIcao, "ZZZZ");
    EXPECT_EQ(c.Header.DestIcao, "LSZB");
    c.Header.Name = "Alpine";
    FillChartHeader(c);
    EXPECT_EQ(c.Header.Name, "Alpine");

    // An approach without a navaid at the FAF.
    Chart a;
    a.Header.Kind = kChartApproach;
    a.DestAirport.Name = "Somewhere";
    RunwayRecord r;
    r.Designator = {"09", "27"};
    a.DestRunways.push_back(r);
    a.DestRunway = 1;
    a.Header.Name = "kept";
    FillChartHeader(a);  // no final approach leg yet: the name stays
    EXPECT_EQ(a.Header.Name, "kept");
    EXPECT_EQ(a.Header.DestIcao, "ZZZZ");
    EXPECT_EQ(a.Header.DepName, "");
    // The missed approach is added first, making the final approach leg 2, so the name can only
    // come out right if that leg is found by its type and not by its position.
    SetChartLeg(a, 0, kLegMissedApproach, "MA", "", kTrue);
    SetChartLeg(a, 0, kLegFinalApproach, "FA", "", kTrue);
    a.Legs[2].Segments.push_back(AddSegment(a, kSegmentStandard, 0, AddFix(a, {8, 47})));
    FillChartHeader(a);
    EXPECT_EQ(a.Header.Name, "Visual Rwy 09");

    Chart s;
    s.Header.Kind = kChartSid;
    s.Header.Name = "kept";
    FillChartHeader(s);
    EXPECT_EQ(s.Header.Name, "kept");
    SetChartLeg(s, 0, kLegSidMain, "GERSA", "Two A", kTrue);
    FillChartHeader(s);
    EXPECT_EQ(s.Header.Name, "GERSA Two A");
}

TEST(ChartUpkeep, FixtureApproachIsNamedByItsIls) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    Chart c = chartfix::BuildApproachChart(w);
    FillChartHeader(c);
    EXPECT_EQ(c.Header.Name, "ILS/DME Rwy 14");
    EXPECT_EQ(c.Header.DestIcao, "LSZH");
}

// Builds an en-route chart from pairs of a fix ident and the airway leading into that fix. Each
// segment starts where the one before ended, the first at 0. All fixes share one position, as the
// route text depends only on idents and airways. An empty list leaves the route leg without
// segments.
Chart RouteChart(std::initializer_list<std::pair<const char*, const char*>> fixes) {
    Chart c;
    c.Header.Kind = kChartEnRoute;
    c.DepAirport.Name = "Zurich";
    c.DepAirport.Icao = "LSZH";
    c.DestAirport.Name = "Frankfurt";
    c.DestAirport.Icao = "EDDF";
    SetChartLeg(c, 0, kLegEnRouteDeparture, "LSZH", "", kTrue);
    SetChartLeg(c, 0, kLegEnRouteRoute, "WP", "Waypoint", kTrue);
    int32_t from = 0;
    for (const auto& [ident, airway] : fixes) {
        const int32_t to = AddFix(c, {8, 47}, ident);
        const int32_t s = AddSegment(c, kSegmentStandard, from, to);
        c.Segments[s].Airway = airway;
        c.Legs[2].Segments.push_back(s);
        from = to;
    }
    return c;
}

TEST(ChartUpkeep, RouteTextOfPlainFixes) {
    // The last fix, WP/2, does not appear in the text; only the closing dash stands after B.
    const Chart c = RouteChart({{"WP/1", ""}, {"A", ""}, {"B", ""}, {"WP/2", ""}});
    EXPECT_EQ(DescribeEnRouteRoute(c, false),
              "Zurich (LSZH)\r\n - WP/1 - A - B  - \r\nFrankfurt (EDDF)");
}

TEST(ChartUpkeep, RouteTextOfAirways) {
    // A is left out because UN850 continues through it; a fix on an airway is named only where the
    // airway is left or changes, here B and C.
    const Chart c = RouteChart({{"WP/1", ""},
                                {"A", "UN850"},
                                {"B", "UN850"},
                                {"C", "UL613"},
                                {"D", ""},
                                {"E", ""},
                                {"WP/2", ""}});
    // Counted from the line start, the text is 32 characters long up to the space after C and 36
    // after D, so the break falls behind D.
    EXPECT_EQ(DescribeEnRouteRoute(c, true),
              // The line breaks once it is longer than 33 characters.
              "LSZH (Zurich)\r\n - WP/1 -(UN850)- B -(UL613)- C - D \r\n- E  - \r\n"
              "EDDF (Frankfurt)");
}

TEST(ChartUpkeep, RouteTextWithoutRouteLeg) {
    Chart c = RouteChart({});
    EXPECT_EQ(DescribeEnRouteRoute(c, false), "Zurich (LSZH)\r\n  - \r\nFrankfurt (EDDF)");
    // The size includes slot 0, so 2 keeps only the departure leg. Without a route leg the whole
    // middle line goes, while an empty route leg above still leaves its dash.
    c.Legs.resize(2);
    EXPECT_EQ(DescribeEnRouteRoute(c, false), "Zurich (LSZH)\r\nFrankfurt (EDDF)");
    // With no legs at all the text is empty, although both airports are still filled in.
    c.Legs.Reset();
    EXPECT_EQ(DescribeEnRouteRoute(c, false), "");
}

TEST(ChartUpkeep, AirportLabelsImagesAndCatalogue) {
    EXPECT_EQ(FormatAirportName("Zurich", "LSZH", false), "Zurich (LSZH)");
    EXPECT_EQ(FormatAirportName("Zurich", "LSZH", true), "LSZH (Zurich)");
    // Without an ICAO code the name-first form drops the brackets, but the code-first form keeps
    // them along with the leading space.
    EXPECT_EQ(FormatAirportName("Field", "", false), "Field");
    EXPECT_EQ(FormatAirportName("Field", "", true), " (Field)");
    EXPECT_EQ(NodeImageKind(13), 3);
    EXPECT_EQ(NodeImageKind(5), 5);
    EXPECT_EQ(NodeImageKind(0), 0);
    Table1<ChartHeader> catalog;
    catalog.push_back(ChartHeader{});
    catalog.back().Number = 7;
    catalog.push_back(ChartHeader{});
    catalog.back().Number = 9;
    // The result is a position counted from 1, so number 9 in the second row gives 2, and 0 is
    // free to mean not found.
    EXPECT_EQ(FindCatalogByNumber(9, catalog), 2);
    EXPECT_EQ(LookupCatalogNumber(catalog, 8), 0);
}

}  // namespace
}  // namespace vp
