// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_navaid_lookups.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_geometry.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/records/runway_ends.h"
#include "core/world/intersection_search.h"

namespace vp {

namespace {

constexpr float kNearDegrees = 0.0017996851f;  // 200 m of latitude
constexpr float kIlsSearchStart = 0.2f;        // Manhattan degrees
constexpr float kRunwayIlsTolerance = 3;       // degrees
constexpr float kMarkerCourseTolerance = 5;    // degrees
constexpr double kFeetToMetres = 0.3048;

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
    const float heading = Normalize360(runway.Heading + env.GridVariation(lon, lat));
    const double halfLength = runway.Length * kFeetToMetres / 2;
    for (int32_t i = 1; i <= navaids.UpperBound(); ++i) {
        const ChartNavaid& n = navaids[static_cast<size_t>(i)];
        if (n.HasLocalizer == 0 || n.Kind < kNavLoc || n.Kind > kNavIlsDme) continue;
        if (!(std::fabs(NegateAngle180(n.Course - heading)) < kRunwayIlsTolerance)) continue;
        const float toCentre = RhumbCourse(n.Lon, n.Lat, lon, lat);
        const bool approachSide =
            RhumbDistance(n.Lon, n.Lat, lon, lat) < halfLength &&
            std::fabs(NegateAngle180(toCentre - runway.Heading)) < kRunwayIlsTolerance;
        if (!approachSide && !LocalizerBeyondFarEnd(runway, n.Lon, n.Lat, kRunwayIlsTolerance))
            continue;
        ilsNavaid = n;
        return i;
    }
    return 0;
}

int32_t FindIlsForRunway(const Table1<IlsRecord>& ilsTable, const RunwayRecord& runway,
                         Table1<IlsRecord>& ilsRecords, const ViewRect& rect) {
    const auto lon = static_cast<float>(runway.Lon);
    const auto lat = static_cast<float>(runway.Lat);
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
        const float toPoint = RhumbCourse(m.Lon, m.Lat, lon, lat);
        if (std::fabs(NegateAngle180(toPoint - course)) < kMarkerCourseTolerance)
            markers.push_back(m);
    }
    std::stable_sort(
        markers.begin() + 1, markers.end(), [&](const MarkerRecord& a, const MarkerRecord& b) {
            return FlatDistance(lon, lat, a.Lon, a.Lat) > FlatDistance(lon, lat, b.Lon, b.Lat);
        });
}

void AddReciprocalRunways(Table1<RunwayRecord>& runways) {
    const int32_t n = runways.UpperBound();
    runways.reserve(static_cast<size_t>(2 * n + 1));
    for (int32_t i = 1; i <= n; ++i)
        runways.push_back(ReverseRunway(runways[static_cast<size_t>(i)]));
}

}  // namespace vp
