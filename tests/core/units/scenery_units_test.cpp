// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/units/scenery_units.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vp {
namespace {

using Bytes = std::vector<uint8_t>;

// Feeds short byte sequences to the readers of binary scenery values, and plain degrees to the
// encoders, and compares the results. The bytes are little-endian, and positions count from 1.
// Coordinates are units divided by the units in one degree: true selects kLat and false selects
// kLon. Reads that leave the buffer must throw instead of giving a value.
constexpr double kLat = 55565.27777777;
// 8388608 / 46603.37777777 is 180, so half a circle is 2^23 units.
constexpr double kLon = 46603.37777777;

struct IntCase {
    Bytes bytes;
    int32_t expected;
};

TEST(SceneryUnits, SignedWordVectors) {
    const IntCase cases[] = {
        {{0xFF, 0xFF}, -1}, {{0x00, 0x80}, -32768}, {{0xFF, 0x7F}, 32767}, {{0x34, 0x12}, 0x1234}};
    // Both readers must extend the sign in the same way.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadInt16At(c.bytes, 1), c.expected);
        EXPECT_EQ(ReadSignedWordAt(c.bytes, 1), c.expected);
    }
}

TEST(SceneryUnits, UnsignedWordVectors) {
    const IntCase cases[] = {{{0xFF, 0xFF}, 65535}, {{0x00, 0x80}, 32768}, {{0x01, 0x00}, 1}};
    for (const auto& c : cases) EXPECT_EQ(ReadWordAt(c.bytes, 1), c.expected);
}

TEST(SceneryUnits, PositionsAreOneBased) {
    const Bytes b = {0xAA, 0x01, 0x02, 0x03, 0x04};
    // Position 2 is the byte 01, so the word is 01 02, or 0x0201, and the leading AA stays out.
    EXPECT_EQ(ReadWordAt(b, 2), 0x0201);
    EXPECT_EQ(ReadInt32At(b, 2), 0x04030201);
}

TEST(SceneryUnits, Int32Vectors) {
    const IntCase cases[] = {{{0xFF, 0xFF, 0xFF, 0xFF}, -1},
                             {{0x00, 0x00, 0x00, 0x80}, INT32_MIN},
                             {{0x78, 0x56, 0x34, 0x12}, 0x12345678}};
    for (const auto& c : cases) EXPECT_EQ(ReadInt32At(c.bytes, 1), c.expected);
}

TEST(SceneryUnits, UInt32AccumulatesInSinglePrecision) {
    EXPECT_EQ(ReadUInt32At(Bytes{0x00, 0x00, 0x00, 0x01}, 1), 16777216.0f);
    // 2^24 + 1 is not a Single: the low bit is lost.
    EXPECT_EQ(ReadUInt32At(Bytes{0x01, 0x00, 0x00, 0x01}, 1), 16777216.0f);
    // 4294967295 needs 32 significant bits and a Single has 24, so the result is 2^32.
    EXPECT_EQ(ReadUInt32At(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, 1), 4294967296.0f);
    EXPECT_EQ(ReadUInt32At(Bytes{0x10, 0x27, 0x00, 0x00}, 1), 10000.0f);
}

TEST(SceneryUnits, HeadingHalfCircleForEveryLimit) {
    const Bytes half = {0x00, 0x80};
    // 0x8000 is 32768, and 32768 / 182.044444444 is 180, whichever limit is passed.
    EXPECT_NEAR(ReadBglHeading(half, 180), 180.0, 1e-6);
    EXPECT_NEAR(ReadBglHeading(half, 360), 180.0, 1e-6);
    const Bytes quarter = {0x00, 0x40};
    EXPECT_NEAR(ReadBglHeading(quarter, 0), 90.0, 1e-6);
    const Bytes top = {0xFF, 0xFF};
    EXPECT_NEAR(ReadBglHeading(top, 180), 65535 / 182.044444444, 1e-9);
    // The largest word gives about 359.99, so a full 360 does not occur.
    EXPECT_LT(ReadBglHeading(top, 180), 360.0);
}

TEST(SceneryUnits, Lat32MetresToDegrees) {
    // With only the top bit set the value stays positive, +2147483648. The next pattern,
    // 0x80000001, is already negative.
    EXPECT_DOUBLE_EQ(ReadBglLat32(Bytes{0x00, 0x00, 0x00, 0x80}),
                     2147483648.0 * 8.998425275576774e-6);
    EXPECT_DOUBLE_EQ(ReadBglLat32(Bytes{0x01, 0x00, 0x00, 0x80}),
                     -2147483647.0 * 8.998425275576774e-6);
    EXPECT_DOUBLE_EQ(ReadBglLat32(Bytes{0xFF, 0xFF, 0xFF, 0xFF}), -1 * 8.998425275576774e-6);
}

