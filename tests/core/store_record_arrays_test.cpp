// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/store/record_arrays.h"
#include "tools/store_fixtures/hand_bytes.h"

namespace vp {
namespace {

using fixtures::HandBytes;

// Checks the two stored forms of an array against bytes built by hand: one with a descriptor in
// front and one with bare elements. The descriptor is a 16-bit number of dimensions, then a 32-bit
// element count and lower bound for each dimension.
TEST(StoreRecordArrays, LongArrayOfThePartExample) {
    RecordWriter w;
    WriteDynamicArray(w, std::vector<int32_t>{5, 6, 7});
    HandBytes b;
    b.I16(1).I32(3).I32(0).I32(5).I32(6).I32(7);
    EXPECT_EQ(w.Bytes(), b.Bytes());
    RecordReader r(b.Bytes());
    // Filled beforehand, so the test would notice a read that appends.
    std::vector<int32_t> back{1};
    ReadDynamicArray(r, back, 4);
    EXPECT_EQ(back, (std::vector<int32_t>{5, 6, 7}));
}

TEST(StoreRecordArrays, StoredBoundsReplaceThePreviousOnes) {
    HandBytes b;
    b.I16(1).I32(1).I32(0).Str("only");
    RecordReader r(b.Bytes());
    std::vector<std::string> back{"a", "b", "c"};
    ReadDynamicArray(r, back, 2);
    EXPECT_EQ(back, (std::vector<std::string>{"only"}));
}

// Zero dimensions still give one element, with the value 0, and use up just the two bytes of the
// descriptor.
TEST(StoreRecordArrays, ArrayWithoutDimensionsReadsAsElementZero) {
    HandBytes b;
    b.I16(0);
    RecordReader r(b.Bytes());
    std::vector<int32_t> back{4, 5};
    ReadDynamicArray(r, back, 4);
    EXPECT_EQ(back, (std::vector<int32_t>{0}));
    EXPECT_TRUE(r.AtEnd());
}

TEST(StoreRecordArrays, DamagedDescriptorsAreErrors) {
    HandBytes lower;
    lower.I16(1).I32(1).I32(1).I32(9);  // lower bound 1
    HandBytes huge;
    // Claims 2147483647 elements with no element bytes behind them.
    huge.I16(1).I32(0x7FFFFFFF).I32(0);
    HandBytes twoDims;
    twoDims.I16(2).I32(1).I32(0).I32(1).I32(0).I32(3);
    for (const auto* b : {&lower, &huge, &twoDims}) {
        RecordReader r(b->Bytes());
        std::vector<int32_t> back{7};
        EXPECT_THROW(ReadDynamicArray(r, back, 4), RecordReadError);
        // A failed read leaves the target as it was.
        EXPECT_EQ(back, (std::vector<int32_t>{7}));
    }
}

TEST(StoreRecordArrays, TopLevelArrayHasNoDescriptor) {
    RecordWriter w;
    WriteTopLevelArray(w, std::vector<std::string>{"", "Alpine"});
    HandBytes b;
    b.Str("").Str("Alpine");
    EXPECT_EQ(w.Bytes(), b.Bytes());
    RecordReader r(b.Bytes());
    std::vector<std::string> back;
    // The bytes hold no count, so the caller passes the highest index: 1 means elements 0 and 1.
    ReadTopLevelArray(r, back, 1);
    EXPECT_EQ(back, (std::vector<std::string>{"", "Alpine"}));
}

}  // namespace
}  // namespace vp
