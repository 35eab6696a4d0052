// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/chartscenes/drawn_path.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_draw_view.h"
#include "charts/chart_pools.h"
#include "charts/chart_renderer.h"
#include "core/geo/surface_geometry.h"
#include "platform/recording_canvas.h"

namespace vp {

namespace {

// Has the renderer draw one chart segment on a recording canvas and turns the recorded lines and
// arcs back into a path that can be measured. Each figure becomes a list of closely spaced points,
// turned round where needed so that it continues from the end of the piece before. The bearing and
// length functions then work on that path alone, treating every short step as flat.
constexpr double kRad = 0.017453292519943295;
constexpr int kPixels = 1000;
constexpr double kSeenMetres = 1;  // a piece shorter than this cannot be seen on the map
constexpr double kArcStepDeg = 0.25;

constexpr double kMetresPerDegree = 111130.55555555556;
constexpr double kLineStepMetres = 50;  // a straight line is measured in steps of this

// North and east metres from a to b, flat between them.
void Offsets(DrawnPoint a, DrawnPoint b, double& north, double& east) {
    // A degree of longitude shrinks with the cosine of the latitude, taken midway between the
    // points so that a to b and b to a give the same length.
    north = (b.Lat - a.Lat) * kMetresPerDegree;
    east = (b.Lon - a.Lon) * kMetresPerDegree * std::cos((a.Lat + b.Lat) / 2 * kRad);
}

double StepMetres(DrawnPoint a, DrawnPoint b) {
    double north = 0, east = 0;
    Offsets(a, b, north, east);
    return std::hypot(north, east);
}

double StepBearing(DrawnPoint a, DrawnPoint b) {
    double north = 0, east = 0;
    Offsets(a, b, north, east);
    // With east as the first argument the angle runs clockwise from north. The result of atan2
    // lies between -180 and 180, so due west comes out as -90 and is returned as 270.
    const double deg = std::atan2(east, north) / kRad;
    return deg < 0 ? deg + 360 : deg;
}

double PieceMetres(const DrawnPiece& p) {
    double m = 0;
    for (size_t i = 1; i < p.size(); ++i) m += StepMetres(p[i - 1], p[i]);
    return m;
}

// A straight line of the map in short steps, so that each step is flat.
DrawnPiece LineOf(DrawnPoint a, DrawnPoint b) {
    // A line of 120 m gets 3 steps of 40 m. The minimum of one step gives even a line of no length
    // two points and avoids dividing by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(StepMetres(a, b) / kLineStepMetres)));
    DrawnPiece p;
    for (int i = 0; i <= steps; ++i)
        p.push_back({a.Lon + (b.Lon - a.Lon) * i / steps, a.Lat + (b.Lat - a.Lat) * i / steps});
    return p;
}

// A line's ends, or an arc sampled along its sweep. An arc's radius is in horizontal units of
// the canvas and its circle round in pixels, so its height in latitude follows from the
// canvas's own units per pixel.
DrawnPiece PieceOf(const RecordedFigure& f, double yPerX) {
    if (f.op == CanvasOp::Line) return LineOf({f.x1, f.y1}, {f.x2, f.y2});
    DrawnPiece p;
    // The added 720 keeps the argument of fmod positive when an arc passes through 0: from 350 to
    // 10 gives 380 and so a sweep of 20 degrees, sampled in 80 steps.
    const double sweep = std::fmod(f.endDeg - f.startDeg + 720, 360.0);
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kArcStepDeg)));
    for (int i = 0; i <= steps; ++i) {
        const double a = (f.startDeg + sweep * i / steps) * kRad;
        p.push_back({f.x1 + f.r * std::cos(a), f.y1 + f.r * yPerX * std::sin(a)});
    }
    return p;
}

}  // namespace

