// SPDX-License-Identifier: GPL-3.0-or-later
// NDB, VOR/ILS, marker and exclusion sections.
#include "tools/bglbuilder/bgl_builder.h"

namespace vp::bglbuild {

namespace {

// One byte 0x15, four zeros and a 32-bit list offset at +5.
constexpr int kDirectoryEntry = 9;

void WriteNdb(ByteWriter& w, const NdbSpec& n) {
    w.U8(n.Type).Raw(EncodeNdbFrequency(n.FrequencyKhz));
    w.Raw(EncodeCoord24(n.Lat, true)).Raw(EncodeCoord24(n.Lon, false));
    w.I16(n.Elevation).U8(n.RangeCode).Text(n.Ident, 5).Text(n.Name, 24);
}

void WriteRadio(ByteWriter& w, const RadioSpec& r) {
    w.U8(r.Type).U8(r.RangeCode).U16(EncodeHeading(r.MagVar)).U8(r.Flags);
    w.Raw(EncodeCoord24(r.Lat, true)).Raw(EncodeCoord24(r.Lon, false)).I16(r.Elevation);
    // A VOR keeps the course word as 0, so ident and name stand at the same place in both kinds of
    // record.
    w.U16(r.Type == 4 ? 0 : EncodeHeading(r.Course)).Text(r.Ident, 5).Text(r.Name, 24);
    // A VOR ends here with 44 bytes; any other type gets the 10-byte ILS tail.
    if (r.Type == 4) return;
    w.Raw(EncodeCoord24(r.Lat2, true))
        .Raw(EncodeCoord24(r.Lon2, false))
        .Zeros(2)
        .I16(r.GlideSlopeRaw);
}

void WriteMarker(ByteWriter& w, const MarkerSpec& m) {
    const size_t start = w.Size();
    w.U8(m.Type).U8(m.Length).Raw(EncodeCoord24(m.Lat, true)).Raw(EncodeCoord24(m.Lon, false));
    w.I16(m.Elevation);
    // The fields take 10 bytes, and a larger Length is filled up with zeros. A smaller one is
    // stored as stated, while the record still has 10 bytes.
    if (m.Length > 10) w.Zeros(static_cast<size_t>(m.Length) - (w.Size() - start));
}

// A band directory of lists (0x15 entries, a closing byte) followed by the lists, each list
// closed by a byte 0. Offsets are relative to base (the section start).
template <typename Spec, typename WriteFn>
void WriteBandedLists(ByteWriter& w, size_t base, const std::vector<std::vector<Spec>>& bands,
                      WriteFn write) {
    // The directory need not start at the writer's beginning: a VOR/ILS channel's directory
    // follows the channel table and earlier channels.
    const size_t dir = w.Size();
    for (size_t k = 0; k < bands.size(); ++k) w.U8(0x15).Zeros(8);
    w.U8(0);
    for (size_t k = 0; k < bands.size(); ++k) {
        // The entry keeps offset 0, and no closing byte is written for the band.
        if (bands[k].empty()) continue;
        w.PatchU32(dir + k * kDirectoryEntry + 5, static_cast<uint32_t>(w.Size() - base));
        for (const Spec& s : bands[k]) write(w, s);
        w.U8(0);
    }
}

}  // namespace

Bytes BuildNdbSection(const std::vector<std::vector<NdbSpec>>& bands) {
    ByteWriter w;
    WriteBandedLists(w, 0, bands, WriteNdb);
    return w.Take();
}

Bytes BuildMarkerSection(const std::vector<std::vector<MarkerSpec>>& bands) {
    ByteWriter w;
    WriteBandedLists(w, 0, bands, WriteMarker);
    return w.Take();
}

Bytes BuildMarkerSectionCutAtItsEnd(const std::vector<MarkerSpec>& list) {
    ByteWriter w;
    // A directory with one entry: the list starts at 10, behind the 9-byte entry and the closing
    // byte.
    w.U8(0x15).Zeros(4).U32(kDirectoryEntry + 1).U8(0);
    for (const MarkerSpec& m : list) WriteMarker(w, m);
    // Nothing may follow this byte in the file, a trailer included, or the next byte would be
    // taken as the missing length.
    w.U8(4);
    return w.Take();
}

Bytes BuildVorIlsSection(const std::vector<ChannelSpec>& channels) {
    ByteWriter w;
    // Channel entries are 5 bytes, a byte 1 and the offset at +1, which the loop below fills in.
    for (size_t k = 0; k < channels.size(); ++k) w.U8(1).U32(0);
    w.U8(0);
    for (size_t k = 0; k < channels.size(); ++k) {
        if (channels[k].Bands.empty()) continue;
        w.PatchU32(k * 5 + 1, static_cast<uint32_t>(w.Size()));
        // Base 0 makes the list offsets count from the section start, not from the channel's
        // directory. With two channels the table takes 11 bytes; the first channel's directory is
        // at 11 and, with one band, its list at 21.
        WriteBandedLists(w, 0, channels[k].Bands, WriteRadio);
    }
    return w.Take();
}

Bytes BuildExclusionSection(const std::vector<ExclusionSpec>& records) {
    ByteWriter w;
    for (const ExclusionSpec& e : records) {
        // Types other than 3 and 4 are written as this byte alone. No end is added here, so the
        // caller closes the list with a record of type 0.
        w.U8(e.Type);
        if (e.Type == 3) {
            // Latitudes are signed metres in 24.8 form: twice the latitude units.
            w.U16(e.Kinds)
                .Raw(EncodeSigned32(e.North * 2, true))
                .Raw(EncodeSigned32(e.South * 2, true));
            w.Raw(EncodeCoord32(e.East, false)).Raw(EncodeCoord32(e.West, false));
        } else if (e.Type == 4) {
            w.Zeros(12);
        }
    }
    return w.Take();
}

}  // namespace vp::bglbuild
