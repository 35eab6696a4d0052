// SPDX-License-Identifier: GPL-3.0-or-later
// The developer's world outline converter: World.txt (latitude, longitude pairs, one a line,
// "0, 0" between polygons) into the binary outline World.Map, with polygons cut where they
// cross the date line or the Greenwich meridian.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/scenery_records.h"

namespace vp {

struct OutlinePoint {
    float Lat = 0, Lon = 0;
};

// The running bounds of the polygon being built, in this order.
struct OutlineBounds {
    float MinLat = 0, MaxLat = 0, MinLon = 0, MaxLon = 0;
};

// Empty value of the running bounds after a polygon is closed.
inline constexpr OutlineBounds kEmptyOutlineBounds{400, -400, 400, -400};

// State of the converter window while it is loaded.
struct WorldOutline {
    std::vector<PolylineHeader> OutlinePolygons{PolylineHeader{}};  // from index 0
    std::vector<OutlinePoint> OutlinePoints;                        // from index 0
    int32_t OutlinePointCount = 0;    // points stored by the last load
    std::vector<std::string> Report;  // lines of the report list
};

// Stores point i (growing the table when needed) and widens the running bounds by it.
void StoreOutlinePoint(std::vector<OutlinePoint>& points, int32_t i, float lat, float lon,
                       OutlineBounds& bounds);

// Copies the running bounds into polygon n, adds 1 to n, enlarges the table to 0..n and
// empties the running bounds.
void CloseOutlinePolygon(std::vector<PolylineHeader>& polygons, int32_t& n, OutlineBounds& bounds);

// Reads homeFolder/World.txt into the outline tables and appends a report line; returns the
// number of points stored (0 with an error line when the file is missing or not pairs of
// numbers).
int32_t ImportWorldOutline(const std::filesystem::path& homeFolder, WorldOutline& outline);

// Writes homeFolder/World.Map from the tables (points 0..pointCount - 1) and appends a report
// line. Returns false, with an error line, when nothing was loaded or the file cannot be
// written.
bool ExportWorldOutline(const std::filesystem::path& homeFolder, WorldOutline& outline,
                        int32_t pointCount);

}  // namespace vp
