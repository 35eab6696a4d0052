// SPDX-License-Identifier: GPL-3.0-or-later
// The recorded route: every tracked position in one point list, cut into segments where the
// aircraft jumped. Live segments (recorded since the last full map drawing) are drawn on every
// repaint, archived ones only by the full drawing, so a long route keeps repaints quick.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"
#include "mainwindow/map/map_context.h"

namespace vp {

inline constexpr int32_t kTrackPointLevel = 5;
inline constexpr int32_t kTrackBreakLevel = 6;  // first point of a segment, last before a break
inline constexpr int32_t kTrackCapacityStep = 600;
inline constexpr float kTrackNewPointMm = 0.3f;
inline constexpr float kTrackEndMarkMm = 0.7f;
inline constexpr int kTrackWidthTwips = 30;

struct TrackStore {
    Table1<PolylinePoint> TrackPoints;  // TrackPointCapacity + 1 elements
    int32_t TrackPointCount = 0;
    int32_t TrackPointCapacity = 0;
    Table1<PolylineHeader> TrackSegments;
    Table1<PolylineHeader> ArchivedTrackSegments;
};

// Both segment lists and the point list back to their unused element 0.
void ClearTrackRoute(TrackStore& store);

// Appends (lat, lon): it continues the last live segment when asked to and a point exists,
// else starts a new one. With showRoute the new piece is drawn on surface at once (a dot for a
// new segment, a line for a continuation) in colour.
void AddTrackPoint(TrackStore& store, float lat, float lon, bool continueSegment, Canvas& surface,
                   bool showRoute, Colour colour);

// The full drawing hands the live segments to the archive; one live segment goes on from a
// copy of the last point. Nothing happens with no live segment or fewer than 3 points.
void ArchiveTrackSegments(TrackStore& store);

// Draws the segments (the archived or the live ones) with circles at their marked ends inside
// the view, the newest point excepted. Nothing unless showRoute.
void DrawTrackRoute(MapDrawContext& ctx, const TrackStore& store,
                    const Table1<PolylineHeader>& segments, bool showRoute, Colour colour);

}  // namespace vp
