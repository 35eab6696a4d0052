// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/merge/surface_merge.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "scenery/bgl/record_bounds.h"
#include "scenery/merge/airport_match.h"
#include "scenery/scan/scan_progress.h"

namespace vp {

namespace {

// Sorts the surfaces and buildings of a scan by airport and copies those that belong to one into
// the master tables. The inner boxes are built first, one per airport at the same index, because
// the surface merge looks both boxes up with one number. Each surface is matched by its centre,
// tested point by point against the two boxes, and then copied with its points, turned into a road
// or river line, or dropped. Tables count from 1, and point ranges are checked before they are
// read.
constexpr double kWidening = 0.01079811033069213;  // 1200 m of latitude
constexpr double kMargin = 0.005399055165346065;   // 600 m
constexpr float kAboveGroundCode = -100000;        // altitudes at or below: height above ground
constexpr int16_t kKindClosedSurface = 5;
constexpr int16_t kKindFlatPolygon = 0x62;
constexpr int32_t kRoadColour = 27003;
constexpr int32_t kRoadColourLowByte = 3;
constexpr int32_t kWaterColourLowByte = 14;
constexpr int32_t kLinePointLevel = 5;
// Inner boxes are built on up to kInnerBoxThreads threads of at least kInnerBoxesPerThread.
constexpr int32_t kInnerBoxThreads = 4;
constexpr int32_t kInnerBoxesPerThread = 4096;

// How far each side of the widened box moves back in, for a side length of size degrees.
float InnerMargin(float size) {
    // Undoes WidenAirportBoxes: a side s was widened to 1.8 s + 1200 m, so w is 1.8 s and (w - w /
    // 1.8) / 2 is the 0.4 s added per side. For s = 0.1 the widened side is about 0.1908 and the
    // result about 0.0454. The factors here and there must change together.
    const double w = static_cast<double>(size) - kWidening;
    return static_cast<float>((w - w / 1.8) / 2 + kMargin);
}

bool PointsInTable(const Table1<SurfacePoint>& points, int32_t first, int32_t count) {
    // The sum is made in 64 bits so that a huge first or count cannot wrap around and pass. With
    // 10 points, first 8 and count 3 fit, count 4 does not.
    return first >= 1 && count >= 0 && static_cast<int64_t>(first) + count - 1 <= points.Count();
}

// The stored altitude of a kept surface: relative to its airport, a height above ground as
// such (also without an airport), or at least 1 m when no airport is known.
float KeptSurfaceAltitude(float altitude, const AirportRecord* airport) {
    // Tested before the airport, since a coded height must not have the elevation subtracted:
    // -100005 becomes 5 with or without an airport.
    if (altitude <= kAboveGroundCode) return kAboveGroundCode - altitude;
    if (airport) return altitude - static_cast<float>(airport->Elevation);
    return std::max(1.0f, std::fabs(altitude));
}

class BarSteps {
  public:
    explicit BarSteps(MergeProgress* p) : p_(p) {}
    void Show(int percent) {
        // Passes on rising values only, so a call per record reaches the sink at most once per
        // percent. The start value of -1 lets 0 through.
        if (p_ && percent > shown_) {
            shown_ = percent;
            p_->SetBlockBar(percent);
        }
    }

