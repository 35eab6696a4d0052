// SPDX-License-Identifier: GPL-3.0-or-later
// Object section: band directory, object headers, scenery code and library records.
#include "tools/bglbuilder/bgl_builder.h"

namespace vp::bglbuild {

int ObjectHeaderLength(int type) {
    // Type, 8 zeros and flag take 10 bytes, and the length field follows: one byte makes 11, two
    // make 12, four make 14. Type 13 has a two-byte length and one byte of padding. Types not
    // listed get the four-byte form.
    switch (type) {
        case 4:
        case 7:
        case 10:
            return 11;
        case 5:
        case 8:
        case 11:
            return 12;
        case 13:
            return 13;
        default:
            return 14;
    }
}

Bytes BuildObject(const ObjectSpec& object) {
    const int header = ObjectHeaderLength(object.Type);
    // The length covers header and body. A one-byte field can state 255 at most, so a type 4, 7 or
    // 10 object has room for a body of 244 bytes. A stated TotalLength changes this field but not
    // the bytes written.
    const int64_t total =
        object.TotalLength.value_or(header + static_cast<int64_t>(object.Body.size()));
    ByteWriter w;
    w.U8(object.Type).Zeros(8).U8(object.Flag);
    if (header == 11)
        w.U8(static_cast<int>(total));
    else if (header == 14)
        w.U32(static_cast<uint32_t>(total));
    else
        w.U16(static_cast<int>(total));
    // Adds the one padding byte of type 13; for the other types the header is already complete.
    w.Zeros(static_cast<size_t>(header) - w.Size());
    w.Raw(object.Body);
    return w.Take();
}

Bytes BuildObjectSection(const std::vector<BandSpec>& bands) {
    ByteWriter w;
    // The directory is written with zero offsets first, since a band's start is known once the
    // bands before it are written. With two bands it takes 2 * 9 + 1 = 19 bytes, so the first band
    // starts at 19.
    for (size_t k = 0; k < bands.size(); ++k) w.U8(0x15).Zeros(8);
    w.U8(0);
    for (size_t k = 0; k < bands.size(); ++k) {
        const uint32_t start = static_cast<uint32_t>(w.Size());
        // The offset sits at +5 of the 9-byte entry and counts from the section start. A stated
        // Start replaces it, yet the band's objects are still written. An empty band gets the
        // place where its objects would have begun.
        w.PatchU32(k * 9 + 5, bands[k].Start ? static_cast<uint32_t>(*bands[k].Start) : start);
        for (const ObjectSpec& o : bands[k].Objects) w.Raw(BuildObject(o));
    }
    return w.Take();
}

SceneryCodeWriter& SceneryCodeWriter::Plain(int opcode, size_t length) {
    Op(opcode);
    // The length includes the opcode word and must be at least 2.
    Zeros(length - 2);
    return *this;
}

SceneryCodeWriter& SceneryCodeWriter::Relative(int opcode, int offset, size_t length) {
    Op(opcode).I16(offset);
    Zeros(length - 4);
    return *this;
}

SceneryCodeWriter& SceneryCodeWriter::RotatedCall(int opcode, int offset, double heading) {
    Op(opcode).I16(offset);
    // The gap puts the heading at +8 for 33 and at +10 otherwise.
    Zeros(opcode == 0x33 ? 4 : 6);
    U16(EncodeHeading(heading));
    return *this;
}

SceneryCodeWriter& SceneryCodeWriter::MovedCall(int offset, int east, int up, int north,
                                                double heading) {
    Op(0x46).I16(offset).I16(east).I16(up).I16(north).Zeros(8);
    U16(EncodeHeading(heading)).Zeros(2);
    return *this;
}

SceneryCodeWriter& SceneryCodeWriter::RefPoint(int opcode, double scale, double lat, double lon,
                                               double alt) {
    // The file holds units per metre, the inverse of the argument: 0.5 metres per unit is stored
    // as 2.0. The scale must not be 0. It is placed at +10, the latitude at +16, the longitude at
    // +22 and the altitude at +26.
    Op(opcode).Zeros(8).Raw(EncodeFixed16(1.0 / scale)).Zeros(2).Raw(EncodeLat32(lat)).Zeros(2);
    Raw(EncodeCoord32(lon, false)).Raw(EncodeCoord48(alt));
    return *this;
}

SceneryCodeWriter& SceneryCodeWriter::RefPoint3C(double lat, double lon, double alt) {
    Op(0x3C).Zeros(10).Raw(EncodeLat32(lat)).Zeros(2).Raw(EncodeCoord32(lon, false));
    Raw(EncodeCoord48(alt));
    return *this;
}

SceneryCodeWriter& SceneryCodeWriter::RefPoint82(double lat, double lon, int32_t altMetres) {
    Op(0x82).Zeros(4).Raw(EncodeLat32(lat)).Zeros(2).Raw(EncodeCoord32(lon, false)).I32(altMetres);
    return *this;
}

SceneryCodeWriter& SceneryCodeWriter::Scale34(int w) {
    Op(0x34).Zeros(6).I16(w);
    return *this;
}

SceneryCodeWriter& SceneryCodeWriter::ScaleFixed(int opcode, double scale) {
    Op(opcode).Zeros(opcode == 0x83 ? 6 : 8).Raw(EncodeFixed16(1.0 / scale));
    // 4C has two more bytes behind the scale, which bring it to 16.
    if (opcode == 0x4C) Zeros(2);
    return *this;
}

SceneryCodeWriter& SceneryCodeWriter::Colour(int opcode, int colour) {
    Op(opcode).U16(colour);
    return *this;
}

LibraryWriter& LibraryWriter::Reference(int headerIndex, int w4, int w6, int w8) {
    U16(161).U16(headerIndex).U16(w4).U16(w6).U16(w8);
    return *this;
}

LibraryWriter& LibraryWriter::Header(const std::vector<LibraryEntrySpec>& entries, int count) {
    constexpr int kEntryLength = 24;
    const int n = count < 0 ? static_cast<int>(entries.size()) : count;
    // The index words follow n, but the entry records follow the real list. Two entries give 6 + 4
    // + 48 = 58; with a stated count of 3 it is 60.
    const int total = 6 + 2 * n + kEntryLength * static_cast<int>(entries.size());
    U16(100).U16(total).U16(n).Zeros(2 * static_cast<size_t>(n));
    for (const LibraryEntrySpec& e : entries)
        U16(e.Tag).U16(kEntryLength).Zeros(4).I32(e.Id).Text(e.Name, 12, '\0');
    return *this;
}

}  // namespace vp::bglbuild
