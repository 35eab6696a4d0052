// SPDX-License-Identifier: GPL-3.0-or-later
// The path the map draws for one chart segment, read back from the figures the renderer puts on
// a recording canvas: its pieces in flight order as points, so that a test can hold the
// engine's courses and length against what the pilot sees.
#pragma once

#include <cstdint>
#include <vector>

#include "charts/chart_draw_view.h"
#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/geo/geodesy.h"
#include "platform/recording_canvas.h"

namespace vp {

// A drawn point in the canvas's own double precision (a single cannot tell apart the points of
// an arc sampled finely enough for its bearing).
struct DrawnPoint {
    double Lon = 0, Lat = 0;
};
// One drawn piece as points in flight order: a straight line, or an arc sampled finely.
using DrawnPiece = std::vector<DrawnPoint>;

struct DrawnPath {
    std::vector<DrawnPiece> Pieces;
    bool Red = false;  // drawn as a segment that cannot be flown
    double Gap = 0;    // metres: the widest gap between the fixes and the pieces
};

// A north-up view of square pixels over canvas, halfWidth degrees of longitude either side of
// lon, lat: the canvas's scale is set to it, and the view draws as the map does.
ChartDrawView SquarePixelView(RecordingCanvas& canvas, double lon, double lat, double halfWidth,
                              const ChartEnv& env);

// Draws the segment as the map does (a north-up view around it) and reads the path back. With
// the leg and position the segment stands at, a procedure turn at its fix comes after the
// segment's own pieces (the turn's course depends on what follows the segment in its leg).
DrawnPath DrawnSegmentPath(const Chart& chart, int32_t segment, const ChartEnv& env,
                           int32_t leg = 0, int32_t position = 0);

// True bearings where the path begins and where it ends (over the first and last step of the
// first and last piece long enough to be seen), -1 without one; metres along the whole path.
// Both are measured on the map's own terms, a degree of latitude 111,130.56 m and a degree of
// longitude that times the cosine of the latitude, over steps short enough to be flat.
double DrawnFirstBearing(const DrawnPath& path);
double DrawnLastBearing(const DrawnPath& path);
double DrawnMetres(const DrawnPath& path);

// The true bearing of the first straight piece drawn after the segment's own line (the first
// piece): the outbound leg of a procedure turn at its fix, or of a holding after its first half
// circle. A piece counts as straight when it begins and ends within tolerance degrees of one
// bearing (a bearing read on the map's terms wanders a little along a line); -1 without one.
double DrawnOutboundBearing(const DrawnPath& path, double tolerance);

}  // namespace vp
