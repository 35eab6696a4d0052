// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/scenery_area.h"

namespace vp {

std::string SceneryArea::FilePath(int32_t i) const {
    const std::string& dir = Directories.at(static_cast<size_t>(i));
    const std::string& name = FileNames.at(static_cast<size_t>(i));
    if (dir.empty()) return name;
    // Folders chosen on this system are native; folders from a Windows installation keep "\".
    const char sep =
        dir.find('\\') == std::string::npos && dir.find('/') != std::string::npos ? '/' : '\\';
    if (dir.back() == sep) return dir + name;
    return dir + sep + name;
}

int32_t AreaState::FindAreaById(int32_t id) const {
    for (int32_t i = 1; i <= AreaList.UpperBound(); ++i) {
        if (AreaList[static_cast<size_t>(i)].AreaId == id) return i;
    }
    return 0;
}

}  // namespace vp
