// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/library_objects.h"

namespace vp {

namespace {

// Splits a library object into references, headers and entries that point to each other by index,
// then follows those indexes from a texture number to an entry. ReadLibraryObjects steps from tag
// to tag and hands each tag-100 record to ReadHeaderRecord, which also takes in the entries behind
// it. Records are appended in reading order, and that order is what the indexes count.
constexpr int kReferenceTag = 161, kHeaderTag = 100, kEntryTag = 67;
constexpr int kReferenceLength = 10, kEntryFixedLength = 12;

// pos is 1-based and the caller must have checked the range. The explicit length keeps NUL bytes
// in the copy.
std::string BytesAt(const ByteView& v, int64_t pos, size_t n) {
    return std::string(reinterpret_cast<const char*>(v.data()) + (pos - 1), n);
}

std::string CutAtNul(std::string s) {
    const size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    return s;
}

// Reads a tag-100 record at p; false when the library object ends with it.
bool ReadHeaderRecord(const ByteView& band, int64_t p, int64_t end, LibraryObjectTables& t,
                      int64_t& next) {
    if (!band.Has(p, 6)) return false;
    const int32_t total = ReadWordAt(band, p + 2);
    const int32_t count = ReadWordAt(band, p + 4);
    // Six fixed bytes plus one word per entry: a count of 3 makes 12 bytes.
    const int64_t rawLength = 6 + 2 * static_cast<int64_t>(count);
    if (!band.Has(p, static_cast<size_t>(rawLength))) return false;
    // Taken before the entries are added: with 5 entries already stored, this header's first one
    // is index 5.
    LibraryHeader header{static_cast<int32_t>(t.Entries.size()), count,
                         BytesAt(band, p, rawLength)};
    int64_t q = p + rawLength;
    for (int32_t k = 0; k < count; ++k) {
        // A length of 0 stands for an unreadable entry head and fails the test below.
        const int32_t length = band.Has(q, 4) ? ReadWordAt(band, q + 2) : 0;
        // Another tag, or an entry cut short, ends the object; this header is not kept.
        if (!band.Has(q, 4) || ReadWordAt(band, q) != kEntryTag || length < kEntryFixedLength ||
            !band.Has(q, static_cast<size_t>(length)) || q >= end)
            return false;
        // Entries are stored at once, so those read before a failure stay in the table without a
        // header pointing to them.
        t.Entries.push_back(
            {ReadInt32At(band, q + 8),
             CutAtNul(BytesAt(band, q + kEntryFixedLength, length - kEntryFixedLength)),
             BytesAt(band, q, length)});
        q += length;
    }
    t.Headers.push_back(std::move(header));
    // A record length that cannot move on ends the object.
    if (total < 6) return false;
    // The next record is found from the stated total, counted from p, not from where the entries
    // stopped.
    next = p + total;
    return true;
}

}  // namespace

void ReadLibraryObjects(ByteView band, int64_t start, int64_t end, LibraryObjectTables& t) {
    for (int64_t p = start; p < end && band.Has(p, 2);) {
        const int32_t tag = ReadWordAt(band, p);
        if (tag == kReferenceTag) {
            if (!band.Has(p, kReferenceLength)) return;
            t.References.push_back({ReadWordAt(band, p + 2), ReadWordAt(band, p + 4),
                                    ReadWordAt(band, p + 6), ReadWordAt(band, p + 8),
                                    BytesAt(band, p, kReferenceLength)});
            p += kReferenceLength;
        } else if (tag == kHeaderTag) {
            int64_t next = p;
            if (!ReadHeaderRecord(band, p, end, t, next)) return;
            p = next;
        } else {
            return;  // 0 or an unknown tag
        }
    }
}

int32_t FindLibraryEntry(const LibraryObjectTables& t, int32_t texture, int32_t selector) {
    if (texture < 0 || static_cast<size_t>(texture) >= t.References.size()) return -1;
    const int32_t h = t.References[texture].HeaderIndex;
    if (h < 0 || static_cast<size_t>(h) >= t.Headers.size()) return -1;
    const LibraryHeader& header = t.Headers[h];
    if (header.Count <= 0) return -1;
    // The remainder of a negative number is negative in C++, so Count is added and the remainder
    // taken again: selector -1 with 3 entries gives 2.
    const int32_t k = ((selector % header.Count) + header.Count) % header.Count;
    return header.FirstEntry + k;
}

bool IsWaterTexture(const LibraryObjectTables& t, int32_t texture) {
    const int32_t e = FindLibraryEntry(t, texture, 0);
    return e >= 0 && static_cast<size_t>(e) < t.Entries.size() && t.Entries[e].Id == WaterTextureId;
}

}  // namespace vp