ChartDrawView SquarePixelView(RecordingCanvas& canvas, double lon, double lat, double halfWidth,
                              const ChartEnv& env) {
    // Pixels come out square only on a canvas as wide as it is high. At 60 N a halfWidth of 1
    // gives a half height of 0.5 degrees, the same distance on the ground.
    const double halfHeight = halfWidth * std::cos(lat * kRad);
    canvas.SetScale(lon - halfWidth, lat + halfHeight, lon + halfWidth, lat - halfHeight);
    ChartDrawView v(canvas);
    // South comes before north here, whereas SetScale above takes the top edge first.
    v.View = ViewRect{static_cast<float>(lon - halfWidth), static_cast<float>(lat - halfHeight),
                      static_cast<float>(lon + halfWidth), static_cast<float>(lat + halfHeight)};
    v.Clip = v.View;
    v.Scale = GetPixelScale(canvas);
    v.CosLat = static_cast<float>(std::cos(lat * kRad));
    // Only the address is kept, so env must outlive the returned view.
    v.Env = &env;
    return v;
}

DrawnPath DrawnSegmentPath(const Chart& chart, int32_t segment, const ChartEnv& env, int32_t leg,
                           int32_t position) {
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    const ChartWaypoint& f = PoolAt(chart.Waypoints, s.FromFix);
    const ChartWaypoint& t = PoolAt(chart.Waypoints, s.ToFix);
    // A square-pixel view two degrees wide around the segment.
    const double lon = (f.Lon + t.Lon) / 2.0, lat = (f.Lat + t.Lat) / 2.0;
    RecordingCanvas canvas(kPixels, kPixels, 15);
    ChartDrawView v = SquarePixelView(canvas, lon, lat, 1, env);
    DrawSegment(v, chart, segment, leg, position);

    // The ratio of the scales equals that of the units per pixel because the canvas has kPixels
    // both ways. At 46 N it is about 0.69.
    const double yPerX = std::fabs(canvas.ScaleHeight() / canvas.ScaleWidth());
    DrawnPath path;
    DrawnPoint at{f.Lon, f.Lat};
    for (const RecordedFigure& fig : canvas.Figures()) {
        if (fig.op != CanvasOp::Line && fig.op != CanvasOp::Arc) continue;
        if (fig.fore == kChartRedLine) path.Red = true;
        DrawnPiece p = PieceOf(fig, yPerX);
        const double toFirst = StepMetres(at, p.front());
        const double toLast = StepMetres(at, p.back());
        // Arcs are sampled with rising angle, which is anticlockwise on the map, so one flown
        // clockwise arrives back to front. The end nearer to where the path stands is taken as its
        // start.
        if (toLast < toFirst) std::reverse(p.begin(), p.end());
        path.Gap = std::max(path.Gap, std::min(toFirst, toLast));
        at = p.back();
        path.Pieces.push_back(std::move(p));
    }
    // The path must also reach the ToFix. If nothing was drawn, the gap is the whole distance
    // between the fixes.
    path.Gap = std::max(path.Gap, StepMetres(at, {t.Lon, t.Lat}));
    return path;
}

double DrawnFirstBearing(const DrawnPath& path) {
    // Pieces too short to see are passed over, since their direction means little. On an arc the
    // first step is a chord of at most 0.25 degrees, so its bearing is within about 0.125 degrees
    // of the true tangent.
    for (const DrawnPiece& p : path.Pieces)
        if (PieceMetres(p) >= kSeenMetres) return StepBearing(p[0], p[1]);
    return -1;
}

double DrawnLastBearing(const DrawnPath& path) {
    for (auto it = path.Pieces.rbegin(); it != path.Pieces.rend(); ++it) {
        if (PieceMetres(*it) < kSeenMetres) continue;
        return StepBearing((*it)[it->size() - 2], it->back());
    }
    return -1;
}

double DrawnMetres(const DrawnPath& path) {
    double m = 0;
    for (const DrawnPiece& p : path.Pieces) m += PieceMetres(p);
    return m;
}

double DrawnOutboundBearing(const DrawnPath& path, double tolerance) {
    for (size_t i = 1; i < path.Pieces.size(); ++i) {
        const DrawnPiece& p = path.Pieces[i];
        if (PieceMetres(p) < kSeenMetres) continue;
        const double first = StepBearing(p[0], p[1]);
        const double last = StepBearing(p[p.size() - 2], p.back());
        // The remainder takes the short way round north: 359.9 and 0.1 are 0.2 apart, not 359.8.
        // The two ends of a half circle are nearly 180 apart, so it is passed over.
        const double apart = std::fabs(std::remainder(first - last, 360.0));
        if (apart < tolerance) return first;
    }
    return -1;
}

}  // namespace vp
