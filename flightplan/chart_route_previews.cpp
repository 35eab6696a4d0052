// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/chart_route_previews.h"

#include "charts/chart_pools.h"
#include "charts/chart_renderer.h"
#include "core/charts/chart_codes.h"
#include "core/charts/chart_record.h"
#include "core/geo/geodesy.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Draws the open plan's route over the map from the plan's lists and the charts held in its slots.
// DrawRoutePreviews walks the slots and lets chart kind, slot mode and the two preview settings
// decide what appears. A slot left to ATC goes to DrawListedCharts, which fetches each selected
// candidate through the loader or turns to DrawVectorsLabel; a slot with a chosen chart goes to
// DrawListedLegs and is then drawn whole. Nothing here changes the plan or the charts; the drawing
// goes through the view's surface.
struct VectorsPlace {
    GeoPoint Label;
    const char* KindText;
};

// Weighted mean of two points, worked in plain degrees; the weights must not add up to zero.
// Longitudes 10 and 14 with weights 3 and 1 give (30 + 14) / 4 = 11.
GeoPoint Mix(GeoPoint a, float wa, GeoPoint b, float wb) {
    return GeoPoint{(wa * a.Lon + wb * b.Lon) / (wa + wb), (wa * a.Lat + wb * b.Lat) / (wa + wb)};
}

GeoPoint AirportPoint(const AirportRecord& a) {
    return GeoPoint{static_cast<float>(a.Lon), static_cast<float>(a.Lat)};
}

}  // namespace

// The loader holds the cache by reference, so the cache must outlive every copy of the loader.
CandidateChartLoader CandidateLoaderOf(ChartCache& cache) {
    return [&cache](int32_t number) -> const Chart& {
        ScopedQuietMessages quiet;
        return cache.At(cache.LoadChartIntoCache(number));
    };
}

void DrawRoutePreviews(ChartDrawView& v, const RoutePreviewInput& in) {
    const PlanRoute& route = in.Plan.Route;
    for (int slot = 0; slot < kRouteSlots; ++slot) {
        const Chart& c = in.RouteCharts[static_cast<size_t>(slot)];
        const int32_t kind = c.Header.Kind;
        if (kind == kChartEnRoute) {
            if (in.PreviewRoutes == 1) DrawChart(v, c, kRoutePreviewColor, kPreviewBoldWidth, true);
            continue;
        }
        const int32_t mode = route.SlotMode[static_cast<size_t>(slot)];
        // In ATC mode the slot number picks the list, since the candidates are drawn and not the
        // slot's own chart. In list mode the kind of the loaded chart picks it.
        if (mode == kSlotModeAtc && in.PreviewAtcRoutes == 1) {
            if (slot == kSlotSid) DrawListedCharts(v, route.SidCharts, in, slot);
            if (slot == kSlotStar) DrawListedCharts(v, route.StarCharts, in, slot);
            if (slot == kSlotApproach) DrawListedCharts(v, route.ApproachCharts, in, slot);
        } else if (mode == kSlotModeList && in.PreviewRoutes == 1) {
            // The chosen legs wide first, the whole chart thin over them.
            if (kind == kChartSid) DrawListedLegs(v, c, route.SidLegs);
            if (kind == kChartStar) DrawListedLegs(v, c, route.StarLegs);
            if (kind == kChartApproach) DrawListedLegs(v, c, route.ApproachTransitions);
            DrawChart(v, c, kRoutePreviewColor, kPreviewThinWidth, true);
        }
    }
}

void DrawListedCharts(ChartDrawView& v, const Table1<ChoiceEntry>& list,
                      const RoutePreviewInput& in, int slot) {
    for (int32_t i = 1; i <= list.UpperBound(); ++i) {
        const ChoiceEntry& e = list[i];
        if (e.Selected == 0) continue;
        // Id -1 is no chart number, so it has to be caught before the loader is asked for a chart.
        if (e.Id == -1) {
            DrawVectorsLabel(v, slot, in.Plan, in.RouteCharts);
        } else if (in.Candidates) {
            // Reached only with a loader set, because calling an empty std::function throws.
            DrawChart(v, in.Candidates(e.Id), kCandidateChartColor, kPreviewThinWidth, false);
        }
    }
}

