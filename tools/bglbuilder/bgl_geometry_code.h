// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry commands of the scenery code for builder-made files: runway commands, vertex
// lists, surfaces, polygons, buildings and ribbons, written into a SceneryCodeWriter.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/bglbuilder/bgl_builder.h"

namespace vp::bglbuild {

struct RunwayCommandSpec {
    double Lat = 0, Lon = 0;
    int Elevation = 0;
    double Heading = 0;
    int LengthFt = 0, WidthFt = 0;
    int Lights = 0;  // classic: the flag byte (the number fills the word's high byte)
    int Number = 0;
    int Surface = 0;
    int Threshold0 = 0, Threshold1 = 0;
};
// 42 or 44: 64 bytes.
void RunwayClassic(SceneryCodeWriter& w, const RunwayCommandSpec& r, int opcode = 0x42);
// AA: length bytes in all (the length word at +2 says so).
void RunwayLater(SceneryCodeWriter& w, const RunwayCommandSpec& r, int length = 68);

struct VertexSpec {
    int East = 0, North = 0, Up = 0;
};
// 1A (6-byte records) or 29 (12-byte records) from index first.
void VertexList(SceneryCodeWriter& w, int first, const std::vector<VertexSpec>& v,
                int opcode = 0x1A);
// 31: n vertices from a to b.
void VertexRow(SceneryCodeWriter& w, int first, int n, VertexSpec a, VertexSpec b);
// 05, one 0F per index, 08.
void Surface(SceneryCodeWriter& w, const std::vector<int>& indices);
// A polygon of 2-byte indices with a 14-byte header (27, 2A, 3E, 60) and its normal's up part.
void Polygon(SceneryCodeWriter& w, int opcode, const std::vector<int>& indices, int normalUp);
// 49 or 64 (18 bytes).
void Building(SceneryCodeWriter& w, int opcode, int flags, int east, int north, int a, int b);
// A0 (10 bytes).
void BuildingA0(SceneryCodeWriter& w, int flags, int a, int b);
// Ribbon start (6E, 69, 6B, 78, 79: w at +2, x at +4, y at +8; 10 bytes) and continue
// (6F, 6A, 6C: x at +2, y at +6; 8 bytes).
void RibbonWide(SceneryCodeWriter& w, int opcode, int width, int x, int y);
void RibbonContinue(SceneryCodeWriter& w, int opcode, int x, int y);
// A8 (12 bytes): kind word at +2, w at +4, x at +6, y at +10.
void RibbonA8(SceneryCodeWriter& w, int kind, int width, int x, int y);

// A3: an a x b group whose 8 x 8 texture numbers (row y, column x at [8y + x]) end the
// command; 88 + 2(a + 1)(b + 1) bytes.
void WaterGrid(SceneryCodeWriter& w, int a, int b, int sizeX, int sizeY, int originX, int originY,
               const std::array<uint8_t, 64>& textures);
// A5: one texture over the group; 28 + 2(a + 1)(b + 1) bytes.
void WaterGroup(SceneryCodeWriter& w, int texture, int a, int b, int sizeX, int sizeY, int originX,
                int originY);

}  // namespace vp::bglbuild
