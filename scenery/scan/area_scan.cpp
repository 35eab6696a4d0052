// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/area_scan.h"

#include <thread>

#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"
#include "scenery/merge/surface_merge.h"
#include "scenery/merge/table_merge.h"
#include "scenery/scan/airport_sort.h"
#include "scenery/scan/scan_file_passes.h"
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

// Turns the held settings into the reader's options. The switches are integers there, on for any
// nonzero value; INIScanAPWithRWY9Only stays a number, and MergeScannedTables takes only 1 as on.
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

// Joins the scenery-code tables into the loaded ones when the source merge did not. The scan's
// hourglass is on; the gauge keeps its fixed stages, so the join steps none.
void JoinSceneryCodeTables(ScanContext& c, bool adding) {
    auto& scAirports = c.scan.SourceAirportTables[kSourceOfSceneryCode];
    auto& scRunways = c.scan.SourceRunwayTables[kSourceOfSceneryCode];
    SceneryTables& t = c.tables;
    // With INIScanAPTRWY on, the source merge has already been given the scenery-code tables, so
    // appending them here too could enter them twice.
    const bool merged = c.options.INIScanAPTRWY != 0;
    // An empty table takes the scanned one whole by a move instead of a copy; the reset then
    // clears what the move leaves in the source. A fresh load without the source merge comes this
    // way.
    if (t.AirportTable.Count() == 0) {
        t.AirportTable = std::move(scAirports);
        scAirports.Reset();
    } else if (adding && !merged) {
        // Without the source merge the new area's airports would be lost when adding.
        MarkDuplicateAirports(t.AirportTable, scAirports, true, nullptr, 0);
        int32_t count = t.AirportTable.Count();
        AppendAirports(t.AirportTable, scAirports, count, nullptr, 0, {}, 0);
    }
    if (t.RunwayTable.Count() == 0) {
        t.RunwayTable = std::move(scRunways);
        scRunways.Reset();
    } else if (adding && !merged) {
        MarkDuplicateRunways(t.RunwayTable, scRunways, true, nullptr, 0);
        int32_t count = t.RunwayTable.Count();
        AppendRunways(t.RunwayTable, scRunways, count, nullptr, 0, {}, 0);
    }
}

}  // namespace

// The scenery-code airports are sorted, then filtered, and only then handed to the surface and
// building steps. They must stay in their source table until JoinSceneryCodeTables, near the end,
// which may move them out.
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
    // With the option off, the tables of the other sources are not merged; only the scenery-code
    // airports and runways go on, through JoinSceneryCodeTables.
    if (c.options.INIScanAPTRWY != 0) {
        w.SetLabel2("Merging");
        w.SetBlockText(Count(SumOfCounts(s.SourceAirportTables)) + " Airports");
        // Counted before the thread starts: the runway merge then works on these tables, and
        // counting them at the same time would be a data race.
        const std::string runwayText = Count(SumOfCounts(s.SourceRunwayTables)) + " Runways";
        // t and s are captured by reference, so the thread must end within this function: at the
        // join below, or in the jthread's destructor if the airport merge throws.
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
    // The filter and the surface and building steps get the airports in this order. The runway
    // merge may still be running, as the sort is given only airports.
    SortAirportsByNorth(scAirports, &w);
    // The filter is given the runways the thread works on, so the thread must end first. Without
    // the source merge no thread was started and joinable is false.
    if (runwayMerge.joinable()) runwayMerge.join();
    // Only a fresh load is filtered. A length of 0 with INIScanAPWithRWY9Only at 0 or 2 skips it;
    // a length of 3000 alone is enough to run it.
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
        // The surfaces have been through their merge by now, so for them this only frees memory.
        // Buildings and taxiways have not: their steps below still run, but on empty tables.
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
    // Lakes go into the river tables, after the rivers of this scan, which is why the caption
    // above counts both together.
    AppendLines(t.RiverLines, s.ScanLakeLines, t.RiverPoints, s.ScanLakePoints, &w);
    w.SetStagePercent(80);
    w.StepGauge(80);
    s.InnerAirportBoxes.Reset();

    // Comes this late because the surface and building steps above still read the scenery-code
    // airports, and before the clean-up, which resets the work tables.
    JoinSceneryCodeTables(c, adding);

    w.SetFileText("Clean Up");
    w.SetBlockText("Releasing Memory...");
    s.ResetMergeArrays(true);
    w.StepGauge(99);
}

ScanOutcome ScanSceneryArea(ScanContext& c, int32_t index, bool adding) {
    // Areas are numbered from 1, so 0 is refused as well as anything past the count.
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
    w.UnloadAreaChooser();
    w.SetBusyPointer(false);
    c.scan.ScanCancelled = false;
    if (!w.ShowScanOptions(c.options)) {
        // Nothing was emptied yet: the loaded scenery stays as it was.
        return ScanOutcome::NotStarted;
    }
    // Taken only after the dialog has returned, as the dialog is given c.options to work on.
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
    // A copy, so the window pointer and the default event callback set below are not left in the
    // context after the scan.
    DecompressSettings d = c.decompress;
    d.progress = &w;
    if (!d.yieldEvents) d.yieldEvents = [&w] { w.YieldEvents(); };
    DecompressedFiles files = DecompressSceneryFiles(area, d);
    // The thread handed back may go on beside the merge. It is joined after the merge, or by its
    // destructor if the merge throws.
    std::jthread freeing = ReadScanFiles(c, area, FindScanFiles(c, area, files));
    ClearTempBgl(area, files);
    // clear alone would keep the storage; shrink_to_fit asks for its release before the merge
    // needs memory.
    c.scan.VertexTable.clear();
    c.scan.VertexTable.shrink_to_fit();

    MergeScannedTables(c, adding);
    freeing = {};  // joins

    // Also after a cancel the area counts as loaded: its records are in the tables.
    if (!adding) c.areas.LoadedAreas.Reset();
    // Adding area 5 to a loaded area 2 gives 2, 5; a fresh load gives just 5. The main caption
    // below is built after this, so it can name the new area.
    c.areas.LoadedAreas.push_back(index);
    c.scan.Progress = nullptr;
    w.CloseProgress();
    w.SetMainCaption(std::string("Vantorplanner") + AreaCaption(c.areas));
    w.RedrawMap();
    w.StartGauge("", false);
    w.SetBlockShowsCaption(false);
    w.SetBusyPointer(false);
    // Before the user decides to save: the area lacks what the damaged files hold.
    const std::string damaged = DamagedFilesText(c.scan.DamagedFiles, area);
    if (!damaged.empty()) ShowMessage(damaged, MsgButtons::Ok, MsgIcon::Warning);
    // Read at the very end, so a cancel noted during the merge counts too.
    return c.scan.ScanCancelled ? ScanOutcome::Cancelled : ScanOutcome::Completed;
}

}  // namespace vp
