// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/ribbon_commands.h"

#include <algorithm>
#include <cmath>

#include "core/geo/geodesy.h"
#include "scenery/bgl/record_bounds.h"
#include "scenery/scan/table_room.h"

namespace vp {

namespace {

// Builds closed outlines from centre points. HandleRibbonCommand decodes a command, and
// AddRibbonSegment places its point and shifts it to both sides of the course. Right-hand points
// go straight into the point table, while left-hand points wait in a side table until CloseRibbon
// appends them backwards. That happens at the next start of the same kind or in CloseOpenRibbons.
// The tables belong to the scan, but the last point, course and width belong to the walk, so a
// walk must start its own ribbon before it can continue one.
constexpr int32_t kLevel = 5;
// Lies below any compass course and marks a ribbon that has no segment yet.
constexpr float kNoCourse = -500;
constexpr uint16_t kRiverOrRoadStart = 0xA8;
constexpr int32_t kRiverKindWord = 5;
// Room the ribbon tables gain at least when they are full.
constexpr size_t kLineRoom = 5000;
constexpr size_t kPointRoom = 50000;
constexpr size_t kSidePointRoom = 500;

// Holds references, so passing it by value still changes the scan's own tables.
struct RibbonTables {
    Table1<PolylineHeader>& lines;
    Table1<PolylinePoint>& points;
    Table1<PolylinePoint>& side;
    ScanProgress* progress;  // shows the growing of the point table
};

RibbonTables TablesOf(ScanState& scan, RibbonKind kind) {
    switch (kind) {
        case kRibbonTaxiway:
            return {scan.ScanTaxiwayLines, scan.ScanTaxiwayPoints, scan.RibbonSidePoints[kind],
                    scan.Progress};
        case kRibbonRoad:
            return {scan.ScanRoadLines, scan.ScanRoadPoints, scan.RibbonSidePoints[kind],
                    scan.Progress};
        default:
            return {scan.ScanRiverLines, scan.ScanRiverPoints, scan.RibbonSidePoints[kRibbonRiver],
                    scan.Progress};
    }
}

// Room for more points of the ribbons; the file panel shows "Reserving Memory ..." while the
// point table grows. The line and side tables are small and grow without a note.
void MakePointRoom(const RibbonTables& t, size_t more) {
    MakeScanTableRoom(t.points, more, kPointRoom, t.progress);
}

void TakeIn(PolylineHeader& h, const PolylinePoint& p) {
    TakeInBounds(h, p.Lon, p.Lat);
}

// Appends the waiting left-hand points in reverse order and ends the current line there.
void CloseRibbon(RibbonTables t) {
    // Without a line there is nothing the waiting points could belong to, so they are dropped.
    if (t.lines.Count() == 0) {
        t.side.Reset();
        return;
    }
    MakePointRoom(t, static_cast<size_t>(t.side.Count()));
    // Right-hand points R1 R2 R3 with waiting L1 L2 L3 end up as R1 R2 R3 L3 L2 L1, which runs
    // once round the ribbon. The tables count from 1.
    for (int32_t j = t.side.Count(); j >= 1; --j) t.points.push_back(t.side[j]);
    t.side.Reset();
    PolylineHeader& line = t.lines.back();
    line.LastPoint = t.points.Count();
    // The point table can still be empty here, when a start was followed by no continue; index 0
    // would not be a valid point.
    if (line.LastPoint >= 1) t.points[line.LastPoint].Level = kLevel;
}

struct Offset {
    double lon, lat;
};

// Sign 1 gives the right-hand point and -1 the left-hand one.
PolylinePoint Shifted(double lon, double lat, Offset o, int sign) {
    return {kLevel, static_cast<float>(lat + sign * o.lat), static_cast<float>(lon + sign * o.lon)};
}

// Moves p onto the crossing of its line along course1 with the line through q along course2.
void Mitre(PolylinePoint& p, float course1, const PolylinePoint& q, float course2) {
    GeoPoint x;
    // Without a single usable crossing, p keeps its plain shifted place.
    if (IntersectCourses(x, p.Lon, p.Lat, course1, q.Lon, q.Lat, course2) == 1) {
        p.Lon = x.Lon;
        p.Lat = x.Lat;
    }
}

bool KindTaken(const ScanOptions& o, RibbonKind kind) {
    // Taxiways are always taken; only roads and rivers depend on the options.
    return kind == kRibbonTaxiway || (kind == kRibbonRoad ? o.INIScanRoads : o.INIScanRivers);
}

}  // namespace

void AddRibbonSegment(SceneryWalk& walk, RibbonKind kind, int32_t x, int32_t y, bool start,
                      int32_t width) {
    ScanState& scan = walk.File.Scan;
    RibbonLineState& s = walk.Geometry.Ribbons[kind];
    const RibbonTables t = TablesOf(scan, kind);
    s.Level = kLevel;
    const PlacedPoint p =
        PlaceLocalPoint(walk.File.Code, walk.Frame, x, y, walk.File.Code.CodeScale);
    if (start) {
        // Has to come before FirstPoint is set: it appends the old ribbon's left-hand side, which
        // would otherwise fall into the new line.
        CloseRibbon(t);
        s.LastCourse = kNoCourse;
        PolylineHeader line;
        // Points at the place the first right-hand point will take; the start command itself adds
        // no point.
        line.FirstPoint = line.LastPoint = t.points.Count() + 1;
        MakeScanTableRoom(t.lines, 1, kLineRoom, nullptr);
        t.lines.push_back(line);
        s.Width = static_cast<float>(width);
        s.LastLon = static_cast<float>(p.Lon);
        s.LastLat = static_cast<float>(p.Lat);
        s.Started = true;
        return;
    }
    // A continue without a start in this walk would draw from 0/0 across the globe.
    if (!s.Started || t.lines.Count() == 0) return;
    const bool first = s.LastCourse <= kNoCourse;
    const float plon = static_cast<float>(p.Lon), plat = static_cast<float>(p.Lat);
    const float c = RhumbCourse(s.LastLon, s.LastLat, plon, plat);
    // Adding 90 turns the course to its right-hand side. For a course of 0 the sine is 1 and the
    // cosine 0, so the right edge moves east and the left edge west.
    const double a = Normalize360(c + 90) * kDegToRad;
    const Offset o{std::sin(a) * s.Width / kMetresPerDegreeRounded * walk.File.Code.LonFactor,
                   std::cos(a) * s.Width / kMetresPerDegreeRounded};
    // The first segment adds both of its ends on each side, later ones only their far end.
    const size_t m = first ? 2 : 1;
    MakePointRoom(t, m);
    MakeScanTableRoom(t.side, m, kSidePointRoom, nullptr);
    PolylineHeader& line = t.lines.back();
    if (first) {
        // The start point could not be shifted before now, because its course was unknown until
        // the second point came.
        t.points.push_back(Shifted(s.LastLon, s.LastLat, o, 1));
        t.points.push_back(Shifted(plon, plat, o, 1));
        t.side.push_back(Shifted(s.LastLon, s.LastLat, o, -1));
        t.side.push_back(Shifted(plon, plat, o, -1));
        for (int k = 0; k < 2; ++k) {
            TakeIn(line, t.points[t.points.Count() - k]);
            TakeIn(line, t.side[t.side.Count() - k]);
        }
    } else {
        t.points.push_back(Shifted(plon, plat, o, 1));
        t.side.push_back(Shifted(plon, plat, o, -1));
        const int32_t k = t.points.Count(), j = t.side.Count();
        // The previous corner was shifted square to the old course and now moves to where the old
        // and new edges cross. Going north and then east round 0/0 with an offset of w, the
        // right-hand corner becomes w east and w south. The new point must already be in the
        // table, since it fixes the new edge.
        if (k >= 2) Mitre(t.points[k - 1], s.LastCourse, t.points[k], c);
        if (j >= 2) Mitre(t.side[j - 1], s.LastCourse, t.side[j], c);
        TakeIn(line, t.points[k]);
        TakeIn(line, t.side[j]);
        // A mitred corner can lie outside the box taken so far, so it is taken in again after the
        // move.
        if (k >= 2) TakeIn(line, t.points[k - 1]);
        if (j >= 2) TakeIn(line, t.side[j - 1]);
    }
    // Set after the shift was computed, so a width in a continue command applies from the next
    // segment on. Zero or less keeps the old width.
    if (width > 0) s.Width = static_cast<float>(width);
    s.LastLon = plon;
    s.LastLat = plat;
    s.LastCourse = c;
    // Keeps the line ending at its last right-hand point; CloseRibbon moves the end on over the
    // left-hand side.
    line.LastPoint = t.points.Count();
}

void CloseOpenRibbons(ScanState& scan) {
    for (RibbonKind kind : {kRibbonTaxiway, kRibbonRoad, kRibbonRiver}) {
        // Waiting side points are the sign of an open ribbon. Closing empties them, so a second
        // call changes nothing.
        if (scan.RibbonSidePoints[kind].Count() > 0) CloseRibbon(TablesOf(scan, kind));
    }
}

void HandleRibbonCommand(const SceneryCommand& c, SceneryWalk& walk) {
    auto word = [&](int64_t off) { return ReadInt16At(c.Band, c.At(off)); };
    // The whole command must lie in the band before any word is read, because SceneryCommandLength
    // does not check this for fixed lengths.
    if (!c.Has(2, static_cast<size_t>(std::max<int64_t>(c.Length - 2, 0)))) return;
    RibbonKind kind = kRibbonTaxiway;
    bool start = false;
    int32_t x = 0, y = 0, width = 0;
    switch (c.Opcode) {
        case 0x6E:  // taxiway start: width scaled to metres
            start = true;
            x = word(4), y = word(8);
            // Only this width is scaled. Halves round to the even number in the default rounding
            // mode: a word of 25 at scale 0.5 gives 12.5 and then 12.
            width = static_cast<int32_t>(std::nearbyint(word(2) * walk.File.Code.CodeScale));
            break;
        case 0x6F:
            x = word(2), y = word(6);
            break;
        case 0x69:
            kind = kRibbonRoad, start = true, x = word(4), y = word(8), width = word(2);
            break;
        case 0x6A:
            kind = kRibbonRoad, x = word(2), y = word(6);
            break;
        // Continues a road and also brings a new width, as 0x79 does for rivers.
        case 0x78:
            kind = kRibbonRoad, x = word(4), y = word(8), width = word(2);
            break;
        case 0x6B:
            kind = kRibbonRiver, start = true, x = word(4), y = word(8), width = word(2);
            break;
        case 0x6C:
            kind = kRibbonRiver, x = word(2), y = word(6);
            break;
        case 0x79:
            kind = kRibbonRiver, x = word(4), y = word(8), width = word(2);
            break;
        case kRiverOrRoadStart:
            // One opcode starts both kinds; the word at 2 decides which, and anything but the
            // river value is a road.
            kind = ReadWordAt(c.Band, c.At(2)) == kRiverKindWord ? kRibbonRiver : kRibbonRoad;
            // The sign of the width word is turned, so -12 in the band gives a width of 12.
            start = true, x = word(6), y = word(10), width = -word(4);
            break;
        default:
            return;
    }
    // Tested before any table is touched, so a kind that is switched off leaves neither lines nor
    // waiting points.
    if (!KindTaken(walk.File.Scan.Options, kind)) return;
    AddRibbonSegment(walk, kind, x, y, start, width);
}

}  // namespace vp
