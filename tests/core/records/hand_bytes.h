// SPDX-License-Identifier: GPL-3.0-or-later
// Expected stored bytes spelled out field by field, apart from RecordWriter: each value is laid
// down byte by byte, least significant first.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace vp::testing {

class HandBytes {
  public:
    HandBytes& Raw(std::initializer_list<uint8_t> b) {
        bytes_.insert(bytes_.end(), b);
        return *this;
    }
    HandBytes& I16(int16_t v) { return Little(static_cast<uint16_t>(v), 2); }
    HandBytes& I32(int32_t v) { return Little(static_cast<uint32_t>(v), 4); }
    HandBytes& F32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return Little(u, 4);
    }
    HandBytes& F64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        return Little(u, 8);
    }
    HandBytes& Str(const std::string& s) {
        Little(s.size(), 2);
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    HandBytes& Little(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

}  // namespace vp::testing