// The Ids are handed on as legs of this chart, so the list must belong to it; DrawRoutePreviews
// pairs the two by chart kind.
void DrawListedLegs(ChartDrawView& v, const Chart& chart, const Table1<ChoiceEntry>& list) {
    for (int32_t i = 1; i <= list.UpperBound(); ++i)
        if (list[i].Selected != 0)
            DrawChartLegChain(v, chart, list[i].Id, kRoutePreviewColor, kPreviewBoldWidth);
}

void DrawVectorsLabel(ChartDrawView& v, int slot, const FlightPlan& plan,
                      const RouteChartArray& routeCharts) {
    const Chart& e = routeCharts[kSlotEnRoute];
    if (e.Header.Kind <= 0 || v.Level < 1) return;
    // Without a route leg with segments there is no fix to place the label by.
    if (!InPool(e.Legs, kEnRouteRouteLeg)) return;
    const ChartLeg& leg = e.Legs[kEnRouteRouteLeg];
    if (leg.Segments.UpperBound() < 1) return;
    const GeoPoint dep = AirportPoint(plan.Route.Departure);
    const GeoPoint dest = AirportPoint(plan.Route.Destination);
    // The leg stores 1-based positions that lead into the chart's segment pool. With a single
    // segment, first and last are the same one, and the SID then uses its end and the arrivals its
    // start.
    const ChartSegment& first = PoolAt(e.Segments, leg.Segments[1]);
    const ChartSegment& last = PoolAt(e.Segments, leg.Segments[leg.Segments.UpperBound()]);
    VectorsPlace place;
    int32_t fix = 0;
    switch (slot) {
        case kSlotSid:
            fix = first.ToFix;
            break;
        case kSlotStar:
        case kSlotApproach:
            fix = last.FromFix;
            break;
        default:
            // Leaving here also guarantees that the last branch below, which has no test of its
            // own, is the approach.
            return;
    }
    if (!InPool(e.Waypoints, fix)) return;
    const GeoPoint f{e.Waypoints[fix].Lon, e.Waypoints[fix].Lat};
    Canvas& s = v.Surface;
    if (slot == kSlotSid) {
        const Colour fore = s.ForeColor();
        s.SetForeColor(kVectorsLineColor);
        s.Line(dep.Lon, dep.Lat, f.Lon, f.Lat);
        s.SetForeColor(fore);
        place = VectorsPlace{Mix(dep, 1, f, 1), "SID"};
    } else if (slot == kSlotStar) {
        // A quarter of the way from the fix to the airport, while the approach label sits at three
        // quarters, so the two stay apart. Latitudes 50 and 54 give 51 and 53.
        place = VectorsPlace{Mix(f, 3, dest, 1), "STAR"};
    } else {
        place = VectorsPlace{Mix(f, 1, dest, 3), "Approach"};
    }
    const GeoPoint p = place.Label;
    // Tests only the label's centre. The SID line is already drawn by now, so it shows even when
    // its label is out of view.
    if (!PointInRect(p.Lon, p.Lat, v.View)) return;
    s.SetForeColor(kCandidateChartColor);
    const std::string vectors = "Vectors";
    const double w1 = s.TextWidth(vectors), h1 = s.TextHeight(vectors);
    PrintTextClipped(s, p.Lon - w1 / 2, p.Lat - h1, vectors, v.View);
    const std::string second = std::string("for ") + place.KindText;
    PrintTextClipped(s, p.Lon - s.TextWidth(second) / 2, p.Lat, second, v.View);
}

}  // namespace vp
