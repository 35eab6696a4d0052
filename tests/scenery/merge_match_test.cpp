// SPDX-License-Identifier: GPL-3.0-or-later
// When two records are the same airport or runway, and what their merge keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "merge_fixtures.h"
#include "scenery/merge/airport_match.h"
#include "scenery/merge/record_merge.h"
#include "scenery/merge/table_merge.h"

namespace vp {
namespace {

using testfix::kM;
using testfix::Runway;
using testfix::SquareAirport;

// One row of the airport table: two records and whether IsSameAirport must take them for one
// airport. The name is printed when the row fails.
struct AirportPairCase {
    const char* name;
    AirportRecord a, b;
    bool same;
};

TEST(MergeMatch, AirportPairs) {
    // The first two rows differ only in box size, so the distance allowed grows with the boxes:
    // 4000 m is too far for 1000 m diagonals and near enough for 2000 m ones. The huge boxes show
    // that overlap alone is not enough. A 60000 m diagonal gives sides of about 42 km, so the
    // boxes overlap at 0.2 degrees (about 22.2 km) and at 0.05 degrees (about 5557 m), yet both
    // pairs stay apart.
    const AirportPairCase cases[] = {
        {"4 km apart, boxes of 1 km diagonal", SquareAirport(0, 0, 1000),
         SquareAirport(0, 4000 / kM, 1000), false},
        {"4 km apart, boxes of 2 km diagonal", SquareAirport(0, 0, 2000),
         SquareAirport(0, 4000 / kM, 2000), true},
        {"0.2 degrees apart in latitude, huge boxes", SquareAirport(0, 0, 60000),
         SquareAirport(0, 0.2, 60000), false},
        {"just under 0.2 degrees but over 5000 m", SquareAirport(0, 0, 60000),
         SquareAirport(0, 0.05, 60000), false},
        {"same centre", SquareAirport(7, 50, 500), SquareAirport(7, 50, 500), true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSameAirport(c.a, c.b), c.same) << c.name;
}

// One row of the runway table. The designators matter as much as position and heading, so rows
// that leave them out compare two runways 09/27.
struct RunwayPairCase {
    const char* name;
    RunwayRecord a, b;
    bool same;
};

TEST(MergeMatch, RunwayPairs) {
    const double d400 = 400 / kM;  // 400 m north, beside a runway of heading 090
    // Headings are compared as a line without direction and round the circle: 271 is 1 degree off
    // the reverse of 090 and matches, 265 is 5 off and does not, and 359 and 1 are 2 apart across
    // north. At 400 m sideways the sources decide: a runway list record (source 1) still joins a
    // scenery one (16) despite 09 against 09L, while scenery with scenery or with a facility
    // record (8) does not. Distance along the runway counts for less than distance beside it, so
    // 1000 m passes one way and fails the other.
    const RunwayPairCase cases[] = {
        {"headings 090 and 271", Runway(0, 0, 90, 16), Runway(0, 0, 271, 16, "27", "09"), true},
        {"headings 090 and 265", Runway(0, 0, 90, 16), Runway(0, 0, 265, 16, "27", "09"), false},
        {"headings 359 and 1", Runway(0, 0, 359, 16, "36", "18"), Runway(0, 0, 1, 16, "36", "18"),
         true},
        {"400 m apart, other designators, both scenery", Runway(0, 0, 90, 16, "09L", "27R"),
         Runway(0, d400, 90, 16, "09R", "27L"), false},
        {"400 m apart, other designators, one runway list", Runway(0, 0, 90, 16, "09L", "27R"),
         Runway(0, d400, 90, 1, "09", "27"), true},
        {"400 m apart, other designators, one facility", Runway(0, 0, 90, 16, "09L", "27R"),
         Runway(0, d400, 90, 8, "10", "28"), false},
        // Parallel runways of the runway list are told apart by their side letters.
        {"runway list parallels 09L and 09R", Runway(0, 0, 90, 1, "09L", "27R"),
         Runway(0, d400, 90, 1, "09R", "27L"), false},
        {"runway list ends 09L and 27R", Runway(-0.002, 0, 90, 1, "09L", "27R"),
         Runway(0.002, 0, 270, 1, "27R", "09L"), true},
        {"1000 m apart side by side", Runway(0, 0, 90, 1), Runway(0, 1000 / kM, 90, 1), false},
        {"1000 m apart along the runway", Runway(0, 0, 90, 1), Runway(1000 / kM, 0, 90, 1), true},
        {"0.1 degrees apart", Runway(0, 0, 90, 1), Runway(0.1, 0, 90, 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSameRunway(c.a, c.b), c.same) << c.name;
}

// The headings 250 and 249 point the same way, so the list's frequencies and course land in end 0
// of the result. Position, length and the fuller designator "25L" come from the scenery record,
// and the source is both sets of bits, 16 + 1 = 17.
TEST(MergeMatch, RunwayListIntoSceneryRunwayKeepsGeometryAndTakesListEnd) {
    RunwayRecord sc = Runway(8.5, 50.03, 250, 16, "25L", "07R");
    sc.Length = 13123;
    RunwayRecord rl = Runway(8.51, 50.031, 249, 1, "25", "07");
    rl.Text = "FRANKFURT MAIN EDDF - RWY 25L";
    rl.AtisFreq[0] = 118.02f;
    rl.IlsFreq[0] = 110.7f;
    rl.IlsCourse[0] = 249;
    RunwayRecord out;
    EXPECT_TRUE(MergeRunwayRecords(sc, rl, out));
    EXPECT_EQ(out.Source, 17);
    EXPECT_DOUBLE_EQ(out.Lon, 8.5);
    EXPECT_DOUBLE_EQ(out.Lat, 50.03);
    EXPECT_FLOAT_EQ(out.Length, 13123);
    EXPECT_EQ(out.Text, rl.Text);
    EXPECT_FLOAT_EQ(out.AtisFreq[0], 118.02f);
    EXPECT_FLOAT_EQ(out.IlsFreq[0], 110.7f);
    EXPECT_FLOAT_EQ(out.IlsCourse[0], 249);
    EXPECT_EQ(out.Designator[0], "25L");
}

// Each list record describes one end, so two with opposite headings make a whole runway. The
// eastern record is passed first on purpose: the result must still take heading 90, which moves
// that record's frequencies and course from its own end 0 to end 1.
TEST(MergeMatch, TwoRunwayListEndsBecomeOneRunway) {
    const double x = 500 / kM;  // ends' records 1000 m apart on the equator
    RunwayRecord west = Runway(-x, 0, 90, 1);
    RunwayRecord east = Runway(x, 0, 270, 1, "27", "09");
    east.AtisFreq[0] = 121.5f;
    east.IlsFreq[0] = 109.9f;
    east.IlsCourse[0] = 270;
    RunwayRecord out;
    MergeRunwayRecords(east, west, out);
    EXPECT_NEAR(out.Lon, 0, 1e-9);
    EXPECT_FLOAT_EQ(out.Heading, 90);  // the smaller heading stands for the runway
    EXPECT_FLOAT_EQ(out.AtisFreq[1], 121.5f);
    EXPECT_FLOAT_EQ(out.IlsFreq[1], 109.9f);
    EXPECT_FLOAT_EQ(out.IlsCourse[1], 270);
    // Two list records joined as opposite ends carry bit 4 beside the list's own bit 1, which
    // gives 5.
    EXPECT_EQ(out.Source, 1 | 4);
    // The distance between the two records is added to the length, turned from metres into feet:
    // 1500 + 1000 * 3.28084 = 4780.84.
    EXPECT_NEAR(out.Length, 1500 + 1000 * 3.28084, 0.5);
}

TEST(MergeMatch, RunwayListEndsAcrossNorthJoinTheShortWay) {
    // Heading 359 at the south end; the other end's record lies at course 1 from it.
    const double north = 1000 / kM, east = 17.45 / kM;
    // The course from south to northEnd is atan(17.45 / 1000), about 1 degree. Subtracted plainly
    // from heading 359 it looks 358 degrees off, though it is only 2 the short way round. The
    // distance must therefore still be added to the length: about 1000.15 m, for a result near
    // 4781.3.
    RunwayRecord south = Runway(0, 0, 359, 1, "36", "18");
    RunwayRecord northEnd = Runway(east, north, 179, 1, "18", "36");
    RunwayRecord out;
    MergeRunwayRecords(south, northEnd, out);
    const double d = std::hypot(east * kM, north * kM);
    EXPECT_NEAR(out.Length, 1500 + d * 3.28084, 0.5);
}

// The placeholder names "No Name" and "[unknown]" give way to the facility's real ones, the source
// becomes 16 + 8 = 24 and the merge counts add up to 2.
TEST(MergeMatch, FacilityAirportIntoSceneryAirport) {
    AirportRecord sc = SquareAirport(8.55, 50.03, 3000, 16);
    sc.Lat = 50.031;  // centre off the box's middle
    sc.Name = "No Name";
    sc.City = "[unknown]";
    AirportRecord fa = SquareAirport(8.56, 50.035, 2000, 8);
    fa.Name = "Frankfurt Main";
    fa.Icao = "EDDF";
    fa.City = "Frankfurt";
    // The merge writes its result into sc, so the old box has to be copied first for the checks
    // below.
    const AirportBox scBox = sc.Box;
    EXPECT_TRUE(MergeAirportRecords(sc, fa));
    EXPECT_EQ(sc.Name, "Frankfurt Main");
    EXPECT_EQ(sc.Icao, "EDDF");
    EXPECT_EQ(sc.City, "Frankfurt");
    EXPECT_EQ(sc.Source, 24);
    EXPECT_EQ(sc.MergeCount, 2);
    EXPECT_FLOAT_EQ(sc.Box.West, std::min(scBox.West, fa.Box.West));
    EXPECT_FLOAT_EQ(sc.Box.North, std::max(scBox.North, fa.Box.North));
    EXPECT_FLOAT_EQ(sc.Box.East, std::max(scBox.East, fa.Box.East));
    EXPECT_FLOAT_EQ(sc.Box.South, std::min(scBox.South, fa.Box.South));
    // The centre is set to the middle of the scenery box as it was before the merge, here latitude
    // 50.03. It is neither the 50.031 stored before nor the middle of the joined box, about
    // 50.0309. The casts are there because the box edges are floats.
    EXPECT_FLOAT_EQ(static_cast<float>(sc.Lat), (scBox.North + scBox.South) / 2);
    EXPECT_FLOAT_EQ(static_cast<float>(sc.Lon), (scBox.West + scBox.East) / 2);
}

// Entries start at index 1. 118.1 is in both lists, so its kinds 1 and 4 are joined into 5 in the
// entry a already has, and only 124.35 is added, as entry 3.
TEST(MergeMatch, SharedFrequencyIsListedOnce) {
    AirportRecord a, b;
    a.FreqCount = 2;
    a.Freq[1] = {1, 118.1f};
    a.Freq[2] = {2, 121.9f};
    b.FreqCount = 2;
    b.Freq[1] = {4, 118.1f};
    b.Freq[2] = {1, 124.35f};
    MergeFrequencyLists(a, b);
    ASSERT_EQ(a.FreqCount, 3);
    EXPECT_EQ(a.Freq[1].Kind, 5);
    EXPECT_FLOAT_EQ(a.Freq[3].Mhz, 124.35f);
}

// The 19 entries run from 119 to 137 MHz, so none of b's 141, 142 and 143 is a repeat. One place
// is left: 141 takes entry 20 and the other two are dropped.
TEST(MergeMatch, FrequencyListStopsAtTwenty) {
    AirportRecord a, b;
    a.FreqCount = 19;
    for (int k = 1; k <= 19; ++k) a.Freq[k] = {1, 118.0f + k};
    b.FreqCount = 3;
    for (int k = 1; k <= 3; ++k) b.Freq[k] = {2, 140.0f + k};
    MergeFrequencyLists(a, b);
    EXPECT_EQ(a.FreqCount, 20);
    EXPECT_FLOAT_EQ(a.Freq[20].Mhz, 141.0f);
}

// Builds nine airports in ascending order of their northern edge, as the lookup test needs.
// tallNorth has to lie between 0.1 and 0.6 to keep that order.
Table1<AirportRecord> NorthSortedTable(float tallNorth) {
    Table1<AirportRecord> t;
    const float norths[] = {-1, 0.05f, 0.1f, tallNorth, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (float n : norths) {
        AirportRecord a;
        a.Box = {5, n, 5.1f, n - 0.05f};
        t.push_back(a);
    }
    // The fourth box is replaced by a tall one with the same northern edge, so the table stays
    // sorted.
    t[4].Box = {-0.1f, tallNorth, 0.1f, -0.5f};  // holds the point (0, 0)
    return t;
}

// The result is an index starting at 1, or 0 for none. The tall box holds the point in both tables
// but is found only when its northern edge is near: 0.15 degrees gives 4, 0.5 gives 0. A small box
// is found as usual, latitude 0.79 lying in box 7 from 0.75 to 0.8.
TEST(MergeMatch, FindAirportAtPointMissesTallBoxFarNorth) {
    const auto far = NorthSortedTable(0.5f);  // 55 km north of the point
    ASSERT_TRUE(PointInAirportBox(0, 0, far[4].Box));
    EXPECT_EQ(FindAirportAtPoint(0, 0, far, 1, far.Count()), 0);
    const auto close = NorthSortedTable(0.15f);  // 16.7 km north of the point
    EXPECT_EQ(FindAirportAtPoint(0, 0, close, 1, close.Count()), 4);
    EXPECT_EQ(FindAirportAtPoint(5.05f, 0.79f, far, 1, far.Count()), 7);
    // A first index above the last is an empty range and finds nothing.
    EXPECT_EQ(FindAirportAtPoint(0, 0, far, 3, 2), 0);
}

TEST(MergeMatch, RecordMergedIntoBaseIsNotAppendedAgainEvenWhenItsDataWon) {
    Table1<AirportRecord> base, other;
    base.push_back(SquareAirport(0, 0, 2000, 1));
    base[1].Name = "Listed";
    other.push_back(SquareAirport(0, 0.001, 2000, 16));
    other[1].Name = "Scenery";
    // Marking has to run before appending, on the same two tables: they are all that carries the
    // outcome from one call to the other. The records lie about 111 m apart and merge into base,
    // so the append must leave its count at 1.
    MarkDuplicateAirports(base, other, false, nullptr, 0);
    EXPECT_EQ(base[1].Source, 17);
    EXPECT_EQ(base[1].Name, "Listed");  // the loser's name: its source bits 1 beat 0
    int32_t count = base.Count();
    AppendAirports(base, other, count, nullptr, 0, {}, 0);
    EXPECT_EQ(base.Count(), 1);

    Table1<RunwayRecord> rbase, rother;
    rbase.push_back(Runway(0, 0, 90, 1));
    rother.push_back(Runway(0, 0, 90, 16));
    MarkDuplicateRunways(rbase, rother, false, nullptr, 0);
    count = rbase.Count();
    AppendRunways(rbase, rother, count, nullptr, 0, {}, 0);
    EXPECT_EQ(rbase.Count(), 1);
    EXPECT_EQ(rbase[1].Source, 17);
}

TEST(MergeMatch, AirportTablesOfThreeSourcesBecomeOne) {
    SourceTables<AirportRecord> sources;
    sources[kSourceOfSceneryCode].push_back(SquareAirport(8.55, 50.03, 3000, 16));
    sources[kSourceOfSceneryCode][1].Name = "No Name";
    sources[kSourceOfFacility].push_back(SquareAirport(8.56, 50.03, 400, 8));
    sources[kSourceOfFacility][1].Name = "Frankfurt Main";
    sources[kSourceOfFacility][1].Icao = "EDDF";
    AirportRecord listed = SquareAirport(8.54, 50.035, 400, 1);
    listed.Name = "Frankfurt";
    listed.FreqCount = 1;
    listed.Freq[1] = {1, 118.02f};
    sources[kSourceOfRunwayList].push_back(listed);
    sources[kSourceOfRunwayList].push_back(SquareAirport(11.78, 48.35, 400, 1));
    // The union of the three boxes, before the widening.
    AirportBox before = sources[kSourceOfSceneryCode][1].Box;
    // The listed airport reaches furthest west and the facility one furthest east, so these two
    // edges give the full width. They must be taken before the merge, which empties both tables.
    before.West = std::min(before.West, listed.Box.West);
    before.East = std::max(before.East, sources[kSourceOfFacility][1].Box.East);
    Table1<AirportRecord> master;
    MergeAirportTables(master, sources, 20, 15, true, false, nullptr);
    EXPECT_EQ(master.Count(), 0);
    EXPECT_EQ(sources[kSourceOfRunwayList].Count(), 0);
    EXPECT_EQ(sources[kSourceOfFacility].Count(), 0);
    const auto& sc = sources[kSourceOfSceneryCode];
    ASSERT_EQ(sc.Count(), 2);
    EXPECT_EQ(sc[1].Name, "Frankfurt Main");
    EXPECT_EQ(sc[1].Icao, "EDDF");
    EXPECT_EQ(sc[1].Source, 25);
    EXPECT_EQ(sc[1].MergeCount, 3);
    ASSERT_EQ(sc[1].FreqCount, 1);
    EXPECT_FLOAT_EQ(sc[1].Freq[1].Mhz, 118.02f);
    EXPECT_EQ(sc[2].Source, 1);
    // Widened by 0.4 of the size plus 600 m on each side.
    const double w = before.East - before.West;
    // The width is about 0.0225 degrees, so each side moves out by about 0.0090 + 0.0054 = 0.0144.
    // The tolerance leaves room for the float edges, whose steps near 8.5 are about 1e-6.
    EXPECT_NEAR(sc[1].Box.West, before.West - (0.4 * w + 0.005399055165346065), 1e-5);
    EXPECT_NEAR(sc[1].Box.East, before.East + (0.4 * w + 0.005399055165346065), 1e-5);

    // A second merge against airports already loaded: the one at 11.78, 48.35 is recognised and
    // only the other is added, 1 + 1 = 2. The source table keeps its two records.
    Table1<AirportRecord> loaded;
    loaded.push_back(SquareAirport(11.78, 48.35, 3000, 16));
    SourceTables<AirportRecord> more;
    more[kSourceOfSceneryCode] = sc;
    MergeAirportTables(loaded, more, 20, 15, false, true, nullptr);
    EXPECT_EQ(loaded.Count(), 2);  // the second airport was already loaded
    EXPECT_EQ(more[kSourceOfSceneryCode].Count(), 2);
}

// The facility table is the larger: the scenery-code airports go in front of its airports that
// did not merge into them, each table in its order, wherever the merged ones lie.
struct FrontCase {
    const char* name;
    std::vector<int> scenery;  // the facility airport each scenery-code airport repeats (0: none)
    std::vector<int> order;    // the airports afterwards (scenery-code ones 101, 102, ...)
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FrontCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeFront : public ::testing::TestWithParam<FrontCase> {};

TEST_P(MergeFront, SceneryCodeAirportsInFrontOfTheUnmergedFacilityOnes) {
    SourceTables<AirportRecord> sources;
    auto& sc = sources[kSourceOfSceneryCode];
    // Each airport's file index names it: facility airports 1 to 8, 20 km apart.
    for (int k = 1; k <= 8; ++k) {
        sources[kSourceOfFacility].push_back(SquareAirport(k * 0.2, 10, 400, 8));
        sources[kSourceOfFacility][static_cast<size_t>(k)].FileIndex = k;
    }
    for (size_t k = 0; k < GetParam().scenery.size(); ++k) {
        const int repeats = GetParam().scenery[k];
        // A repeat gets exactly the facility airport's centre, so it is sure to merge. The others
        // go to longitude 50, far from the facility row at 0.2 to 1.6, and 0.2 degrees apart from
        // each other.
        sc.push_back(repeats != 0 ? SquareAirport(repeats * 0.2, 10, 400, 16)
                                  : SquareAirport(50, 10 + 0.2 * static_cast<double>(k), 400, 16));
        sc.back().FileIndex = 101 + static_cast<int32_t>(k);
    }
    Table1<AirportRecord> master;
    MergeAirportTables(master, sources, 20, 15, false, false, nullptr);
    std::vector<int> order;
    // Slot 0 of the table holds no airport, so reading starts at 1 and size() is one more than the
    // number of airports. A merged airport shows its scenery-code number, and the facility number
    // it repeats is gone.
    for (size_t i = 1; i < sc.size(); ++i) order.push_back(sc[i].FileIndex);
    EXPECT_EQ(order, GetParam().order);
}

// With {2, 7}, airports 101 and 102 absorb 2 and 7, which leaves 1, 3, 4, 5, 6, 8 behind them. {8,
// 7} shows that the scenery-code airports keep their own order even when their partners lie the
// other way round. The names become parts of test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeFront,
    ::testing::Values(FrontCase{"none_merged", {0, 0}, {101, 102, 1, 2, 3, 4, 5, 6, 7, 8}},
                      FrontCase{"two_merged_apart", {2, 7}, {101, 102, 1, 3, 4, 5, 6, 8}},
                      FrontCase{"first_two_merged", {1, 2}, {101, 102, 3, 4, 5, 6, 7, 8}},
                      FrontCase{"last_two_merged", {8, 7}, {101, 102, 1, 2, 3, 4, 5, 6}},
                      FrontCase{
                          "last_merged_of_three", {0, 8, 0}, {101, 102, 103, 1, 2, 3, 4, 5, 6, 7}},
                      FrontCase{"one_merged_of_two", {0, 3}, {101, 102, 1, 2, 4, 5, 6, 7, 8}},
                      FrontCase{"one_of_one_merged", {5}, {101, 1, 2, 3, 4, 6, 7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// The points are given as longitude then latitude, here the south-east corner first and the
// north-west one second, so the edges must be sorted out by value. The centre is the mean of the
// two: latitude (1 + 3) / 2 = 2, longitude 0.
TEST(MergeMatch, SetAirportBoxSpansBothPoints) {
    AirportRecord a;
    SetAirportBox(a, 2, 1, -2, 3);
    EXPECT_EQ(a.MergeCount, 1);
    EXPECT_FLOAT_EQ(a.Box.West, -2);
    EXPECT_FLOAT_EQ(a.Box.East, 2);
    EXPECT_FLOAT_EQ(a.Box.North, 3);
    EXPECT_FLOAT_EQ(a.Box.South, 1);
    EXPECT_DOUBLE_EQ(a.Lat, 2);
    EXPECT_DOUBLE_EQ(a.Lon, 0);
}

}  // namespace
}  // namespace vp
