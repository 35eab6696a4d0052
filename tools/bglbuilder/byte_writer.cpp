// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/bglbuilder/byte_writer.h"

#include <cmath>

namespace vp::bglbuild {

namespace {

// Converts physical values into the fixed-width numbers of a scenery file. Most encoders scale to
// integer units, round, and keep the low bytes with the least significant first. Values too large
// for the width lose their high bits without an error.
constexpr double kLatUnit = 55565.27777777;
constexpr double kLonUnit = 46603.37777777;
constexpr double kDegreesPerMetre = 8.998425275576774e-6;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int64_t Round(double v) {
    return static_cast<int64_t>(std::llround(v));
}

template <size_t N>
std::array<uint8_t, N> LittleEndian(int64_t v) {
    // The unsigned cast exposes the two's complement bits, so -2 in three bytes becomes FE FF FF.
    std::array<uint8_t, N> out{};
    for (size_t k = 0; k < N; ++k)
        out[k] = static_cast<uint8_t>((static_cast<uint64_t>(v) >> (8 * k)) & 0xFF);
    return out;
}

}  // namespace

std::array<uint8_t, 3> EncodeCoord24(double degrees, bool isLatitude) {
    return LittleEndian<3>(Round(degrees * (isLatitude ? kLatUnit : kLonUnit)));
}
std::array<uint8_t, 4> EncodeCoord32(double degrees, bool isLatitude) {
    return LittleEndian<4>(Round(degrees * (isLatitude ? kLatUnit : kLonUnit) * 256.0));
}
std::array<uint8_t, 4> EncodeLat32(double degrees) {
    return LittleEndian<4>(Round(degrees / kDegreesPerMetre));
}
std::array<uint8_t, 4> EncodeSigned32(double degrees, bool isLatitude) {
    return LittleEndian<4>(Round(degrees * (isLatitude ? kLatUnit : kLonUnit)));
}
std::array<uint8_t, 6> EncodeCoord48(double metres) {
    // Rounding down keeps the fraction positive below zero too: -1.25 is stored as -2 plus 0.75,
    // with fraction bytes C0 00.
    const double whole = std::floor(metres);
    int64_t fraction = Round((metres - whole) * 65536.0);
    int64_t w = static_cast<int64_t>(whole);
    // A fraction such as 0.999999 rounds up to a full 65536 and must carry into the whole part.
    if (fraction >= 65536) {
        fraction -= 65536;
        ++w;
    }
    const auto whole4 = LittleEndian<4>(w);
    // The first byte is the more significant fraction byte.
    return {static_cast<uint8_t>(fraction >> 8),
            static_cast<uint8_t>(fraction & 0xFF),
            whole4[0],
            whole4[1],
            whole4[2],
            whole4[3]};
}
std::array<uint8_t, 4> EncodeFixed16(double value) {
    return LittleEndian<4>(Round(value * 65536.0));
}
int EncodeHeading(double degrees) {
    // The mask wraps the circle: 360 gives 0 and -90 gives 49152.
    return static_cast<int>(Round(degrees * 65536.0 / 360.0) & 0xFFFF);
}
std::array<uint8_t, 3> EncodeNdbFrequency(double khz) {
    int whole = static_cast<int>(std::floor(khz));
    int tenths = static_cast<int>(Round((khz - whole) * 10.0));
    // 319.96 would otherwise give ten tenths; the carry makes it 320.0.
    if (tenths == 10) {
        tenths = 0;
        ++whole;
    }
    const int d3 = whole / 1000 % 10, d2 = whole / 100 % 10, d1 = whole / 10 % 10, d0 = whole % 10;
    // The lower digit pair comes first: 1234.5 gives 34 12 05.
    return {static_cast<uint8_t>(d1 << 4 | d0), static_cast<uint8_t>(d3 << 4 | d2),
            static_cast<uint8_t>(tenths)};
}

}  // namespace vp::bglbuild
