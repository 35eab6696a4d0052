// SPDX-License-Identifier: GPL-3.0-or-later
// Vertex lists, ground surfaces, upward-facing polygons and buildings of the scenery code,
// into the scan's vertex table, ScanSurfaces / ScanSurfacePoints and ScanBuildings.
#pragma once

#include "scenery/bgl/scenery_code_handlers.h"

namespace vp {

// Vertex lists 0E, 1A, 29 and the vertex row 31.
void HandleVertexList(const SceneryCommand& command, SceneryWalk& walk);
void HandleVertexRow(const SceneryCommand& command, SceneryWalk& walk);
// Surface begun (05), point (0F, 10), closed (08).
void HandleSurfaceBegin(const SceneryCommand& command, SceneryWalk& walk);
void HandleSurfacePoint(const SceneryCommand& command, SceneryWalk& walk);
void HandleSurfaceClose(const SceneryCommand& command, SceneryWalk& walk);
// Polygons 62, 27, 2A, 3E, 60, 20, 7A, 1D, 7B.
void HandlePolygonSurface(const SceneryCommand& command, SceneryWalk& walk);
// Buildings 49, 64 and A0.
void HandleBuilding(const SceneryCommand& command, SceneryWalk& walk);

}  // namespace vp
