// Little-endian byte writer and the scenery files' unit encoders: the inverse of the
// decoders, used to build scenery files from stated values.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vp::bglbuild {

using Bytes = std::vector<uint8_t>;

// Chaining calls keep the writer's own type (Self), so command writers built on it chain
// their own commands with these.
template <typename Self>
class BasicByteWriter {
  public:
    Self& U8(int v) {
        bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
        return self();
    }
    Self& U16(int v) {  // also writes negative values as two's complement
        U8(v);
        return U8(v >> 8);
    }
    Self& I16(int v) { return U16(v); }
    Self& U32(uint32_t v) {
        U16(static_cast<int>(v & 0xFFFF));
        return U16(static_cast<int>(v >> 16));
    }
    Self& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Self& Raw(std::span<const uint8_t> b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return self();
    }
    Self& Raw(const std::string& b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return self();
    }
    // Text padded with pad (or cut) to width bytes.
    Self& Text(const std::string& s, size_t width, char pad = ' ') {
        for (size_t k = 0; k < width; ++k) U8(k < s.size() ? static_cast<uint8_t>(s[k]) : pad);
        return self();
    }
    Self& Zeros(size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return self();
    }

    size_t Size() const { return bytes_.size(); }
    void PatchU16(size_t pos, int v) {
        bytes_.at(pos) = static_cast<uint8_t>(v & 0xFF);
        bytes_.at(pos + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
    }
    void PatchU32(size_t pos, uint32_t v) {
        PatchU16(pos, static_cast<int>(v & 0xFFFF));
        PatchU16(pos + 2, static_cast<int>(v >> 16));
    }
    const Bytes& Data() const { return bytes_; }
    Bytes& Data() { return bytes_; }
    Bytes Take() { return std::move(bytes_); }

  protected:
    Self& self() { return static_cast<Self&>(*this); }
    Bytes bytes_;
};

class ByteWriter : public BasicByteWriter<ByteWriter> {};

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
