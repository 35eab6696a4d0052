// Building a flight package from the export list: the three lists gathered from the rows, and
// the package written with every plan and chart that still loads.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/store/data_store.h"
#include "packages/flight_package.h"

namespace vp {

// "SID", "ER", "STAR", "APP" for chart kinds 2..5, empty otherwise.
std::string ChartKindShortName(int kind);

// Adds the catalogue entry of the chart a plan slot names, once: slots without a chart, charts
// already in the list and charts no longer in the catalogue are left out.
void AddUsedChartToList(Table1<ChartHeader>& usedCharts, const Table1<ChartHeader>& chartCatalog,
                        const ChartHeader& slotChart);

// The three lists from the export list's row tags in order: "-s" is the plan of slot s, "s" the
// chart of slot s; other tags are skipped. Plans are loaded into a local record for their
// SID, en-route, STAR and approach charts.
void GatherExportLists(const DataStore& store, const std::vector<std::string>& rowTags,
                       FlightPackageLists& lists);

// Loads each listed plan and chart from its catalogue slot; an entry that does not load gets
// FileNumber 0, the others their position. The package is written atomically; a failure is
// reported and leaves no partial package (false).
bool WriteFlightPackage(const DataStore& store, const std::filesystem::path& path,
                        FlightPackageLists& lists);

// The package of the lists as WriteFlightPackage builds it, without writing it.
FlightPackage AssembleFlightPackage(const DataStore& store, FlightPackageLists& lists);

}  // namespace vp
