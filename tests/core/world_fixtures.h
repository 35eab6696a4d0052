// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary folders and small tables for the world data tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/world/world_data.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::test {

using WorldTempDir = ::vp::testing::TempFolder;

// Helpers that put bytes on disk and build polyline tables for the world tests. AddLine stores the
// points made by Pt and appends a header with their index range and box; LonsOf walks such a range
// to read the longitudes back. WriteBytes can stop after a given number of bytes, which gives the
// tests their truncated files.
inline void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes,
                       size_t keep = SIZE_MAX) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(std::min(keep, bytes.size())));
}

inline PolylinePoint Pt(float lon, float lat, int32_t level = 4) {
    PolylinePoint p;
    p.Level = level;
    p.Lat = lat;
    p.Lon = lon;
    return p;
}

// Appends one line of the given points behind the used tables; bounds from the points.
inline void AddLine(Table1<PolylinePoint>& points, Table1<PolylineHeader>& lines,
                    const std::vector<PolylinePoint>& pts) {
    PolylineHeader h;
    // The new range starts behind the last used point. With no points given, LastPoint stays one
    // below FirstPoint, the form of an empty line.
    h.FirstPoint = points.UpperBound() + 1;
    for (const auto& p : pts) {
        points.push_back(p);
        h.MinLat = std::min(h.MinLat, p.Lat);
        h.MaxLat = std::max(h.MaxLat, p.Lat);
        h.MinLon = std::min(h.MinLon, p.Lon);
        h.MaxLon = std::max(h.MaxLon, p.Lon);
    }
    h.LastPoint = points.UpperBound();
    lines.push_back(h);
}

inline std::vector<float> LonsOf(const Table1<PolylinePoint>& points, const PolylineHeader& h) {
    std::vector<float> out;
    // LastPoint is included, and an empty line gives an empty vector.
    for (int32_t k = h.FirstPoint; k <= h.LastPoint; ++k) out.push_back(points[k].Lon);
    return out;
}

}  // namespace vp::test
