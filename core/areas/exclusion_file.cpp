// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/exclusion_file.h"

#include <algorithm>
#include <cstring>

#include "core/units/scenery_units.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/whole_file.h"

namespace vp {
namespace {

// Layout of the file, offsets in bytes.
constexpr size_t kHeaderEdges = 2;
// Four edges of 4 bytes each.
constexpr size_t kEdgesLength = 16;
// These fill 96 bytes: 2 + 16 + 96 = 114, the place of the section offset field.
constexpr size_t kZeroLongs = 24;
constexpr size_t kSectionOffsetField = 114;
// Ten bytes behind the 4-byte offset field: 114 + 4 + 10 = 128, where the section begins.
constexpr size_t kZeroIntegers = 5;
constexpr uint8_t kExclusionRecordType = 3;
// The section starts at 128 with one type byte and two bytes of Kinds, so its edges begin at 131.
// With 16 bytes of edges and a closing zero the file ends at 148.
constexpr size_t kSectionEdges = 131;

// Low byte first, whatever the byte order of the machine: 0x0102 is stored as 02 01.
void PutInteger(std::vector<uint8_t>& out, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    out.push_back(static_cast<uint8_t>(u & 0xFF));
    out.push_back(static_cast<uint8_t>(u >> 8));
}

void PutLong(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

// Reads back what PutLong wrote, starting with the highest byte. The caller must make sure that
// four bytes exist from at onwards.
int32_t LongAt(const std::vector<uint8_t>& b, size_t at) {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | b[at + static_cast<size_t>(i)];
    return static_cast<int32_t>(u);
}

// The byte at to is not tested.
bool AllZero(const std::vector<uint8_t>& b, size_t from, size_t to) {
    return std::all_of(b.begin() + static_cast<ptrdiff_t>(from),
                       b.begin() + static_cast<ptrdiff_t>(to), [](uint8_t x) { return x == 0; });
}

bool SamePair(float a1, float a2, float b1, float b2) {
    return (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
}

}  // namespace

void WriteBglBounds(std::vector<uint8_t>& out, const ExclusionRecord& e) {
    // Rect: X1 west, Y1 south, X2 east, Y2 north.
    PutLong(out, LatToBglUnits(e.Rect.Y2));
    PutLong(out, LatToBglUnits(e.Rect.Y1));
    PutLong(out, CoordToBglFixed(e.Rect.X2, false));
    PutLong(out, CoordToBglFixed(e.Rect.X1, false));
}

// Appends the parts strictly in file order, with the edges once in the header and once in the
// section. sectionOffset only changes the stored field; the section itself stays at byte 128.
std::vector<uint8_t> ExclusionBglBytes(const ExclusionRecord& e, int32_t sectionOffset) {
    std::vector<uint8_t> out;
    out.reserve(kExclusionFileSize);
    PutInteger(out, 1);
    WriteBglBounds(out, e);
    for (size_t i = 0; i < kZeroLongs; ++i) PutLong(out, 0);
    PutLong(out, sectionOffset);
    for (size_t i = 0; i < kZeroIntegers; ++i) PutInteger(out, 0);
    out.push_back(kExclusionRecordType);
    PutInteger(out, e.Kinds);
    WriteBglBounds(out, e);
    out.push_back(0);
    return out;
}

bool WriteExclusionBgl(const ExclusionRecord& e, const std::string& path, int32_t sectionOffset) {
    std::string error;
    if (WriteFileAtomically(std::filesystem::path(path), ExclusionBglBytes(e, sectionOffset),
                            &error))
        return true;
    ShowMessage("Scenery file '" + MessageText(path) + "' cannot be written !\r\nReason: " + error,
                MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

// The size test comes first and stops the chain, so the fixed offsets behind it stay inside the
// buffer. The Kinds at bytes 129 and 130 are not compared, so an exclusion of any kind qualifies,
// and the edges need only agree between header and section.
int32_t ProbeBglSections(const std::string& path) {
    std::vector<uint8_t> b;
    if (!ReadWholeFile(std::filesystem::path(path), b)) return kProbeUnreadable;
    // Only a file that is exactly the layout this program writes counts as exclusion-only: any
    // other file may hold scenery this test does not know about, and must not be deleted.
    const bool exact =
        b.size() == kExclusionFileSize && b[0] == 1 && b[1] == 0 &&
        AllZero(b, kHeaderEdges + kEdgesLength, kSectionOffsetField) &&
        LongAt(b, kSectionOffsetField) == kExclusionSectionOffset &&
        AllZero(b, kSectionOffsetField + 4, kSectionOffsetField + 4 + 2 * kZeroIntegers) &&
        b[kExclusionSectionOffset] == kExclusionRecordType &&
        std::memcmp(&b[kHeaderEdges], &b[kSectionEdges], kEdgesLength) == 0 &&
        b[kSectionEdges + kEdgesLength] == 0;
    return exact ? kProbeExclusionOnly : kProbeOtherScenery;
}

// Edges are compared exactly, without tolerance, and the X and Y pairs may be swapped
// independently of each other.
bool IsSameExclusion(const ExclusionRecord& a, const ExclusionRecord& b) {
    return a.Kinds == b.Kinds && a.AreaId == b.AreaId && a.FileIndex == b.FileIndex &&
           SamePair(a.Rect.X1, a.Rect.X2, b.Rect.X1, b.Rect.X2) &&
           SamePair(a.Rect.Y1, a.Rect.Y2, b.Rect.Y1, b.Rect.Y2);
}

}  // namespace vp
