// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/bgl_file_context.h"

namespace vp {

// Fills header from fixed places in the file's leading bytes: bounds in degrees, the channel pair,
// then the section offsets. A file shorter than kBglHeaderSize returns false before header is
// touched.
bool ParseBglHeader(ByteView file, BglHeader& header) {
    if (file.size() < kBglHeaderSize) return false;
    // Views count from 1, hence the + 1.
    header.North = ReadBglLat32(file.Field(0x02 + 1, 4));
    header.South = ReadBglLat32(file.Field(0x06 + 1, 4));
    header.East = ReadBglCoord32(file.Field(0x0A + 1, 4), false);
    header.West = ReadBglCoord32(file.Field(0x0E + 1, 4), false);
    header.FirstChannel = ReadInt16At(file, 0x16 + 1);
    header.LastChannel = ReadInt16At(file, 0x18 + 1);
    for (int slot = 0; slot < kHeaderSlotCount; ++slot)
        header.SectionOffsets[slot] = static_cast<uint32_t>(
            ReadInt32At(file, static_cast<int64_t>(BglHeaderSlotPosition(slot)) + 1));
    return true;
}

}  // namespace vp
