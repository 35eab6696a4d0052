// Decoders of the scenery files' binary units, for the scenery reader. Each reads from a
// span at a 0-based position; callers check the position first (BglSpan does).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vp::bglunits {

// Turns little-endian bytes into integers, degrees and frequencies. The coordinate readers treat
// the raw value as unsigned or signed, move its upper half below zero where needed, and scale it
// to degrees. They keep no state and can be called in any order.
inline constexpr double LatUnit = 55565.27777777;
// 16777216 / 360, so a 24-bit longitude spans one full turn.
inline constexpr double LonUnit = 46603.37777777;
inline constexpr double kLat32Degrees = 8.998425275576774e-6;
inline constexpr double kHeadingUnit = 182.044444444;

using Bytes = std::span<const uint8_t>;

inline int32_t ReadInt16At(Bytes b, size_t p) {
    // The narrowing cast supplies the sign: bytes FF FF give -1 here but 65535 from ReadWordAt.
    return static_cast<int16_t>(static_cast<uint16_t>(b[p] | (b[p + 1] << 8)));
}
inline int32_t ReadWordAt(Bytes b, size_t p) {
    return b[p] | (b[p + 1] << 8);
}
// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would run into
// the sign bit.
inline uint32_t ReadDwordAt(Bytes b, size_t p) {
    return static_cast<uint32_t>(b[p]) | (static_cast<uint32_t>(b[p + 1]) << 8) |
           (static_cast<uint32_t>(b[p + 2]) << 16) | (static_cast<uint32_t>(b[p + 3]) << 24);
}
inline int32_t ReadInt32At(Bytes b, size_t p) {
    return static_cast<int32_t>(ReadDwordAt(b, p));
}

// (word) / units per degree, always in 0..360.
inline double ReadBglHeading(Bytes b, size_t p) {
    // The unsigned word keeps headings past 180 positive: 0xC000 is 49152, which gives 270.
    return ReadWordAt(b, p) / kHeadingUnit;
}

inline double ReadBglLat32(Bytes b, size_t p) {
    double v = ReadDwordAt(b, p);
    if (v > 2147483648.0) v -= 4294967296.0;
    return v * kLat32Degrees;
}

inline double ReadBglCoord32(Bytes b, size_t p, bool isLatitude) {
    // The lowest byte counts 256ths of a unit, so bytes 80 01 00 00 are 1.5 units.
    double v = b[p] / 256.0 + b[p + 1] + 256.0 * b[p + 2] + 65536.0 * b[p + 3];
    if (v > 8388608.0) v -= 16777216.0;
    return v / (isLatitude ? LatUnit : LonUnit);
}

inline double ReadBglCoord24(Bytes b, size_t p, bool isLatitude) {
    double v = b[p] + 256.0 * b[p + 1] + 65536.0 * b[p + 2];
    if (v > 8388608.0) v -= 16777216.0;
    return v / (isLatitude ? LatUnit : LonUnit);
}

inline double ReadBglCoordSigned32(Bytes b, size_t p, bool isLatitude) {
    return ReadInt32At(b, p) / (isLatitude ? LatUnit : LonUnit);
}

inline double ReadBglCoord48(Bytes b, size_t p) {
    return ReadInt32At(b, p + 2) + b[p] / 256.0 + b[p + 1] / 65536.0;
}

// The 16.16 fixed-point value whose reciprocal ReadInverseFixed gives.
inline double ReadFixed16(Bytes b, size_t p) {
    return b[p + 2] + 256.0 * b[p + 3] + b[p + 1] / 256.0 + b[p] / 65536.0;
}

inline float BcdToFrequency3(Bytes b, size_t p) {
    // Low digits come first: bytes 34 12 make the whole part 1234.
    const int b1 = b[p], b2 = b[p + 1];
    return static_cast<float>(1000 * (b2 / 16) + 100 * (b2 % 16) + 10 * (b1 / 16) + (b1 % 16) +
                              b[p + 2] / 10.0);
}

}  // namespace vp::bglunits
