// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/radio_sections.h"

#include <cmath>

#include "core/geo/geodesy.h"
#include "platform/message_service.h"
#include "scenery/bgl/text_case.h"

namespace vp {

namespace {

// Reads radio aids by following offsets from a section's directory to lists of fixed-layout
// records, and appends each decoded record to the tables of the file context. NDB and marker
// sections have one directory level; VOR/ILS sections have a channel list in front of it, and the
// channel's place in that list gives the frequency. List offsets count from the section start,
// also in the VOR/ILS case. Offsets stay 0-based until PositionOf turns them into the 1-based
// positions of the byte view. The loops test that an entry or record fits before reading its
// fields, so a truncated file ends a list early.
constexpr int kDirectoryEntry = 9;
// The sizes reach exactly to the end of the last field read: 18 + 24 = 42 for an NDB, 20 + 24 = 44
// for a VOR, 52 + 2 = 54 for an ILS and 8 + 2 = 10 for a marker. The checks against them thus
// cover all field reads below.
constexpr int kNdbRecord = 42;
constexpr int kVorRecord = 44;
constexpr int kIlsRecord = 54;
constexpr int kMarkerRecord = 10;
constexpr float kRangeUnit = 2048;
// A raw glide slope word of 6860 becomes 3.0.
constexpr float kGlideSlopeUnit = 2286.66666f;

// Position (1-based) of a 0-based file offset.
int64_t PositionOf(int64_t fileOffset) {
    return fileOffset + 1;
}

// Does not clip at the end of the view, unlike the TextAt of record_bounds.h. The caller must have
// checked that all n bytes from pos are there.
std::string TextAt(const ByteView& v, int64_t pos, size_t n) {
    return std::string(reinterpret_cast<const char*>(v.data()) + (pos - 1), n);
}

// Walks a band directory (0x15 entries) at the section start and calls visit with each
// non-zero relative list offset. visit returns false to end the section.
template <typename Visit>
void ForEachBandList(const ByteView& f, int64_t sectionOffset, Visit visit) {
    for (int64_t p = PositionOf(sectionOffset); f.Has(p, kDirectoryEntry) && f.At(p) == 0x15;
         p += kDirectoryEntry) {
        // Taken as unsigned, so a value with the top bit set points far beyond the file, where the
        // next Has check fails, instead of pointing back before the section.
        const uint32_t rel = static_cast<uint32_t>(ReadInt32At(f, p + 5));
        if (rel != 0 && !visit(sectionOffset + rel)) return;
    }
}

}  // namespace

// Removes the space character only. Text of nothing but blanks gives an empty string, which
// ReadNdbList uses to recognise a record without an ident.
std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string NavaidNameCase(const std::string& name) {
    if (name.size() < 2) return name;
    std::string out = name;
    // Lowers everything after the first character, not word by word: "SAN JOSE" becomes "San
    // jose". The cast to unsigned char keeps bytes above 127 from turning negative.
    for (size_t k = 1; k < out.size(); ++k)
        out[k] = static_cast<char>(LowerChar(static_cast<unsigned char>(out[k])));
    return out;
}

void ReadNdbSection(BglFileContext& file, int64_t sectionOffset) {
    ForEachBandList(file.File, sectionOffset, [&](int64_t list) {
        ReadNdbList(file, list);
        // An NDB list has no way to end the section; the next directory entry is read in any case.
        return true;
    });
}

void ReadNdbList(BglFileContext& file, int64_t listOffset) {
    const ByteView& f = file.File;
    for (int64_t p = PositionOf(listOffset); f.Has(p, kNdbRecord) && f.At(p) == 4;
         p += kNdbRecord) {
        // The ident is tested before a row is appended, so a blank one leaves no half-filled row.
        // The loop header still moves on to the next record.
        std::string ident = TrimBlanks(TextAt(f, p + 13, 5));
        if (ident.empty()) continue;
        NdbRecord& n = file.Tables.NdbTable.emplace_back();
        n.Frequency = BcdToFrequency3(f.Field(p + 1, 3));
        n.Lat = static_cast<float>(ReadBglCoord24(f.Field(p + 4, 3), true));
        n.Lon = static_cast<float>(ReadBglCoord24(f.Field(p + 7, 3), false));
        n.Elevation = ReadInt16At(f, p + 10);
        n.Range = f.At(p + 12) * kRangeUnit;
        n.Ident = std::move(ident);
        n.Name = NavaidNameCase(TrimBlanks(TextAt(f, p + 18, 24)));
        n.AreaId = file.AreaId;
        n.FileIndex = file.FileIndex;
    }
}

void ReadVorIlsSection(BglFileContext& file, int64_t sectionOffset, int32_t firstChannel) {
    const ByteView& f = file.File;
    int32_t channel = firstChannel;
    // The channel counts up for entries with a zero offset too, because the frequency depends on
    // the entry's place. With firstChannel 2 the third entry is channel 4, giving 10820, which is
    // 108.20 MHz.
    for (int64_t p = PositionOf(sectionOffset); f.Has(p, 5) && f.At(p) == 1; p += 5, ++channel) {
        const uint32_t rel = static_cast<uint32_t>(ReadInt32At(f, p + 1));
        if (rel != 0) ReadVorIlsList(file, sectionOffset + rel, sectionOffset, 10800 + 5 * channel);
    }
}

namespace {

// Needs kVorRecord bytes at p; the caller checks this.
void AddVor(BglFileContext& file, int64_t p, float mhz) {
    const ByteView& f = file.File;
    VorRecord& v = file.Tables.VorTable.emplace_back();
    v.Range = f.At(p + 1) * kRangeUnit;
    v.MagVar = static_cast<float>(ReadBglHeading(f.Field(p + 2, 2), 180));
    v.Flags = f.At(p + 4);
    v.Lat = static_cast<float>(ReadBglCoord24(f.Field(p + 5, 3), true));
    v.Lon = static_cast<float>(ReadBglCoord24(f.Field(p + 8, 3), false));
    v.Elevation = ReadInt16At(f, p + 11);
    v.Frequency = mhz;
    v.Ident = TrimBlanks(TextAt(f, p + 15, 5));
    v.Name = NavaidNameCase(TrimBlanks(TextAt(f, p + 20, 24)));
    v.AreaId = file.AreaId;
    v.FileIndex = file.FileIndex;
}

// The second position is kept when it lies on the localizer line behind the first; the
// course difference is compared the short way round, so courses near north compare right.
bool KeepsSecondPosition(double lat1, double lon1, double lat2, double lon2, float course) {
    // A second position of 0/0 counts as not given.
    if (lat2 == 0 && lon2 == 0) return false;
    // The second point is passed first, so this is the course from it to the first point, to be
    // compared with the localizer course.
    const float c = CourseBetween(static_cast<float>(lon2), static_cast<float>(lat2),
                                  static_cast<float>(lon1), static_cast<float>(lat1));
    // With a course of 359.8 and c = 0.3 the plain difference is -359.5; the short way round it is
    // 0.5, which is within the limit of 1 degree.
    return std::fabs(NegateAngle180(c - course)) <= 1.0f;
}

// Needs kIlsRecord bytes at p. The course has to be read before the two positions are compared,
// and the name keeps its case, unlike that of a VOR.
void AddIls(BglFileContext& file, int64_t p, float mhz) {
    const ByteView& f = file.File;
    IlsRecord& r = file.Tables.IlsTable.emplace_back();
    r.Range = f.At(p + 1) * kRangeUnit;
    r.MagVar = static_cast<float>(ReadBglHeading(f.Field(p + 2, 2), 180));
    r.Flags = f.At(p + 4);
    const double lat1 = ReadBglCoord24(f.Field(p + 5, 3), true);
    const double lon1 = ReadBglCoord24(f.Field(p + 8, 3), false);
    r.Elevation = ReadInt16At(f, p + 11);
    r.Course = static_cast<float>(ReadBglHeading(f.Field(p + 13, 2), 360));
    r.Ident = TrimBlanks(TextAt(f, p + 15, 5));
    r.Name = TrimBlanks(TextAt(f, p + 20, 24));
    const double lat2 = ReadBglCoord24(f.Field(p + 44, 3), true);
    const double lon2 = ReadBglCoord24(f.Field(p + 47, 3), false);
    const bool second = KeepsSecondPosition(lat1, lon1, lat2, lon2, r.Course);
    r.Lat = static_cast<float>(second ? lat2 : lat1);
    r.Lon = static_cast<float>(second ? lon2 : lon1);
    r.GlideSlope = static_cast<float>(ReadInt16At(f, p + 52) / kGlideSlopeUnit);
    r.Frequency = mhz;
    r.AreaId = file.AreaId;
    r.FileIndex = file.FileIndex;
}

}  // namespace

// Needs both offsets: the directory is read at directoryOffset, but its entries count from
// sectionOffset. One list may mix VOR and ILS records, each moving on by its own size.
void ReadVorIlsList(BglFileContext& file, int64_t directoryOffset, int64_t sectionOffset,
                    int32_t channelFrequency) {
    const ByteView& f = file.File;
    const float mhz = static_cast<float>(channelFrequency) / 100.0f;
    for (int64_t d = PositionOf(directoryOffset); f.Has(d, kDirectoryEntry) && f.At(d) == 0x15;
         d += kDirectoryEntry) {
        const uint32_t rel = static_cast<uint32_t>(ReadInt32At(f, d + 5));
        if (rel == 0) continue;
        for (int64_t p = PositionOf(sectionOffset + rel); f.Has(p, 1);) {
            const uint8_t type = f.At(p);
            if (type == 4 && f.Has(p, kVorRecord)) {
                // A station below -10 m ends the channel.
                if (ReadInt16At(f, p + 11) < -10) return;
                AddVor(file, p, mhz);
                p += kVorRecord;
            } else if ((type == 5 || type == 6) && f.Has(p, kIlsRecord)) {
                AddIls(file, p, mhz);
                p += kIlsRecord;
            } else {
                // An unknown type or a record cut off by the file end finishes this list only; the
                // next directory entry follows.
                break;
            }
        }
    }
}

void ReadMarkerSection(BglFileContext& file, int64_t sectionOffset) {
    ForEachBandList(file.File, sectionOffset,
                    [&](int64_t list) { return LoadAPT16MRKArea(file, list); });
}

bool LoadAPT16MRKArea(BglFileContext& file, int64_t listOffset) {
    static const char* const kNames[] = {"IM", "MM", "OM"};
    const ByteView& f = file.File;
    for (int64_t p = PositionOf(listOffset); f.Has(p, 1);) {
        const uint8_t type = f.At(p);
        // Any other type is the normal end of the list, so the section goes on with its next list.
        if (type < 4 || type > 7) return true;
        if (!f.Has(p + 1, 1)) {
            ShowMessage("LoadAPT16MRKArea: ReclenError, Reclenchar NULL", MsgButtons::Ok,
                        MsgIcon::Warning);
            return false;
        }
        const uint8_t length = f.At(p + 1);
        if (length == 0) return false;  // would never advance
        // Type 7 is passed over by its length byte and adds no marker.
        if (type != 7) {
            if (!f.Has(p, kMarkerRecord)) return false;
            MarkerRecord& m = file.Tables.MarkerTable.emplace_back();
            m.Kind = type;
            m.Lat = static_cast<float>(ReadBglCoord24(f.Field(p + 2, 3), true));
            m.Lon = static_cast<float>(ReadBglCoord24(f.Field(p + 5, 3), false));
            m.Elevation = ReadInt16At(f, p + 8);
            // Types 4, 5 and 6 give IM, MM and OM; type 7 never gets here, so the index stays
            // within the three names.
            m.Name = kNames[type - 4];
            m.AreaId = file.AreaId;
            m.FileIndex = static_cast<int16_t>(file.FileIndex);
        }
        // Moves on by the record's own length byte rather than kMarkerRecord, so a record of 12
        // bytes has its last two passed over.
        p += length;
    }
    return true;
}

}  // namespace vp
