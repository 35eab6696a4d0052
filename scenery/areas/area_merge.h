// SPDX-License-Identifier: GPL-3.0-or-later
// The merge step of loading an area file: the airports and runways read into the scan's work
// tables join the scenery tables, and radio aids that repeat already loaded ones are removed.
#pragma once

#include <cstdint>

#include "core/areas/load_progress.h"
#include "core/records/scenery_tables.h"

namespace vp {

struct ScanState;

// Upper bounds of the radio-aid tables before the area's records were appended.
struct RadioAidBounds {
    int32_t Vor = 0, Ndb = 0, Ils = 0, Markers = 0;
    static RadioAidBounds Of(const SceneryTables& t) {
        return {t.VorTable.UpperBound(), t.NdbTable.UpperBound(), t.IlsTable.UpperBound(),
                t.MarkerTable.UpperBound()};
    }
};

void MergeAreaIntoTables(ScanState& scan, SceneryTables& tables, const RadioAidBounds& before,
                         LoadProgress& progress);

}  // namespace vp
