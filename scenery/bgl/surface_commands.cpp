// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/surface_commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "scenery/scan/table_room.h"

namespace vp {

namespace {

constexpr int64_t kVertexRoom = 5000;  // extra room when the table grows
constexpr int kVertexRecord = 6;       // East, Up, North words
// Room the surface tables gain at least when they are full.
constexpr size_t kSurfaceRoom = 5000;
constexpr size_t kSurfacePointRoom = 50000;

struct PolygonLayout {
    uint16_t opcode;
    int countAt;      // word holding n
    int conditionAt;  // word that must be above 0 (the normal's upward part); 0: none
    int header;       // first vertex index
    int entry;        // bytes per vertex index
};
constexpr PolygonLayout kPolygons[] = {
    {0x62, 4, 0, 6, 2},  {0x27, 2, 6, 14, 2},  {0x2A, 2, 6, 14, 2},
    {0x3E, 2, 6, 14, 2}, {0x60, 2, 6, 14, 2},  {0x20, 2, 6, 14, 6},
    {0x7A, 2, 6, 14, 6}, {0x1D, 2, 12, 16, 2}, {0x7B, 2, 6, 16, 6},
};

const PolygonLayout* PolygonLayoutOf(uint16_t opcode) {
    for (const PolygonLayout& p : kPolygons)
        if (p.opcode == opcode) return &p;
    return nullptr;
}

bool Has(const SceneryCommand& c, int64_t offset, size_t n) {
    return offset + static_cast<int64_t>(n) <= c.Length && c.Has(offset, n);
}
int32_t Word(const SceneryCommand& c, int64_t offset) {
    return ReadInt16At(c.Band, c.At(offset));
}

// Room for vertices first .. first + n - 1, keeping what is there.
void MakeVertexRoom(std::vector<SceneryVertex>& table, int64_t first, int64_t n) {
    const int64_t needed = first + n;
    if (static_cast<int64_t>(table.size()) < needed)
        table.resize(static_cast<size_t>(needed + kVertexRoom));
}

SceneryVertex VertexRecord(const SceneryCommand& c, int64_t offset) {
    return {static_cast<float>(Word(c, offset)), static_cast<float>(Word(c, offset + 4)),
            static_cast<float>(Word(c, offset + 2))};
}

// The vertex at index, none when the table holds no such index.
std::optional<SceneryVertex> VertexAt(const ScanState& scan, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= scan.VertexTable.size()) return std::nullopt;
    return scan.VertexTable[static_cast<size_t>(index)];
}

float SurfaceAltitude(const CodeState& code, const LocalFrame& frame, double highestUp) {
    if (code.RefAlt > kRefAltAboveGround)
        return static_cast<float>(frame.OffsetAlt + code.RefAlt + highestUp * code.CodeScale);
    return static_cast<float>(-(frame.OffsetAlt + 100000.0 + highestUp * code.CodeScale));
}

SurfacePoint Place(const SceneryWalk& walk, const SceneryVertex& v) {
    const PlacedPoint p =
        PlaceLocalPoint(walk.File.Code, walk.Frame, v.East, v.North, walk.File.Code.CodeScale);
    return {static_cast<float>(p.Lon), static_cast<float>(p.Lat)};
}

}  // namespace

void HandleVertexList(const SceneryCommand& c, SceneryWalk& walk) {
    if (!Has(c, 2, 2)) return;
    const int32_t index = Word(c, 2);
    int64_t n = 1, first = 4, step = kVertexRecord;
    if (c.Opcode != 0x0E) {
        if (!Has(c, 4, 2)) return;
        n = Word(c, 4);
        first = 6;
        step = c.Opcode == 0x29 ? 12 : kVertexRecord;
    }
    if (index < 0 || n <= 0) return;
    auto& table = walk.File.Scan.VertexTable;
    MakeVertexRoom(table, index, n);
    for (int64_t k = 0; k < n && Has(c, first + k * step, kVertexRecord); ++k)
        table[static_cast<size_t>(index + k)] = VertexRecord(c, first + k * step);
}

