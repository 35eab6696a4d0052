// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/area_scan.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "scenery/areas/area_operations.h"
#include "scenery/bgl/scenery_file_reader.h"
#include "scenery/merge/surface_merge.h"
#include "scenery/merge/table_merge.h"
#include "scenery/scan/airport_sort.h"
#include "scenery/scan/file_readers.h"
#include "scenery/scan/file_sections.h"
#include "scenery/scan/short_runway_filter.h"

namespace vp {

namespace {

std::string Count(int32_t n) {
    return std::to_string(n);
}

template <typename T, size_t N>
int32_t SumOfCounts(const std::array<Table1<T>, N>& tables) {
    int32_t sum = 0;
    for (const auto& t : tables) sum += t.Count();
    return sum;
}

ScanOptions OptionsForReader(const ScanDefaults& d) {
    ScanOptions o;
    o.INIScanNavaids = d.INIScanNavaids != 0;
    o.INIScanAPTRWY = d.INIScanAPTRWY != 0;
    o.INIScanAPScenery = d.INIScanAPScenery != 0;
    o.INIScanAPWithRWY9Only = d.INIScanAPWithRWY9Only;
    o.INIScanRoads = d.INIScanRoads != 0;
    o.INIScanRivers = d.INIScanRivers != 0;
    o.INIMinRwyLenFt = d.INIMinRwyLenFt;
    return o;
}

const SceneryCodeHandlers& HandlersOf(const ScanContext& c) {
    return c.handlers ? *c.handlers : DefaultSceneryCodeHandlers();
}

// A file of the scan: its path on this system, and whether it is to be read (false: missing,
// and the user went past it).
struct ScanFile {
    std::string path;
    bool read = false;
};

// The files' paths on this system. The files of an area share a few folders: each folder is
// looked up and listed once, and a name listed there as written needs no further lookup (as
// NativePath would find it) nor a look at the file.
class NativePaths {
  public:
    // The path, and whether a file other than a folder is there.
    ScanFile Of(const std::string& programPath) {
        const size_t cut = programPath.find_last_of("\\/");
        const std::string name = cut == std::string::npos ? "" : programPath.substr(cut + 1);
        if (cut == 0 || name.empty() || name == "." || name == "..") {
            return {NativePath(programPath).string(), false};
        }
        auto [it, added] = folders_.try_emplace(programPath.substr(0, cut));
        if (added) it->second = Listed(NativePath(it->first));
        if (it->second.files.contains(name)) return {(it->second.path / name).string(), true};
        return {NativePath(programPath).string(), false};
    }

  private:
    struct Folder {
        std::filesystem::path path;
        std::set<std::string> files;  // every entry but folders and links leading nowhere
    };
    static Folder Listed(const std::filesystem::path& path) {
        Folder folder{path, {}};
        std::error_code ec;
        for (std::filesystem::directory_iterator e(path, ec), end; !ec && e != end;
             e.increment(ec)) {
            std::error_code entryError;
            // The listing tells the kind of most entries; only links need a look at the file.
            const bool there = !e->is_symlink(entryError) || e->exists(entryError);
            if (there && !e->is_directory(entryError) && !entryError)
                folder.files.insert(e->path().filename().string());
        }
        return folder;
    }

