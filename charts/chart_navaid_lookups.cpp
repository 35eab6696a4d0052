// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_navaid_lookups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/chart_geometry.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/records/navaid_kinds.h"
#include "core/records/runway_ends.h"
#include "core/units/angle_units.h"
#include "core/units/length_units.h"
#include "core/world/intersection_search.h"

namespace vp {

namespace {

// Answers chart questions by walking 1-based tables from index 1, so element 0 never counts as a
// hit. Chart and intersection searches stop at the first match, while the database ILS search
// keeps the nearest. For markers, CollectMarkersOnCourse picks candidates by bearing,
// DistanceToApproachLine measures them against this runway end and the others, and
// CollectRunwayMarkers keeps one per kind. That comparison needs a runway list holding both ends
// of each strip, which AddReciprocalRunways can produce.
constexpr float kNearDegrees = 0.0017996851f;  // 200 m of latitude
constexpr float kIlsSearchStart = 0.2f;        // Manhattan degrees
constexpr float kRunwayIlsTolerance = 3;       // degrees
constexpr float kMarkerCourseTolerance = 5;    // degrees

// Longitude is compared in plain degrees, so the window narrows east to west away from the
// equator: about 100 m at 60° latitude.
bool IsNear(const IntersectionRecord& r, const std::string& name, float lon, float lat) {
    return std::fabs(r.Lat - lat) < kNearDegrees && std::fabs(r.Lon - lon) < kNearDegrees &&
           r.Name == name;
}

float WrapTo180(float lon) {
    if (lon > 180) return lon - 360;
    if (lon < -180) return lon + 360;
    return lon;
}

}  // namespace

// Positions are compared with ==, so a navaid whose coordinates were recalculated with a slightly
// different result does not match.
int32_t FindChartNavaid(const ChartNavaid& navaid, const Table1<ChartNavaid>& navaids) {
    for (int32_t i = 1; i <= navaids.UpperBound(); ++i) {
        const ChartNavaid& n = navaids[static_cast<size_t>(i)];
        if (n.Kind == navaid.Kind && n.Lon == navaid.Lon && n.Lat == navaid.Lat &&
            n.Ident == navaid.Ident && n.Name == navaid.Name)
            return i;
    }
    return 0;
}

int32_t FindIntersectionNear(const IntersectionSet& set, const std::string& name, float lon,
                             float lat) {
    lon = WrapTo180(lon);
    const IntersectionCell& cell =
        set.Grid.At(ClampLonCell(GridCellOf(lon)), ClampLatCell(GridCellOf(lat)));
    // Cuts the cell's range to the table: a First of 0 is raised to 1 and a Last beyond the
    // records is lowered, so no index outside them is read.
    const int32_t last = std::min(cell.Last, set.Records.UpperBound());
    for (int32_t i = std::max(cell.First, 1); i <= last; ++i)
        if (IsNear(set.Records[static_cast<size_t>(i)], name, lon, lat)) return i;
    return 0;
}

int32_t FindIntersectionNearByScan(const IntersectionSet& set, const std::string& name, float lon,
                                   float lat) {
    lon = WrapTo180(lon);
    for (int32_t i = 1; i <= set.Records.UpperBound(); ++i)
        if (IsNear(set.Records[static_cast<size_t>(i)], name, lon, lat)) return i;
    return 0;
}

int32_t FindRunwayIls(const Table1<ChartNavaid>& navaids, const RunwayRecord& runway,
                      ChartNavaid& ilsNavaid, const ChartEnv& env) {
    const auto lon = static_cast<float>(runway.Lon);
    const auto lat = static_cast<float>(runway.Lat);
    // Chart courses are magnetic and the runway heading is true, so the grid variation at the
    // runway centre is added before comparing: 358 with a variation of 5 gives 363, normalised to
    // 3.
    const float heading = Normalize360(runway.Heading + env.GridVariation(lon, lat));
    const double halfLength = runway.Length * kFeetToMetres / 2;
    for (int32_t i = 1; i <= navaids.UpperBound(); ++i) {
        const ChartNavaid& n = navaids[static_cast<size_t>(i)];
        if (n.HasLocalizer == 0 || n.Kind < kNavLoc || n.Kind > kNavIlsDme) continue;
        // Written as a negated less-than, so a NaN difference is rejected too.
        if (!(std::fabs(NegateAngle180(n.Course - heading)) < kRunwayIlsTolerance)) continue;
        const float toCentre = RhumbCourse(n.Lon, n.Lat, lon, lat);
        // Here true is compared with true: when the bearing from the navaid to the centre agrees
        // with the heading, the navaid lies before the centre. Positions past it are left to
        // LocalizerBeyondFarEnd.
        const bool approachSide =
            RhumbDistance(n.Lon, n.Lat, lon, lat) < halfLength &&
            std::fabs(NegateAngle180(toCentre - runway.Heading)) < kRunwayIlsTolerance;
        if (!approachSide && !LocalizerBeyondFarEnd(runway, n.Lon, n.Lat, kRunwayIlsTolerance))
            continue;
        // Written on a match alone; with a result of 0 the caller's ilsNavaid keeps its old
        // contents.
        ilsNavaid = n;
        return i;
    }
    return 0;
}

int32_t FindIlsForRunway(const Table1<IlsRecord>& ilsTable, const RunwayRecord& runway,
                         Table1<IlsRecord>& ilsRecords, const ViewRect& rect) {
    const auto lon = static_cast<float>(runway.Lon);
    const auto lat = static_cast<float>(runway.Lat);
    // Starting at the limit makes one comparison serve as cut-off and running minimum; of two
    // equally near ILS the first stays.
    float best = kIlsSearchStart;
    int32_t found = -1;
    for (int32_t i = 1; i <= ilsTable.UpperBound(); ++i) {
        const IlsRecord& r = ilsTable[static_cast<size_t>(i)];
        if (!PointInRect(r.Lon, r.Lat, rect) || !IlsMatchesRunway(runway, r)) continue;
        const float d = ManhattanDistance(r.Lon, r.Lat, lon, lat);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    ilsRecords.Reset();
    if (found > 0) ilsRecords.push_back(ilsTable[static_cast<size_t>(found)]);
    return found;
}

void CollectMarkersOnCourse(float lon, float lat, float course, Table1<MarkerRecord>& markers,
                            const Table1<MarkerRecord>& markerTable, const ViewRect& rect) {
    markers.Reset();
    for (int32_t i = 1; i <= markerTable.UpperBound(); ++i) {
        const MarkerRecord& m = markerTable[static_cast<size_t>(i)];
        if (!PointInRect(m.Lon, m.Lat, rect)) continue;
        // The bearing runs from the marker to the point, so it agrees with the course on the
        // approach side and is about 180° off beyond the point.
        const float toPoint = RhumbCourse(m.Lon, m.Lat, lon, lat);
        if (std::fabs(NegateAngle180(toPoint - course)) < kMarkerCourseTolerance)
            markers.push_back(m);
    }
    // Starts after element 0, which must stay in front; equal distances keep their table order.
    std::stable_sort(
        markers.begin() + 1, markers.end(), [&](const MarkerRecord& a, const MarkerRecord& b) {
            return FlatDistance(lon, lat, a.Lon, a.Lat) > FlatDistance(lon, lat, b.Lon, b.Lat);
        });
}

double DistanceToApproachLine(const RunwayRecord& runway, float lon, float lat) {
    const auto cLon = static_cast<float>(runway.Lon);
    const auto cLat = static_cast<float>(runway.Lat);
    const double d = RhumbDistance(cLon, cLat, lon, lat);
    // The angle needs no wrapping, as sine and cosine repeat every turn. With heading 90 and a
    // point 5000 m out on bearing 268, off is 178°: the cosine is negative, and the sine gives
    // about 174 m off the line.
    const double off = (RhumbCourse(cLon, cLat, lon, lat) - runway.Heading) * kDegToRadExact;
    // Along the runway's heading the approaches lie behind its centre.
    if (d * std::cos(off) > 0) return d;
    return std::fabs(d * std::sin(off));
}

void CollectRunwayMarkers(const RunwayRecord& runway, const Table1<RunwayRecord>& airportRunways,
                          Table1<MarkerRecord>& markers, const Table1<MarkerRecord>& markerTable,
                          const ViewRect& rect) {
    Table1<MarkerRecord> onCourse;
    CollectMarkersOnCourse(static_cast<float>(runway.Lon), static_cast<float>(runway.Lat),
                           runway.Heading, onCourse, markerTable, rect);
    // Which markers are this runway end's own, and how far each lies off its line.
    const int32_t n = onCourse.UpperBound();
    // Runs parallel to onCourse, element 0 included; -1 marks a marker that is not this end's own.
    std::vector<double> offLine(static_cast<size_t>(n + 1), -1);
    for (int32_t i = 1; i <= n; ++i) {
        const MarkerRecord& m = onCourse[static_cast<size_t>(i)];
        const double own = DistanceToApproachLine(runway, m.Lon, m.Lat);
        if (!(own <= kRunwayMarkerLateralMetres)) continue;
        bool nearest = true;
        for (int32_t k = 1; nearest && k <= airportRunways.UpperBound(); ++k) {
            const RunwayRecord& other = airportRunways[static_cast<size_t>(k)];
            // The same strip (this end or its reciprocal) shares the centre.
            if (other.Lon == runway.Lon && other.Lat == runway.Lat) continue;
            // The allowance favours keeping: a marker 800 m off its own line stays if the other
            // line is 760 m away (800 <= 810) and goes if it is 740 m away (800 > 790).
            nearest = own <= DistanceToApproachLine(other, m.Lon, m.Lat) + kSharedMarkerMetres;
        }
        if (nearest) offLine[static_cast<size_t>(i)] = own;
    }
    // Of each kind the one nearest the line, in the farthest-first order of the course.
    markers.Reset();
    for (int32_t i = 1; i <= n; ++i) {
        const auto at = static_cast<size_t>(i);
        if (offLine[at] < 0) continue;
        const int32_t kind = MarkerNavaidKind(onCourse[at]);
        bool best = true;
        for (int32_t j = 1; best && j <= n; ++j) {
            const auto other = static_cast<size_t>(j);
            if (j == i || offLine[other] < 0 || MarkerNavaidKind(onCourse[other]) != kind) continue;
            // Equal distances go to the lower index, so one of a kind survives: 120, 40 and 40 m
            // at indices 1 to 3 leave index 2.
            best = offLine[at] < offLine[other] || (offLine[at] == offLine[other] && i < j);
        }
        if (best) markers.push_back(onCourse[at]);
    }
}

// The count is taken before the loop, so appended ends are not reversed again: three runways
// become entries 1 to 6, with 4 the opposite of 1. A second call would double the list once more.
void AddReciprocalRunways(Table1<RunwayRecord>& runways) {
    const int32_t n = runways.UpperBound();
    runways.reserve(static_cast<size_t>(2 * n + 1));
    for (int32_t i = 1; i <= n; ++i)
        runways.push_back(ReverseRunway(runways[static_cast<size_t>(i)]));
}

}  // namespace vp
