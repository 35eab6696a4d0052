// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/record_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using Bytes = std::vector<uint8_t>;

// Checks the stored form of values, strings and arrays in both directions, and the two functions
// that write and read whole files. The writer appends values without padding; the reader moves
// through the bytes in the same order and throws RecordReadError when a value or an announced
// count can't fit in what is left. Many expected bytes are spelled out by hand, so a mistake made
// alike in writer and reader still shows. Arrays begin with a descriptor: a 16-bit number of
// dimensions, then a 32-bit count and lower bound for each.
TEST(RecordStream, ScalarsAreLittleEndianAtTheirWidth) {
    RecordWriter w;
    w.WriteByte(0xAB);
    w.WriteInteger(-2);
    w.WriteLong(0x01020304);
    w.WriteSingle(1.0f);
    w.WriteDouble(-2.0);
    // The widths 1 + 2 + 4 + 4 + 8 make 19 bytes. 1.0f is 0x3F800000 and so ends in 80 3F, while
    // -2.0 has only its top byte set, C0.
    const Bytes expected = {0xAB, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80,
                            0x3F, 0,    0,    0,    0,    0,    0,    0,    0xC0};
    EXPECT_EQ(w.Bytes(), expected);
    RecordReader r(expected);
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_EQ(r.ReadInteger(), -2);
    EXPECT_EQ(r.ReadLong(), 0x01020304);
    EXPECT_EQ(r.ReadSingle(), 1.0f);
    EXPECT_EQ(r.ReadDouble(), -2.0);
    EXPECT_TRUE(r.AtEnd());
}

TEST(RecordStream, StringsCarryA16BitLength) {
    RecordWriter w;
    w.WriteString("");
    w.WriteString("Ab\xE9");  // 8-bit text stays as it is
    // The length counts the text bytes only, and no terminator follows: three characters give 03
    // 00 and then the text.
    const Bytes expected = {0x00, 0x00, 0x03, 0x00, 'A', 'b', 0xE9};
    EXPECT_EQ(w.Bytes(), expected);
    RecordReader r(expected);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadString(), "Ab\xE9");
}

TEST(RecordStream, SignatureIsPlainText) {
    RecordWriter w;
    w.WritePlainText("J22d56");
    EXPECT_EQ(w.Bytes(), (Bytes{0x4A, 0x32, 0x32, 0x64, 0x35, 0x36}));
    RecordReader r(w.Bytes());
    // No length is stored with plain text, so the reader has to know the 6 beforehand.
    EXPECT_EQ(r.ReadPlainText(6), "J22d56");
}

TEST(RecordStream, DynamicArrayDescriptor) {
    // Longs 5, 6, 7 with bounds 0 to 2.
    RecordWriter w;
    w.WriteDescriptor1(3, 0);
    for (int32_t v : {5, 6, 7}) w.WriteLong(v);
    const Bytes expected = {0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05,
                            0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00};
    EXPECT_EQ(w.Bytes(), expected);
    RecordReader r(expected);
    // Starts at a value the descriptor doesn't hold, so the 0 below must come from the read.
    int32_t lower = -1;
    // The 4 is the size of one element: 3 * 4 = 12 bytes must follow the 10-byte descriptor, and
    // exactly that many do.
    EXPECT_EQ(r.ReadDescriptor1(&lower, 4), 3);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(r.Remaining(), 12u);
}

TEST(RecordStream, ArrayOfElementZeroOnly) {
    RecordWriter w;
    w.WriteDescriptor1(1, 0);
    w.WriteLong(0);
    EXPECT_EQ(w.Bytes(),
              (Bytes{0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0}));
}

TEST(RecordStream, TwoDimensionalDescriptor) {
    RecordWriter w;
    w.WriteDescriptor({{37, -18}, {19, -9}});
    // The elements have to be there, because the descriptor is refused when fewer than 37 * 19 =
    // 703 bytes follow it.
    for (int i = 0; i < 37 * 19; ++i) w.WriteByte(0);
    RecordReader r(w.Bytes());
    const auto dims = r.ReadDescriptor(1);
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_EQ(dims[0].count, 37);
    EXPECT_EQ(dims[0].lower, -18);
    EXPECT_EQ(dims[1].count, 19);
    EXPECT_EQ(dims[1].lower, -9);
}

TEST(RecordStream, NeverDimensionedArrayHasNoDimensions) {
    // Zero dimensions are the whole descriptor; neither a count nor a lower bound follows.
    const Bytes b = {0x00, 0x00};
    RecordReader r(b);
    int32_t lower = 7;
    EXPECT_EQ(r.ReadDescriptor1(&lower), 0);
    EXPECT_EQ(lower, 0);
}

