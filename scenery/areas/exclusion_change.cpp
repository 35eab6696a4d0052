// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/exclusion_change.h"

#include <filesystem>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "core/areas/exclusion_file.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/shown_path.h"
#include "platform/whole_file.h"
#include "scenery/areas/area_operations.h"
#include "scenery/areas/area_save_count.h"
#include "scenery/scan/area_scan.h"

namespace vp {
namespace {

// Changes one area by a single exclusion rectangle kept in a BGL file of its own, and undoes the
// change when it cannot be stored. AddOrRemoveExclusion makes its checks first, then loads the
// target area alone into the shared tables, because SaveArea rewrites the area file from them. The
// BGL file, the area's file list and ExclusionTable are adjusted next, then the area file and the
// catalogue are written. Once that load has been tried, success and failure alike pass through
// ReloadAreas, which rebuilds the tables from the remembered list of loaded areas.
template <typename Table>
void LowerIn(Table& table, int32_t areaId, int32_t removedIndex) {
    for (int32_t i = 1; i <= table.UpperBound(); ++i) {
        auto& r = table[static_cast<size_t>(i)];
        // FileIndex is a position in the area's file list, so records behind the removed file move
        // down with it: with removedIndex 3 a 5 becomes 4, while 2 and 3 stay. The AreaId test
        // keeps other areas' records out, since each area numbers its own files.
        if (r.AreaId == areaId && r.FileIndex > removedIndex) --r.FileIndex;
    }
}

// Position 1..FileCount of the entry with exactly this folder and name; 0 when none.
int32_t FindAreaFile(const SceneryArea& area, const std::string& folder,
                     const std::string& fileName) {
    for (int32_t i = 1; i <= area.FileCount; ++i) {
        if (area.Directories[static_cast<size_t>(i)] == folder &&
            area.FileNames[static_cast<size_t>(i)] == fileName)
            return i;
    }
    return 0;
}

// Positions count from 1 and slot 0 is a filler, so begin() + position is the entry itself. Both
// lists must lose the same slot or names and folders no longer pair up; position must lie in
// 1..FileCount.
void RemoveAreaFile(SceneryArea& area, int32_t position) {
    area.FileNames.erase(area.FileNames.begin() + position);
    area.Directories.erase(area.Directories.begin() + position);
    --area.FileCount;
}

void AppendAreaFile(SceneryArea& area, const std::string& folder, const std::string& fileName) {
    // Sizing both lists to FileCount + 1 makes push_back land on the next position: with FileCount
    // 3 the slots are 0..3, the new entry gets slot 4 and FileCount becomes 4.
    area.FileNames.resize(static_cast<size_t>(area.FileCount) + 1);
    area.Directories.resize(static_cast<size_t>(area.FileCount) + 1);
    area.FileNames.push_back(fileName);
    area.Directories.push_back(folder);
    ++area.FileCount;
}

// The area file is the only way back to the area's records once the tables have been emptied.
bool HasAreaFile(const SceneryLoadContext& c, int32_t index) {
    const SceneryArea& area = c.areas.AreaList[static_cast<size_t>(index)];
    std::error_code ec;
    if (area.DbFileNumber >= 1 && std::filesystem::exists(AreaFilePath(c.home, index), ec))
        return true;
    ShowMessage("The scenery area '" + area.Name +
                    "' has no area file yet.\r\nPlease load it from its scenery files and save "
                    "it first.",
                MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

// A file as it was before a change: PutBack writes its old bytes again, or removes the file
// when there was none.
class StoredFile {
  public:
    // The old bytes are read here, so the object must be built before the file is written.
    explicit StoredFile(std::filesystem::path path) : path_(std::move(path)) {
        existed_ = ReadWholeFile(path_, bytes_);
    }
    void PutBack() const {
        std::error_code ec;
        if (existed_)
            WriteFileAtomically(path_, bytes_);
        else
            std::filesystem::remove(path_, ec);
    }

  private:
    std::filesystem::path path_;
    std::vector<uint8_t> bytes_;
    bool existed_ = false;
};

// remembered has to be a copy, because LoadedAreas itself is emptied first. The areas are then
// added one by one in their old order, on which the priority shown in the exclusion list depends.
void ReloadAreas(SceneryLoadContext& c, const Table1<int32_t>& remembered) {
    c.areas.LoadedAreas.Reset();
    c.tables.ResetSceneryArrays();
    for (int32_t k = 1; k <= remembered.UpperBound(); ++k) {
        const int32_t index = remembered[static_cast<size_t>(k)];
        // An area without a stored file can only come back by a scan of its scenery files.
        if (c.areas.AreaList[static_cast<size_t>(index)].DbFileNumber >= 1) {
            LoadAndMergeArea(c.home, index, c.tables, c.areas, c.scan, true, true, c.window);
        } else {
            ScanContext scan{c.areas,  c.tables,     c.scan,  c.options,
                             c.window, c.decompress, nullptr, c.magVar};
            scan.decompress.home = c.home;
            ScanSceneryArea(scan, index, true);
        }
    }
    ShowLoadedScenery(c);
    c.window.RedrawMap();
}

}  // namespace

void LowerFileIndices(SceneryTables& t, int32_t areaId, int32_t removedIndex) {
    LowerIn(t.AirportTable, areaId, removedIndex);
    LowerIn(t.RunwayTable, areaId, removedIndex);
    LowerIn(t.MarkerTable, areaId, removedIndex);
    LowerIn(t.NdbTable, areaId, removedIndex);
    LowerIn(t.VorTable, areaId, removedIndex);
    LowerIn(t.IlsTable, areaId, removedIndex);
    LowerIn(t.ExclusionTable, areaId, removedIndex);
}

bool AddOrRemoveExclusion(SceneryLoadContext& c, ExclusionRecord exclusion,
                          const std::string& folder, const std::string& fileName, int16_t kinds,
                          bool add) {
    const int32_t index = AreaIndexFromId(c.areas, exclusion.AreaId);
    if (index <= 0 || !HasAreaFile(c, index)) return false;
    SceneryArea& area = c.areas.AreaList[static_cast<size_t>(index)];
    const std::string programPath = JoinProgramPath(folder, fileName);
    const std::string path = NativePath(programPath).string();

    // Everything that can refuse is checked before anything is written or deleted.
    int32_t removed = 0;
    if (!add) {
        const int32_t probe = ProbeBglSections(path);
        if (probe == kProbeUnreadable) {
            ShowMessage("Scenery file '" + MessageProgramPath(programPath) +
                            "' not found. Cancelling operation !",
                        MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
        if (probe == kProbeOtherScenery) {
            ShowMessage(kExclusionHasScenery, MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
        removed = FindAreaFile(area, folder, fileName);
        if (removed == 0) return false;
    }

    const Table1<int32_t> remembered = c.areas.LoadedAreas;
    // Only this area's stored records: they are what its area file is rewritten from.
    if (!LoadAndMergeArea(c.home, index, c.tables, c.areas, c.scan, false, true, c.window)) {
        ReloadAreas(c, remembered);
        return false;
    }
    // What a failed save puts back, so that area file, file list and disk still agree.
    const SceneryArea areaBefore = area;
    StoredFile areaFile(AreaFilePath(c.home, index));
    StoredFile exclusionFile(path);
    if (add) {
        exclusion.Kinds = kinds;
        if (!WriteExclusionBgl(exclusion, path)) {
            ReloadAreas(c, remembered);
            return false;
        }
        AppendAreaFile(area, folder, fileName);
        // Taken after the append, so it names the slot the new file has just received.
        exclusion.FileIndex = area.FileCount;
        c.tables.ExclusionTable.push_back(exclusion);
    } else {
        RemoveAreaFile(area, removed);
        auto& table = c.tables.ExclusionTable;
        for (size_t i = 1; i < table.size(); ++i) {
            if (IsSameExclusion(table[i], exclusion)) {
                table.erase(table.begin() + static_cast<ptrdiff_t>(i));
                break;
            }
        }
        // Runs after the file list has closed its gap: with file 2 of 4 removed, records of files
        // 3 and 4 now point to 2 and 3.
        LowerFileIndices(c.tables, area.AreaId, removed);
    }
    // The area's content changed: its save counter rises with the rewritten file. A failed
    // write has been reported; everything goes back to what it was.
    const bool saved = SaveArea(c.home, index, c.tables, c.areas, c.options.KeepFlags, true, false,
                                {}, c.window) == SaveAreaResult::Saved;
    // 2147483646 is followed by 0. If the catalogue write then fails, restoring areaBefore takes
    // this step back too.
    if (saved) area.SaveCount = NextSaveCount(area.SaveCount);
    if (!saved || !WriteAreaCatalogue(c.home, c.areas)) {
        if (saved) areaFile.PutBack();
        if (add) exclusionFile.PutBack();
        // The entry must be restored before the reload, which reads DbFileNumber from it.
        area = areaBefore;
        ReloadAreas(c, remembered);
        return false;
    }
    // The BGL file is deleted only after both writes have succeeded, so a failed removal has no
    // scenery file to restore.
    if (!add) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    ReloadAreas(c, remembered);
    return true;
}

}  // namespace vp
