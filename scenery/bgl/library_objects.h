// Library objects of a scenery file: tables that name textures and objects by number. They
// are read in the scan's library pass and looked up by texture number in the block pass.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/units/scenery_units.h"

namespace vp {

// Entry Id that marks a water texture.
inline constexpr int32_t WaterTextureId = 0x4836EF1A;

struct LibraryReference {  // tag 161, 10 bytes
    int32_t HeaderIndex = 0;
    int32_t Word4 = 0, Word6 = 0, Word8 = 0;
    std::string Raw;
};

struct LibraryHeader {  // tag 100
    int32_t FirstEntry = 0;
    int32_t Count = 0;
    std::string Raw;
};

struct LibraryEntry {  // tag 67
    int32_t Id = 0;
    std::string Name;
    std::string Raw;
};

// The library tables of one scenery file. Texture numbers count that file's tag-161 records
// from 0 and header indexes its tag-100 records, so each file keeps its own tables.
struct LibraryObjectTables {
    std::vector<LibraryReference> References;
    std::vector<LibraryHeader> Headers;
    std::vector<LibraryEntry> Entries;

    void Reset() {
        References.clear();
        Headers.clear();
        Entries.clear();
    }
    bool Empty() const { return References.empty() && Headers.empty() && Entries.empty(); }
};

// Reads the records of one library object body, positions start up to end (exclusive,
// 1-based in the band text), into tables. A malformed or cut record ends the object; what
// was read stays.
void ReadLibraryObjects(ByteView band, int64_t start, int64_t end, LibraryObjectTables& tables);

// Index of the entry that texture number t leads to (selector s picks among the header's
// entries), or -1.
int32_t FindLibraryEntry(const LibraryObjectTables& tables, int32_t t, int32_t s);

// True when texture number t leads to an entry whose Id is WaterTextureId.
bool IsWaterTexture(const LibraryObjectTables& tables, int32_t t);

}  // namespace vp
