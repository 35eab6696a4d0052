// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/area_file_ids.h"

#include <algorithm>

#include "core/areas/area_file.h"
#include "core/store/record_stream.h"
#include "core/store/stored_numbers.h"

namespace vp {

namespace {

template <typename T>
int32_t HighestId(const Table1<T>& table) {
    int32_t highest = 0;
    for (size_t i = 1; i < table.size(); ++i) highest = std::max(highest, table[i].AreaId);
    return highest;
}

}  // namespace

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
    if (ReadAreaFile(bytes, airports, runways, t, false, true) != AreaFileRead::Read)
        return std::nullopt;
    return std::max({HighestId(airports), HighestId(runways), HighestId(t.MarkerTable),
                     HighestId(t.NdbTable), HighestId(t.VorTable), HighestId(t.IlsTable),
                     HighestId(t.ExclusionTable)});
}

int32_t HighestStoredAreaId(const std::filesystem::path& home) {
    return HighestNumberInRecordFiles(AreaFileFolder(home), HighestAreaIdInAreaFile);
}

}  // namespace vp
