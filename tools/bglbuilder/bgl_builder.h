// Builder of scenery (BGL) files from stated values: the 0x7E header with its section
// offsets and the sections of radio aids, exclusions and objects with their scenery code and
// library objects. Tests, benchmarks and the bglbuild command make their files with it.
// Further sections and commands are written by their own files next to this one (they take
// a ByteWriter or SceneryCodeWriter and hand the bytes to BglFileBuilder::SetSection).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/bglbuilder/byte_writer.h"

namespace vp::bglbuild {

// Index of a header dword (same numbering as the reader's BglHeaderSlot).
enum Slot : int {
    kVorIls = 0,         // 0x12
    kObjects = 9,        // 0x3A
    kRunwayList = 11,    // 0x42
    kNdb = 14,           // 0x4E
    kMarkers = 16,       // 0x66
    kExclusions = 19,    // 0x72
    kFacilityMark = 20,  // 0x76
    kSlotCount = 22,
};
inline constexpr size_t kHeaderSize = 0x7E;
inline constexpr uint32_t kFacilityMarkerValue = 0x87654321u;
size_t SlotPosition(int slot);

class BglFileBuilder {
  public:
    // Coverage of the file (degrees).
    BglFileBuilder& Bounds(double north, double south, double east, double west);
    // VOR/ILS channel numbers at 0x16 and 0x18.
    BglFileBuilder& Channels(int first, int last);
    // Places the bytes behind the header (sections follow in the order they were set) and
    // stores their offset in the slot.
    BglFileBuilder& SetSection(int slot, Bytes bytes);
    // Stores a value in a slot as it is (offsets past the end, the facility marker).
    BglFileBuilder& SetSlotValue(int slot, uint32_t value);
    BglFileBuilder& FacilityMarker() { return SetSlotValue(kFacilityMark, kFacilityMarkerValue); }
    // Bytes appended behind all sections (room for a following section to start later).
    BglFileBuilder& Trailer(Bytes bytes);

    Bytes Build() const;
    void WriteTo(const std::filesystem::path& path) const;

