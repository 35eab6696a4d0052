// SPDX-License-Identifier: GPL-3.0-or-later
// Longitude ranges of the map: normal mode keeps longitudes in -180..180 (seam at the date
// line), date-line mode in 0..360 (seam at Greenwich). Lines that cross the seam are cut
// there so the map never draws a streak across the world.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"

namespace vp {

inline constexpr float kNormalLonMin = -180.0f, kNormalLonMax = 180.0f;
inline constexpr float kDateLineLonMin = 0.0f, kDateLineLonMax = 360.0f;

struct LonRange {
    float Lo, Hi;
};

constexpr LonRange LonRangeOf(bool dateLineMode) {
    return dateLineMode ? LonRange{kDateLineLonMin, kDateLineLonMax}
                        : LonRange{kNormalLonMin, kNormalLonMax};
}

// Level of points inserted on the seam: drawn at every zoom.
inline constexpr int32_t kSeamPointLevel = 5;
// The first point of a line split off carries this + the index of the line it came from.
inline constexpr int32_t kSplitLineLevelBase = 1000;

// x + 360 when x < lo; then the value - 360 when it is > hi.
float WrapLon(float x, float lo, float hi);

// Sets MinLat, MaxLat, MinLon, MaxLon from the points FirstPoint..LastPoint; a line without
// points keeps the empty box 180, -180, 360, -360.
void ComputePolylineBounds(const Table1<PolylinePoint>& points, PolylineHeader& line);

// Splits line `index` where it crosses the seam: the part on its first point's side stays in
// the line, the other side becomes one new line appended to the line table. pointCount and
// lineCount are the used upper bounds of the tables and are updated; the tables grow as needed.
void SplitPolylineAtSeam(int32_t index, Table1<PolylinePoint>& points,
                         Table1<PolylineHeader>& lines, int32_t& pointCount, int32_t& lineCount,
                         float lo, float hi);

// Splits every line 1..lineCount whose longitude span exceeds 180 (new lines not revisited).
void SplitSeamPolylines(Table1<PolylinePoint>& points, Table1<PolylineHeader>& lines,
                        int32_t& pointCount, int32_t& lineCount, float lo, float hi);

// Wraps every point into lo..hi, brings the bounds along, splits the lines that now cross the
// seam and trims both tables to their used size.
void WrapPolylineFile(Table1<PolylinePoint>& points, Table1<PolylineHeader>& lines, float lo,
                      float hi);

// Wraps the longitude of every NDB, VOR, ILS and marker and the centre of every runway and
// airport (through Single precision). Airport boxes, surfaces, lines and exclusions keep theirs.
void WrapNavaidLongitudes(float lo, float hi, SceneryTables& tables);

}  // namespace vp
