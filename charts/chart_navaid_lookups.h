// SPDX-License-Identifier: GPL-3.0-or-later
// Finding navaids for a chart: a chart navaid equal to a given one, a named intersection near
// a point, the ILS of a runway end (among the chart's navaids and in the database), the markers
// on an approach course, and the reciprocal runway ends.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/world/world_records.h"

namespace vp {

// Index 1..n of the first navaid of the same kind, position, ident and name; 0 when none.
int32_t FindChartNavaid(const ChartNavaid& navaid, const Table1<ChartNavaid>& navaids);

// Index in the intersection set of the intersection called name within 200 m of latitude of
// the point (each coordinate), searched in the point's grid cell; 0 when none. A longitude of
// the date-line view (beyond 180) is wrapped first.
int32_t FindIntersectionNear(const IntersectionSet& set, const std::string& name, float lon,
                             float lat);
// The same by a plain scan of every record (the reference the grid search is measured by).
int32_t FindIntersectionNearByScan(const IntersectionSet& set, const std::string& name, float lon,
                                   float lat);

// Index of the chart navaid (an ILS or localizer) serving the runway end, copied into
// ilsNavaid; 0 when none. Its course within 3° of the runway's; it lies on the extended centre
// line on the approach side within half the runway's length, or beyond the far end.
int32_t FindRunwayIls(const Table1<ChartNavaid>& navaids, const RunwayRecord& runway,
                      ChartNavaid& ilsNavaid, const ChartEnv& env);

// The database ILS nearest the runway centre (within 0.2° Manhattan) inside rect that serves
// the runway end: ilsRecords becomes that one record and its table index is returned; without
// one, ilsRecords is emptied and -1 returned.
int32_t FindIlsForRunway(const Table1<IlsRecord>& ilsTable, const RunwayRecord& runway,
                         Table1<IlsRecord>& ilsRecords, const ViewRect& rect);

// The markers inside rect on the course line (true, within 5°) to the point, farthest first.
void CollectMarkersOnCourse(float lon, float lat, float course, Table1<MarkerRecord>& markers,
                            const Table1<MarkerRecord>& markerTable, const ViewRect& rect);

// A marker further than this from a runway end's extended centre line is not on its approach.
inline constexpr double kRunwayMarkerLateralMetres = 1000;
// Close parallel runways often share one outer marker half way between their centre lines: a
// marker at most this much nearer another runway end's line still belongs to both.
inline constexpr double kSharedMarkerMetres = 50;

// The markers of a runway end's approach, farthest first: of those on its approach course
// (CollectMarkersOnCourse), the ones within kRunwayMarkerLateralMetres of its extended centre
// line and not nearer (by more than kSharedMarkerMetres) to the extended centre line of any
// other runway end of the airport (airportRunways, every end its own entry); of each marker
// kind only the one nearest the line. Parallel runways keep each other's markers off their
// approaches.
void CollectRunwayMarkers(const RunwayRecord& runway, const Table1<RunwayRecord>& airportRunways,
                          Table1<MarkerRecord>& markers, const Table1<MarkerRecord>& markerTable,
                          const ViewRect& rect);

// Metres from a point to a runway end's extended centre line, the half-line from the runway's
// centre out to where its approaches come from; a point on the far side of the centre is as
// far as the centre itself.
double DistanceToApproachLine(const RunwayRecord& runway, float lon, float lat);

// Appends the opposite end of every runway, so that every end is its own entry.
void AddReciprocalRunways(Table1<RunwayRecord>& runways);

}  // namespace vp
