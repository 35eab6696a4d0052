// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/delete_scenery_area.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"

namespace vp {

namespace {

// Moves the last entry n into slot i together with its area file. Without a file (or when the
// rename fails) the moved area has no stored scan and is loaded from its scenery files.
void MoveLastEntryInto(const std::filesystem::path& home, AreaState& areas, int32_t i, int32_t n) {
    SceneryArea& last = areas.AreaList[static_cast<size_t>(n)];
    const size_t bound = static_cast<size_t>(std::max(last.FileCount, 0)) + 1;
    last.FileNames.resize(bound);
    last.Directories.resize(bound);
    areas.AreaList[static_cast<size_t>(i)] = std::move(last);
    SceneryArea& moved = areas.AreaList[static_cast<size_t>(i)];

    std::error_code ec;
    const auto from = AreaFilePath(home, n);
    moved.DbFileNumber = 0;
    if (std::filesystem::exists(from, ec)) {
        std::filesystem::rename(from, AreaFilePath(home, i), ec);
        if (!ec) moved.DbFileNumber = static_cast<int16_t>(i);
    }
}

}  // namespace

AreaDeleteResult DeleteSceneryArea(const std::filesystem::path& home, AreaState& areas,
                                   int32_t index) {
    const int32_t n = areas.AreaCount();
    if (index < 1 || index > n) return AreaDeleteResult::NoSuchArea;
    if (IsAreaLoaded(areas, index)) {
        ShowMessage(kAreaLoadedNoDelete, MsgButtons::Ok, MsgIcon::Warning);
        return AreaDeleteResult::AreaLoaded;
    }
    DeleteAreaFile(home, index);
    if (index < n) MoveLastEntryInto(home, areas, index, n);
    areas.AreaList.resize(static_cast<size_t>(n));
    // A loaded area stays loaded under its new index.
    for (size_t k = 1; k < areas.LoadedAreas.size(); ++k) {
        if (areas.LoadedAreas[k] == n) areas.LoadedAreas[k] = index;
    }
    // The stored list must match the deleted and renamed files.
    WriteAreaCatalogue(home, areas);
    return AreaDeleteResult::Deleted;
}

}  // namespace vp
