// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "scenery/scan/airport_sort.h"

namespace vp {
namespace {

Table1<AirportRecord> WithNorths(const std::vector<float>& norths) {
    Table1<AirportRecord> t;
    for (size_t i = 0; i < norths.size(); ++i) {
        AirportRecord a;
        a.Box.North = norths[i];
        a.Icao = std::string(1, static_cast<char>('A' + i));
        t.push_back(a);
    }
    return t;
}

std::string Order(const Table1<AirportRecord>& t) {
    std::string s;
    for (size_t i = 1; i < t.size(); ++i) s += t[i].Icao;
    return s;
}

struct SortCase {
    const char* name;
    std::vector<float> norths;
    const char* order;  // worked out by hand from the merge and selection rules
};
// A failure names its case.
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class AirportSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(AirportSort, OrderWithTheTieRules) {
    auto t = WithNorths(GetParam().norths);
    SortAirportsByNorth(t, nullptr);
    EXPECT_EQ(Order(t), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AirportSort,
    ::testing::Values(
        SortCase{"empty", {}, ""}, SortCase{"one", {5}, "A"},
        SortCase{"ascending_already", {1, 2, 3, 4, 5, 6}, "ABCDEF"},
        // Five equal: halves A-C and D-E; on the merge the second half goes first.
        SortCase{"five_equal", {10, 10, 10, 10, 10}, "DEABC"},
        // Up to four: selection swaps the first smallest into place, which can reverse two
        // equal airports (A and B both 3, C the smallest: C swaps with A).
        SortCase{"selection_swap_of_equals", {3, 3, 1}, "CBA"},
        SortCase{"four_descending", {4, 3, 2, 1}, "DCBA"},
        // Eight: halves A-D and E-H, each sorted by selection, then merged with equals of
        // the second half first (G before B at 1, F before A at 2, E before C at 3).
        SortCase{"eight_mixed", {2, 1, 3, 3, 3, 2, 1, 0}, "HGBFAECD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AirportSort, LargeTableIsAscendingAndKeepsEveryAirport) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> north(-90, 90);
    std::vector<float> norths(3001);
    for (auto& n : norths) n = static_cast<float>(north(rng));
    Table1<AirportRecord> t;
    for (size_t i = 0; i < norths.size(); ++i) {
        AirportRecord a;
        a.Box.North = norths[i];
        a.Elevation = static_cast<int32_t>(i);
        t.push_back(a);
    }
    SortAirportsByNorth(t, nullptr);
    ASSERT_EQ(t.Count(), 3001);
    std::vector<int32_t> seen;
    for (size_t i = 1; i < t.size(); ++i) {
        if (i > 1) EXPECT_LE(t[i - 1].Box.North, t[i].Box.North);
        seen.push_back(t[i].Elevation);
    }
    std::sort(seen.begin(), seen.end());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int32_t>(i));
}

// The order among equal north edges is that of the recursive merge sort over the records
// (MergeSortAirports), for tables of every size around the leaf and half boundaries, with many
// equal edges, both zeros and a table holding an edge that is not a number.
TEST(AirportSort, EqualEdgesInTheOrderOfTheRecursiveMergeSort) {
    std::mt19937 rng(11);
    for (int count : {2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 100, 257, 1000, 4099, 20011}) {
        for (int spread : {1, 3, 40, 100000}) {
            std::uniform_int_distribution<int> north(-spread, spread);
            Table1<AirportRecord> t;
            for (int i = 0; i < count; ++i) {
                AirportRecord a;
                const int n = north(rng);
                a.Box.North = n == 0 && i % 2 == 1 ? -0.0f : static_cast<float>(n) / 4;
                a.Icao = std::to_string(i);
                t.push_back(a);
            }
            if (spread == 100000) t[static_cast<size_t>(count / 2 + 1)].Box.North = std::nanf("");
            Table1<AirportRecord> merged = t;
            Table1<AirportRecord> work = t;
            MergeSortAirports(merged, work, 1, merged.Count(), "Airports", nullptr);
            SortAirportsByNorth(t, nullptr);
            ASSERT_EQ(t.size(), merged.size());
            for (size_t i = 1; i < t.size(); ++i) {
                ASSERT_EQ(t[i].Icao, merged[i].Icao)
                    << count << " airports, spread " << spread << ", place " << i;
            }
        }
    }
}

}  // namespace
}  // namespace vp
