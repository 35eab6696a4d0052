// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/bglbuilder/bgl_geometry_code.h"

namespace vp::bglbuild {

void RunwayClassic(SceneryCodeWriter& w, const RunwayCommandSpec& r, int opcode) {
    // The writer may already hold other commands, so the padding is measured from this command's
    // start.
    const size_t start = w.Size();
    w.Op(opcode)
        .Zeros(2)
        .Raw(EncodeLat32(r.Lat))
        .Zeros(2)
        .Raw(EncodeCoord32(r.Lon, false))
        .Zeros(2);
    w.I16(r.Elevation).Zeros(2).U16(EncodeHeading(r.Heading)).I16(r.LengthFt).I16(r.WidthFt);
    w.U8(r.Lights)
        .U8(r.Number)
        .Zeros(2)
        .U8(r.Surface)
        .Zeros(1)
        .I16(r.Threshold0)
        .Zeros(2)
        .I16(r.Threshold1);
    // The fields end at +38, which leaves 26 zeros up to the fixed 64 bytes.
    w.Zeros(64 - (w.Size() - start));
}

void RunwayLater(SceneryCodeWriter& w, const RunwayCommandSpec& r, int length) {
    const size_t start = w.Size();
    w.Op(0xAA)
        .U16(length)
        .Zeros(3)
        .Raw(EncodeLat32(r.Lat))
        .Zeros(2)
        .Raw(EncodeCoord32(r.Lon, false))
        .Zeros(2);
    w.I16(r.Elevation).Zeros(2).U16(EncodeHeading(r.Heading)).I16(r.LengthFt).I16(r.WidthFt);
    // Unlike the classic command, the surface (+31) comes before the number (+33), and the lights
    // have a byte of padding behind them.
    w.U8(r.Lights)
        .Zeros(1)
        .U8(r.Surface)
        .Zeros(1)
        .U8(r.Number)
        .Zeros(2)
        .I16(r.Threshold0)
        .Zeros(2)
        .I16(r.Threshold1);
    const size_t written = w.Size() - start;
    // The fields take 42 bytes, so the default length of 68 adds 26 zeros. A smaller length
    // changes the length word but does not cut the fields; the test keeps the unsigned difference
    // from wrapping.
    if (static_cast<size_t>(length) > written) w.Zeros(static_cast<size_t>(length) - written);
}

void VertexList(SceneryCodeWriter& w, int first, const std::vector<VertexSpec>& v, int opcode) {
    w.Op(opcode).I16(first).I16(static_cast<int>(v.size()));
    for (const auto& x : v) {
        // The file order is east, up, north, while VertexSpec declares East, North, Up; brace
        // initializers must follow the struct's order.
        w.I16(x.East).I16(x.Up).I16(x.North);
        if (opcode == 0x29) w.Zeros(6);
    }
}

void VertexRow(SceneryCodeWriter& w, int first, int n, VertexSpec a, VertexSpec b) {
    // The two end points are stored with the count n, not the vertices between them, so the
    // command is 18 bytes for any n.
    w.Op(0x31).I16(first).I16(n).I16(a.East).I16(a.Up).I16(a.North).I16(b.East).I16(b.Up).I16(
        b.North);
}

void Surface(SceneryCodeWriter& w, const std::vector<int>& indices) {
    w.Op(0x05);
    // Each index is a 4-byte command of its own, so a triangle takes 2 + 3 * 4 + 2 = 16 bytes.
    for (int i : indices) w.Op(0x0F).I16(i);
    w.Op(0x08);
}

void Polygon(SceneryCodeWriter& w, int opcode, const std::vector<int>& indices, int normalUp) {
    // The normal's up part is at +6 and the indices start at +14; a triangle takes 20 bytes.
    w.Op(opcode).I16(static_cast<int>(indices.size())).Zeros(2).I16(normalUp).Zeros(6);
    for (int i : indices) w.I16(i);
}

void Building(SceneryCodeWriter& w, int opcode, int flags, int east, int north, int a, int b) {
    w.Op(opcode).U16(flags).Zeros(2).I16(east).Zeros(2).I16(north).Zeros(2).I16(a).I16(b);
}

void BuildingA0(SceneryCodeWriter& w, int flags, int a, int b) {
    // The word 10 is the command's own length, opcode included, and has to change if an operand is
    // added.
    w.Op(0xA0).U16(10).U16(flags).I16(a).I16(b);
}

void RibbonWide(SceneryCodeWriter& w, int opcode, int width, int x, int y) {
    w.Op(opcode).I16(width).I16(x).Zeros(2).I16(y);
}

void RibbonContinue(SceneryCodeWriter& w, int opcode, int x, int y) {
    w.Op(opcode).I16(x).Zeros(2).I16(y);
}

void RibbonA8(SceneryCodeWriter& w, int kind, int width, int x, int y) {
    w.Op(0xA8).U16(kind).I16(width).I16(x).Zeros(2).I16(y);
}

void WaterGrid(SceneryCodeWriter& w, int a, int b, int sizeX, int sizeY, int originX, int originY,
               const std::array<uint8_t, 64>& textures) {
    // The variable part is two bytes for each of (a + 1)(b + 1) points. With a = b = 1 the command
    // has 88 + 8 = 96 bytes.
    const size_t length = 88 + 2 * static_cast<size_t>(a + 1) * static_cast<size_t>(b + 1);
    w.Op(0xA3).U16(a).U16(b).I16(sizeX).I16(sizeY).I16(originX).I16(originY);
    // 14 bytes are written and 64 are kept for the textures, so these zeros place the textures at
    // the very end; for a = b = 1 there are 18.
    w.Zeros(length - 64 - 14);
    w.Raw(textures);
}

void WaterGroup(SceneryCodeWriter& w, int texture, int a, int b, int sizeX, int sizeY, int originX,
                int originY) {
    const size_t length = 28 + 2 * static_cast<size_t>(a + 1) * static_cast<size_t>(b + 1);
    w.Op(0xA5).U16(texture).Zeros(2).U16(a).U16(b).I16(sizeX).I16(sizeY).I16(originX).Zeros(2).I16(
        originY);
    // 20 bytes are written so far. With a = b = 1 the length is 36, which leaves 16 zeros.
    w.Zeros(length - 20);
}

}  // namespace vp::bglbuild
