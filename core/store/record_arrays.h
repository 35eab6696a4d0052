// Dynamic arrays inside records (descriptor, then elements from 0) and top-level arrays
// (elements only, their bound written separately).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/store/record_stream.h"

namespace vp {

namespace record_arrays_detail {

template <typename T>
void WriteElement(RecordWriter& w, const T& e) {
    if constexpr (std::is_same_v<T, int32_t>) {
        w.WriteLong(e);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.WriteString(e);
    } else {
        WriteRecord(w, e);
    }
}

template <typename T>
void ReadElement(RecordReader& r, T& e) {
    if constexpr (std::is_same_v<T, int32_t>) {
        e = r.ReadLong();
    } else if constexpr (std::is_same_v<T, std::string>) {
        e = r.ReadString();
    } else {
        ReadRecord(r, e);
    }
}

}  // namespace record_arrays_detail

// Descriptor (one dimension, lower bound 0) and every element from 0.
template <typename T>
void WriteDynamicArray(RecordWriter& w, const std::vector<T>& a) {
    w.WriteDescriptor1(static_cast<int32_t>(a.size()), 0);
    for (const auto& e : a) record_arrays_detail::WriteElement(w, e);
}

// Replaces the array with the stored one. An array stored without dimensions comes back as
// element 0 only; a lower bound other than 0 is damage, since every array here starts at 0.
template <typename T>
void ReadDynamicArray(RecordReader& r, std::vector<T>& a, size_t minElementSize) {
    int32_t lower = 0;
    auto dims = r.ReadDescriptor(minElementSize);
    std::vector<T> result;
    if (dims.empty()) {
        result.resize(1);
    } else {
        if (dims.size() != 1) throw RecordReadError("Unexpected array dimensions");
        lower = dims[0].lower;
        if (lower != 0) throw RecordReadError("Array does not start at element 0");
        result.resize(static_cast<size_t>(dims[0].count));
        for (auto& e : result) record_arrays_detail::ReadElement(r, e);
    }
    a.swap(result);
}

// The elements 0..n of a top-level array (no descriptor).
template <typename T>
void WriteTopLevelArray(RecordWriter& w, const std::vector<T>& a) {
    for (const auto& e : a) record_arrays_detail::WriteElement(w, e);
}

// Reads bound + 1 elements into a.
template <typename T>
void ReadTopLevelArray(RecordReader& r, std::vector<T>& a, int32_t upperBound) {
    std::vector<T> result(static_cast<size_t>(upperBound) + 1);
    for (auto& e : result) record_arrays_detail::ReadElement(r, e);
    a.swap(result);
}

inline int32_t UpperBoundOf(size_t size) {
    return static_cast<int32_t>(size) - 1;
}

}  // namespace vp