  private:
    MergeProgress* p_;
    int shown_ = -1;
};

}  // namespace

AirportBox InnerAirportBox(const AirportBox& box) {
    const float a = InnerMargin(std::fabs(box.East - box.West));
    const float b = InnerMargin(std::fabs(box.North - box.South));
    return {box.West + a, box.North - b, box.East - a, box.South + b};
}

void BuildInnerAirportBoxes(const Table1<AirportRecord>& airports, Table1<AirportBox>& inner) {
    inner.Reset();
    inner.resize(airports.size());
    // Each box on its own: a large table is shared out among a few threads, as reading the
    // airports is mostly waiting for memory.
    const int32_t n = airports.Count();
    // 10000 airports give 2 pieces; below 8192 there is one piece and no thread is started.
    const int32_t pieces = std::clamp(n / kInnerBoxesPerThread, 1, kInnerBoxThreads);
    auto fill = [&](int32_t p) {
        const int32_t end = static_cast<int32_t>(int64_t{n} * (p + 1) / pieces);
        // Pieces meet without gap or overlap, so the threads write different elements and need no
        // lock: 10000 in 2 pieces gives 1..5000 and 5001..10000.
        for (int32_t i = static_cast<int32_t>(int64_t{n} * p / pieces) + 1; i <= end; ++i)
            inner[i] = InnerAirportBox(airports[i].Box);
    };
    // Declared after everything fill refers to, so the threads are joined on return before those
    // variables go away.
    std::vector<std::jthread> threads;
    for (int32_t p = 1; p < pieces; ++p) threads.emplace_back(fill, p);
    fill(0);
}

void GetInnerAirportBox(ViewRect& out, const AirportBox& box) {
    const AirportBox in = InnerAirportBox(box);
    // The two types order their edges differently, so the values cannot be handed over by
    // position.
    out = {in.West, in.South, in.East, in.North};
}

bool SurfaceLeavesAirport(const Table1<SurfacePoint>& points, int32_t first, int32_t count,
                          const AirportBox& box, const AirportBox& inner) {
    if (count <= 0) return false;
    if (!PointsInTable(points, first, count)) return true;
    // The flags add up over the whole outline, so different points may cross different sides, and
    // opposite sides count as two.
    bool west = false, east = false, north = false, south = false;
    auto sides = [&] { return int(west) + int(east) + int(north) + int(south); };
    for (int32_t k = first; k < first + count; ++k) {
        const SurfacePoint& p = points[k];
        if (p.Lon < box.West || p.Lon > box.East || p.Lat > box.North || p.Lat < box.South)
            return true;
        west |= p.Lon < inner.West;
        east |= p.Lon > inner.East;
        north |= p.Lat > inner.North;
        south |= p.Lat < inner.South;
        if (sides() >= 3) return true;
    }
    if (sides() < 2) return false;
    float minLon = points[first].Lon, maxLon = minLon, minLat = points[first].Lat, maxLat = minLat;
    for (int32_t k = first; k < first + count; ++k) {
        minLon = std::min(minLon, points[k].Lon);
        maxLon = std::max(maxLon, points[k].Lon);
        minLat = std::min(minLat, points[k].Lat);
        maxLat = std::max(maxLat, points[k].Lat);
    }
    // The more points an outline has, the larger it may be: with 4 points share is 5 and it leaves
    // when wider than 5/9 of the inner box, with 12 points only when wider than the whole inner
    // box. Either direction is enough.
    const double share = count / 2.0 + 3;
    return share * (inner.East - inner.West) < 9.0 * (maxLon - minLon) ||
           share * (inner.North - inner.South) < 9.0 * (maxLat - minLat);
}

void AddSurfaceAsLine(const SurfaceRecord& surface, const Table1<SurfacePoint>& points,
                      Table1<PolylineHeader>& lines, Table1<PolylinePoint>& linePoints) {
    if (!PointsInTable(points, surface.FirstPoint, surface.PointCount)) return;
    PolylineHeader h;  // bounds start empty
    // Both ends are worked out before any point is added and are inclusive: behind 10 points, a
    // surface of 4 gets 11 to 14.
    h.FirstPoint = linePoints.Count() + 1;
    h.LastPoint = linePoints.Count() + surface.PointCount;
    for (int32_t k = 0; k < surface.PointCount; ++k) {
        const SurfacePoint& p = points[surface.FirstPoint + k];
        TakeInBounds(h, p.Lon, p.Lat);
        linePoints.push_back({kLinePointLevel, p.Lat, p.Lon});
    }
    lines.push_back(h);
}

void MergeGroundSurfaces(Table1<SurfaceRecord>& master, Table1<SurfacePoint>& masterPoints,
                         const Table1<SurfaceRecord>& scan, const Table1<SurfacePoint>& scanPoints,
                         Table1<PolylineHeader>& riverLines, Table1<PolylinePoint>& riverPoints,
                         Table1<PolylineHeader>& roadLines, Table1<PolylinePoint>& roadPoints,
                         const Table1<AirportRecord>& airports,
                         const Table1<AirportBox>& innerBoxes, const SurfaceMergeOptions& options,
                         MergeProgress* progress) {
    master.reserve(master.size() + scan.Count());
    masterPoints.reserve(masterPoints.size() + scanPoints.Count());
    BarSteps bar(progress);
    bar.Show(0);
    const int32_t n = scan.Count();
    for (int32_t j = 1; j <= n; ++j) {
        const SurfaceRecord& s = scan[j];
        const bool pointsValid = PointsInTable(scanPoints, s.FirstPoint, s.PointCount);
        const AirportRecord* airport = nullptr;
        // Without the restriction every surface with a valid point range is kept, and airport
        // stays null, which selects the altitude rule for no known airport.
        bool kept = pointsValid;
        if (pointsValid && options.RestrictToAirports) {
            const int32_t k =
                FindAirportAtPoint(s.CentreLon, s.CentreLat, airports, 1, airports.Count());
            // Guards the index into both tables: no airport found, or an inner box table shorter
            // than the airports, means the surface is not kept.
            const bool hasInner = k > 0 && k <= innerBoxes.Count();
            kept = hasInner && !SurfaceLeavesAirport(scanPoints, s.FirstPoint, s.PointCount,
                                                     airports[k].Box, innerBoxes[k]);
            if (kept) airport = &airports[k];
        }
        if (kept) {
            SurfaceRecord m = s;
            // Must be read before the points are appended, as the copy's range has to refer to the
            // master's point table and not the scan's.
            m.FirstPoint = masterPoints.Count() + 1;
            m.Altitude = KeptSurfaceAltitude(s.Altitude, airport);
            // Starting from the centre gives the bounds a real position even for a surface without
            // points.
            m.MinLat = m.MaxLat = s.CentreLat;
            m.MinLon = m.MaxLon = s.CentreLon;
            for (int32_t k = 0; k < s.PointCount; ++k) {
                const SurfacePoint& p = scanPoints[s.FirstPoint + k];
                TakeInBounds(m, p.Lon, p.Lat);
                masterPoints.push_back(p);
            }
            master.push_back(m);
        } else if (pointsValid && s.PointCount >= 4 &&
                   (s.Kind == kKindClosedSurface || s.Kind == kKindFlatPolygon)) {
            // Only dropped surfaces become lines: a kept one is drawn as a surface already.
            const int32_t low = s.Color & 0xFF;
            // The full colour needs its own test because its low byte is 123, not 3. With
            // ScanRoads off such a surface falls through to the water test, fails it and is
            // dropped.
            if ((s.Color == kRoadColour || low == kRoadColourLowByte) && options.ScanRoads)
                AddSurfaceAsLine(s, scanPoints, roadLines, roadPoints);
            else if (low == kWaterColourLowByte && options.ScanRivers)
                AddSurfaceAsLine(s, scanPoints, riverLines, riverPoints);
        }
        // Runs from 4 to 100, following the 0 shown before the loop; the division is in double
        // because an integer j / n would stay 0 until the last record.
        bar.Show(static_cast<int>(static_cast<double>(j) / n * 96) + 4);
    }
}

void KeepAirportBuildings(Table1<BuildingRecord>& master, const Table1<BuildingRecord>& scan,
                          const Table1<AirportRecord>& airports, MergeProgress* progress) {
    BarSteps bar(progress);
    const int32_t n = scan.Count();
    for (int32_t j = 1; j <= n; ++j) {
        const BuildingRecord& b = scan[j];
        // The building's position alone decides, and one match is enough, so it is added once even
        // where airport boxes overlap.
        if (FindAirportAtPoint(b.Lon, b.Lat, airports, 1, airports.Count()) > 0)
            master.push_back(b);
        bar.Show(static_cast<int>(static_cast<double>(j) / n * 100));
    }
}

void AppendLines(Table1<PolylineHeader>& masterLines, const Table1<PolylineHeader>& scanLines,
                 Table1<PolylinePoint>& masterPoints, const Table1<PolylinePoint>& scanPoints,
                 MergeProgress* progress) {
    // Needs its name: an unnamed temporary would be destroyed before the append begins.
    ReservingMemoryNote note(progress);
    AppendPolylines(masterLines, masterPoints, scanLines, scanPoints);
}

}  // namespace vp
