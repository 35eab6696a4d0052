// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/world/date_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vp {

// Shifts by one turn at most in either direction, and both ends of the range stay as they are. In
// -180..180, 200 becomes -160 while 180 and -180 are unchanged.
float WrapLon(float x, float lo, float hi) {
    if (x < lo) x += 360.0f;
    if (x > hi) x -= 360.0f;
    return x;
}

void ComputePolylineBounds(const Table1<PolylinePoint>& points, PolylineHeader& line) {
    line.MinLat = 180;
    line.MaxLat = -180;
    line.MinLon = 360;
    line.MaxLon = -360;
    // Both ends are cut to the table, so a header pointing past it cannot cause a read outside.
    // LastPoint itself is included.
    const int32_t last = std::min(line.LastPoint, points.UpperBound());
    for (int32_t k = std::max(line.FirstPoint, 0); k <= last; ++k) {
        const auto& p = points[k];
        line.MinLat = std::min(line.MinLat, p.Lat);
        line.MaxLat = std::max(line.MaxLat, p.Lat);
        line.MinLon = std::min(line.MinLon, p.Lon);
        line.MaxLon = std::max(line.MaxLon, p.Lon);
    }
}

namespace {

PolylinePoint SeamPoint(float lon, float lat, int32_t level) {
    PolylinePoint p;
    p.Level = level;
    p.Lat = lat;
    p.Lon = lon;
    return p;
}

// Makes room for `extra` points behind pointCount.
void ReservePoints(Table1<PolylinePoint>& points, int32_t pointCount, size_t extra) {
    // Slots 0..pointCount are in use, hence the + 1. The 5000 spare slots save a resize for each
    // following split; WrapPolylineFile trims them at the end.
    const size_t needed = static_cast<size_t>(pointCount) + 1 + extra;
    if (points.size() < needed) points.resize(needed + 5000);
}

// Stores run at the end of the used point table; returns the index of its first point.
int32_t AppendRun(Table1<PolylinePoint>& points, int32_t& pointCount,
                  const std::vector<PolylinePoint>& run) {
    // Must come before begin() is taken, because growing the table can move its storage.
    ReservePoints(points, pointCount, run.size());
    const int32_t first = pointCount + 1;
    std::copy(run.begin(), run.end(), points.begin() + first);
    pointCount += static_cast<int32_t>(run.size());
    return first;
}

}  // namespace

// Walks the line step by step and deals its points to two runs, near and far, changing run at each
// crossing. However often the line crosses, the result is two lines, with a seam point added to
// both runs per crossing.
void SplitPolylineAtSeam(int32_t index, Table1<PolylinePoint>& points,
                         Table1<PolylineHeader>& lines, int32_t& pointCount, int32_t& lineCount,
                         float lo, float hi) {
    if (index < 1 || index > lineCount || index > lines.UpperBound()) return;
    // This reference points into the line table, so it holds just until that table is resized near
    // the end.
    PolylineHeader& header = lines[index];
    const int32_t first = std::max(header.FirstPoint, 0);
    const int32_t last = std::min(header.LastPoint, points.UpperBound());
    if (last < first) return;

    // The line's own points are copied first, so the near side can be written back over its
    // range without losing points still to be read.
    const std::vector<PolylinePoint> source(points.begin() + first, points.begin() + last + 1);
    std::vector<PolylinePoint> nearSide{source.front()};
    std::vector<PolylinePoint> farSide;
    // Tells which edge a step leaves by: the middle is 0 in normal mode and 180 in date-line mode.
    const float mid = (lo + hi) / 2;
    bool crossed = false;
    bool onFarSide = false;

    for (size_t k = 1; k < source.size(); ++k) {
        const PolylinePoint& p = source[k - 1];
        const PolylinePoint& q = source[k];
        // A step of more than 180 degrees of longitude is taken as the short way round across the
        // seam; exactly 180 does not count as a crossing.
        if (std::fabs(p.Lon - q.Lon) <= 180) {
            (onFarSide ? farSide : nearSide).push_back(q);
            continue;
        }
        // In -180..180, a step from longitude 170, latitude 10 to longitude -170, latitude 20
        // leaves at 180 and enters at -180. q moves to 190, so t is 10 / 20 and the seam latitude
        // 15.
        const bool leavingHigh = p.Lon > mid;
        const float edgeLeft = leavingHigh ? hi : lo;
        const float edgeEntered = leavingHigh ? lo : hi;
        const float movedLon = q.Lon + (leavingHigh ? 360.0f : -360.0f);
        // Latitude where the step p -> moved q meets the edge being left.
        const float t = (edgeLeft - p.Lon) / (movedLon - p.Lon);
        const float lat = p.Lat + (q.Lat - p.Lat) * std::clamp(t, 0.0f, 1.0f);
        PolylinePoint qCopy = q;
        qCopy.Level = kSeamPointLevel;
        if (!crossed) {
            crossed = true;
            farSide.push_back(SeamPoint(edgeEntered, lat, index + kSplitLineLevelBase));
            farSide.push_back(qCopy);
            nearSide.push_back(SeamPoint(edgeLeft, lat, std::max(q.Level, kSeamPointLevel)));
            onFarSide = true;
        } else if (onFarSide) {
            // On the way back the near run goes on from its earlier seam point to a new one on the
            // same edge, so the two are joined along the seam and not across the map.
            farSide.push_back(SeamPoint(edgeLeft, lat, kSeamPointLevel));
            nearSide.push_back(SeamPoint(edgeEntered, lat, kSeamPointLevel));
            nearSide.push_back(qCopy);
            onFarSide = false;
        } else {
            nearSide.push_back(SeamPoint(edgeLeft, lat, kSeamPointLevel));
            farSide.push_back(SeamPoint(edgeEntered, lat, kSeamPointLevel));
            farSide.push_back(qCopy);
            onFarSide = true;
        }
    }

    // A line can be wider than 180 degrees without any single step crossing. Its points stay as
    // they are and just its box is refreshed.
    if (!crossed) {
        ComputePolylineBounds(points, header);
        return;
    }
    nearSide.back().Level = kSeamPointLevel;
    farSide.back().Level = kSeamPointLevel;

    // The near side usually fits its old range; when the seam points make it longer it moves
    // to the end of the table so the next line's points stay untouched.
    PolylineHeader nearHeader = header;
    // Longitudes 170, -170, 170 give a near run of four points (170, 180, 180, 170) for three old
    // slots, so that run is appended. After a shorter run the left-over slots are simply no longer
    // referenced.
    if (nearSide.size() <= source.size()) {
        std::copy(nearSide.begin(), nearSide.end(), points.begin() + first);
        nearHeader.FirstPoint = first;
    } else {
        nearHeader.FirstPoint = AppendRun(points, pointCount, nearSide);
    }
    nearHeader.LastPoint = nearHeader.FirstPoint + static_cast<int32_t>(nearSide.size()) - 1;

    // Takes the remaining fields from the old header, so it has to be copied before the line table
    // can grow.
    PolylineHeader farHeader = header;
    farHeader.FirstPoint = AppendRun(points, pointCount, farSide);
    farHeader.LastPoint = farHeader.FirstPoint + static_cast<int32_t>(farSide.size()) - 1;

    // Both boxes are read back from the point table, so the two runs must be stored by now.
    ComputePolylineBounds(points, nearHeader);
    ComputePolylineBounds(points, farHeader);
    lines[index] = nearHeader;  // `header` may dangle once the line table grows
    if (lines.size() < static_cast<size_t>(lineCount) + 2) lines.resize(lines.size() + 50);
    lines[++lineCount] = farHeader;
}

