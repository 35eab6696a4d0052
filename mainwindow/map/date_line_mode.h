// SPDX-License-Identifier: GPL-3.0-or-later
// Switching the map between normal mode (longitudes -180..180) and date-line mode (0..360,
// the date line in the middle of the map).
#pragma once

#include <filesystem>

#include "core/records/scenery_tables.h"
#include "core/world/date_line.h"
#include "core/world/world_data.h"
#include "mainwindow/map/map_view.h"

namespace vp {

// The engine part of View > Center DateLine, after its check has been flipped: zoom 1 and
// centre latitude 0, the five world layers re-read from systemFolder (the home folder's
// db\System), the world bounds and centre longitude of the mode, every layer wrapped and split
// at the seam, and the navaid tables wrapped. The caller resets the scale combo without a
// drawing, shows the hourglass, applies the view to the pane and repaints it.
void ToggleMapCentre(bool dateLineMode, const std::filesystem::path& systemFolder, WorldData& world,
                     SceneryTables& scenery, MapView& view);

}  // namespace vp
