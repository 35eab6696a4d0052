// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting a scenery area with its area file. The last area of the list fills the hole, so the
// list stays without gaps and every area keeps an area file that carries its slot number.
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/areas/scenery_area.h"

namespace vp {

inline constexpr const char* kAreaLoadedNoDelete =
    "This scenery is currently loaded. It cannot be deleted!";

enum class AreaDeleteResult {
    Deleted,     // the entry is gone and areas.cfg rewritten
    AreaLoaded,  // refused with a warning; nothing changed
    NoSuchArea,  // index outside the list; nothing changed
};

// Deletes AreaList(index) and its area file, moves the last entry (and its area file) into the
// slot, renumbers LoadedAreas and writes areas.cfg at once.
AreaDeleteResult DeleteSceneryArea(const std::filesystem::path& home, AreaState& areas,
                                   int32_t index);

}  // namespace vp
