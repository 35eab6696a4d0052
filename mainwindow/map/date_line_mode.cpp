// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/date_line_mode.h"

#include "core/world/date_line.h"
#include "core/world/world_files.h"

namespace vp {

// Sets the view for the chosen longitude range and then brings the map data into that same range.
// The polyline layers are read again before they are wrapped, so that lines split at the seam of
// the previous mode are not split a second time.
void ToggleMapCentre(bool dateLineMode, const std::filesystem::path& systemFolder, WorldData& world,
                     SceneryTables& scenery, MapView& view) {
    view.ZoomFactor = 1;
    view.MapCentreLat = 0;
    ReadWorldLayers(systemFolder, world);
    if (dateLineMode) {
        // Both modes keep the bounds 0.05 degrees short of the seam at either side, which leaves
        // 359.9 degrees in each.
        view.WorldBounds.West = 0.05;
        view.WorldBounds.East = 359.95;
        view.MapCentreLon = 180;
    } else {
        view.WorldBounds.West = -179.95;
        view.WorldBounds.East = 179.95;
        view.MapCentreLon = 0;
    }
    const LonRange r = LonRangeOf(dateLineMode);
    WrapPolylineFile(world.BorderPoints, world.BorderLines, r.Lo, r.Hi);
    WrapPolylineFile(world.RiverMapPoints, world.RiverMapLines, r.Lo, r.Hi);
    WrapPolylineFile(world.LakePoints, world.LakeLines, r.Lo, r.Hi);
    WrapPolylineFile(world.LowerAirwayPoints, world.LowerAirwayLines, r.Lo, r.Hi);
    WrapPolylineFile(world.UpperAirwayPoints, world.UpperAirwayLines, r.Lo, r.Hi);
    WrapNavaidLongitudes(r.Lo, r.Hi, scenery);
}

}  // namespace vp
