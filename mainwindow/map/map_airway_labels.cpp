// SPDX-License-Identifier: GPL-3.0-or-later
// Airway names along their segments and the intersection layer, both found through the
// 10-degree cell index of the intersections.
#include "core/geo/geodesy.h"
#include "core/world/intersection_search.h"
#include "mainwindow/map/map_labels.h"

namespace vp {

namespace {

constexpr double kMinZoomForAirwayNames = 80;

// Calls fn(index, record, shift) for every record of the set whose position lies in view, the
// record being drawn shift degrees east of where it is stored. Records keep -180..180, so the
// part of a date-line view beyond 180 is searched 360 further west and drawn with shift 360.
template <typename Fn>
void ForEachIntersectionInView(const IntersectionSet& set, const ViewRect& view, Fn fn) {
    const int32_t last = set.Records.UpperBound();
    auto walk = [&](ViewRect part, float shift) {
        if (part.X1 > part.X2) return;
        const int westCell = GridCellOf(part.X1), eastCell = GridCellOf(part.X2);
        const int north = ClampLatCell(GridCellOf(part.Y2));
        const int south = ClampLatCell(GridCellOf(part.Y1));
        // Latitude bands from north to south over the cells the part covers.
        for (int band = north; band >= south; --band) {
            const IntersectionCell range = BandRange(set, band, westCell, eastCell);
            for (int32_t i = std::max(1, range.First); i <= std::min(last, range.Last); ++i) {
                const IntersectionRecord& r = set.Records[i];
                if (PointInRect(r.Lon, r.Lat, part)) fn(i, r, shift);
            }
        }
    };
    ViewRect inRange = view;
    inRange.X2 = std::min(view.X2, 180.0f);
    walk(inRange, 0);
    if (view.X2 > 180) {
        ViewRect beyond = view;
        beyond.X1 = std::max(view.X1, 180.0f) - 360;
        beyond.X2 = view.X2 - 360;
        walk(beyond, 360);
    }
}

// True when the map shows longitudes 0..360 (the date line in its middle).
bool InDateLineMode(const MapDrawContext& ctx) {
    return ctx.view.WorldBounds.East > 180;
}

}  // namespace

float AirwayLabelFraction(int kind, bool allOneWay) {
    if (kind == kAirwayLower) return allOneWay ? 1.0f / 7 : 3.0f / 7;
    return allOneWay ? 2.0f / 7 : 4.0f / 7;
}

void DrawAirwaySegmentLabels(MapDrawContext& ctx, int32_t i, int kindsMask, const PixelScale& ps,
                             float lonShift) {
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
        const float fromLon = from.Lon + lonShift;
        float toLon = to.Lon + lonShift;
        // A segment across the date line is labelled on its short way over it.
        if (InDateLineMode(ctx)) {
            if (toLon - fromLon > 180) toLon -= 360;
            if (fromLon - toLon > 180) toLon += 360;
        }
        for (int slot = 0; slot < 2; ++slot) {
            if (names[slot].empty()) continue;
            std::string text = names[slot].substr(1);
            if (allOneWay[slot]) text = course > 180 ? "< " + text : text + " >";
            const float f =
                AirwayLabelFraction(slot == 0 ? kAirwayLower : kAirwayUpper, allOneWay[slot]);
            const double x = (1 - f) * fromLon + f * toLon;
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
                              [&](int32_t i, const IntersectionRecord&, float shift) {
                                  DrawAirwaySegmentLabels(ctx, i, kindsMask, ps, shift);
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
    SquareBatch& squares = ctx.buffers.Squares;
    if (level <= 1) squares.Start(s, ps, sz, sz * ctx.CosLat());
    ForEachIntersectionInView(
        set, ctx.viewRect, [&](int32_t, const IntersectionRecord& r, float shift) {
            if (!(includeAtNavaids || r.Kind <= 3)) return;
            const float lon = r.Lon + shift;
            if (level <= 1) {
                squares.Add(lon, r.Lat);
                if (level == 1 && ident)
                    PrintTextClipped(s, lon - 3 * sz - s.TextWidth(r.Name), r.Lat - textUp, r.Name,
                                     ctx.viewRect);
            } else {
                if (ctx.hooks.DrawFixSymbol)
                    ctx.hooks.DrawFixSymbol(s, r.Lat, lon, ps, sz, sz * ctx.CosLat(), r.Kind - 1,
                                            "", colour, ctx.viewRect);
                if (ident)
                    PrintTextClipped(s, lon - 1.5 * sz - s.TextWidth(r.Name), r.Lat - textUp,
                                     r.Name, ctx.viewRect);
            }
        });
    // The names printed among them are in the squares' colour: their order does not matter.
    if (level <= 1) squares.Draw(s);
    if (level >= 2) s.SetFillStyle(FillStyle::Transparent);
}

}  // namespace vp
