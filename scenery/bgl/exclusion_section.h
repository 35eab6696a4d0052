// Exclusion section of a scenery file into ExclusionTable.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "scenery/bgl/bgl_file_context.h"

namespace vp {

// Reads rectangles (type 3), skips type-4 records, ends at a 0 byte, an unknown type or the
// end of the file.
void ReadExclusionSection(BglFileContext& file, int64_t sectionOffset);

}  // namespace vp
