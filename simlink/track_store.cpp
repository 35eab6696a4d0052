// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/track_store.h"

#include <algorithm>

#include "mainwindow/map/map_painters.h"

namespace vp {

namespace {

// One more point in use; the list grows in steps when it is full. Returns its index.
int32_t NextPoint(TrackStore& s) {
    ++s.TrackPointCount;
    if (s.TrackPointCount > s.TrackPointCapacity) {
        // Element 0 is unused, hence the extra element: the first point makes 601 elements, point
        // 601 makes 1201. The resize can move the elements, so references into TrackPoints must be
        // taken after this call.
        s.TrackPointCapacity += kTrackCapacityStep;
        s.TrackPoints.resize(static_cast<size_t>(s.TrackPointCapacity) + 1);
    }
    return s.TrackPointCount;
}

// The box starts as the point itself; AddTrackPoint widens it with each point that continues the
// segment.
PolylineHeader SegmentAt(int32_t index, const PolylinePoint& p) {
    PolylineHeader h;
    h.MinLat = h.MaxLat = p.Lat;
    h.MinLon = h.MaxLon = p.Lon;
    h.FirstPoint = h.LastPoint = index;
    return h;
}

// Leaves the fill style solid; callers hold a CanvasStateGuard.
void FilledDot(Canvas& s, float lon, float lat, float mm) {
    s.SetFillStyle(FillStyle::Solid);
    s.Circle(lon, lat, MmToScaleUnits(s, mm));
}

}  // namespace

void ClearTrackRoute(TrackStore& store) {
    store.TrackPoints.Reset();
    store.TrackSegments.Reset();
    store.ArchivedTrackSegments.Reset();
    store.TrackPointCount = 0;
    // Capacity must fall with the list, or NextPoint would skip the resize and hand out an index
    // beyond the end.
    store.TrackPointCapacity = 0;
}

void AddTrackPoint(TrackStore& store, float lat, float lon, bool continueSegment, Canvas& surface,
                   bool showRoute, Colour colour) {
    CanvasStateGuard guard(surface);
    surface.SetForeColor(colour);
    surface.SetFillColor(colour);
    // Decided before NextPoint raises the count, which would make the very first point look like
    // an existing one.
    const bool continuing =
        continueSegment && store.TrackPointCount > 0 && store.TrackSegments.UpperBound() >= 1;
    const int32_t i = NextPoint(store);
    PolylinePoint& p = store.TrackPoints[i];
    p.Lat = lat;
    p.Lon = lon;
    if (continuing) {
        p.Level = kTrackPointLevel;
        PolylineHeader& h = store.TrackSegments.back();
        h.LastPoint = i;
        h.MinLat = std::min(h.MinLat, lat);
        h.MaxLat = std::max(h.MaxLat, lat);
        h.MinLon = std::min(h.MinLon, lon);
        h.MaxLon = std::max(h.MaxLon, lon);
    } else {
        // Both sides of a break are marked by index: after points 1..3 and a jump, the levels read
        // 6, 5, 6 and then 6 for point 4. This also reaches a point whose segment is already
        // archived.
        if (i > 1) store.TrackPoints[i - 1].Level = kTrackBreakLevel;
        p.Level = kTrackBreakLevel;
        store.TrackSegments.push_back(SegmentAt(i, p));
    }
    // The point is stored even while the route is hidden, so showing it later draws the whole
    // recording.
    if (!showRoute) return;
    if (continuing) {
        const PolylinePoint& prev = store.TrackPoints[i - 1];
        surface.SetDrawWidth(TwipsToPixels(surface, kTrackWidthTwips));
        surface.Line(prev.Lon, prev.Lat, lon, lat);
    } else {
        FilledDot(surface, lon, lat, kTrackNewPointMm);
    }
}

void ArchiveTrackSegments(TrackStore& store) {
    if (store.TrackSegments.UpperBound() < 1 || store.TrackPointCount < 3) return;
    // Skips the unused element 0. The headers keep their point indexes, so the points themselves
    // stay where they are.
    store.ArchivedTrackSegments.insert(store.ArchivedTrackSegments.end(),
                                       store.TrackSegments.begin() + 1, store.TrackSegments.end());
    // Copied by value because NextPoint may move the list. With live segment 4..10, that segment
    // is archived, point 11 repeats point 10 and the new live segment is 11..11, so the next line
    // joins on without a gap.
    const PolylinePoint last = store.TrackPoints[store.TrackPointCount];
    const int32_t i = NextPoint(store);
    store.TrackPoints[i] = last;
    store.TrackSegments.Reset();
    store.TrackSegments.push_back(SegmentAt(i, last));
}

void DrawTrackRoute(MapDrawContext& ctx, const TrackStore& store,
                    const Table1<PolylineHeader>& segments, bool showRoute, Colour colour) {
    if (!showRoute || segments.UpperBound() < 1) return;
    Canvas& s = ctx.surface;
    CanvasStateGuard guard(s);
    s.SetForeColor(colour);
    s.SetFillColor(colour);
    const auto& pts = store.TrackPoints;
    auto markedInView = [&](int32_t i) {
        // The range tests come first, so pts is not read with an index outside the points in use.
        return i >= 1 && i <= store.TrackPointCount && pts[i].Level == kTrackBreakLevel &&
               PointInRect(pts[i].Lon, pts[i].Lat, ctx.viewRect);
    };
    for (int32_t k = 1; k <= segments.UpperBound(); ++k) {
        const PolylineHeader& h = segments[k];
        if (markedInView(h.FirstPoint))
            FilledDot(s, pts[h.FirstPoint].Lon, pts[h.FirstPoint].Lat, kTrackEndMarkMm);
        // Just this test leaves out the newest point; if that point also begins a segment, the
        // test above still marks it.
        if (h.LastPoint < store.TrackPointCount && markedInView(h.LastPoint))
            FilledDot(s, pts[h.LastPoint].Lon, pts[h.LastPoint].Lat, kTrackEndMarkMm);
    }
    // Undoes the solid fill of the dots before the lines are drawn.
    s.SetFillStyle(FillStyle::Transparent);
    DrawShapeLayer(ctx, colour, 0, segments, pts, false, kTrackWidthTwips, true);
}

}  // namespace vp