TEST(SceneryUnits, Coord24And32) {
    // The same holds for 24 bits: 0x800000 is +8388608 units, while FF FF FF is -1.
    EXPECT_DOUBLE_EQ(ReadBglCoord24(Bytes{0x00, 0x00, 0x80}, false), 8388608.0 / kLon);
    EXPECT_NEAR(ReadBglCoord24(Bytes{0x00, 0x00, 0x80}, false), 180.0, 1e-6);
    EXPECT_DOUBLE_EQ(ReadBglCoord24(Bytes{0xFF, 0xFF, 0xFF}, true), -1.0 / kLat);
    // Integer part FF FF FF with fraction byte 80 is -0.5 units.
    EXPECT_DOUBLE_EQ(ReadBglCoord32(Bytes{0x80, 0xFF, 0xFF, 0xFF}, true), -0.5 / kLat);
    EXPECT_DOUBLE_EQ(ReadBglCoord32(Bytes{0x00, 0x00, 0x00, 0x80}, false), 8388608.0 / kLon);
    // The first byte is a fraction in 256ths: 0x40 is 64 / 256 = 0.25, and the whole part is 0x10
    // = 16.
    EXPECT_DOUBLE_EQ(ReadBglCoord32(Bytes{0x40, 0x10, 0x00, 0x00}, false), (16 + 0.25) / kLon);
}

TEST(SceneryUnits, SignedCoordAndCoord48) {
    EXPECT_DOUBLE_EQ(ReadBglCoordSigned32(Bytes{0xFE, 0xFF, 0xFF, 0xFF}, true), -2.0 / kLat);
    // There is no fraction byte in this form, so 00 01 00 00 is 256 whole units and not 1.
    EXPECT_DOUBLE_EQ(ReadBglCoordSigned32(Bytes{0x00, 0x01, 0x00, 0x00}, false), 256.0 / kLon);
    // fraction bytes 80 (1/256 each) and 40 (1/65536 each), whole part -2.
    EXPECT_DOUBLE_EQ(ReadBglCoord48(Bytes{0x80, 0x40, 0xFE, 0xFF, 0xFF, 0xFF}, 1),
                     -2 + 128 / 256.0 + 64 / 65536.0);
}

TEST(SceneryUnits, InverseFixed) {
    // The long counts 65536ths: 0x00020000 is 2.0, whose inverse is 0.5, and 0x00008000 is 0.5,
    // which gives 2.
    EXPECT_FLOAT_EQ(ReadInverseFixed(Bytes{0x00, 0x00, 0x02, 0x00}), 0.5f);
    EXPECT_FLOAT_EQ(ReadInverseFixed(Bytes{0x00, 0x80, 0x00, 0x00}), 2.0f);
    EXPECT_FLOAT_EQ(ReadInverseFixed(Bytes{0x00, 0x00, 0x00, 0x01}), 1.0f / 256);
}

TEST(SceneryUnits, InverseFixedOfZeroIsZero) {
    // Zero has no inverse, so it is passed through as zero.
    EXPECT_EQ(ReadInverseFixed(Bytes{0, 0, 0, 0}), 0.0f);
}

TEST(SceneryUnits, BcdFrequencies) {
    // Each half byte is one digit, last byte first: 50 13 reads as 1350, which is 13.50, and the
    // leading 100 is implied.
    EXPECT_FLOAT_EQ(BcdToFrequency2(Bytes{0x50, 0x13}), 113.5f);
    EXPECT_FLOAT_EQ(BcdToFrequency2(Bytes{0x95, 0x08}), 108.95f);
    // The first two bytes read as 0375 and the third adds five tenths.
    EXPECT_FLOAT_EQ(BcdToFrequency3(Bytes{0x75, 0x03, 0x05}), 375.5f);
    // Digits from the last byte down: 78 56 34 12 -> 78563412 / 10000.
    EXPECT_FLOAT_EQ(BcdToFrequency4(Bytes{0x12, 0x34, 0x56, 0x78}, 1), 7856.3412f);
    EXPECT_FLOAT_EQ(BcdToFrequency4(Bytes{0x00, 0x00, 0x18, 0x01}, 1), 118.0f);
}

