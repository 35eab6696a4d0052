// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/area_operations.h"

#include <array>
#include <cstring>

#include "core/areas/area_file.h"
#include "core/store/file_envelope.h"
#include "core/store/record_stream.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "scenery/areas/area_merge.h"
#include "scenery/areas/area_save_count.h"
#include "scenery/scan/scan_tables.h"

namespace vp {

namespace {

// Moves scenery between area files and the shared tables, and keeps the list of loaded areas in
// step. A load checks the file, empties the tables unless adding, notes how far they reach, reads
// the records behind those bounds, gives them the area's id, merges them and records the slot. A
// save can first estimate sizes and let the caller choose categories, then writes the tables and
// updates the area's entry. Table records count from 1, and UpperBound is the last index, so a
// bound noted before a read separates old records from new.
template <typename Record>
void TakeAreaId(Table1<Record>& table, int32_t behind, int32_t areaId) {
    // With behind at 120 and 150 records after the read, records 121 to 150 get the id and the
    // earlier areas keep theirs.
    for (size_t i = static_cast<size_t>(behind) + 1; i < table.size(); ++i)
        table[i].AreaId = areaId;
}

// An area file keeps the ids of the installation that wrote it (an imported area has a new
// id): the records read from it take the id of the area they are loaded for.
void TakeAreaIdForRead(ScanState& scan, SceneryTables& tables, const RadioAidBounds& before,
                       int32_t exclusionsBefore, int32_t areaId) {
    // The two work tables hold nothing but this file's records, so they are stamped from the
    // start, while the shared tables are stamped only behind their noted bounds.
    TakeAreaId(scan.SourceAirportTables[kSourceOfRunwayList], 0, areaId);
    TakeAreaId(scan.SourceRunwayTables[kSourceOfSceneryCode], 0, areaId);
    TakeAreaId(tables.VorTable, before.Vor, areaId);
    TakeAreaId(tables.NdbTable, before.Ndb, areaId);
    TakeAreaId(tables.IlsTable, before.Ils, areaId);
    TakeAreaId(tables.MarkerTable, before.Markers, areaId);
    TakeAreaId(tables.ExclusionTable, exclusionsBefore, areaId);
}

// Stored bytes per record of each save category, and per point of the line categories.
struct SizeRule {
    int recordBytes;
    int pointBytes;
};
// The rows must stay in the order of the save categories, as EstimateAreaSize uses one index for
// these rules, the counts and the points.
constexpr std::array<SizeRule, kSaveCategoryCount> kSizeRules = {{
    {50, 0},   // NDB
    {54, 0},   // VOR
    {62, 0},   // ILS
    {26, 0},   // markers
    {256, 0},  // airports
    {106, 0},  // runways
    {24, 12},  // taxiways: line headers and points
    {28, 0},   // buildings
    {48, 8},   // ground surfaces and their points
    {24, 12},  // roads
    {24, 12},  // rivers (points are 12 bytes like every line point)
}};

// Keeps the hourglass for the lifetime of the guard.
class BusyPointer {
  public:
    // The destructor takes the hourglass away on every way out, including the early returns of a
    // failed load.
    explicit BusyPointer(LoadProgress& p) : p_(p) { p_.SetBusyPointer(true); }
    ~BusyPointer() { p_.SetBusyPointer(false); }

