// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/scan_tables.h"

#include "platform/busy_work.h"

namespace vp {

// Empties the scan's work tables and looks up the library tables of a file. The airport and runway
// sources are reset on every call, the other tables only with all set; options, opcode counts,
// damaged files and the block indicator keep their values.
void ScanState::ResetMergeArrays(bool all) {
    BusyWork busy;
    for (auto& t : SourceAirportTables) t.Reset();
    for (auto& t : SourceRunwayTables) t.Reset();
    if (!all) return;
    ScanTaxiwayLines.Reset();
    ScanTaxiwayPoints.Reset();
    ScanRoadLines.Reset();
    ScanRoadPoints.Reset();
    ScanRiverLines.Reset();
    ScanRiverPoints.Reset();
    ScanLakeLines.Reset();
    ScanLakePoints.Reset();
    ScanBuildings.Reset();
    ScanSurfaces.Reset();
    ScanSurfacePoints.Reset();
    for (auto& t : RibbonSidePoints) t.Reset();
    WaterRectangle = {};
    VertexTable.clear();
    InnerAirportBoxes.Reset();
    LibraryByFile.clear();
}

const LibraryObjectTables& ScanState::LibraryOf(int32_t fileIndex) const {
    // Static, so the reference returned for a file without an entry stays valid after the call.
    static const LibraryObjectTables kEmpty;
    auto it = LibraryByFile.find(fileIndex);
    return it == LibraryByFile.end() ? kEmpty : it->second;
}

}  // namespace vp