TEST(RecordStream, TopLevelBoundReadsExactlyThatManyElements) {
    // Bound 2 then three Longs, then bytes that belong to the next part of the file.
    const Bytes b = {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 9, 9};
    RecordReader r(b);
    // The bound is the last index, so 2 means three elements. They take 12 of the 14 bytes left,
    // and the two 9s remain unread.
    const int32_t ub = r.ReadUpperBound(4);
    ASSERT_EQ(ub, 2);
    std::vector<int32_t> a;
    for (int32_t i = 0; i <= ub; ++i) a.push_back(r.ReadLong());
    EXPECT_EQ(a, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(r.Remaining(), 2u);
    const Bytes empty = {0xFF, 0xFF, 0xFF, 0xFF};  // bound -1: no element
    RecordReader e(empty);
    EXPECT_EQ(e.ReadUpperBound(4), -1);
}

TEST(RecordStream, HostileCountsFailBeforeAnyAllocation) {
    // The bound 0x7FFFFFFF would also overflow a signed 32-bit count as soon as 1 is added to it.
    const Bytes hugeBound = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    RecordReader r1(hugeBound);
    EXPECT_THROW(r1.ReadUpperBound(1), RecordReadError);
    // This is -2. Only -1 stands for an empty array; anything lower is refused.
    const Bytes negativeBound = {0xFE, 0xFF, 0xFF, 0xFF};
    RecordReader r2(negativeBound);
    EXPECT_THROW(r2.ReadUpperBound(1), RecordReadError);
    // Descriptor with 2^31 - 1 elements and nothing after it.
    const Bytes hugeDescriptor = {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    RecordReader r3(hugeDescriptor);
    EXPECT_THROW(r3.ReadDescriptor(1), RecordReadError);
    // Two dimensions whose product overflows 32 bits.
    const Bytes product = {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0, 0, 0,
                           0,    0x00, 0x00, 0x01, 0x00, 0,    0, 0, 0};
    // Both counts are 65536. Their product, 2^32, would be 0 in 32 bits and pass for an empty
    // array, so the size must be worked out more widely or checked before multiplying.
    RecordReader r4(product);
    EXPECT_THROW(r4.ReadDescriptor(1), RecordReadError);
    const Bytes badDims = {0xFF, 0xFF};
    RecordReader r5(badDims);
    EXPECT_THROW(r5.ReadDescriptor(1), RecordReadError);
    // A count of -1 is an error here, unlike an upper bound of -1, which means no elements.
    const Bytes negativeCount = {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    RecordReader r6(negativeCount);
    EXPECT_THROW(r6.ReadDescriptor(1), RecordReadError);
}

TEST(RecordStream, TruncatedValuesFail) {
    const Bytes stringPastEnd = {0x05, 0x00, 'a', 'b'};
    RecordReader r1(stringPastEnd);
    EXPECT_THROW(r1.ReadString(), RecordReadError);
    const Bytes three = {1, 2, 3};
    RecordReader r2(three);
    EXPECT_THROW(r2.ReadLong(), RecordReadError);
    // A failed read leaves the position where it was. That is why all three bytes can still be
    // read after the failures below.
    EXPECT_EQ(r2.Position(), 0u);
    EXPECT_THROW(r2.ReadDouble(), RecordReadError);
    EXPECT_THROW(r2.Skip(4), RecordReadError);
    EXPECT_THROW(r2.ReadBytes(4), RecordReadError);
    EXPECT_EQ(r2.ReadBytes(3).size(), 3u);
    EXPECT_THROW(r2.ReadByte(), RecordReadError);
}

TEST(RecordStreamFiles, RewriteShorterLeavesNoOldTail) {
    vp::testing::TempFolder dir;
    const auto path = dir.path() / "areas.cfg";
    // Overwriting in place without truncating would leave 97 of the 100 old bytes behind the new
    // three.
    const Bytes longer(100, 0x11), shorter = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomically(path, longer));
    ASSERT_TRUE(WriteFileAtomically(path, shorter));
    Bytes back;
    ASSERT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, shorter);
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(RecordStreamFiles, FailuresGiveAReason) {
    vp::testing::TempFolder dir;
    Bytes out;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(dir.path() / "missing.dat", out, &error));
    EXPECT_FALSE(error.empty());
    // Emptied before the next call, so an old reason can't satisfy the next check.
    error.clear();
    // On POSIX systems opening a folder for reading can succeed and only the read itself fails, so
    // checking the open alone isn't enough.
    EXPECT_FALSE(ReadWholeFile(dir.path(), out, &error));  // a folder, not a file
    EXPECT_FALSE(error.empty());
    error.clear();
    // The writer doesn't create missing parent folders; it reports the failure.
    EXPECT_FALSE(WriteFileAtomically(dir.path() / "no" / "such" / "folder.dat", Bytes{1}, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vp
