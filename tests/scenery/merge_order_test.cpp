// SPDX-License-Identifier: GPL-3.0-or-later
// The indexed duplicate searches give the same records in the same order as a test of every
// pair, on random tables of a few thousand records.
#include <gtest/gtest.h>

#include "merge_reference.h"
#include "scenery/merge/navaid_dedup.h"
#include "scenery/merge/table_merge.h"
#include "tools/mergefixtures/random_merge_tables.h"

namespace vp {
namespace {

using fixtures::RandomSceneryShape;

// Each test fills tables with random records, copies them, runs the program's search on one copy
// and the pair-by-pair one from testref on the other, and compares the results. StoredForm writes
// the records from 1 to Count one after another into a byte string, so a difference in order fails
// as surely as one in content. The bounds on counts and marks keep a test from passing on tables
// with hardly any duplicates.
template <typename T>
std::vector<uint8_t> StoredForm(const Table1<T>& t) {
    RecordWriter w;
    for (int32_t i = 1; i <= t.Count(); ++i) WriteRecord(w, t[i]);
    return w.Bytes();
}

RandomSceneryShape Dense(uint32_t seed) {
    RandomSceneryShape s;
    s.Sites = 300;
    s.RegionDegrees = 3;
    s.SiteSpread = 0.03;
    s.Seed = seed;
    return s;
}

class MergeOrder : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MergeOrder, RemoveDuplicateAirportsMatchesPairwiseSearch) {
    // The copy must be taken before the first search, which changes its table in place.
    auto fast = fixtures::RandomAirports(3000, 16, Dense(GetParam()));
    auto ref = fast;
    RemoveDuplicateAirports(fast);
    testref::RemoveDuplicateAirports(ref);
    EXPECT_LT(fast.Count(), 2000);  // the table really had duplicates
    // Stops here on unequal counts, before the long byte strings are compared.
    ASSERT_EQ(fast.Count(), ref.Count());
    EXPECT_EQ(StoredForm(fast), StoredForm(ref));
}

TEST_P(MergeOrder, RemoveDuplicateRunwaysMatchesPairwiseSearch) {
    auto fast = fixtures::RandomRunways(3000, 1, Dense(GetParam()));
    auto ref = fast;
    RemoveDuplicateRunways(fast);
    testref::RemoveDuplicateRunways(ref);
    // More than 500 of the 3000 records must go.
    EXPECT_LT(fast.Count(), 2500);
    ASSERT_EQ(fast.Count(), ref.Count());
    EXPECT_EQ(StoredForm(fast), StoredForm(ref));
}

TEST_P(MergeOrder, MarkDuplicateAirportsMatchesPairwiseSearch) {
    auto base = fixtures::RandomAirports(2000, 16, Dense(GetParam()));
    // Sources above and below the base's, so both sides win some merges.
    auto other = fixtures::RandomAirports(1500, 8, Dense(GetParam()));
    auto strong = fixtures::RandomAirports(500, 31, Dense(GetParam()));
    // Records count from 1, so begin() + 1 skips slot 0; other then holds 1500 + 500 = 2000
    // records.
    other.insert(other.end(), strong.begin() + 1, strong.end());
    auto baseRef = base, otherRef = other;
    MarkDuplicateAirports(base, other, false, nullptr, 0);
    testref::MarkDuplicateAirports(baseRef, otherRef);
    int marked = 0;
    // Bit 32 of Source is the mark of a merged record: a Source of 8 becomes 40.
    for (int32_t i = 1; i <= other.Count(); ++i) marked += (other[i].Source & 32) != 0;
    EXPECT_GT(marked, 500);
    // Both tables are compared because the search writes to both: merged records in base, marks in
    // other.
    EXPECT_EQ(StoredForm(base), StoredForm(baseRef));
    EXPECT_EQ(StoredForm(other), StoredForm(otherRef));
}

TEST_P(MergeOrder, MarkDuplicateRunwaysMatchesPairwiseSearch) {
    auto base = fixtures::RandomRunways(2000, 16, Dense(GetParam()));
    auto other = fixtures::RandomRunways(2000, 1, Dense(GetParam()));
    auto baseRef = base, otherRef = other;
    MarkDuplicateRunways(base, other, false, nullptr, 0);
    testref::MarkDuplicateRunways(baseRef, otherRef);
    int marked = 0;
    for (int32_t i = 1; i <= other.Count(); ++i) marked += (other[i].Source & 32) != 0;
    EXPECT_GT(marked, 300);
    EXPECT_EQ(StoredForm(base), StoredForm(baseRef));
    EXPECT_EQ(StoredForm(other), StoredForm(otherRef));
}

TEST_P(MergeOrder, NavaidDuplicatesMatchPairwiseSearch) {
    auto ndbs = fixtures::RandomNdbs(4000, Dense(GetParam()));
    auto ndbRef = ndbs;
    // Records 1 to 2000 are the old ones and stay; only 2001 to 4000 can be removed.
    RemoveDuplicateNdbs(ndbs, 2000);
    testref::RemoveDuplicateNdbs(ndbRef, 2000);
    EXPECT_LT(ndbs.Count(), 3500);
    EXPECT_EQ(StoredForm(ndbs), StoredForm(ndbRef));

    auto markers = fixtures::RandomMarkers(4000, Dense(GetParam()));
    auto markerRef = markers;
    RemoveDuplicateMarkers(markers, 2000);
    testref::RemoveDuplicateMarkers(markerRef, 2000);
    // A single removal is enough here, as markers must lie far closer together than NDBs to match.
    EXPECT_LT(markers.Count(), 4000);
    EXPECT_EQ(StoredForm(markers), StoredForm(markerRef));
}

// Every test runs once per seed, so a failure names the seed that repeats it.
INSTANTIATE_TEST_SUITE_P(Seeds, MergeOrder, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace vp
