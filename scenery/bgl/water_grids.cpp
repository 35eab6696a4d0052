// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/water_grids.h"

#include <algorithm>
#include <cmath>

#include "core/geo/geodesy.h"
#include "scenery/bgl/library_objects.h"
#include "scenery/bgl/record_bounds.h"

namespace vp {

namespace {

constexpr int kCorners = kWaterGridSize + 3;  // corners -1 .. 9
constexpr int32_t kWaterLevel = 5;

struct Run {
    int y, from, to;
};

class OutlineTracer {
  public:
    explicit OutlineTracer(const WaterCells& water) : water_(water) {
        for (int y = 0; y < kWaterGridSize; ++y)
            for (int x = 0; x < kWaterGridSize; ++x)
                if (water[y][x])
                    for (auto [cx, cy] : {std::pair{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}})
                        ++Corner(cx, cy);
    }

    std::vector<std::vector<GridPosition>> Trace() {
        for (int y = 0; y <= kWaterGridSize; ++y)
            for (int x = 0; x <= kWaterGridSize; ++x) {
                const int v = Corner(x, y);
                if (v >= 1 && v <= 3)
                    TraceFrom(x, y);
                else
                    Corner(x, y) = 0;
            }
        return std::move(outlines_);
    }

  private:
    int& Corner(int x, int y) {
        return corners_[static_cast<size_t>(y + 1)][static_cast<size_t>(x + 1)];
    }
    bool Water(int x, int y) const {
        return x >= 0 && y >= 0 && x < kWaterGridSize && y < kWaterGridSize && water_[y][x];
    }
    void Emit(double x, double y) { outlines_.back().push_back({x, y}); }

    void Turn(int x, int y, bool convex) {
        const int ndx = convex ? -dy_ : dy_, ndy = convex ? dx_ : -dx_;
        const bool inside = x > 0 && x < kWaterGridSize && y > 0 && y < kWaterGridSize;
        if (inside) {
            const GridPosition back{x - dx_ / 2.0, y - dy_ / 2.0};
            if (!(back == outlines_.back().front())) Emit(back.X, back.Y);
        } else {
            Emit(x, y);
        }
        ChangeDirection(x, y, ndx, ndy);
        if (inside) Emit(x + dx_ / 2.0, y + dy_ / 2.0);
    }

    void ChangeDirection(int x, int y, int ndx, int ndy) {
        if (dx_ == 1 && !right_.empty()) right_.back().to = x;
        if (dx_ == -1 && !left_.empty()) left_.back().to = x;
        dx_ = ndx;
        dy_ = ndy;
        if (dx_ == 1) right_.push_back({y, x, x});
        if (dx_ == -1) left_.push_back({y, x, x});
    }

    // The cell ahead on the water side of the direction of travel.
    bool WaterAhead(int x, int y) const {
        if (dx_ == 1) return Water(x, y);
        if (dy_ == 1) return Water(x - 1, y);
        if (dx_ == -1) return Water(x - 1, y - 1);
        return Water(x, y - 1);
    }

    void ClearAll() {
        for (auto& row : corners_) row.fill(0);
    }

    void TraceFrom(int x0, int y0) {
        right_.assign(1, {y0, x0, x0});
        left_.clear();
        dx_ = 1;
        dy_ = 0;
        outlines_.emplace_back();
        Emit(x0, y0);
        int x = x0 + dx_, y = y0 + dy_;
        // Every step clears or lowers a corner; a damaged grid cannot keep the walk going longer.
        for (int steps = 0; !(x == x0 && y == y0); ++steps) {
            if (steps > 4 * kCorners * kCorners) {
                ClearAll();
                return;
            }
            int& c = Corner(x, y);
            switch (c) {
                case 1:
                    Turn(x, y, true);
                    c = 0;
                    break;
                case 2:
                    if (WaterAhead(x, y)) {
                        c = 0;
                    } else {
                        Turn(x, y, true);
                        c = 1;  // passed once more by another part of an outline
                    }
                    break;
                case 3:
                    Turn(x, y, false);
                    c = 0;
                    break;
                default:
                    ClearAll();
                    return;
            }
            x += dx_;
            y += dy_;
        }
        ChangeDirection(x0, y0, dy_, -dx_);
        Corner(x0, y0) = 0;
        ClearInside();
    }

    void ClearInside() {
        for (const Run& r : right_) {
            for (int j = std::min(r.from, r.to); j <= std::max(r.from, r.to); ++j) {
                int until = kWaterGridSize + 1;
                for (const Run& l : left_)
                    if (l.from >= j && j >= l.to && r.y < l.y && l.y < until) until = l.y;
                for (int k = r.y + 1; k < until; ++k) Corner(j, k) = 0;
            }
        }
    }

