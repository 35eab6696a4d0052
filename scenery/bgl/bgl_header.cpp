// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/bgl_file_context.h"
#include "scenery/bgl/bgl_units.h"

namespace vp {

bool ParseBglHeader(std::span<const uint8_t> file, BglHeader& header) {
    using namespace bglunits;
    if (file.size() < kBglHeaderSize) return false;
    header.North = ReadBglLat32(file, 0x02);
    header.South = ReadBglLat32(file, 0x06);
    header.East = ReadBglCoord32(file, 0x0A, false);
    header.West = ReadBglCoord32(file, 0x0E, false);
    header.FirstChannel = ReadInt16At(file, 0x16);
    header.LastChannel = ReadInt16At(file, 0x18);
    for (int slot = 0; slot < kHeaderSlotCount; ++slot)
        header.SectionOffsets[slot] = ReadDwordAt(file, BglHeaderSlotPosition(slot));
    return true;
}

}  // namespace vp
