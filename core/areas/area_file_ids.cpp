// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/area_file_ids.h"

#include <algorithm>

#include "core/areas/area_file.h"
#include "core/store/number_counter.h"
#include "core/store/record_stream.h"
#include "core/store/stored_numbers.h"

namespace vp {

std::optional<int32_t> HighestAreaIdInAreaFile(std::span<const uint8_t> bytes) {
    // A refused version would be reported by the reader; it is not this search's business.
    try {
        RecordReader r(bytes);
        if (!AreaFileVersionAccepted(r.ReadSingle())) return std::nullopt;
    } catch (const RecordReadError&) {
        return std::nullopt;
    }
    Table1<AirportRecord> airports;
    Table1<RunwayRecord> runways;
    SceneryTables t;
    // Only the ids are looked at, before the main window shows: nothing to show a gauge on.
    if (ReadAreaFile(bytes, airports, runways, t, false, true, SilentProgress()) !=
        AreaFileRead::Read)
        return std::nullopt;
    return std::max(
        {HighestOf(airports, &AirportRecord::AreaId), HighestOf(runways, &RunwayRecord::AreaId),
         HighestOf(t.MarkerTable, &MarkerRecord::AreaId), HighestOf(t.NdbTable, &NdbRecord::AreaId),
         HighestOf(t.VorTable, &VorRecord::AreaId), HighestOf(t.IlsTable, &IlsRecord::AreaId),
         HighestOf(t.ExclusionTable, &ExclusionRecord::AreaId)});
}

int32_t HighestStoredAreaId(const std::filesystem::path& home) {
    return HighestNumberInRecordFiles(AreaFileFolder(home), HighestAreaIdInAreaFile);
}

}  // namespace vp