    const WaterCells& water_;
    std::array<std::array<int, kCorners>, kCorners> corners_{};
    std::vector<Run> right_, left_;
    int dx_ = 1, dy_ = 0;
    std::vector<std::vector<GridPosition>> outlines_;
};

// Lake lines in the scan tables.
void StartLakeLine(ScanState& scan) {
    if (scan.ScanLakeLines.Count() > 0) {
        const int32_t last = scan.ScanLakeLines.back().LastPoint;
        if (last >= 1 && last <= scan.ScanLakePoints.Count())
            scan.ScanLakePoints[last].Level = kWaterLevel;
    }
    PolylineHeader h;
    h.FirstPoint = h.LastPoint = scan.ScanLakePoints.Count() + 1;
    scan.ScanLakeLines.push_back(h);
}

void EmitLakePoint(ScanState& scan, double lon, double lat) {
    const PolylinePoint p{kWaterLevel, static_cast<float>(lat), static_cast<float>(lon)};
    scan.ScanLakePoints.push_back(p);
    PolylineHeader& h = scan.ScanLakeLines.back();
    TakeInBounds(h, p.Lon, p.Lat);
    h.LastPoint = scan.ScanLakePoints.Count();
}

// A point in scenery units from the reference point (the walk's frame does not act on lakes).
PlacedPoint PlaceUnits(const CodeState& code, double x, double y) {
    return {code.RefLon + x * code.CodeScale / kMetresPerDegreeRounded * code.LonFactor,
            code.RefLat + y * code.CodeScale / kMetresPerDegreeRounded};
}

struct GridFrame {
    double cellX, cellY, originX, originY;
};

// Cell sizes from the command's words: x from a, y from b (each from its own axis).
GridFrame ReadGridFrame(const SceneryCommand& c, int aAt, int sizeXAt, int sizeYAt, int originXAt,
                        int originYAt) {
    const int32_t a = ReadWordAt(c.Band, c.At(aAt)), b = ReadWordAt(c.Band, c.At(aAt + 2));
    return {ReadInt16At(c.Band, c.At(sizeXAt)) * a / 8.0,
            ReadInt16At(c.Band, c.At(sizeYAt)) * b / 8.0,
            static_cast<double>(ReadInt16At(c.Band, c.At(originXAt))),
            static_cast<double>(ReadInt16At(c.Band, c.At(originYAt)))};
}

void AddWaterRectangle(SceneryWalk& walk, double x, double y, bool start, int32_t widthMetres) {
    ScanState& scan = walk.File.Scan;
    WaterRectangleState& s = scan.WaterRectangle;
    const CodeState& code = walk.File.Code;
    const bool manyPoints =
        scan.ScanLakeLines.Count() > 0 &&
        scan.ScanLakeLines.back().LastPoint - scan.ScanLakeLines.back().FirstPoint + 1 > 1;
    if (start || manyPoints || scan.ScanLakeLines.Count() == 0) StartLakeLine(scan);
    const PlacedPoint p = PlaceUnits(code, x, y);
    if (start) {
        s.Width = widthMetres;
        s.LastLon = static_cast<float>(p.Lon);
        s.LastLat = static_cast<float>(p.Lat);
        return;
    }
    const float c =
        RhumbCourse(s.LastLon, s.LastLat, static_cast<float>(p.Lon), static_cast<float>(p.Lat));
    const double a = Normalize360(c + 90) * kDegToRad;
    const double dLon = std::sin(a) * s.Width / kMetresPerDegreeRounded * code.LonFactor;
    const double dLat = std::cos(a) * s.Width / kMetresPerDegreeRounded;
    EmitLakePoint(scan, s.LastLon + dLon, s.LastLat + dLat);
    EmitLakePoint(scan, p.Lon + dLon, p.Lat + dLat);
    EmitLakePoint(scan, p.Lon - dLon, p.Lat - dLat);
    EmitLakePoint(scan, s.LastLon - dLon, s.LastLat - dLat);
    if (widthMetres > 0) s.Width = widthMetres;
    s.LastLon = static_cast<float>(p.Lon);
    s.LastLat = static_cast<float>(p.Lat);
}

}  // namespace

std::vector<std::vector<GridPosition>> TraceWaterOutlines(const WaterCells& water) {
    return OutlineTracer(water).Trace();
}

void HandleWaterGrid(const SceneryCommand& c, SceneryWalk& walk) {
    if (!walk.File.Scan.Options.INIScanRivers || c.Length < 88 || !walk.File.Library) return;
    WaterCells water{};
    bool any = false;
    const int64_t cells = c.Pos + c.Length - 64;
    for (int y = 0; y < kWaterGridSize; ++y)
        for (int x = 0; x < kWaterGridSize; ++x) {
            water[y][x] = IsWaterTexture(*walk.File.Library, c.Band.At(cells + 8 * y + x));
            any |= water[y][x];
        }
    if (!any) return;
    const GridFrame g = ReadGridFrame(c, 2, 6, 8, 10, 12);
    ScanState& scan = walk.File.Scan;
    for (const auto& outline : TraceWaterOutlines(water)) {
        StartLakeLine(scan);
        for (const GridPosition& q : outline) {
            const PlacedPoint p = PlaceUnits(walk.File.Code, q.X * g.cellX + g.originX,
                                             (q.Y + 1) * g.cellY + g.originY);
            EmitLakePoint(scan, p.Lon, p.Lat);
        }
    }
}

void HandleWaterGroup(const SceneryCommand& c, SceneryWalk& walk) {
    if (!walk.File.Scan.Options.INIScanRivers || c.Length < 28 || !walk.File.Library) return;
    if (!IsWaterTexture(*walk.File.Library, ReadWordAt(c.Band, c.At(2)))) return;
    const GridFrame g = ReadGridFrame(c, 6, 10, 12, 14, 18);
    const double xc = std::nearbyint(4 * g.cellX + g.originX), yc = std::nearbyint(g.originY);
    // The rectangle covers the group: half its width (four cells of x) on each side of the
    // centre line, in metres.
    const int32_t halfWidth =
        static_cast<int32_t>(std::nearbyint(4 * std::fabs(g.cellX) * walk.File.Code.CodeScale));
    AddWaterRectangle(walk, xc, std::nearbyint(yc - 4 * g.cellY), true, halfWidth);
    AddWaterRectangle(walk, xc, std::nearbyint(yc + 4 * g.cellY), false, halfWidth);
}

}  // namespace vp
