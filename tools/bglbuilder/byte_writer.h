// Little-endian byte writer and the scenery files' unit encoders: the inverse of the
// decoders, used to build scenery files from stated values.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vp::bglbuild {

using Bytes = std::vector<uint8_t>;

class ByteWriter {
  public:
    ByteWriter& U8(int v);
    ByteWriter& U16(int v);  // also writes negative values as two's complement
    ByteWriter& I16(int v) { return U16(v); }
    ByteWriter& U32(uint32_t v);
    ByteWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    ByteWriter& Raw(std::span<const uint8_t> b);
    ByteWriter& Raw(const std::string& b);
    // Text padded with blanks (or cut) to width bytes.
    ByteWriter& Text(const std::string& s, size_t width, char pad = ' ');
    ByteWriter& Zeros(size_t n);

    size_t Size() const { return bytes_.size(); }
    void PatchU16(size_t pos, int v);
    void PatchU32(size_t pos, uint32_t v);
    const Bytes& Data() const { return bytes_; }
    Bytes& Data() { return bytes_; }
    Bytes Take() { return std::move(bytes_); }

  private:
    Bytes bytes_;
};

// 3-byte coordinate: degrees x LatUnit (or LonUnit), rounded, 24-bit two's complement.
std::array<uint8_t, 3> EncodeCoord24(double degrees, bool isLatitude);
// 4-byte 24.8 coordinate (fraction byte first).
std::array<uint8_t, 4> EncodeCoord32(double degrees, bool isLatitude);
// 4-byte latitude in metres along the meridian.
std::array<uint8_t, 4> EncodeLat32(double degrees);
// Signed 32-bit units (ReadBglCoordSigned32); exclusion edges are 2 x metres north.
std::array<uint8_t, 4> EncodeSigned32(double degrees, bool isLatitude);
// 6-byte altitude in metres: two fraction bytes, then a signed 32-bit whole part.
std::array<uint8_t, 6> EncodeCoord48(double metres);
// 16.16 fixed point of value (ReadInverseFixed gives 1 / value).
std::array<uint8_t, 4> EncodeFixed16(double value);
// Heading in degrees as 65536 units per circle.
int EncodeHeading(double degrees);
// NDB frequency in kHz: four BCD digits and binary tenths.
std::array<uint8_t, 3> EncodeNdbFrequency(double khz);

}  // namespace vp::bglbuild
