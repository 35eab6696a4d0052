// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/file_sections.h"

#include <array>
#include <iterator>
#include <thread>
#include <type_traits>

#include "platform/whole_file.h"
#include "scenery/bgl/bgl_file_context.h"
#include "scenery/bgl/scenery_file_reader.h"

namespace vp {

namespace {

// f(table of tables or scan, the same table of a file) for each table the sections other than
// the scenery code fill.
inline constexpr size_t kSectionTableCount = 9;

template <typename F>
void PairSectionTables(SceneryTables& tables, ScanState& scan, SectionTables& file, F f) {
    f(tables.NdbTable, file.Before.Ndbs);
    f(tables.VorTable, file.Before.Vors);
    f(tables.IlsTable, file.Before.Ils);
    f(tables.MarkerTable, file.After.Markers);
    f(tables.ExclusionTable, file.After.Exclusions);
    for (size_t k = 0; k < 2; ++k) {
        const ScanSource s = k == 0 ? kSourceOfRunwayList : kSourceOfFacility;
        f(scan.SourceAirportTables[s], file.After.Airports[k]);
        f(scan.SourceRunwayTables[s], file.After.Runways[k]);
    }
}

}  // namespace

void ReadFileSections(const std::string& path, int32_t areaId, int32_t fileIndex,
                      const SectionSettings& settings, const SceneryCodeHandlers& handlers,
                      SectionReading& reading, FileSections& out) {
    reading.scan.Options = settings.Options;
    reading.scan.ScanSimType = settings.SimType;
    reading.scan.MagVar = settings.MagVar;
    reading.scan.Progress = nullptr;  // the progress window is the scan's own thread's
    // Each side's messages wait for the scan's thread, which shows them around the scenery
    // code as a reading in turn would.
    HoldingMessages holding(out.tables.Before.Messages);
    out.readable = ReadWholeFile(std::filesystem::path(path), reading.bytes);
    if (!out.readable) return;
    const ByteView bytes(reading.bytes);
    BglFileContext file =
        FileContextOf(bytes, path, areaId, fileIndex, reading.tables, reading.scan, handlers);
    out.header = ParseBglHeader(bytes, file.Header);
    if (!out.header) return;
    try {
        ReadSectionsBeforeObjects(file);
        out.objects = SectionInFile(file, kSlotObjects);
        holding.Into(out.tables.After.Messages);
        ReadSectionsAfterObjects(file);
    } catch (const RecordReadError&) {
        // A damaged file ends here; what was read stays.
        file.Damaged = true;
    }
    out.damaged = file.Damaged;
    if (out.objects) out.bytes = reading.bytes;
    // The records move to the file's tables; the reading keeps the file's empty ones.
    PairSectionTables(reading.tables, reading.scan, out.tables,
                      [](auto& read, auto& own) { read.swap(own); });
}

void DropSectionsAfterObjects(FileSections& file) {
    file.tables.After = {};
}

void AppendFileSections(std::span<const std::unique_ptr<FileSections>> files, SceneryTables& tables,
                        ScanState& scan) {
    // The merge moves the scenery-code airports and runways in front of the larger source table
    // they join, in that table's storage: with room kept for them it needs no second table.
    const size_t airportRoom = scan.SourceAirportTables[kSourceOfSceneryCode].size();
    const size_t runwayRoom = scan.SourceRunwayTables[kSourceOfSceneryCode].size();
    auto roomFor = [&](const auto& table) -> size_t {
        using Record = typename std::decay_t<decltype(table)>::value_type;
        if constexpr (std::is_same_v<Record, AirportRecord>) return airportRoom;
        if constexpr (std::is_same_v<Record, RunwayRecord>) return runwayRoom;
        return 0;
    };
    // Every table grows once, here: the tables outlive the scan, so they are taken from this
    // thread's memory rather than from that of a thread which ends with the append.
    std::array<size_t, kSectionTableCount> added{};
    for (const auto& f : files) {
        size_t k = 0;
        PairSectionTables(tables, scan, f->tables,
                          [&](auto&, auto& from) { added[k++] += from.size() - 1; });
    }
    SectionTables none;
    size_t k = 0;
    PairSectionTables(tables, scan, none, [&](auto& into, auto&) {
        into.reserve(into.size() + added[k++] + roomFor(into));
    });
    // Table k of every file, in file order.
    auto append = [&](size_t k) {
        for (const auto& f : files) {
            size_t j = 0;
            PairSectionTables(tables, scan, f->tables, [&](auto& into, auto& from) {
                if (j++ == k)
                    into.insert(into.end(), std::make_move_iterator(from.begin() + 1),
                                std::make_move_iterator(from.end()));
            });
        }
    };
    // The moves, each table on a thread of its own: they share nothing, and moving the large
    // ones is mostly touching new memory for the first time.
    std::vector<std::jthread> movers;
    for (size_t k = 1; k < kSectionTableCount; ++k) movers.emplace_back(append, k);
    append(0);
}

}  // namespace vp