void HandleVertexRow(const SceneryCommand& c, SceneryWalk& walk) {
    if (!Has(c, 2, 16)) return;
    const int32_t n = Word(c, 4), index = Word(c, 2);
    if (n < 2 || index < 0) return;
    auto& table = walk.File.Scan.VertexTable;
    MakeVertexRoom(table, index, n);
    const SceneryVertex a{static_cast<float>(Word(c, 6)), static_cast<float>(Word(c, 10)),
                          static_cast<float>(Word(c, 8))};
    const SceneryVertex b{static_cast<float>(Word(c, 12)), static_cast<float>(Word(c, 16)),
                          static_cast<float>(Word(c, 14))};
    for (int32_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / (n - 1);
        table[static_cast<size_t>(index + k)] = {
            static_cast<float>(a.East + (b.East - a.East) * t),
            static_cast<float>(a.North + (b.North - a.North) * t),
            static_cast<float>(a.Up + (b.Up - a.Up) * t)};
    }
}

void HandleSurfaceBegin(const SceneryCommand&, SceneryWalk& walk) {
    ScanState& scan = walk.File.Scan;
    SurfaceRecord s;
    s.FirstPoint = scan.ScanSurfacePoints.Count() + 1;
    MakeScanTableRoom(scan.ScanSurfaces, 1, kSurfaceRoom, scan.Progress);
    scan.ScanSurfaces.push_back(s);
    walk.File.Code.SurfaceOpen = -1;
    walk.File.Code.SurfacePointsSoFar = 0;
    walk.Geometry.SurfaceSumLon = walk.Geometry.SurfaceSumLat = walk.Geometry.SurfaceMaxUp = 0;
}

void HandleSurfacePoint(const SceneryCommand& c, SceneryWalk& walk) {
    if (!walk.File.Code.SurfaceOpen || !Has(c, 2, 2)) return;
    const auto v = VertexAt(walk.File.Scan, Word(c, 2));
    if (!v) return;  // an index the table does not hold is passed over
    const SurfacePoint p = Place(walk, *v);
    ScanState& scan = walk.File.Scan;
    MakeScanTableRoom(scan.ScanSurfacePoints, 1, kSurfacePointRoom, scan.Progress);
    scan.ScanSurfacePoints.push_back(p);
    walk.Geometry.SurfaceSumLon += p.Lon;
    walk.Geometry.SurfaceSumLat += p.Lat;
    walk.Geometry.SurfaceMaxUp = std::max<double>(walk.Geometry.SurfaceMaxUp, v->Up);
    ++walk.File.Code.SurfacePointsSoFar;
}

void HandleSurfaceClose(const SceneryCommand&, SceneryWalk& walk) {
    CodeState& code = walk.File.Code;
    ScanState& scan = walk.File.Scan;
    if (!code.SurfaceOpen || scan.ScanSurfaces.Count() == 0) return;
    const int32_t n = code.SurfacePointsSoFar;
    if (n < 2) {
        const int32_t first = scan.ScanSurfaces.back().FirstPoint;
        scan.ScanSurfaces.pop_back();
        if (first >= 1 && first - 1 <= scan.ScanSurfacePoints.Count())
            scan.ScanSurfacePoints.resize(static_cast<size_t>(first));
    } else {
        SurfaceRecord& s = scan.ScanSurfaces.back();
        s.CentreLon = static_cast<float>(walk.Geometry.SurfaceSumLon / n);
        s.CentreLat = static_cast<float>(walk.Geometry.SurfaceSumLat / n);
        s.Altitude = SurfaceAltitude(code, walk.Frame, walk.Geometry.SurfaceMaxUp);
        s.FirstPoint = scan.ScanSurfacePoints.Count() - n + 1;
        s.PointCount = n;
        s.Kind = 5;
        s.Color = code.CurrentColor;
        s.Index = scan.ScanSurfaces.Count();
    }
    code.SurfaceOpen = 0;
}

