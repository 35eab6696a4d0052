// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/scenery_area.h"

#include "platform/paths.h"

namespace vp {

// Builds the path of one scenery file, where an index outside either list throws, and finds areas
// by id with a linear search.
std::string SceneryArea::FilePath(int32_t i) const {
    return JoinProgramPath(Directories.at(static_cast<size_t>(i)),
                           FileNames.at(static_cast<size_t>(i)));
}

// The search starts at 1, so the scratch element 0 is never found.
int32_t AreaState::FindAreaById(int32_t id) const {
    for (int32_t i = 1; i <= AreaList.UpperBound(); ++i) {
        if (AreaList[static_cast<size_t>(i)].AreaId == id) return i;
    }
    return 0;
}

}  // namespace vp
