// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/visual_legs.h"

#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "core/units/length_units.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/runway_choice.h"

namespace vp {

namespace {

// Fills the departure, arrival and approach sections of a plan chart with simple direct legs. Each
// builder inserts segments through one helper, ties their ends to fixes the chart already holds
// where needed, and then has the section's courses recomputed. The departure and arrival read the
// en-route section, so that must be filled first; a builder that lacks what it needs returns and
// leaves the chart unchanged.
NewSegment VisualFix(const std::string& ident, const std::string& name, float lon, float lat,
                     float altitude, int32_t altitudeType, int32_t reporting) {
    NewSegment n;
    n.Ident = ident;
    n.Name = name;
    n.NameSetByUser = kTrue;
    n.Deletable = kFalse;
    n.Editable = kFalse;
    n.Insertable = false;
    n.ReportSymbol = kTrue;
    n.ReportingPoint = reporting;
    n.Lon = lon;
    n.Lat = lat;
    n.Altitude = altitude;
    n.MinAltitude = altitude;
    n.AltitudeType = altitudeType;
    return n;
}

// Afterwards the segment's MinAltitude holds the leg marker, not an altitude, whatever the
// NewSegment carried.
int32_t InsertVisual(PlanGen& gen, int32_t section, int32_t position, const NewSegment& n,
                     int32_t marker) {
    Chart& c = gen.PlanChart();
    const int32_t s = InsertSegment(c, position, section, n, gen.Env);
    c.Segments[static_cast<size_t>(s)].MinAltitude = static_cast<float>(marker);
    return s;
}

}  // namespace

void BuildVisualDeparture(PlanGen& gen) {
    Chart& c = gen.PlanChart();
    const AirportRecord& apt = c.DepAirport;
    const ChartSegment* firstEnRoute = SegmentAtPosition(c, kSectionEnRoute, 1);
    if (!firstEnRoute) return;
    // Taken before the insertion, so the pointer is not read once the chart's segments have
    // changed.
    const int32_t target = firstEnRoute->FromFix;
    const int32_t s = InsertVisual(
        gen, kSectionDeparture, 1,
        VisualFix("VFR", "Departure", static_cast<float>(apt.Lon), static_cast<float>(apt.Lat),
                  static_cast<float>(apt.Elevation), kAltitudeAt, kReportAlways),
        kLegSidMain);
    ChartSegment& seg = c.Segments[static_cast<size_t>(s)];
    // The inserted airport fix is the segment's end; moving it to the start makes the leg run from
    // the airport to the first en-route fix.
    seg.FromFix = seg.ToFix;
    seg.ToFix = target;
    RecomputeLegCourses(c, kSectionDeparture, 1, false, gen.Env);
    c.Legs[kSectionDeparture].LegType = kSectionVisual;
}

void BuildVisualArrival(PlanGen& gen) {
    Chart& c = gen.PlanChart();
    const int32_t after = NextUsedLeg(c, kSectionRadarVectors);
    const ChartSegment* next = SegmentAtPosition(c, after, 1);
    const ChartSegment* exit = SegmentAtPosition(c, kSectionEnRoute, LegLength(c, kSectionEnRoute));
    if (after < 1 || !next || !exit) return;
    NewSegment n;
    // Reuses the fix where the next used section begins, so the arrival ends exactly there and no
    // second fix is described.
    n.FixIndex = next->FromFix;
    n.ReportingPoint = kReportOnRequest;
    n.ReportSymbol = kTrue;
    n.Deletable = kFalse;
    n.Editable = kFalse;
    n.Insertable = false;
    const int32_t from = exit->ToFix;
    const int32_t s = InsertVisual(gen, kSectionArrival, 1, n, kLegStarMain);
    c.Segments[static_cast<size_t>(s)].FromFix = from;
    RecomputeLegCourses(c, kSectionArrival, 1, false, gen.Env);
}

void BuildVisualApproach(PlanGen& gen) {
    Chart& c = gen.PlanChart();
    const AirportRecord& apt = c.DestAirport;
    const RunwayRecord* runway = ChosenRunway(c.DestRunways);
    if (!runway) return;
    GeoPoint v;
    // Goes out from the airport's position against the landing direction: heading 270 gives 450,
    // normalized to 90, so the fix lies to the east.
    RhumbDestination(v, apt.Lon, apt.Lat, gen.Settings.VFRFinalMinSegLen * kNmToMetres,
                     Normalize360(runway->Heading + 180));
    const auto elevation = static_cast<float>(apt.Elevation);
    InsertVisual(gen, kSectionApproach, 1,
                 VisualFix("APT", "Over Airport", static_cast<float>(apt.Lon),
                           static_cast<float>(apt.Lat), elevation, kAltitudeAt, kReportAlways),
                 kLegFinalApproach);
    // Also inserted at position 1, which puts the approach fix ahead of the airport.
    InsertVisual(gen, kSectionApproach, 1,
                 VisualFix("VFR", "Approach Fix", v.Lon, v.Lat, elevation, kAltitudeAtOrAbove,
                           kReportOnRequest),
                 kLegFinalApproach);
    auto& list = c.Legs[kSectionApproach].Segments;
    // Needs two entries in the list, hence after both insertions; c.Segments itself is not touched
    // here.
    list.erase(list.begin() + 1);
    RecomputeLegCourses(c, kSectionApproach, 1, false, gen.Env);
    c.Legs[kSectionApproach].LegType = kSectionVisual;
}

}  // namespace vp
