// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/record_stream.h"

#include <bit>

namespace vp {

namespace {

// Turns scalars, strings and array descriptors into little-endian bytes and back. The reader moves
// one position through a span it does not own, and checks what remains before it touches the data.
// Counts taken from the data pass RequireElements before they are returned, so callers can size
// arrays by them. The writer appends to its own buffer. The bytes carry no type marks, so reads
// must follow the order and widths of the writes.
template <typename T>
T LoadLittle(const uint8_t* p) {
    using U = std::make_unsigned_t<std::conditional_t<
        std::is_floating_point_v<T>, std::conditional_t<sizeof(T) == 4, int32_t, int64_t>, T>>;
    U u = 0;
    // Byte i lands at bit 8 * i, so the bytes 34 12 load as 0x1234 whatever the host's byte order,
    // and p needs no alignment.
    for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(p[i]) << (8 * i);
    return std::bit_cast<T>(u);
}

// The inverse of LoadLittle: a floating-point value goes through an unsigned integer of its own
// width, which keeps its bit pattern unchanged.
template <typename T>
void StoreLittle(std::vector<uint8_t>& out, T v) {
    using U = std::make_unsigned_t<std::conditional_t<
        std::is_floating_point_v<T>, std::conditional_t<sizeof(T) == 4, int32_t, int64_t>, T>>;
    U u = std::bit_cast<U>(v);
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

}  // namespace

void RecordReader::Require(size_t bytes) const {
    // Comparing with what remains, not adding to pos_, keeps a huge length from wrapping round and
    // passing.
    if (bytes > Remaining()) throw RecordReadError("Read past the end of the file");
}

void RecordReader::RequireElements(int64_t count, size_t minElementSize) const {
    if (count < 0) throw RecordReadError("Negative element count");
    // A minimum of 0 would divide by zero below and put no limit on the count.
    if (minElementSize == 0) minElementSize = 1;
    // Dividing avoids the overflow a product could have: with 10 bytes left and elements of 4, the
    // quotient is 2 and a count of 3 is refused.
    if (static_cast<uint64_t>(count) > Remaining() / minElementSize)
        throw RecordReadError("Element count runs past the end of the file");
}

void RecordReader::Skip(size_t bytes) {
    Require(bytes);
    pos_ += bytes;
}

// The result is a view into the data given to the reader, valid only as long as that data is.
std::span<const uint8_t> RecordReader::ReadBytes(size_t bytes) {
    Require(bytes);
    auto s = data_.subspan(pos_, bytes);
    pos_ += bytes;
    return s;
}

uint8_t RecordReader::ReadByte() {
    Require(1);
    return data_[pos_++];
}

int16_t RecordReader::ReadInteger() {
    Require(2);
    auto v = LoadLittle<int16_t>(data_.data() + pos_);
    pos_ += 2;
    return v;
}

int32_t RecordReader::ReadLong() {
    Require(4);
    auto v = LoadLittle<int32_t>(data_.data() + pos_);
    pos_ += 4;
    return v;
}

float RecordReader::ReadSingle() {
    Require(4);
    auto v = LoadLittle<float>(data_.data() + pos_);
    pos_ += 4;
    return v;
}

double RecordReader::ReadDouble() {
    Require(8);
    auto v = LoadLittle<double>(data_.data() + pos_);
    pos_ += 8;
    return v;
}

std::string RecordReader::ReadString() {
    Require(2);
    // Read as unsigned, so lengths from 32768 to 65535 do not turn negative.
    uint16_t n = LoadLittle<uint16_t>(data_.data() + pos_);
    pos_ += 2;
    return ReadPlainText(n);
}

std::string RecordReader::ReadPlainText(size_t length) {
    Require(length);
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return s;
}

std::vector<ArrayBounds> RecordReader::ReadDescriptor(size_t minElementSize) {
    int16_t dims = ReadInteger();
    if (dims < 0 || dims > 8) throw RecordReadError("Bad array descriptor");
    std::vector<ArrayBounds> result(static_cast<size_t>(dims));
    // A descriptor without dimensions has no elements, so its total must start at 0, not 1.
    int64_t total = dims > 0 ? 1 : 0;
    for (auto& d : result) {
        d.count = ReadLong();
        d.lower = ReadLong();
        if (d.count < 0) throw RecordReadError("Bad array descriptor");
        total *= d.count;
        // Stopping here keeps the product from overflowing over several dimensions. The check
        // below then throws, as an element takes at least one byte: 20 by 10 elements cannot fit
        // in 100 bytes.
        if (total > static_cast<int64_t>(Remaining())) break;
    }
    RequireElements(total, minElementSize);
    return result;
}

int32_t RecordReader::ReadDescriptor1(int32_t* lower, size_t minElementSize) {
    auto dims = ReadDescriptor(minElementSize);
    if (dims.empty()) {
        if (lower) *lower = 0;
        return 0;
    }
    if (dims.size() != 1) throw RecordReadError("Unexpected array dimensions");
    if (lower) *lower = dims[0].lower;
    return dims[0].count;
}

int32_t RecordReader::ReadUpperBound(size_t minElementSize) {
    int32_t ub = ReadLong();
    // A bound of -1 is valid and stands for an empty array.
    if (ub < -1) throw RecordReadError("Bad array bound");
    // Widened before adding 1, since the largest Long plus 1 would overflow 32 bits.
    RequireElements(static_cast<int64_t>(ub) + 1, minElementSize);
    return ub;
}

void RecordWriter::WriteInteger(int16_t v) {
    StoreLittle(bytes_, v);
}
void RecordWriter::WriteLong(int32_t v) {
    StoreLittle(bytes_, v);
}
void RecordWriter::WriteSingle(float v) {
    StoreLittle(bytes_, v);
}
void RecordWriter::WriteDouble(double v) {
    StoreLittle(bytes_, v);
}

void RecordWriter::WriteString(const std::string& s) {
    // A String field holds at most 65535 characters in its stored form.
    size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
    // The length and the bytes use the same n, so a text of 70000 characters is stored as its
    // first 65535 and the next field still starts where the reader expects it.
    StoreLittle(bytes_, static_cast<uint16_t>(n));
    bytes_.insert(bytes_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

void RecordWriter::WritePlainText(const std::string& s) {
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void RecordWriter::WriteDescriptor1(int32_t count, int32_t lower) {
    WriteInteger(1);
    WriteLong(count);
    WriteLong(lower);
}

// ReadDescriptor refuses more than 8 dimensions, so a longer list written here could not be read
// back.
void RecordWriter::WriteDescriptor(const std::vector<ArrayBounds>& dims) {
    WriteInteger(static_cast<int16_t>(dims.size()));
    for (const auto& d : dims) {
        WriteLong(d.count);
        WriteLong(d.lower);
    }
}

}  // namespace vp
