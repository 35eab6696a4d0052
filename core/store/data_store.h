// What the data store keeps besides scenery: the chart and flight-plan catalogues with their
// number counters. Flight planning keeps its templates and call signs beside it
// (flightplan/plan_templates.h).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "core/store/chart_header.h"

namespace vp {

// Catalogue kinds, as the operations take them.
enum class CatalogueKind : int { Charts = 1, FlightPlans = 2 };

// What a DeleteCatalogueEntry did to the slots: the deleted slot has no item any more, and the
// item of movedFrom (the former last slot) now lives in movedTo. movedFrom is 0 when nothing
// moved.
struct CatalogueSlotChange {
    CatalogueKind kind = CatalogueKind::Charts;
    int32_t deleted = 0;
    int32_t movedFrom = 0;
    int32_t movedTo = 0;
};

// The file number an open item has after the change: 0 (never saved) for the deleted item,
// the new slot for the moved one, else unchanged.
int32_t RenumberAfterDelete(int32_t fileNumber, const CatalogueSlotChange& change);

struct DataStore {
    // The program folder; the store lives in its "db" folder.
    std::filesystem::path HomeFolder;

    Table1<ChartHeader> ChartCatalog;
    Table1<ChartHeader> FlightPlanCatalog;
    int32_t NextChartNumber = 0;  // the last chart number given
    int32_t NextPlanNumber = 0;   // the last plan number given

    // Told after every catalogue delete, so the windows that hold an open chart or plan keep
    // the right file number (see RenumberAfterDelete).
    std::vector<std::function<void(const CatalogueSlotChange&)>> SlotChangeListeners;
    // Told after every chart saved, with its header, so copies of stored charts (the chart
    // cache) are read again.
    std::vector<std::function<void(const ChartHeader&)>> ChartSavedListeners;

    Table1<ChartHeader>& Catalogue(CatalogueKind kind) {
        return kind == CatalogueKind::Charts ? ChartCatalog : FlightPlanCatalog;
    }
    const Table1<ChartHeader>& Catalogue(CatalogueKind kind) const {
        return kind == CatalogueKind::Charts ? ChartCatalog : FlightPlanCatalog;
    }
    int32_t& NextNumber(CatalogueKind kind) {
        return kind == CatalogueKind::Charts ? NextChartNumber : NextPlanNumber;
    }
    int32_t NextNumber(CatalogueKind kind) const {
        return kind == CatalogueKind::Charts ? NextChartNumber : NextPlanNumber;
    }
};

}  // namespace vp