  private:
    LoadProgress& p_;
};

// Load order is kept here, and both AreaCaption and AreaIndexFromId follow it.
void RecordLoaded(AreaState& state, int32_t index, bool adding) {
    if (!adding) state.LoadedAreas.Reset();
    state.LoadedAreas.push_back(index);
}

}  // namespace

// With Alps loaded first and Rhine added, the result is " - [Alps] [Rhine]".
std::string AreaCaption(const AreaState& state) {
    std::string caption = " -";
    if (state.LoadedAreas.UpperBound() < 1) return caption + " no Scenery Area active";
    for (size_t k = 1; k < state.LoadedAreas.size(); ++k) {
        const int32_t i = state.LoadedAreas[k];
        // Skips a loaded index that no longer fits AreaList, which would otherwise read outside
        // the list.
        if (i < 1 || i > state.AreaCount()) continue;
        caption += " [" + state.AreaList[static_cast<size_t>(i)].Name + "]";
    }
    return caption;
}

bool IsAreaLoaded(const AreaState& state, int32_t index) {
    for (size_t k = 1; k < state.LoadedAreas.size(); ++k) {
        if (state.LoadedAreas[k] == index) return true;
    }
    return false;
}

// Searches the loaded areas only, so an area that is in AreaList but not loaded also gives the
// message and 0.
int32_t AreaIndexFromId(const AreaState& state, int32_t areaId) {
    for (size_t k = 1; k < state.LoadedAreas.size(); ++k) {
        const int32_t i = state.LoadedAreas[k];
        if (i < 1 || i > state.AreaCount()) continue;
        if (state.AreaList[static_cast<size_t>(i)].AreaId == areaId) return i;
    }
    ShowMessage("GetIndexfromAreaId: Area not found", MsgButtons::Ok, MsgIcon::Error);
    return 0;
}

void EstimateAreaSize(const SceneryTables& t, SaveScanChoice& choice) {
    const std::array<int32_t, kSaveCategoryCount> counts = {
        t.NdbTable.UpperBound(),     t.VorTable.UpperBound(),      t.IlsTable.UpperBound(),
        t.MarkerTable.UpperBound(),  t.AirportTable.UpperBound(),  t.RunwayTable.UpperBound(),
        t.TaxiwayLines.UpperBound(), t.BuildingTable.UpperBound(), t.SurfaceTable.UpperBound(),
        t.RoadLines.UpperBound(),    t.RiverLines.UpperBound()};
    // Same order as counts; the zeros stand for categories whose records have no separate points.
    const std::array<int32_t, kSaveCategoryCount> points = {0,
                                                            0,
                                                            0,
                                                            0,
                                                            0,
                                                            0,
                                                            t.TaxiwayPoints.UpperBound(),
                                                            0,
                                                            t.SurfacePointTable.UpperBound(),
                                                            t.RoadPoints.UpperBound(),
                                                            t.RiverPoints.UpperBound()};
    for (size_t i = 0; i < kSaveCategoryCount; ++i) {
        choice.SaveScanCounts[i] = counts[i];
        // Example: 100 taxiway lines with 1000 points take 24 * 100 + 12 * 1000 = 14400 bytes,
        // about 14.06 KB. The products are formed in double, so large tables cannot overflow an
        // int.
        const double bytes = static_cast<double>(kSizeRules[i].recordBytes) * counts[i] +
                             static_cast<double>(kSizeRules[i].pointBytes) * points[i];
        choice.SaveScanSizes[i] = static_cast<float>(bytes / 1024.0);
    }
}

// Lines and surfaces are emptied together with their points, so that no points stay behind without
// their owners. A flag with any value other than 1 counts as off.
void ResetUnscannedArrays(SceneryTables& t, const SaveScanFlags& flags) {
    auto off = [&flags](SaveCategory c) { return flags[static_cast<size_t>(c)] != 1; };
    if (off(kSaveNdb)) t.NdbTable.Reset();
    if (off(kSaveVor)) t.VorTable.Reset();
    if (off(kSaveIls)) t.IlsTable.Reset();
    if (off(kSaveMarkers)) t.MarkerTable.Reset();
    if (off(kSaveAirports)) t.AirportTable.Reset();
    if (off(kSaveRunways)) t.RunwayTable.Reset();
    if (off(kSaveTaxiways)) t.TaxiwayLines.Reset(), t.TaxiwayPoints.Reset();
    if (off(kSaveBuildings)) t.BuildingTable.Reset();
    if (off(kSaveSurfaces)) t.SurfaceTable.Reset(), t.SurfacePointTable.Reset();
    if (off(kSaveRoads)) t.RoadLines.Reset(), t.RoadPoints.Reset();
    if (off(kSaveRivers)) t.RiverLines.Reset(), t.RiverPoints.Reset();
}

void DeleteAreaFile(const std::filesystem::path& home, int32_t number) {
    // The error code is dropped on purpose of the call form: a missing file is no error, and a
    // failed removal neither throws nor is reported.
    std::error_code ec;
    std::filesystem::remove(AreaFilePath(home, number), ec);
}

bool LoadAndMergeArea(const std::filesystem::path& home, int32_t index, SceneryTables& tables,
                      AreaState& state, ScanState& scan, bool adding, bool scenery,
                      LoadProgress& progress) {
    if (index < 1 || index > state.AreaCount()) return false;
    BusyPointer busy(progress);
    const auto path = AreaFilePath(home, index);
    // The file is read and its version checked before any table is emptied, so a missing or
    // refused file leaves the loaded scenery as it was.
    std::vector<uint8_t> bytes;
    FileError error;
    if (!ReadWholeFile(path, bytes, &error)) {
        ShowMessage(AreaFileUnreadText(path, error), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // That is 64 bytes; a shorter file is turned away before its first four bytes are read as the
    // version.
    constexpr size_t kHeaderBytes = 4 + 15 * 4;
    if (bytes.size() < kHeaderBytes) {
        ShowMessage("Area file '" + MessagePath(path) + "' is damaged and cannot be read !",
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    {
        float version = 0;
        // Copied because the bytes in the buffer cannot simply be accessed as a float; the value
        // is taken in the machine's own byte order.
        std::memcpy(&version, bytes.data(), sizeof version);
        if (!AreaFileVersionAccepted(version)) {
            ShowMessage(InvalidAreaVersionText(version), MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
    }
    // From here on a replacing load has given up the old scenery, so if the read below fails, no
    // area is recorded as loaded.
    if (!adding) {
        tables.ResetSceneryArrays();
        state.LoadedAreas.Reset();
    }
    // Leftovers in the work tables would be stamped with this area's id and merged as if they came
    // from its file.
    scan.ResetMergeArrays(true);
    // The bounds must be noted after the reset above and before the read. Taken earlier, a
    // replacing load would carry the bounds of the old tables and miss new records; taken later,
    // none would count as new.
    const RadioAidBounds before = RadioAidBounds::Of(tables);
    const int32_t exclusionsBefore = tables.ExclusionTable.UpperBound();
    const AreaFileRead read = ReadAreaFile(bytes, scan.SourceAirportTables[kSourceOfRunwayList],
                                           scan.SourceRunwayTables[kSourceOfSceneryCode], tables,
                                           adding, scenery, progress);
    // The work tables and the gauge are cleared for every outcome but success, while only a
    // damaged file is reported here.
    if (read != AreaFileRead::Read) {
        scan.ResetMergeArrays(true);
        progress.ClearGauge();
        if (read == AreaFileRead::Damaged) {
            ShowMessage("Area file '" + MessagePath(path) + "' is damaged and cannot be read !",
                        MsgButtons::Ok, MsgIcon::Warning);
        }
        return false;
    }
    // The ids go in before the merge, while the file's airports and runways are still apart in the
    // work tables and the bounds still show where its radio aids begin.
    TakeAreaIdForRead(scan, tables, before, exclusionsBefore,
                      state.AreaList[static_cast<size_t>(index)].AreaId);
    MergeAreaIntoTables(scan, tables, before, progress);
    scan.ResetMergeArrays(true);
    // Recorded last, so an area whose file failed to read does not show up in LoadedAreas.
    RecordLoaded(state, index, adding);
    progress.ClearGauge();
    return true;
}

SaveAreaResult SaveArea(const std::filesystem::path& home, int32_t index, SceneryTables& tables,
                        AreaState& state, SaveScanFlags& flags, bool scenery, bool ask,
                        const AskWhatToStore& askWhatToStore, LoadProgress& progress) {
    if (index < 1 || index > state.AreaCount()) return SaveAreaResult::Failed;
    SaveScanChoice& choice = state.Save;
    // The choice lives in the shared state, so without this a declined dialog would also block a
    // later save that does not ask.
    choice.SaveScanAccepted = true;
    if (ask) {
        EstimateAreaSize(tables, choice);
        if (askWhatToStore) askWhatToStore(choice, flags);
        // Starts only after the dialog has returned, so the user does not answer it under this
        // hourglass.
        BusyPointer busy(progress);
        // Categories not chosen are neither saved nor kept loaded.
        ResetUnscannedArrays(tables, flags);
    }
    if (!choice.SaveScanAccepted) return SaveAreaResult::Declined;
    BusyPointer busy(progress);
    const auto bytes = WriteAreaFile(tables, scenery, progress);
    // The area's entry is changed only after the write succeeded, so a failed save leaves
    // DbFileNumber and SaveCount alone.
    if (!WriteStoreFile(home, AreaFilePath(home, index), bytes)) return SaveAreaResult::Failed;
    SceneryArea& area = state.AreaList[static_cast<size_t>(index)];
    // The number equals the slot because the file's path is built from the same index. This
    // changes AreaList in memory; the catalogue is not written here.
    area.DbFileNumber = static_cast<int16_t>(index);
    // A save without the question stores the tables but leaves the counter as it is.
    if (ask) area.SaveCount = NextSaveCount(area.SaveCount);
    return SaveAreaResult::Saved;
}

}  // namespace vp