void HandlePolygonSurface(const SceneryCommand& c, SceneryWalk& walk) {
    const PolygonLayout* layout = PolygonLayoutOf(c.Opcode);
    if (!layout || !Has(c, layout->countAt, 2)) return;
    const int32_t n = Word(c, layout->countAt);
    if (layout->conditionAt &&
        (!Has(c, layout->conditionAt, 2) || Word(c, layout->conditionAt) <= 0))
        return;
    if (n < 2 || !Has(c, layout->header + static_cast<int64_t>(n - 1) * layout->entry, 2)) return;
    std::vector<SurfacePoint> points;
    points.reserve(static_cast<size_t>(n));
    double sumLon = 0, sumLat = 0, highestUp = 0;
    for (int32_t k = 0; k < n; ++k) {
        const auto v = VertexAt(walk.File.Scan,
                                Word(c, layout->header + static_cast<int64_t>(k) * layout->entry));
        if (!v) return;  // a polygon with an index the table does not hold is passed over
        points.push_back(Place(walk, *v));
        sumLon += points.back().Lon;
        sumLat += points.back().Lat;
        highestUp = std::max<double>(highestUp, v->Up);
    }
    ScanState& scan = walk.File.Scan;
    SurfaceRecord s;
    s.FirstPoint = scan.ScanSurfacePoints.Count() + 1;
    s.PointCount = n;
    s.CentreLon = static_cast<float>(sumLon / n);
    s.CentreLat = static_cast<float>(sumLat / n);
    s.Altitude = SurfaceAltitude(walk.File.Code, walk.Frame, highestUp);
    s.Kind = static_cast<int16_t>(c.Opcode);
    s.Color = walk.File.Code.CurrentColor;
    s.Index = scan.ScanSurfaces.Count() + 1;
    MakeScanTableRoom(scan.ScanSurfaces, 1, kSurfaceRoom, scan.Progress);
    MakeScanTableRoom(scan.ScanSurfacePoints, points.size(), kSurfacePointRoom, scan.Progress);
    scan.ScanSurfacePoints.insert(scan.ScanSurfacePoints.end(), points.begin(), points.end());
    scan.ScanSurfaces.push_back(s);
}

void HandleBuilding(const SceneryCommand& c, SceneryWalk& walk) {
    const CodeState& code = walk.File.Code;
    const LocalFrame& f = walk.Frame;
    BuildingRecord b;
    double a = 0, bb = 0;
    if (c.Opcode == 0xA0) {
        if (!Has(c, 4, 6)) return;
        b.Lat = static_cast<float>(code.RefLat);
        b.Lon = static_cast<float>(code.RefLon);
        a = Word(c, 6);
        bb = Word(c, 8);
        const bool eight = (ReadWordAt(c.Band, c.At(4)) & 0x08) != 0;
        b.Corners = eight ? 8.0f : 4.0f;
        if (eight) a = bb = std::max(a, bb);
    } else {
        if (!Has(c, 2, 16)) return;
        const PlacedPoint p = PlaceLocalPoint(code, f, Word(c, 6), Word(c, 10), 1.0);
        b.Lat = static_cast<float>(p.Lat);
        b.Lon = static_cast<float>(p.Lon);
        a = Word(c, 14);
        bb = Word(c, 16);
        const int32_t flags = ReadWordAt(c.Band, c.At(2));
        b.Corners = ((flags & 0x08) && (flags & 0x10)) ? 8.0f : 4.0f;
    }
    a /= kMetresPerDegreeRounded;
    bb /= kMetresPerDegreeRounded;
    b.Footprint = {
        static_cast<float>(a * f.RotCos * code.LonFactor), static_cast<float>(-a * f.RotSin),
        static_cast<float>(bb * f.RotSin * code.LonFactor), static_cast<float>(bb * f.RotCos)};
    walk.File.Scan.ScanBuildings.push_back(b);
}

}  // namespace vp
