// SPDX-License-Identifier: GPL-3.0-or-later
// A chart made ready for the store: pools compacted to what the legs use and the header's
// names filled; and the small labels and lookups around stored charts.
#pragma once

#include <cstdint>
#include <string>

#include "core/charts/chart_record.h"
#include "core/store/chart_header.h"

namespace vp {

// Drops segments and waypoints no leg uses and renumbers every reference; kept elements keep
// their order. Navaids, legs and links are not touched.
void CompactChart(Chart& chart);

// Departure and destination names and ICAO codes ("ZZZZ" without one) and the chart name, by
// the chart's own kind. A chart without the legs its kind has keeps its name.
void FillChartHeader(Chart& chart);

// Departure, the route leg's fixes and airways in lines, and the destination of an en-route
// chart; empty without legs, the two airports only without a route leg.
std::string DescribeEnRouteRoute(const Chart& chart, bool icaoFirst);

// "Name (ICAO)", the name alone without a code; "ICAO (Name)" when icaoFirst.
std::string FormatAirportName(const std::string& name, const std::string& icao, bool icaoFirst);

// The chart kind a catalogue tree node image stands for; 0 without a node (image 0 or less).
int32_t NodeImageKind(int32_t image);

// First index 1..n of the catalogue entry with that chart number; 0 when none.
int32_t FindCatalogByNumber(int32_t chartNumber, const Table1<ChartHeader>& catalog);
inline int32_t LookupCatalogNumber(const Table1<ChartHeader>& catalog, int32_t chartNumber) {
    return FindCatalogByNumber(chartNumber, catalog);
}

}  // namespace vp
