// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/file_sections.h"

#include <array>
#include <iterator>

#include "platform/whole_file.h"
#include "scenery/bgl/bgl_file_context.h"
#include "scenery/bgl/scenery_file_reader.h"

namespace vp {

namespace {

// f(table of a, the same table of b) for each table the sections other than the scenery code
// fill: those read before the object section first, then those read after it.
enum class SectionSide { Before, After, Both };
inline constexpr size_t kSectionTableCount = 9;

template <typename F>
void PairSectionTables(SceneryTables& a, ScanState& as, SceneryTables& b, ScanState& bs,
                       SectionSide side, F f) {
    if (side != SectionSide::After) {
        f(a.NdbTable, b.NdbTable);
        f(a.VorTable, b.VorTable);
        f(a.IlsTable, b.IlsTable);
    }
    if (side == SectionSide::Before) return;
    f(a.MarkerTable, b.MarkerTable);
    f(a.ExclusionTable, b.ExclusionTable);
    for (ScanSource s : {kSourceOfRunwayList, kSourceOfFacility}) {
        f(as.SourceAirportTables[s], bs.SourceAirportTables[s]);
        f(as.SourceRunwayTables[s], bs.SourceRunwayTables[s]);
    }
}

}  // namespace

void ReadFileSections(const std::string& path, int32_t areaId, int32_t fileIndex,
                      const SectionSettings& settings, const SceneryCodeHandlers& handlers,
                      std::vector<uint8_t>& buffer, FileSections& out) {
    out.scan.Options = settings.Options;
    out.scan.ScanSimType = settings.SimType;
    out.scan.MagVar = settings.MagVar;
    out.readable = ReadWholeFile(std::filesystem::path(path), buffer);
    if (!out.readable) return;
    const ByteView bytes(buffer);
    BglFileContext file{.File = bytes,
                        .Header = {},
                        .Path = path,
                        .AreaId = areaId,
                        .FileIndex = fileIndex,
                        .Tables = out.tables,
                        .Scan = out.scan,
                        .Handlers = handlers,
                        .Code = {},
                        .Library = nullptr,
                        .Limits = {}};
    out.header = ParseBglHeader(bytes, file.Header);
    if (!out.header) return;
    try {
        ReadSectionsBeforeObjects(file);
        out.objects = SectionInFile(file, kSlotObjects);
        ReadSectionsAfterObjects(file);
    } catch (const RecordReadError&) {
        // A damaged file ends here; what was read stays.
        file.Damaged = true;
    }
    out.damaged = file.Damaged;
    if (out.objects) out.bytes.assign(buffer.begin(), buffer.end());
}

void DropSectionsAfterObjects(FileSections& file) {
    PairSectionTables(file.tables, file.scan, file.tables, file.scan, SectionSide::After,
                      [](auto& table, auto&) { table.Reset(); });
}

void AppendFileSections(std::span<FileSections> files, SceneryTables& tables, ScanState& scan) {
    std::array<size_t, kSectionTableCount> added{};
    for (FileSections& f : files) {
        size_t k = 0;
        PairSectionTables(tables, scan, f.tables, f.scan, SectionSide::Both,
                          [&](auto&, auto& from) { added[k++] += from.size() - 1; });
    }
    size_t k = 0;
    PairSectionTables(tables, scan, tables, scan, SectionSide::Both,
                      [&](auto& into, auto&) { into.reserve(into.size() + added[k++]); });
    for (FileSections& f : files) {
        PairSectionTables(tables, scan, f.tables, f.scan, SectionSide::Both,
                          [](auto& into, auto& from) {
                              into.insert(into.end(), std::make_move_iterator(from.begin() + 1),
                                          std::make_move_iterator(from.end()));
                          });
    }
}

}  // namespace vp
