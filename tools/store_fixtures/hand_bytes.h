// Builds expected file bytes by hand, value by value, for checking stored forms in tests
// independently of the record writer.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vp::fixtures {

class HandBytes {
  public:
    HandBytes& I16(int v) { return Little(static_cast<uint16_t>(v), 2); }
    HandBytes& I32(int64_t v) { return Little(static_cast<uint32_t>(v), 4); }
    HandBytes& F32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return Little(bits, 4);
    }
    HandBytes& F64(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        return Little(bits, 8);
    }
    // 16-bit length and the characters.
    HandBytes& Str(const std::string& s) {
        I16(static_cast<int>(s.size()));
        return Text(s);
    }
    // Characters without a length.
    HandBytes& Text(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    // One-dimensional array descriptor with lower bound 0.
    HandBytes& Desc(int count) { return I16(1).I32(count).I32(0); }
    HandBytes& Zeros(size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    HandBytes& Raw(const std::vector<uint8_t>& b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    size_t Size() const { return bytes_.size(); }

  private:
    HandBytes& Little(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

// Stored sizes of records whose every field is zero and every string empty.
inline constexpr size_t kZeroAirportBytes = 220 + 6;
inline constexpr size_t kZeroRunwayBytes = 82 + 6;
inline constexpr size_t kZeroIlsBytes = 42 + 4;
inline constexpr size_t kZeroChartNavaidBytes = 40 + 6;
inline constexpr size_t kZeroChartHeaderBytes = 28 + 10;

}  // namespace vp::fixtures
