// SPDX-License-Identifier: GPL-3.0-or-later
// Decoders of the simulators' scenery units (integers, coordinates, headings, BCD frequencies)
// over a bounds-checked view of a file's bytes, and the two encoders used when writing an
// exclusion scenery file. Every decoder is allocation-free; a position or field outside the
// view throws ByteRangeError (a RecordReadError), so a truncated or hostile file becomes an
// error the caller reports instead of a read outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <string_view>

#include "core/store/record_stream.h"

namespace vp {

// Units of the scenery coordinates.
inline constexpr double kLatUnit = 55565.27777777;               // units per degree of latitude
inline constexpr double kLonUnit = 46603.37777777;               // units per degree of longitude
inline constexpr double kHeadingUnitsPerDegree = 182.044444444;  // 65536 = 360 degrees

// A position or field outside the bytes of a scenery file.
class ByteRangeError : public RecordReadError {
  public:
    using RecordReadError::RecordReadError;
};

// Read-only view of a file's bytes. Positions are 1-based, as the scenery layouts count them.
class ByteView {
  public:
    constexpr ByteView() = default;
    constexpr ByteView(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    constexpr ByteView(std::span<const uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}
    ByteView(std::string_view bytes)
        : data_(reinterpret_cast<const uint8_t*>(bytes.data())), size_(bytes.size()) {}
    ByteView(const std::string& bytes) : ByteView(std::string_view(bytes)) {}
    // Any contiguous range of bytes (std::vector<uint8_t>, std::array<uint8_t, N>, ...).
    template <std::ranges::contiguous_range R>
    requires(sizeof(std::ranges::range_value_t<R>) == 1 &&
             !std::is_convertible_v<const R&, std::string_view>) ByteView(const R& r)
        : data_(reinterpret_cast<const uint8_t*>(std::ranges::data(r))),
          size_(std::ranges::size(r)) {}

    constexpr size_t size() const { return size_; }
    constexpr const uint8_t* data() const { return data_; }
    // True when the n bytes from 1-based position pos lie inside the view.
    constexpr bool Has(int64_t pos, size_t n) const {
        return pos >= 1 && static_cast<uint64_t>(pos - 1) <= size_ &&
               n <= size_ - static_cast<size_t>(pos - 1);
    }
    // Throws ByteRangeError unless Has(pos, n).
    void Require(int64_t pos, size_t n) const;
    // The n bytes from 1-based position pos, as a view of their own (field decoders take these).
    ByteView Field(int64_t pos, size_t n) const;
    // Byte k (1-based), checked.
    uint8_t At(int64_t k) const;

  private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// Buffer-and-position decoders (1-based position p).
int32_t ReadInt16At(ByteView buf, int64_t p);       // signed 16-bit
int16_t ReadSignedWordAt(ByteView buf, int64_t p);  // same value as ReadInt16At
int32_t ReadWordAt(ByteView buf, int64_t p);        // unsigned 16-bit
int32_t ReadInt32At(ByteView buf, int64_t p);       // signed 32-bit
// Unsigned 32-bit accumulated in single precision (values above 2^24 lose their low bits).
float ReadUInt32At(ByteView buf, int64_t p);
// Six bytes: signed 32-bit integer at p+2 plus the fraction bytes p (1/256) and p+1 (1/65536).
double ReadBglCoord48(ByteView buf, int64_t p);
// Eight BCD digits, most significant in byte p+3, divided by 10000.
float BcdToFrequency4(ByteView buf, int64_t p);

// Field decoders: the field's bytes are numbered from 1; a field shorter than its unit throws.
double ReadBglHeading(ByteView field, double limit);           // 2 bytes, degrees 0 <= h < 360
double ReadBglLat32(ByteView field);                           // 4 bytes, metres -> degrees
double ReadBglCoord32(ByteView field, bool isLatitude);        // 4 bytes, 24.8 fixed point
double ReadBglCoord24(ByteView field, bool isLatitude);        // 3 bytes
double ReadBglCoordSigned32(ByteView field, bool isLatitude);  // 4 bytes, signed units
// Reciprocal of a 16.16 fixed-point number; a zero value gives 0.
float ReadInverseFixed(ByteView field);
float BcdToFrequency2(ByteView field);  // 2 bytes, VHF MHz 1xx.xx
float BcdToFrequency3(ByteView field);  // 3 bytes, NDB kHz with binary tenths

// Sequential readers of an open file (its reader's position moves behind the value).
// A positive skip count drops that many bytes first.
int32_t ReadLongAfterSkip(RecordReader& file, int32_t skip);

// Encoders of the exclusion scenery file. Rounded to the nearest integer, halves to even;
// values beyond the 32-bit range are clamped to its ends (so +180 degrees of longitude gives
// the largest value).
int32_t LatToBglUnits(float latitude);
int32_t CoordToBglFixed(float degrees, bool isLatitude);

}  // namespace vp