TEST(SceneryUnits, LongAfterSkip) {
    const Bytes b = {0xEE, 0xEE, 0x15, 0x00, 0x78, 0x56, 0x34, 0x12};
    RecordReader r(b);
    // Skips the first four bytes and takes the next four, which uses up the record.
    EXPECT_EQ(ReadLongAfterSkip(r, 4), 0x12345678);
    EXPECT_TRUE(r.AtEnd());
}

TEST(SceneryUnits, Encoders) {
    // One degree is about 111130.56 at the scale of ReadBglLat32, so the result is rounded and not
    // cut off, alike for both signs.
    EXPECT_EQ(LatToBglUnits(1.0f), 111131);
    EXPECT_EQ(LatToBglUnits(-1.0f), -111131);
    EXPECT_EQ(LatToBglUnits(0.0f), 0);
    // 90 degrees are a quarter circle, 2^30, so -180 is -2^31 and just fits.
    EXPECT_EQ(CoordToBglFixed(-90.0f, false), -1073741824);
    EXPECT_EQ(CoordToBglFixed(90.0f, false), 1073741824);
    EXPECT_EQ(CoordToBglFixed(-180.0f, false), INT32_MIN);
    // 1 degree of latitude in 24.8 units: 55565.27777777 * 256 = 14224711.11 -> 14224711.
    EXPECT_EQ(CoordToBglFixed(1.0f, true), 14224711);
}

TEST(SceneryUnits, CoordToBglFixedClampsAtPlus180) {
    // +180 would be 2147483648, one more than an int32_t can hold, so it stops at the maximum.
    EXPECT_EQ(CoordToBglFixed(180.0f, false), INT32_MAX);
    EXPECT_EQ(CoordToBglFixed(1000.0f, false), INT32_MAX);
    EXPECT_EQ(CoordToBglFixed(-1000.0f, false), INT32_MIN);
}

TEST(SceneryUnits, ReadsOutsideTheBufferThrow) {
    const Bytes b = {0x01, 0x02, 0x03};
    EXPECT_THROW(ReadInt32At(b, 1), ByteRangeError);
    // Position 3 is inside the buffer, but only one of the two bytes is there.
    EXPECT_THROW(ReadWordAt(b, 3), ByteRangeError);
    EXPECT_THROW(ReadWordAt(b, 0), ByteRangeError);
    EXPECT_THROW(ReadWordAt(b, -5), ByteRangeError);
    // Adding the length to this position would overflow, so the range check has to hold at this
    // extreme too.
    EXPECT_THROW(ReadInt16At(b, INT64_MAX), ByteRangeError);
    EXPECT_THROW(ReadBglCoord48(b, 1), ByteRangeError);
    EXPECT_THROW(BcdToFrequency4(b, 1), ByteRangeError);
    EXPECT_THROW(ReadBglCoord32(b, true), ByteRangeError);
    EXPECT_THROW(BcdToFrequency3(Bytes{0x01, 0x02}), ByteRangeError);
    EXPECT_THROW(ReadBglHeading(ByteView(), 360), ByteRangeError);
    EXPECT_THROW(ByteView(b).Field(2, 3), ByteRangeError);
    // The last position that fits: bytes 2 and 3 of three.
    EXPECT_NO_THROW(ReadWordAt(b, 2));
    // The error is a record read error, so one handler covers damaged files of every kind.
    EXPECT_THROW(ReadInt32At(b, 1), RecordReadError);
}

TEST(SceneryUnits, SequentialReadersStopAtTheEnd) {
    const Bytes b = {0x01, 0x02, 0x03};
    RecordReader r(b);
    // Nothing is skipped, and three bytes are still one short of a long.
    EXPECT_THROW(ReadLongAfterSkip(r, 0), RecordReadError);
}

TEST(SceneryUnits, FieldCutsTheBytesOfOneField) {
    const Bytes b = {0x00, 0x50, 0x13, 0x99};
    // Starts at the second byte and takes two, leaving out the 00 before and the 99 after.
    const ByteView f = ByteView(b).Field(2, 2);
    EXPECT_EQ(f.size(), 2u);
    EXPECT_FLOAT_EQ(BcdToFrequency2(f), 113.5f);
    const std::string text("\x50\x13", 2);
    // A string serves as a source of bytes just as well as a vector.
    EXPECT_FLOAT_EQ(BcdToFrequency2(text), 113.5f);
}

}  // namespace
}  // namespace vp
