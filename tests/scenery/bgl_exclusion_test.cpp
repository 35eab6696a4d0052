// SPDX-License-Identifier: GPL-3.0-or-later
// Exclusion section read from builder-made files.
#include <gtest/gtest.h>

#include "tests/scenery/bgl_test_support.h"

namespace vp {
namespace {

using namespace bglbuild;
using bgltest::BglReader;

// Edges are stored as Singles: about 1e-5 degrees near 150.
constexpr double kLatTolerance = 1e-5;
constexpr double kLonTolerance = 2e-5;

TEST(BglExclusionSection, RectanglesSkippedRecordsAndEndByte) {
    const std::vector<ExclusionSpec> records{
        {3, 1, 50.5, 50.0, 8.8, 8.2}, {4}, {3, 6, -33.8, -34.1, 151.3, 150.9}, {0},
        {3, 8, 10, 9, 10, 9},  // behind the end byte: not read
    };
    const Bytes file =
        BglFileBuilder().SetSection(kExclusions, BuildExclusionSection(records)).Build();
    BglReader r;
    r.Block(file, 2, 5);
    const auto& t = r.tables.ExclusionTable;
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t[1].Kinds, 1);
    EXPECT_NEAR(t[1].Rect.Y2, 50.5, kLatTolerance);
    EXPECT_NEAR(t[1].Rect.Y1, 50.0, kLatTolerance);
    EXPECT_NEAR(t[1].Rect.X2, 8.8, kLonTolerance);
    EXPECT_NEAR(t[1].Rect.X1, 8.2, kLonTolerance);
    EXPECT_EQ(t[1].AreaId, 5);
    EXPECT_EQ(t[1].FileIndex, 2);
    EXPECT_EQ(t[2].Kinds, 6);
    EXPECT_NEAR(t[2].Rect.Y2, -33.8, kLatTolerance);
    EXPECT_NEAR(t[2].Rect.Y1, -34.1, kLatTolerance);
    EXPECT_NEAR(t[2].Rect.X2, 151.3, kLonTolerance);
    EXPECT_NEAR(t[2].Rect.X1, 150.9, kLonTolerance);
}

TEST(BglExclusionSection, OneRectangleAndEndByte) {
    const Bytes file =
        BglFileBuilder()
            .SetSection(kExclusions, BuildExclusionSection({{3, 15, 1, -1, 2, -2}, {0}}))
            .Build();
    BglReader r;
    r.Block(file);
    ASSERT_EQ(r.tables.ExclusionTable.Count(), 1);
    EXPECT_EQ(r.tables.ExclusionTable[1].Kinds, 15);
    EXPECT_NEAR(r.tables.ExclusionTable[1].Rect.X1, -2, kLonTolerance);
}

TEST(BglExclusionSection, UnknownTypeAndEndOfFileStopReading) {
    // A rectangle, then a type 9: the rest is not read.
    BglReader unknown;
    unknown.Block(BglFileBuilder()
                      .SetSection(kExclusions, BuildExclusionSection(
                                                   {{3, 1, 1, 0, 1, 0}, {9}, {3, 1, 2, 1, 2, 1}}))
                      .Build());
    EXPECT_EQ(unknown.tables.ExclusionTable.Count(), 1);
    // Two rectangles and no end byte: the file's end ends the section.
    BglReader open;
    open.Block(BglFileBuilder()
                   .SetSection(kExclusions,
                               BuildExclusionSection({{3, 1, 1, 0, 1, 0}, {3, 2, 2, 1, 2, 1}}))
                   .Build());
    EXPECT_EQ(open.tables.ExclusionTable.Count(), 2);
}

}  // namespace
}  // namespace vp
