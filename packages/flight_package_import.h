// Importing a flight package: every kept chart and plan becomes a new item with a new number,
// a new slot and the name prefix "{I}", and the plans' chart references point at the copies.
// Nothing that exists is changed. The whole import is worked out first; then the new files
// are written into their slots and the catalogues last, and any failure undoes all of it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/store/data_store.h"
#include "packages/flight_package.h"

namespace vp {

inline constexpr const char* kImportedPrefix = "{I}";
// File numbers are 16-bit: no slot above this.
inline constexpr int32_t kHighestSlot = 32767;

// Which packaged chart became which new chart.
struct ChartNumberMapEntry {
    int32_t OldNumber = 0;
    int32_t NewNumber = 0;  // 0 while not imported
    int32_t NewSlot = 0;
    bool operator==(const ChartNumberMapEntry&) const = default;
};
using ChartNumberMap = Table1<ChartNumberMapEntry>;

// The first index 1..n whose OldNumber is number, else 0.
int32_t FindNumberMapEntry(int32_t number, const ChartNumberMap& map);

// A new store file waiting to be written.
struct PendingStoreFile {
    CatalogueKind Kind = CatalogueKind::Charts;
    int32_t Slot = 0;
    std::vector<uint8_t> Bytes;
};

// The import worked out on copies of the catalogues and counters.
struct FlightPackageImport {
    const FlightPackage* Package = nullptr;
    Table1<ChartHeader> ChartCatalog;
    Table1<ChartHeader> FlightPlanCatalog;
    int32_t NextChartNumber = 0;
    int32_t NextPlanNumber = 0;
    ChartNumberMap UsedChartMap;
    ChartNumberMap ChosenChartMap;
    std::vector<PendingStoreFile> Files;
    std::vector<ChartHeader> SavedCharts;
    bool CatalogueFull = false;
    // The kind whose counter had no Number left for an item.
    std::optional<CatalogueKind> NumbersUsedUp;

    FlightPackageImport(const DataStore& store, const FlightPackage& package);
};

// Imports chart record entry.FileNumber of records as a new chart; map entry t records it.
void ImportChart(FlightPackageImport& im, const ChartHeader& entry, int32_t t,
                 const PackageRecords<Chart>& records, ChartNumberMap& map);
// Imports plan record entry.FileNumber with its charts (imported once, shared by plans).
void ImportFlightPlan(FlightPackageImport& im, const ChartHeader& entry, int32_t p);
// Points a plan slot (and the plan's number field, when given) at the imported copy of its
// chart, importing it from the used charts when needed; a chart the package lacks clears it.
void RemapChartReference(FlightPackageImport& im, ChartHeader& slotChart, int32_t* chartField);

// The import of the rows kept in the import list (tags: position of a chosen chart, minus the
// position of a plan), chosen charts first, then plans. Written as described above; false
// with a message when it could not be done, and then the store is as before.
bool ImportFlightPackage(DataStore& store, const FlightPackage& package,
                         const std::vector<int32_t>& rowTags);

}  // namespace vp