    std::map<std::string, Folder> folders_;
};

// First pass: each file's path, checked once; a missing file asks Abort/Retry/Ignore (Abort
// cancels the scan). Stops before a file once the scan is cancelled.
std::vector<ScanFile> FindFiles(ScanContext& c, const SceneryArea& area,
                                const DecompressedFiles& files) {
    ScanWindow& w = c.window;
    const auto n = static_cast<int32_t>(files.paths.size()) - 1;
    const double fileCount = area.FileCount;
    std::vector<ScanFile> found(files.paths.size());
    NativePaths lookup;
    w.SetFileText("Scanning Libraries...");
    for (int32_t i = 1; i <= n && !c.scan.ScanCancelled; ++i) {
        w.SetBlockPercent(i % 101);
        ScanFile& f = found[static_cast<size_t>(i)];
        f = lookup.Of(files.paths[static_cast<size_t>(i)]);
        if (!f.read) {
            const int present = CheckSceneryPath(f.path, kPlainFileMask, true);
            if (present == kSceneryAbort) c.scan.ScanCancelled = true;
            f.read = present == kSceneryFileRead;
        }
        w.StepGauge(static_cast<float>(i / fileCount * 5));
        w.YieldEvents();
    }
    return found;
}

// The block pass's progress before and after file i.
void ShowFileStarted(ScanContext& c, const SceneryArea& area, int32_t i) {
    c.window.SetFileText(area.FileNames[static_cast<size_t>(i)] + " (" + Count(i) + " of " +
                         Count(area.FileCount) + ")  ");
}
void ShowFileDone(ScanContext& c, const SceneryArea& area, int32_t i) {
    c.window.StepGauge(static_cast<float>(i / static_cast<double>(area.FileCount) * 95 + 5));
    c.window.YieldEvents();
}

// Second pass, every file in turn on this thread: its library objects, then its blocks, from
// one reading of it.
void ReadFilesInTurn(ScanContext& c, const SceneryArea& area, const std::vector<ScanFile>& found) {
    c.window.SetLabel2("Blocks");
    std::vector<uint8_t> bytes;
    const auto n = static_cast<int32_t>(found.size()) - 1;
    for (int32_t i = 1; i <= n && !c.scan.ScanCancelled; ++i) {
        ShowFileStarted(c, area, i);
        const std::string& path = found[static_cast<size_t>(i)].path;
        // A missing file the user went past is missing from the area as well; a file that
        // cannot be read gives nothing.
        if (!found[static_cast<size_t>(i)].read || !ReadWholeFile(path, bytes)) {
            c.scan.DamagedFiles.Note(i, path);
        } else {
            for (int pass : {1, 0}) {
                ReadSceneryBytes(ByteView(bytes), path, area.AreaId, i, pass, c.tables, c.scan,
                                 HandlersOf(c));
            }
            c.scan.LibraryByFile.erase(i);
        }
        ShowFileDone(c, area, i);
    }
}

// Second pass with the files read side by side: threads threads (this one among them, while it
// waits) read the files and their sections other than the scenery code, each into tables of
// its own; this thread takes the files in their order, walks their scenery code (whose state
// runs from file to file) and at the end appends their tables in file order, so the tables
// come out as ReadFilesInTurn fills them. Stops before a file once the scan is cancelled.
void ReadFilesSideBySide(ScanContext& c, const SceneryArea& area,
                         const std::vector<ScanFile>& found, int threads) {
    c.window.SetLabel2("Blocks");
    const auto n = static_cast<int32_t>(found.size()) - 1;
    const SectionSettings settings{c.scan.Options, c.scan.ScanSimType, c.scan.MagVar};
    const SceneryCodeHandlers& handlers = HandlersOf(c);
    std::vector<std::unique_ptr<FileSections>> sections(found.size());
    std::vector<SectionReading> readings(static_cast<size_t>(threads));
    int32_t taken = 0;
    {
        FileReaders readers(n, threads, [&](int32_t i, int thread) {
            const ScanFile& f = found[static_cast<size_t>(i)];
            auto file = std::make_unique<FileSections>();
            if (f.read) {
                ReadFileSections(f.path, area.AreaId, i, settings, handlers,
                                 readings[static_cast<size_t>(thread)], *file);
            }
            sections[static_cast<size_t>(i)] = std::move(file);
        });
        for (int32_t i = 1; i <= n && !c.scan.ScanCancelled; ++i) {
            ShowFileStarted(c, area, i);
            if (!readers.WaitFor(i)) break;
            const std::string& path = found[static_cast<size_t>(i)].path;
            FileSections& file = *sections[static_cast<size_t>(i)];
            if (file.objects && !ReadSceneryCode(ByteView(file.bytes), path, area.AreaId, i,
                                                 c.tables, c.scan, handlers)) {
                DropSectionsAfterObjects(file);
            }
            file.bytes = {};
            if (!file.header || file.damaged) c.scan.DamagedFiles.Note(i, path);
            taken = i;
            ShowFileDone(c, area, i);
        }
    }
    AppendFileSections(std::span(sections).subspan(1, static_cast<size_t>(taken)), c.tables,
                       c.scan);
}

// Joins the scenery-code tables into the loaded ones when the source merge did not.
void JoinSceneryCodeTables(ScanContext& c, bool adding) {
    auto& scAirports = c.scan.SourceAirportTables[kSourceOfSceneryCode];
    auto& scRunways = c.scan.SourceRunwayTables[kSourceOfSceneryCode];
    SceneryTables& t = c.tables;
    const bool merged = c.options.INIScanAPTRWY != 0;
    if (t.AirportTable.Count() == 0) {
        t.AirportTable = std::move(scAirports);
        scAirports.Reset();
    } else if (adding && !merged) {
        // Without the source merge the new area's airports would be lost when adding.
        MarkDuplicateAirports(t.AirportTable, scAirports, true);
        int32_t count = t.AirportTable.Count();
        AppendAirports(t.AirportTable, scAirports, count);
    }
    if (t.RunwayTable.Count() == 0) {
        t.RunwayTable = std::move(scRunways);
        scRunways.Reset();
    } else if (adding && !merged) {
        MarkDuplicateRunways(t.RunwayTable, scRunways, true);
        int32_t count = t.RunwayTable.Count();
        AppendRunways(t.RunwayTable, scRunways, count);
    }
}

}  // namespace

void MergeScannedTables(ScanContext& c, bool adding) {
    ScanWindow& w = c.window;
    ScanState& s = c.scan;
    SceneryTables& t = c.tables;
    auto& scAirports = s.SourceAirportTables[kSourceOfSceneryCode];
    auto& scRunways = s.SourceRunwayTables[kSourceOfSceneryCode];
    auto& rlAirports = s.SourceAirportTables[kSourceOfRunwayList];
    auto& rlRunways = s.SourceRunwayTables[kSourceOfRunwayList];

    w.StartGauge("Merging...", true);
    w.SetFileText("Airports and Runways");
    w.SetLabel1("Progress");
    w.SetBlockShowsCaption(true);
    w.SetStagePercent(0);
    w.SetLabel2("Synch");
    w.SetBlockText(Count(rlRunways.Count()) + " Runways");
    JoinRunwayListEnds(rlRunways, rlAirports);
    w.SetStagePercent(5);
    w.SetBlockText(Count(rlAirports.Count()) + " Airports");
    RemoveDuplicateAirports(rlAirports);
    w.SetStagePercent(10);
    w.StepGauge(8);
    // The runways share nothing with the airports until the short ones are filtered: they merge
    // on a thread of their own (without progress: only this thread shows it) meanwhile.
    std::jthread runwayMerge;
    if (c.options.INIScanAPTRWY != 0) {
        w.SetLabel2("Merging");
        w.SetBlockText(Count(SumOfCounts(s.SourceAirportTables)) + " Airports");
        const std::string runwayText = Count(SumOfCounts(s.SourceRunwayTables)) + " Runways";
        runwayMerge = std::jthread([&t, &s, adding] {
            MergeRunwayTables(t.RunwayTable, s.SourceRunwayTables, 35, 15, adding, nullptr);
        });
        MergeAirportTables(t.AirportTable, s.SourceAirportTables, 20, 15, true, adding, &w);
        w.SetStagePercent(20);
        w.SetBlockText(runwayText);
        w.SetStagePercent(30);
    }
    w.StepGauge(20);
    w.SetLabel2("Sorting");
    w.SetBlockText(Count(scAirports.Count()) + " Airports");
    SortAirportsByNorth(scAirports, &w);
    if (runwayMerge.joinable()) runwayMerge.join();
    if (!adding && (c.options.INIMinRwyLenFt > 0 || c.options.INIScanAPWithRWY9Only == 1)) {
        FilterShortRunways(scAirports, scRunways, c.options.INIMinRwyLenFt,
                           c.options.INIScanAPWithRWY9Only == 1, &w);
    }
    BuildInnerAirportBoxes(scAirports, s.InnerAirportBoxes);

    w.SetFileText("Ground Surfaces");
    w.SetStagePercent(45);
    w.SetLabel2("Merging");
    w.SetBlockText(Count(s.ScanSurfaces.Count()) + " Surfaces  ");
    SurfaceMergeOptions surfaceOptions;
    surfaceOptions.RestrictToAirports = true;
    surfaceOptions.ScanRoads = c.options.INIScanRoads != 0;
    surfaceOptions.ScanRivers = c.options.INIScanRivers != 0;
    MergeGroundSurfaces(t.SurfaceTable, t.SurfacePointTable, s.ScanSurfaces, s.ScanSurfacePoints,
                        s.ScanRiverLines, s.ScanRiverPoints, s.ScanRoadLines, s.ScanRoadPoints,
                        scAirports, s.InnerAirportBoxes, surfaceOptions, &w);
    w.StepGauge(38);
    w.SetStagePercent(70);
    // The work tables hold exactly their used counts; airport scenery may be dropped here.
    if (c.options.INIScanAPScenery == 0) {
        s.ScanTaxiwayLines.Reset();
        s.ScanTaxiwayPoints.Reset();
        s.ScanBuildings.Reset();
        s.ScanSurfaces.Reset();
        s.ScanSurfacePoints.Reset();
    }

    w.StepGauge(75);
    w.SetStagePercent(80);
    w.SetFileText("Buildings");
    w.SetLabel2("Merge");
    w.SetBlockText(Count(s.ScanBuildings.Count()) + " Buildings ");
    KeepAirportBuildings(t.BuildingTable, s.ScanBuildings, scAirports, &w);
    w.SetStagePercent(90);
    w.SetLabel2("Merge");
    w.SetBlockText(Count(s.ScanTaxiwayLines.Count()) + " Taxiways ");
    AppendLines(t.TaxiwayLines, s.ScanTaxiwayLines, t.TaxiwayPoints, s.ScanTaxiwayPoints, &w);
    w.StepGauge(50);
    w.SetStagePercent(100);

    w.SetFileText("Roads & Rivers");
    w.SetStagePercent(0);
    w.SetLabel2("Merge");
    w.SetBlockText(Count(s.ScanRoadLines.Count()) + " Roads");
    AppendLines(t.RoadLines, s.ScanRoadLines, t.RoadPoints, s.ScanRoadPoints, &w);
    w.SetStagePercent(30);
    w.SetBlockText(Count(s.ScanRiverLines.Count() + s.ScanLakeLines.Count()) +
                   " Rivers and Lakes     ");
    AppendLines(t.RiverLines, s.ScanRiverLines, t.RiverPoints, s.ScanRiverPoints, &w);
    w.SetStagePercent(60);
    AppendLines(t.RiverLines, s.ScanLakeLines, t.RiverPoints, s.ScanLakePoints, &w);
    w.SetStagePercent(80);
    w.StepGauge(80);
    s.InnerAirportBoxes.Reset();

    JoinSceneryCodeTables(c, adding);

    w.SetFileText("Clean Up");
    w.SetBlockText("Releasing Memory...");
    s.ResetMergeArrays(true);
    w.StepGauge(99);
}

ScanOutcome ScanSceneryArea(ScanContext& c, int32_t index, bool adding) {
    if (index < 1 || index > c.areas.AreaCount()) return ScanOutcome::NotStarted;
    const SceneryArea area = c.areas.AreaList[static_cast<size_t>(index)];
    ScanWindow& w = c.window;
    c.scan.ScanSimType = area.SimType;
    if (c.magVar) c.scan.MagVar = c.magVar;
    if (area.FileCount == 0) {
        ShowMessage("The scenery area '" + area.Name + "' is empty !", MsgButtons::Ok,
                    MsgIcon::Warning);
        return ScanOutcome::NotStarted;
    }
    w.SetBusyPointer(false);
    c.scan.ScanCancelled = false;
    if (!w.ShowScanOptions(c.options)) {
        // Nothing was emptied yet: the loaded scenery stays as it was.
        return ScanOutcome::NotStarted;
    }
    c.scan.Options = OptionsForReader(c.options);
    c.scan.ResetMergeArrays(true);
    if (!adding) {
        c.tables.ResetSceneryArrays();
        c.areas.LoadedAreas.Reset();
    }

    w.SetBusyPointer(true);
    c.scan.ClearOpcodeCounts();
    c.scan.DamagedFiles.Clear();
    w.StartGauge("Scanning ...", true);
    w.OpenProgress("Scanning Scenery Area '" + area.Name + "'");
    w.SetLabel2("Files");
    c.scan.Progress = &w;
    c.scan.ScanCancelled = false;
    DecompressSettings d = c.decompress;
    d.progress = &w;
    if (!d.yieldEvents) d.yieldEvents = [&w] { w.YieldEvents(); };
    const DecompressedFiles files = DecompressSceneryFiles(area, d);
    const std::vector<ScanFile> found = FindFiles(c, area, files);
    const int threads = c.readingThreads > 0 ? c.readingThreads : ReadingThreadCount();
    if (threads > 1) {
        ReadFilesSideBySide(c, area, found, threads);
    } else {
        ReadFilesInTurn(c, area, found);
    }
    ClearTempBgl(area, files);
    c.scan.VertexTable.clear();
    c.scan.VertexTable.shrink_to_fit();

    MergeScannedTables(c, adding);

    // Also after a cancel the area counts as loaded: its records are in the tables.
    if (!adding) c.areas.LoadedAreas.Reset();
    c.areas.LoadedAreas.push_back(index);
    c.scan.Progress = nullptr;
    w.CloseProgress();
    w.SetMainCaption(std::string("Vantorplanner") + AreaCaption(c.areas));
    w.RedrawMap();
    w.StartGauge("", false);
    w.SetBlockShowsCaption(false);
    w.SetBusyPointer(false);
    // Before the user decides to save: the area lacks what the damaged files hold.
    const std::string damaged = DamagedFilesText(c.scan.DamagedFiles);
    if (!damaged.empty()) ShowMessage(damaged, MsgButtons::Ok, MsgIcon::Warning);
    return c.scan.ScanCancelled ? ScanOutcome::Cancelled : ScanOutcome::Completed;
}

}  // namespace vp
