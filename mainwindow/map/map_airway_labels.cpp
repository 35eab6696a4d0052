// SPDX-License-Identifier: GPL-3.0-or-later
// Airway names along their segments and the intersection layer, both found through the
// 10-degree cell index of the intersections.
#include "core/geo/geodesy.h"
#include "core/world/intersection_search.h"
#include "mainwindow/map/map_labels.h"

namespace vp {

namespace {

constexpr double kMinZoomForAirwayNames = 80;

// Calls fn(index) for every record of the set whose position lies in the view, walking the
// latitude bands from north to south over the cells the view covers.
template <typename Fn>
void ForEachIntersectionInView(const IntersectionSet& set, const ViewRect& view, Fn fn) {
    const int westCell = GridCellOf(view.X1), eastCell = GridCellOf(view.X2);
    const int north = ClampLatCell(GridCellOf(view.Y2));
    const int south = ClampLatCell(GridCellOf(view.Y1));
    const int32_t last = set.Records.UpperBound();
    for (int band = north; band >= south; --band) {
        const IntersectionCell range = BandRange(set, band, westCell, eastCell);
        for (int32_t i = std::max(1, range.First); i <= std::min(last, range.Last); ++i) {
            const IntersectionRecord& r = set.Records[i];
            if (PointInRect(r.Lon, r.Lat, view)) fn(i, r);
        }
    }
}

}  // namespace

float AirwayLabelFraction(int kind, bool allOneWay) {
    if (kind == kAirwayLower) return allOneWay ? 1.0f / 7 : 3.0f / 7;
    return allOneWay ? 2.0f / 7 : 4.0f / 7;
}

void DrawAirwaySegmentLabels(MapDrawContext& ctx, int32_t i, int kindsMask, const PixelScale& ps) {
    const WorldData& w = ctx.world;
    const auto& segs = w.AirwaySegmentTable;
    const auto& recs = w.Intersections.Records;
    const int32_t lastSeg = segs.UpperBound();
    if (i < 1 || i > w.AirwayIndexTable.UpperBound() || i > recs.UpperBound()) return;
    int32_t idx = w.AirwayIndexTable[i];
    if (idx < 1) return;
    const IntersectionRecord& from = recs[i];
    // Every read of the segment table is bounded: the last group ends at the table's end.
    while (idx <= lastSeg && segs[idx].FromPoint == i) {
        const int32_t B = segs[idx].ToPoint;
        std::string names[2];
        bool allOneWay[2] = {true, true};
        for (; idx <= lastSeg && segs[idx].FromPoint == i && segs[idx].ToPoint == B; ++idx) {
            const AirwaySegment& sg = segs[idx];
            if (sg.Airway < 1 || sg.Airway > w.AirwayTable.UpperBound()) continue;
            const AirwayRecord& a = w.AirwayTable[sg.Airway];
            if ((a.Kind & kindsMask) == 0) continue;
            // A two-way segment is stored from both ends: label it from the smaller index.
            if (!(sg.OneWay != 0 || i < B)) continue;
            const int slot = a.Kind == kAirwayLower ? 0 : (a.Kind == kAirwayUpper ? 1 : -1);
            if (slot < 0) continue;
            names[slot] += "/" + a.Name;
            allOneWay[slot] = allOneWay[slot] && sg.OneWay != 0;
        }
        if (B < 1 || B > recs.UpperBound()) continue;
        const IntersectionRecord& to = recs[B];
        const float course = RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
        for (int slot = 0; slot < 2; ++slot) {
            if (names[slot].empty()) continue;
            std::string text = names[slot].substr(1);
            if (allOneWay[slot]) text = course > 180 ? "< " + text : text + " >";
            const float f =
                AirwayLabelFraction(slot == 0 ? kAirwayLower : kAirwayUpper, allOneWay[slot]);
            const double x = (1 - f) * from.Lon + f * to.Lon;
            const double y = (1 - f) * from.Lat + f * to.Lat;
            DrawRotatedLabel(ctx.surface, course, text, ctx.style.Fixed.AirwayColor, x, y,
                             ctx.viewRect, ps, ctx.CosLat());
        }
    }
}

void DrawAirwayIdentifiers(MapDrawContext& ctx, int kindsMask) {
    if (ctx.view.ZoomFactor < kMinZoomForAirwayNames || kindsMask == 0) return;
    const PixelScale ps = GetPixelScale(ctx.surface);
    ctx.surface.SetForeColor(ctx.style.Fixed.AirwayColor);
    ForEachIntersectionInView(ctx.world.Intersections, ctx.viewRect,
                              [&](int32_t i, const IntersectionRecord&) {
                                  DrawAirwaySegmentLabels(ctx, i, kindsMask, ps);
                              });
}

void DrawIntersections(MapDrawContext& ctx, const IntersectionSet& set, bool includeAtNavaids,
                       bool enabled) {
    if (!enabled) return;
    Canvas& s = ctx.surface;
    const int level = ctx.level;
    const Colour colour = ctx.style.Fixed.AirwayColor;
    const bool ident = ctx.style.Menu.Identifier;
    const PixelScale ps = GetPixelScale(s);
    s.SetForeColor(colour);
    const float sz = ctx.Mm(level <= 1 ? 0.5f : 1.4f);
    const double textUp = s.TextHeight("X");
    if (level >= 2) s.SetFillStyle(FillStyle::Solid);
    ForEachIntersectionInView(set, ctx.viewRect, [&](int32_t, const IntersectionRecord& r) {
        if (!(includeAtNavaids || r.Kind <= 3)) return;
        if (level <= 1) {
            DrawSquareSymbol(s, r.Lon, r.Lat, ps, sz, sz * ctx.CosLat(), false);
            if (level == 1 && ident)
                PrintTextClipped(s, r.Lon - 3 * sz - s.TextWidth(r.Name), r.Lat - textUp, r.Name,
                                 ctx.viewRect);
        } else {
            if (ctx.hooks.DrawFixSymbol)
                ctx.hooks.DrawFixSymbol(s, r.Lat, r.Lon, ps, sz, sz * ctx.CosLat(), r.Kind - 1, "",
                                        colour, ctx.viewRect);
            if (ident)
                PrintTextClipped(s, r.Lon - 1.5 * sz - s.TextWidth(r.Name), r.Lat - textUp, r.Name,
                                 ctx.viewRect);
        }
    });
    if (level >= 2) s.SetFillStyle(FillStyle::Transparent);
}

}  // namespace vp
