// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_renderer.h"

#include "charts/chart_feedback.h"
#include "charts/chart_geometry.h"
#include "charts/chart_holdings.h"
#include "charts/chart_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_symbols.h"
#include "charts/chart_turns.h"
#include "core/charts/chart_constants.h"
#include "core/geo/surface_figures.h"

namespace vp {

namespace {

// Paints a chart in layers: the direct line of an en-route chart, the legs in their colours, the
// fixes on top and last the edit handle. DrawChart and DrawLegSegments set width and colour and
// hand segment indices to DrawSegment, which checks them, draws the path and adds holdings and
// procedure turns. DrawChartLegChain follows the links between legs to show a leg with those
// connected to it. All share the surface's pen and fill state, so a step that needs its own colour
// must set it first.
constexpr Colour kDirectLineColour = MakeColour(0, 192, 192);
constexpr float kDirectStepCloseNm = 10;
constexpr float kDirectStepNm = 100;
constexpr int kDirectCloseLevel = 4;
constexpr float kGreatCircleStepNm = 100;
constexpr float kSymbolMm = 1.4f;
constexpr float kDotMm = 0.7f;

GeoPoint PositionOf(const ChartWaypoint& w) {
    return GeoPoint{w.Lon, w.Lat};
}

bool InRect(const ChartWaypoint& w, const ViewRect& r) {
    return PointInRect(w.Lon, w.Lat, r);
}

// Types that fly to or around a reference navaid.
bool NeedsNavaid(int32_t type) {
    return type == kSegmentIntercept || type == kSegmentDmeArc || type == kSegmentInterceptFlyOver;
}

// Uses the pen colour in force, which the callers set for the leg.
void DrawAirwayLabel(ChartDrawView& v, const ChartSegment& s, float course, GeoPoint f,
                     GeoPoint t) {
    if (s.Airway.empty() || v.Level < 1 || !v.ShowIdents) return;
    std::string text = s.Airway;
    DrawRotatedLabel(v.Surface, course, text, v.Surface.ForeColor(), (f.Lon + t.Lon) / 2,
                     (f.Lat + t.Lat) / 2, v.View, v.Scale, v.CosLat);
}

void DrawSegmentPath(ChartDrawView& v, const Chart& chart, const ChartSegment& s) {
    const GeoPoint f = PositionOf(PoolAt(chart.Waypoints, s.FromFix));
    const GeoPoint t = PositionOf(PoolAt(chart.Waypoints, s.ToFix));
    // Without its navaid an intercept or arc would be drawn around 0/0: it cannot be flown.
    if (NeedsNavaid(s.SegmentType) && !InPool(chart.Navaids, s.RefNavaid)) {
        DrawRedLine(v, f, t);
        return;
    }
    // For types without a reference navaid this may be the empty element 0; their cases do not use
    // c.
    const ChartNavaid& n = PoolAt(chart.Navaids, s.RefNavaid);
    const GeoPoint c{n.Lon, n.Lat};
    switch (s.SegmentType) {
        case kSegmentIntercept:
            DrawInterceptSegment(v, f, t, s.InterceptCourse,
                                 InterceptLineCourse(t.Lon, t.Lat, c.Lon, c.Lat, s.InterceptRadial),
                                 kChartTurnRadius);
            break;
        case kSegmentDmeArc:
            DrawDmeArcSegment(v, c, f, t);
            break;
        case kSegmentGreatCircle: {
            // The ViewRect just carries two end points, from lon and lat and then to lon and lat;
            // it is not an area.
            DrawGreatCircle(v.Surface, ViewRect{f.Lon, f.Lat, t.Lon, t.Lat}, kGreatCircleStepNm, 0,
                            v.Bounds.West, v.Bounds.East);
            float finalCourse = 0;
            const float initial = GreatCircleCourse(finalCourse, f.Lon, f.Lat, t.Lon, t.Lat);
            DrawAirwayLabel(v, s, Normalize360((initial + finalCourse) / 2), f, t);
            break;
        }
        case kSegmentStandardFlyOver:
            DrawFlyOverSegment(v, f, t, s.Course);
            break;
        case kSegmentInterceptFlyOver:
            DrawTurnThenSegment(v, f, t, s.Course, s.InterceptCourse,
                                InterceptLineCourse(t.Lon, t.Lat, c.Lon, c.Lat, s.InterceptRadial),
                                kChartTurnRadius);
            break;
        // A type without its own case, an unknown one included, becomes a straight line.
        default:
            DrawStraight(v, f, t);
            DrawAirwayLabel(v, s, RhumbCourse(f.Lon, f.Lat, t.Lon, t.Lat), f, t);
            break;
    }
}

void DrawFixes(ChartDrawView& v, const Chart& chart) {
    Canvas& s = v.Surface;
    FixSymbolView sv;
    sv.Scale = v.Scale;
    sv.SizeX = MmToScaleUnits(s, kSymbolMm);
    // Sizes are in map units, so the height is scaled by the cosine of the latitude to keep the
    // symbol's shape on screen: at 60° it is half of SizeX.
    sv.SizeY = sv.SizeX * v.CosLat;
    sv.Level = v.Level;
    sv.ShowIdents = v.ShowIdents;
    sv.View = v.View;
    const double dotRadius = MmToScaleUnits(s, kDotMm);
    // Fixes are reached through the legs, so a waypoint that no segment ends at gets no symbol,
    // and one where two segments end is drawn twice.
    for (int32_t l = 1; l <= chart.Legs.UpperBound(); ++l) {
        const ChartLeg& leg = chart.Legs[l];
        for (int32_t p = 1; p <= leg.Segments.UpperBound(); ++p) {
            const ChartSegment& seg = PoolAt(chart.Segments, leg.Segments[p]);
            if (!InPool(chart.Waypoints, seg.ToFix)) continue;
            const ChartWaypoint& fix = chart.Waypoints[seg.ToFix];
            if (!InRect(fix, v.View)) continue;
            if (seg.ReportSymbol != 0) {
                s.SetFillStyle(FillStyle::Solid);
                DrawFixSymbol(s, fix.Lat, fix.Lon, sv, seg.ReportingPoint, fix.Ident,
                              kDefaultLegColor);
            } else {
                // A symbol before leaves the pen in the symbol colour.
                s.SetForeColor(leg.Color);
                s.SetFillStyle(FillStyle::Transparent);
                s.Circle(fix.Lon, fix.Lat, dotRadius);
                DrawFixIdent(s, fix.Lon, fix.Lat, fix.Ident, sv.SizeX / 2, sv);
            }
        }
    }
    // The symbol branch sets a solid fill; without this reset, figures drawn next with the current
    // fill could come out filled.
    s.SetFillStyle(FillStyle::Transparent);
}

// The handle is an inverting figure: drawn once per repaint, for the active design chart only.
void DrawActiveEditHandle(ChartDrawView& v, const Chart& chart) {
    const ChartDesignState* d = v.Design;
    // Ends here for a view without design state; the range check also guards the ChartDesigns
    // index on the next line.
    if (!d || d->ActiveDesignKind <= 0 || d->ActiveDesignKind >= kChartKindCount) return;
    // Compares addresses, so an equal copy of the chart gets no handle.
    if (&chart != &d->ChartDesigns[d->ActiveDesignKind]) return;
    if (d->Selection.Segment <= 0) return;
    DrawFixEditHandle(v, chart, d->Selection.Segment, false);
}

}  // namespace

void DrawChart(ChartDrawView& v, const Chart& chart, Colour colourMask, int widthTwips,
               bool noEditHandle) {
    Canvas& s = v.Surface;
    s.SetDrawWidth(TwipsToPixels(s, widthTwips));
    if (chart.Header.Kind == kChartEnRoute) {
        s.SetForeColor(kDirectLineColour);
        // The finer 10 NM step applies at exactly level 4; other levels use 100 NM.
        const float step = v.Level == kDirectCloseLevel ? kDirectStepCloseNm : kDirectStepNm;
        DrawGreatCircle(s,
                        ViewRect{static_cast<float>(chart.DepAirport.Lon),
                                 static_cast<float>(chart.DepAirport.Lat),
                                 static_cast<float>(chart.DestAirport.Lon),
                                 static_cast<float>(chart.DestAirport.Lat)},
                        step, 0, v.Bounds.West, v.Bounds.East);
    }
    for (int32_t l = 1; l <= chart.Legs.UpperBound(); ++l) {
        const ChartLeg& leg = chart.Legs[l];
        // The mask is OR-ed into the leg colour: 0 leaves it unchanged, and other masks can add
        // bits but not clear them.
        s.SetForeColor(colourMask | leg.Color);
        for (int32_t p = 1; p <= leg.Segments.UpperBound(); ++p)
            DrawSegment(v, chart, leg.Segments[p], l, p);
    }
    DrawFixes(v, chart);
    if (!noEditHandle) DrawActiveEditHandle(v, chart);
}

void DrawLegSegments(ChartDrawView& v, const Chart& chart, int32_t leg, int32_t firstPosition,
                     int32_t lastPosition, Colour colourMask, int widthTwips) {
    if (!InPool(chart.Legs, leg)) return;
    const ChartLeg& l = chart.Legs[leg];
    v.Surface.SetDrawWidth(TwipsToPixels(v.Surface, widthTwips));
    v.Surface.SetForeColor(colourMask | l.Color);
    // Both positions are inclusive, and a last below the first draws nothing. SegmentAt turns a
    // position outside the leg into 0, which DrawSegment drops.
    for (int32_t p = firstPosition; p <= lastPosition; ++p)
        DrawSegment(v, chart, SegmentAt(chart, leg, p), leg, p);
}

void DrawChartLegChain(ChartDrawView& v, const Chart& chart, int32_t leg, Colour colourMask,
                       int widthTwips) {
    // Leg ids may come from a plan file: one outside the chart draws nothing.
    if (!InPool(chart.Legs, leg)) return;
    const ChartLeg& start = chart.Legs[leg];
    DrawLegSegments(v, chart, leg, 1, start.Segments.UpperBound(), colourMask, widthTwips);
    if (chart.Header.Kind == kChartEnRoute) return;
    // Links may form a cycle: no walk takes more steps than there are legs.
    const int32_t maxSteps = chart.Legs.UpperBound();
    // Walks back through the previous legs, except on a STAR, where the legs leading in are not
    // drawn.
    if (chart.Header.Kind != kChartStar) {
        int32_t current = leg;
        for (int32_t step = 0; step < maxSteps; ++step) {
            const int32_t p = PoolAt(chart.Legs, current).PrevLeg.Leg;
            if (p <= 0) break;
            const ChartSegment& first = PoolAt(chart.Segments, SegmentAt(chart, current, 1));
            // The current leg starts at the fix where it leaves the previous one, so the previous
            // leg is drawn just up to that fix: with k at 3, segments 1 to 3 appear and the rest
            // is left out.
            const int32_t k = FindFixInLeg(chart, p, first.FromFix);
            DrawLegSegments(v, chart, p, 1, k, colourMask, widthTwips);
            current = p;
        }
    }
    // Decided once from the starting leg, not from the legs met on the way.
    const bool onlyRunwayLegs = start.LegType == kLegRunwayDeparture;
    int32_t current = leg;
    for (int32_t step = 0; step < maxSteps; ++step) {
        const LegPosition next = PoolAt(chart.Legs, current).NextLeg;
        if (next.Leg <= 0) break;
        const ChartLeg& n = PoolAt(chart.Legs, next.Leg);
        // A leg of another type is not drawn but still walked through, so a runway departure leg
        // further on is reached. Drawing starts at next.Position, as a link may enter a leg
        // part-way.
        if (!onlyRunwayLegs || n.LegType == kLegRunwayDeparture)
            DrawLegSegments(v, chart, next.Leg, next.Position, n.Segments.UpperBound(), colourMask,
                            widthTwips);
        current = next.Leg;
    }
}

void DrawSegment(ChartDrawView& v, const Chart& chart, int32_t segment, int32_t leg,
                 int32_t position) {
    // Index 0, the mark for no segment, stops here, so callers need not check what SegmentAt
    // returns.
    if (!InPool(chart.Segments, segment)) return;
    const ChartSegment& s = chart.Segments[segment];
    if (!InPool(chart.Waypoints, s.ToFix)) return;
    const ChartWaypoint& t = chart.Waypoints[s.ToFix];
    // Without a from-fix there is no path, but a holding or procedure turn at the to-fix can still
    // be drawn.
    if (s.FromFix > 0) {
        const ChartWaypoint& f = PoolAt(chart.Waypoints, s.FromFix);
        // One end inside Clip is enough for the path. With both outside, the return skips the
        // holding and the procedure turn too.
        if (!InRect(f, v.Clip) && !InRect(t, v.Clip)) return;
        DrawSegmentPath(v, chart, s);
    }
    // From here on the to-fix alone decides, and it is tested against View instead of Clip.
    if (!InRect(t, v.View)) return;
    if (s.Hold != 0)
        DrawHolding(v, PositionOf(t), kChartTurnRadius, s.HoldCourse, s.HoldTurn, s.HoldMandatory,
                    false);
    if (s.ProcTurn != 0) DrawProcedureTurnAtFix(v, chart, segment, leg, position, false);
}

}  // namespace vp
