// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/units/scenery_units.h"

#include <cmath>
#include <limits>

#include "core/units/length_units.h"

namespace vp {

namespace {

// Byte k (1-based) of a field already checked to be long enough.
inline uint32_t B(const ByteView& f, int k) {
    return f.data()[k - 1];
}

// Checks the length once, so the unchecked B can read bytes 1..n afterwards. A longer field
// passes, and its extra bytes are ignored.
inline ByteView NeedField(ByteView field, size_t n) {
    field.Require(1, n);
    return field;
}

// The lowest byte comes first. Each byte is widened to unsigned before its shift, because shifting
// a large top byte by 24 would overflow a signed int.
inline uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Halves go to even, so 2.5 gives 2 and 3.5 gives 4. The range tests must stay ahead of the cast,
// which is undefined for a double that int32_t cannot hold.
inline int32_t RoundClampToInt32(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);  // default rounding mode: halves to even
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

inline uint32_t HighNibble(uint32_t b) {
    return b / 16;
}
inline uint32_t LowNibble(uint32_t b) {
    return b % 16;
}

}  // namespace

void ByteView::Require(int64_t pos, size_t n) const {
    if (!Has(pos, n)) throw ByteRangeError("Scenery data ends before the expected field");
}

// The result shares the bytes of this view and counts them from 1 again; whoever owns the bytes
// must outlive both views.
ByteView ByteView::Field(int64_t pos, size_t n) const {
    Require(pos, n);
    return ByteView(data_ + (pos - 1), n);
}

uint8_t ByteView::At(int64_t k) const {
    Require(k, 1);
    return data_[k - 1];
}

int32_t ReadInt16At(ByteView buf, int64_t p) {
    return ReadSignedWordAt(buf, p);
}

int16_t ReadSignedWordAt(ByteView buf, int64_t p) {
    return static_cast<int16_t>(static_cast<uint16_t>(ReadWordAt(buf, p)));
}

int32_t ReadWordAt(ByteView buf, int64_t p) {
    buf.Require(p, 2);
    const uint8_t* d = buf.data() + (p - 1);
    return static_cast<int32_t>(d[0] | (d[1] << 8));
}

int32_t ReadInt32At(ByteView buf, int64_t p) {
    buf.Require(p, 4);
    return static_cast<int32_t>(LoadU32(buf.data() + (p - 1)));
}

float ReadUInt32At(ByteView buf, int64_t p) {
    buf.Require(p, 4);
    const uint8_t* d = buf.data() + (p - 1);
    // Accumulated in single precision on purpose: large values lose their low bits.
    float v = 0.0f;
    // Runs from the top byte down. Bytes 1, 0, 0, 1 reach 16777216 before the last one is added,
    // and the sum 16777217 rounds back to 16777216.
    for (int k = 3; k >= 0; --k) v = v * 256.0f + static_cast<float>(d[k]);
    return v;
}

double ReadBglCoord48(ByteView buf, int64_t p) {
    buf.Require(p, 6);
    const uint8_t* d = buf.data() + (p - 1);
    // Just the whole part is signed; the fraction bytes are added upwards even below zero, so
    // whole -1 with a first byte of 128 gives -0.5.
    const double whole = static_cast<int32_t>(LoadU32(d + 2));
    return whole + d[0] / 256.0 + d[1] / 65536.0;
}

float BcdToFrequency4(ByteView buf, int64_t p) {
    buf.Require(p, 4);
    const uint8_t* d = buf.data() + (p - 1);
    double n = 0;
    // Two digits per byte, high nibble first. Bytes 00 50 18 01 (hex) build 01185000, which the
    // division turns into 118.5.
    for (int k = 3; k >= 0; --k) n = (n * 10 + HighNibble(d[k])) * 10 + LowNibble(d[k]);
    return static_cast<float>(n / 10000.0);
}

double ReadBglHeading(ByteView field, double limit) {
    const ByteView f = NeedField(field, 2);
    double h = (B(f, 1) + 256.0 * B(f, 2)) / kHeadingUnitsPerDegree;
    // A value lowered here drops below zero and is lifted again by the next line: with limit 180,
    // 270 becomes -90 and then 270.
    if (h >= limit) h -= 360.0;
    if (h < 0) h += 360.0;
    return h;
}

double ReadBglLat32(ByteView field) {
    const ByteView f = NeedField(field, 4);
    double v = LoadU32(f.data());
    // Takes the sign out of the unsigned value: FFFFFFFF (hex) becomes -1 metre. Exactly
    // 2147483648 stays positive, unlike in ReadInt32At.
    if (v > 2147483648.0) v -= 4294967296.0;
    return v * kDegreesPerMetre;
}

double ReadBglCoord32(ByteView field, bool isLatitude) {
    const ByteView f = NeedField(field, 4);
    // Byte 1 holds 256ths of a unit, bytes 2 to 4 the whole units. Bytes 00 0D D9 00 (hex) are
    // 55565 units, about one degree of latitude.
    double v = B(f, 1) / 256.0 + B(f, 2) + 256.0 * B(f, 3) + 65536.0 * B(f, 4);
    if (v > 8388608.0) v -= 16777216.0;
    return v / (isLatitude ? kLatUnit : kLonUnit);
}

double ReadBglCoord24(ByteView field, bool isLatitude) {
    const ByteView f = NeedField(field, 3);
    double v = B(f, 1) + 256.0 * B(f, 2) + 65536.0 * B(f, 3);
    if (v > 8388608.0) v -= 16777216.0;
    return v / (isLatitude ? kLatUnit : kLonUnit);
}

double ReadBglCoordSigned32(ByteView field, bool isLatitude) {
    const ByteView f = NeedField(field, 4);
    // These are whole units without a fraction byte: bytes 0, 1, 0, 0 mean 256 units here but 1
    // unit in ReadBglCoord32.
    const double v = static_cast<int32_t>(LoadU32(f.data()));
    return v / (isLatitude ? kLatUnit : kLonUnit);
}

float ReadInverseFixed(ByteView field) {
    const ByteView f = NeedField(field, 4);
    // Bytes 3 and 4 are the integer part, taken as unsigned. Bytes 0, 0, 2, 0 make 2.0 and return
    // 0.5.
    const double fixed = B(f, 3) + 256.0 * B(f, 4) + B(f, 2) / 256.0 + B(f, 1) / 65536.0;
    // A zero scale has no reciprocal; 0 lets the scenery walker go on with a harmless value.
    if (fixed == 0.0) return 0.0f;
    return static_cast<float>(1.0 / fixed);
}

float BcdToFrequency2(ByteView field) {
    const ByteView f = NeedField(field, 2);
    // The leading 1 of the frequency is not stored, hence the constant 100. Bytes 50 18 (hex) give
    // 118.5.
    const double mhz = 100.0 + 10.0 * HighNibble(B(f, 2)) + LowNibble(B(f, 2)) +
                       HighNibble(B(f, 1)) / 10.0 + LowNibble(B(f, 1)) / 100.0;
    return static_cast<float>(mhz);
}

float BcdToFrequency3(ByteView field) {
    const ByteView f = NeedField(field, 3);
    // Bytes 45 03 (hex) and 5 give 345.5; the third byte is a plain number of tenths, not two
    // digits.
    const double khz = 1000.0 * HighNibble(B(f, 2)) + 100.0 * LowNibble(B(f, 2)) +
                       10.0 * HighNibble(B(f, 1)) + LowNibble(B(f, 1)) + B(f, 3) / 10.0;
    return static_cast<float>(khz);
}

int32_t ReadLongAfterSkip(RecordReader& file, int32_t skip) {
    // The sign is tested before the cast, since a negative count would turn into a huge size_t.
    if (skip > 0) file.Skip(static_cast<size_t>(skip));
    return file.ReadLong();
}

int32_t LatToBglUnits(float latitude) {
    return RoundClampToInt32(latitude * kMetresPerDegree);
}

int32_t CoordToBglFixed(float degrees, bool isLatitude) {
    // The factor 256 produces the 24.8 form that ReadBglCoord32 decodes: 1 degree of latitude
    // becomes 14224711.
    return RoundClampToInt32(degrees * (isLatitude ? kLatUnit : kLonUnit) * 256.0);
}

}  // namespace vp