  private:
    std::array<uint8_t, 4> north_{}, south_{}, east_{}, west_{};
    int firstChannel_ = 0, lastChannel_ = 0;
    std::vector<std::pair<int, Bytes>> sections_;
    std::map<int, uint32_t> values_;
    Bytes trailer_;
};

// ---- Radio aids ----

struct NdbSpec {
    double Lat = 0, Lon = 0;
    int Elevation = 0;  // metres
    int RangeCode = 0;  // x 2048 m
    double FrequencyKhz = 0;
    std::string Ident, Name;  // padded with blanks to 5 and 24
    int Type = 4;
};
// One list per band; an empty list writes a band entry with offset 0.
Bytes BuildNdbSection(const std::vector<std::vector<NdbSpec>>& bands);

// A VOR (Type 4, 44 bytes) or ILS (Type 5 or 6, 54 bytes) record.
struct RadioSpec {
    int Type = 4;
    int RangeCode = 0;
    double MagVar = 0;  // degrees
    int Flags = 0;
    double Lat = 0, Lon = 0;
    int Elevation = 0;
    double Course = 0;  // ILS localizer course
    std::string Ident, Name;
    double Lat2 = 0, Lon2 = 0;  // ILS second position
    int GlideSlopeRaw = 0;      // ILS, / 2286.66666 gives degrees
};
struct ChannelSpec {
    std::vector<std::vector<RadioSpec>> Bands;  // no bands: channel offset 0
};
// Channel table, then each channel's band directory and record lists. A list ends with a
// byte 0 (a type that ends it).
Bytes BuildVorIlsSection(const std::vector<ChannelSpec>& channels);

struct MarkerSpec {
    int Type = 4;     // 4 inner, 5 middle, 6 outer, 7 other
    int Length = 10;  // record length byte
    double Lat = 0, Lon = 0;
    int Elevation = 0;
};
Bytes BuildMarkerSection(const std::vector<std::vector<MarkerSpec>>& bands);
// One list of markers followed by a record cut after its type byte, unclosed: set as the file's
// last section, the list ends at the file's last byte with the record's length byte missing
// (its reader warns "LoadAPT16MRKArea: ReclenError, Reclenchar NULL").
Bytes BuildMarkerSectionCutAtItsEnd(const std::vector<MarkerSpec>& list);

// ---- Exclusions ----

struct ExclusionSpec {
    int Type = 3;  // 3 rectangle, 4 a 13-byte record that is skipped, 0 end
    int Kinds = 0;
    double North = 0, South = 0, East = 0, West = 0;
};
Bytes BuildExclusionSection(const std::vector<ExclusionSpec>& records);

// ---- Objects ----

// Scenery code: each command an opcode word with its operands.
class SceneryCodeWriter : public BasicByteWriter<SceneryCodeWriter> {
  public:
    // Opcode word; operands follow with the ByteWriter calls.
    SceneryCodeWriter& Op(int opcode) {
        U16(opcode);
        return *this;
    }
    // An opcode whose operands are zeros up to length bytes in all.
    SceneryCodeWriter& Plain(int opcode, size_t length);
    SceneryCodeWriter& End(int opcode = 0x22) { return Op(opcode); }
    // Jump or call with its 16-bit operand at +2 relative to the command itself
    // (0D, 56, 70, 21, 43: 4 bytes; 23, 32, 5A, 75: 4 bytes; 3B, 41, 74: 6 bytes).
    SceneryCodeWriter& Relative(int opcode, int offset, size_t length = 4);
    // Rotated call 33 (10 bytes, heading at +8) or 4A (12 bytes, heading at +10).
    SceneryCodeWriter& RotatedCall(int opcode, int offset, double heading);
    // Rotated and moved call 46 (22 bytes): east +4, up +6, north +8, heading +18.
    SceneryCodeWriter& MovedCall(int offset, int east, int up, int north, double heading);
    // Reference point 2F or 77 (32 bytes): scale as metres per unit, lat, lon, alt metres.
    SceneryCodeWriter& RefPoint(int opcode, double scale, double lat, double lon, double alt);
    // 3C (28 bytes): reference point without scale.
    SceneryCodeWriter& RefPoint3C(double lat, double lon, double alt);
    // 82 (20 bytes): reference point with whole metres.
    SceneryCodeWriter& RefPoint82(double lat, double lon, int32_t altMetres);
    // 34 (10 bytes): scale 2^(w - 16).
    SceneryCodeWriter& Scale34(int w);
    // 83 (12 bytes, fixed at +8) and 4C (16 bytes, fixed at +10): scale as metres per unit.
    SceneryCodeWriter& ScaleFixed(int opcode, double scale);
    // Colour 14 or 52.
    SceneryCodeWriter& Colour(int opcode, int colour);
};

// Library records (the body of a type-14 object).
struct LibraryEntrySpec {
    int32_t Id = 0;
    std::string Name;  // NUL-padded to a 12-byte name field
    int Tag = 67;
};
class LibraryWriter : public BasicByteWriter<LibraryWriter> {
  public:
    LibraryWriter& Reference(int headerIndex, int w4 = 0, int w6 = 0, int w8 = 0);
    // Tag 100 with its entries; count defaults to the number of entries.
    LibraryWriter& Header(const std::vector<LibraryEntrySpec>& entries, int count = -1);
    LibraryWriter& End() {
        U16(0);
        return *this;
    }
};

struct ObjectSpec {
    int Type = 5;  // 4..14; the length field's width follows the type
    int Flag = 2;  // used when above 1
    Bytes Body;
    std::optional<int64_t> TotalLength;  // instead of header + body
};
struct BandSpec {
    std::vector<ObjectSpec> Objects;
    std::optional<int32_t> Start;  // instead of the real start (0: unused band)
};
// Header length of an object type (11, 12, 13 or 14).
int ObjectHeaderLength(int type);
Bytes BuildObject(const ObjectSpec& object);
// Band directory, then the bands in order.
Bytes BuildObjectSection(const std::vector<BandSpec>& bands);

}  // namespace vp::bglbuild
