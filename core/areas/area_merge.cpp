// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/area_merge.h"

#include "scenery/scan/scan_tables.h"

namespace vp {

namespace {

// Stand-in until the scenery merges are linked in: appends without joining duplicates.
template <typename T>
void AppendAll(Table1<T>& dest, const Table1<T>& src) {
    dest.insert(dest.end(), src.begin() + 1, src.end());
}

}  // namespace

void MergeAreaIntoTables(ScanState& scan, SceneryTables& tables, const RadioAidBounds& before,
                         LoadProgress& progress) {
    (void)before;
    progress.StartGauge("Merging...", true);
    // Every source table is merged into the scenery-code one, which is empty here.
    AppendAll(tables.AirportTable, scan.SourceAirportTables[kSourceOfRunwayList]);
    progress.StepGauge(25);
    AppendAll(tables.RunwayTable, scan.SourceRunwayTables[kSourceOfSceneryCode]);
    progress.StepGauge(50);
    progress.StepGauge(100);
}

}  // namespace vp
