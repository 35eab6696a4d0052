// SPDX-License-Identifier: GPL-3.0-or-later
// Where the map centres for an object: its record's position, an airway segment's midpoint,
// or an airway's last stored segment start; 0/0 for an unknown id.
#pragma once

#include <cstdint>

#include "core/geo/geodesy.h"
#include "core/records/scenery_tables.h"
#include "core/world/world_data.h"
#include "mainwindow/map/map_view.h"

namespace vp {

GeoPoint ObjectPosition(const SceneryTables& scenery, const WorldData& world, int32_t id,
                        int32_t segment);

// Sets the view's centre to the object (zoom kept); the caller applies the view and repaints.
void CentreMapOnObject(MapView& view, const SceneryTables& scenery, const WorldData& world,
                       int32_t id, int32_t segment);

}  // namespace vp
