// Object section of a scenery file: latitude bands of objects, each object a header and
// scenery code or a library object.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/units/scenery_units.h"
#include "scenery/bgl/bgl_file_context.h"

namespace vp {

// Library pass: reads the library objects of the first band into the file's library tables.
// Block pass: walks the scenery code of every band's objects.
void ReadObjectSection(BglFileContext& file, bool libraryPass);

// Start (relative to the section) and length of each band, in directory order. A band ends
// where the nearest other band start after its own lies, else at the end of the section (the
// nearest later section of the file, or the end of the file); an empty entry (0) ends no
// band, and a start repeated by a later entry is read once (length 0 there).
struct ObjectBand {
    int64_t Start = 0;
    int64_t Length = 0;
};
std::vector<ObjectBand> ReadBandDirectory(const BglFileContext& file, int64_t sectionOffset);

// Walks the objects of one band text (positions 1-based).
void WalkObjectBlock(BglFileContext& file, int64_t bandFileOffset, ByteView band, bool libraryPass);

// Object type 4..14 at position i, with its total and header length; 0 when no further
// object (past the band, another type, a length shorter than the header).
int ParseObjectHeader(ByteView band, int64_t i, int64_t& totalLength, int64_t& headerLength);

}  // namespace vp
