// Stored form of the data store's records: little-endian scalars at their widths, strings
// with a 16-bit length, dynamic arrays with a dimension descriptor. Every data-store file is
// read and written through RecordReader and RecordWriter.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/whole_file.h"

namespace vp {

// A read past the end of the data, a length running past it or a count that cannot fit.
class RecordReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One dimension of a dynamic array descriptor: element count and lower bound.
struct ArrayBounds {
    int32_t count = 0;
    int32_t lower = 0;
};

class RecordReader {
  public:
    explicit RecordReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t ReadByte();
    int16_t ReadInteger();
    int32_t ReadLong();
    float ReadSingle();
    double ReadDouble();
    // 16-bit length and that many bytes, kept as they are (8-bit text).
    std::string ReadString();
    // Text stored without a length (the file signature).
    std::string ReadPlainText(size_t length);
    // Dimension count and one ArrayBounds per dimension. Counts are checked against what
    // remains, assuming each element takes at least minElementSize bytes.
    std::vector<ArrayBounds> ReadDescriptor(size_t minElementSize = 1);
    // A one-dimensional descriptor; returns its element count (lower bound in *lower).
    int32_t ReadDescriptor1(int32_t* lower = nullptr, size_t minElementSize = 1);
    // A Long upper bound in front of a top-level array: checked so that bound + 1 elements of
    // at least minElementSize bytes fit in what remains.
    int32_t ReadUpperBound(size_t minElementSize);
    // Throws unless count elements of at least minElementSize bytes remain.
    void RequireElements(int64_t count, size_t minElementSize) const;
    void Require(size_t bytes) const;

    size_t Position() const { return pos_; }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    void Skip(size_t bytes);
    // Bulk copy of bytes (blocks of plain records).
    std::span<const uint8_t> ReadBytes(size_t bytes);

  private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

class RecordWriter {
  public:
    void WriteByte(uint8_t v) { bytes_.push_back(v); }
    void WriteInteger(int16_t v);
    void WriteLong(int32_t v);
    void WriteSingle(float v);
    void WriteDouble(double v);
    void WriteString(const std::string& s);
    void WritePlainText(const std::string& s);
    void WriteDescriptor1(int32_t count, int32_t lower);
    void WriteDescriptor(const std::vector<ArrayBounds>& dims);
    void WriteBytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t>& Bytes() { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace vp