void SplitSeamPolylines(Table1<PolylinePoint>& points, Table1<PolylineHeader>& lines,
                        int32_t& pointCount, int32_t& lineCount, float lo, float hi) {
    // Fixed before the loop, because lineCount rises with each split.
    const int32_t lastOriginal = std::min(lineCount, lines.UpperBound());
    for (int32_t i = 1; i <= lastOriginal; ++i) {
        // Relies on up-to-date boxes. The line is indexed afresh on each pass, since a split may
        // have moved the table. The absolute value matters: wrapping can leave MaxLon below
        // MinLon.
        if (std::fabs(lines[i].MaxLon - lines[i].MinLon) > 180)
            SplitPolylineAtSeam(i, points, lines, pointCount, lineCount, lo, hi);
    }
}

void WrapPolylineFile(Table1<PolylinePoint>& points, Table1<PolylineHeader>& lines, float lo,
                      float hi) {
    // Points go first, because the box of a wide line is recomputed from them below.
    for (auto& p : points) p.Lon = WrapLon(p.Lon, lo, hi);
    for (size_t i = 1; i < lines.size(); ++i) {
        auto& h = lines[i];
        // The two box edges of a narrow line are wrapped separately, and that marks a crossing:
        // 170..190 in -180..180 becomes MinLon 170 and MaxLon -170, a difference of 340 that
        // SplitSeamPolylines picks up.
        if (h.MaxLon - h.MinLon < 180) {
            h.MaxLon = WrapLon(h.MaxLon, lo, hi);
            h.MinLon = WrapLon(h.MinLon, lo, hi);
        } else {
            // A wide line's stored box says nothing about where its wrapped points lie.
            ComputePolylineBounds(points, h);
        }
    }
    int32_t pointCount = points.UpperBound();
    int32_t lineCount = lines.UpperBound();
    SplitSeamPolylines(points, lines, pointCount, lineCount, lo, hi);
    // Drops the spare slots added while splitting; + 1 keeps the slot of index 0.
    points.resize(static_cast<size_t>(pointCount) + 1);
    lines.resize(static_cast<size_t>(lineCount) + 1);
}

// Changes the records in place: in 0..360 a station at -160 moves to 200.
void WrapNavaidLongitudes(float lo, float hi, SceneryTables& tables) {
    for (auto& r : tables.NdbTable) r.Lon = WrapLon(r.Lon, lo, hi);
    for (auto& r : tables.VorTable) r.Lon = WrapLon(r.Lon, lo, hi);
    for (auto& r : tables.IlsTable) r.Lon = WrapLon(r.Lon, lo, hi);
    for (auto& r : tables.MarkerTable) r.Lon = WrapLon(r.Lon, lo, hi);
    for (auto& r : tables.RunwayTable) r.Lon = WrapLon(static_cast<float>(r.Lon), lo, hi);
    for (auto& r : tables.AirportTable) r.Lon = WrapLon(static_cast<float>(r.Lon), lo, hi);
}

}  // namespace vp
