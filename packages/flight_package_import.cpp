// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/flight_package_import.h"

#include <array>
#include <system_error>

#include "charts/chart_files.h"
#include "charts/chart_upkeep.h"
#include "core/store/catalogue_files.h"
#include "core/store/file_envelope.h"
#include "core/store/number_counter.h"
#include "core/store/store_paths.h"
#include "core/text/file_name_chars.h"
#include "flightplan/plan_files.h"
#include "packages/package_file_io.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Turns the chosen rows of a decoded package into new charts and plans of the store, in two
// stages. First a FlightPackageImport, holding copies of the catalogues and number counters, takes
// the charts and then the plans; each item gets its number, slot and file bytes there, and the two
// number maps tell the plans which new chart replaces a packaged one. Running out of slots or
// numbers only sets a flag during this stage, and ends the import before the store is touched.
// CommitImport then writes files and catalogues, and the chart listeners hear of the new charts
// last.
constexpr const char* kCatalogueFullText =
    "The package cannot be imported: the catalogues cannot hold more than 32767 items.";

// A plan's route slots that name charts, with the plan's own number field of each.
struct RouteChartSlot {
    int slot;
    int32_t PlanRoute::*field;  // nullptr: the slot has no number field
};
constexpr std::array<RouteChartSlot, 4> kRouteChartSlots = {{
    {1, &PlanRoute::SidChart},
    {2, nullptr},
    {3, &PlanRoute::StarChart},
    {4, &PlanRoute::ApproachChart},
}};

// Both tests are needed: FileNumber is the key into records, and the callers use records.at, which
// throws for a key that is absent.
template <typename Record>
bool RecordStored(const ChartHeader& entry, const PackageRecords<Record>& records) {
    return entry.FileNumber > 0 && records.count(entry.FileNumber) != 0;
}

// The error code is dropped so that one file that can't be removed neither throws nor keeps the
// others from being removed.
void RemoveFiles(const std::vector<std::filesystem::path>& paths) {
    std::error_code ec;
    for (const auto& p : paths) std::filesystem::remove(p, ec);
}

// Writes the new files, then the catalogues; on failure removes the files and puts the
// catalogues back (in memory and on disk).
bool CommitImport(DataStore& store, const FlightPackageImport& im) {
    std::vector<std::filesystem::path> written;
    for (const auto& file : im.Files) {
        // The new slots lie behind the end of the old catalogues, so until the catalogues are
        // replaced no entry refers to these files.
        const auto path = NumberedFilePath(store.HomeFolder, file.Kind, file.Slot, false);
        std::string error;
        if (!WriteStoreFileQuietly(store.HomeFolder, path, file.Bytes, &error)) {
            RemoveFiles(written);
            ShowMessage(WriteFailedText(path, error), MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
        written.push_back(path);
    }
    // Taken before the store is changed, since these copies are what a failed catalogue write is
    // undone from.
    const Table1<ChartHeader> oldCharts = store.ChartCatalog, oldPlans = store.FlightPlanCatalog;
    const int32_t oldChartNumber = store.NextChartNumber, oldPlanNumber = store.NextPlanNumber;
    store.ChartCatalog = im.ChartCatalog;
    store.NextChartNumber = im.NextChartNumber;
    store.FlightPlanCatalog = im.FlightPlanCatalog;
    store.NextPlanNumber = im.NextPlanNumber;
    const bool chartsWritten = WriteCatalogue(store, CatalogueKind::Charts);
    if (chartsWritten && WriteCatalogue(store, CatalogueKind::FlightPlans)) return true;
    store.ChartCatalog = oldCharts;
    store.NextChartNumber = oldChartNumber;
    store.FlightPlanCatalog = oldPlans;
    store.NextPlanNumber = oldPlanNumber;
    // The chart catalogue on disk already names the new charts, so the restored one is written
    // over it. If its own write failed, there is nothing to put back.
    if (chartsWritten) WriteCatalogue(store, CatalogueKind::Charts);
    RemoveFiles(written);
    return false;
}

}  // namespace

// Entries not yet imported have OldNumber 0, so a search for 0 would hit one of them;
// RemapChartReference turns away numbers below 1 before it asks.
int32_t FindNumberMapEntry(int32_t number, const ChartNumberMap& map) {
    for (int32_t i = 1; i <= map.UpperBound(); ++i)
        if (map[static_cast<size_t>(i)].OldNumber == number) return i;
    return 0;
}

// Keeps a pointer to the package, which must outlive this object. The catalogues and counters are
// copies, so an abandoned import leaves the store alone.
FlightPackageImport::FlightPackageImport(const DataStore& store, const FlightPackage& package)
    : Package(&package),
      ChartCatalog(store.ChartCatalog),
      FlightPlanCatalog(store.FlightPlanCatalog),
      NextChartNumber(store.NextChartNumber),
      NextPlanNumber(store.NextPlanNumber) {
    // One blank entry per list position, so the map index of a chart equals its position in the
    // package list.
    UsedChartMap.resize(package.UsedCharts.size());
    ChosenChartMap.resize(package.ChosenCharts.size());
}

// Plans one new chart in im without writing it. Both limits are checked before im's catalogue or
// counter changes, so a refused chart leaves just a flag behind.
void ImportChart(FlightPackageImport& im, const ChartHeader& entry, int32_t t,
                 const PackageRecords<Chart>& records, ChartNumberMap& map) {
    if (!RecordStored(entry, records)) return;
    const int32_t slot = im.ChartCatalog.UpperBound() + 1;
    // The new slot follows the last entry: with 32766 entries it is 32767 and still fits, with
    // 32767 it would be 32768, too large for the 16-bit FileNumber.
    if (slot > kHighestSlot) {
        im.CatalogueFull = true;
        return;
    }
    if (im.NextChartNumber >= kLargestNumber) {
        im.NumbersUsedUp = CatalogueKind::Charts;
        return;
    }
    Chart chart = records.at(entry.FileNumber);
    // The counter is raised first and then used: at 57, the chart gets 58 and the counter stays at
    // 58 for the next item.
    chart.Header.Number = ++im.NextChartNumber;
    chart.Header.FileNumber = static_cast<int16_t>(slot);
    chart.Header.Name = kImportedPrefix + chart.Header.Name;
    chart.Areas.Reset();
    // Stored as a save stores it: compacted, keeping the package's save count.
    CompactChart(chart);
    chart.Header.SaveCount = NextSaveCount(chart.Header.SaveCount - 1);
    im.ChartCatalog.push_back(chart.Header);
    // Links the number used inside the package to the new number and slot, which is how
    // RemapChartReference finds the copy later.
    if (t >= 1 && t <= map.UpperBound())
        map[static_cast<size_t>(t)] = {entry.Number, chart.Header.Number, slot};
    // Encoded only now, when number, slot, name and save count are final, so the file agrees with
    // the catalogue entry.
    RecordWriter w;
    WriteChartFile(w, chart);
    im.Files.push_back({CatalogueKind::Charts, slot, std::move(w.Bytes())});
    im.SavedCharts.push_back(chart.Header);
}

// Looks for a copy already made, then imports the chart from the used charts if there is none. A
// slot that names no chart is left as it is, and so is the plan's number field.
void RemapChartReference(FlightPackageImport& im, ChartHeader& slotChart, int32_t* chartField) {
    if (slotChart.Number < 1 || slotChart.Kind <= 0) return;
    const ChartNumberMap* map = nullptr;
    int32_t index = 0;
    // The chosen charts come first, so a chart that was picked as a row and is also used by a plan
    // is not imported a second time.
    for (const ChartNumberMap* m : {&im.ChosenChartMap, &im.UsedChartMap}) {
        const int32_t i = FindNumberMapEntry(slotChart.Number, *m);
        if (i > 0 && (*m)[static_cast<size_t>(i)].NewNumber > 0) {
            map = m;
            index = i;
            break;
        }
    }
    if (!map) {
        const FlightPackage& p = *im.Package;
        const int32_t pos = LookupCatalogNumber(p.UsedCharts, slotChart.Number);
        if (pos > 0) {
            const ChartHeader& entry = p.UsedCharts[static_cast<size_t>(pos)];
            ImportChart(im, entry, pos, p.UsedChartRecords, im.UsedChartMap);
            // ImportChart returns nothing, so this repeats its first test to learn whether a map
            // entry was due. FileNumber serves as index because in a decoded package it equals the
            // entry's position.
            if (RecordStored(entry, p.UsedChartRecords)) {
                map = &im.UsedChartMap;
                index = entry.FileNumber;
            }
        }
    }
    // With no copy the blank entry supplies zeros, which clear the slot's number, its file number
    // and the plan's field together.
    const ChartNumberMapEntry use =
        map ? (*map)[static_cast<size_t>(index)] : ChartNumberMapEntry{};
    slotChart.Number = use.NewNumber;
    slotChart.FileNumber = static_cast<int16_t>(use.NewSlot);
    if (chartField) *chartField = use.NewNumber;
}

// Plans one new flight plan in im, bringing in the charts its route names. The encoding must stay
// behind the remapping, or the stored plan would keep the package's chart numbers.
void ImportFlightPlan(FlightPackageImport& im, const ChartHeader& entry, int32_t /*p*/) {
    const PackageRecords<FlightPlan>& records = im.Package->PlanRecords;
    if (!RecordStored(entry, records)) return;
    const int32_t slot = im.FlightPlanCatalog.UpperBound() + 1;
    if (slot > kHighestSlot) {
        im.CatalogueFull = true;
        return;
    }
    if (im.NextPlanNumber >= kLargestNumber) {
        im.NumbersUsedUp = CatalogueKind::FlightPlans;
        return;
    }
    FlightPlan plan = records.at(entry.FileNumber);
    plan.Header.Number = ++im.NextPlanNumber;
    plan.Header.FileNumber = static_cast<int16_t>(slot);
    plan.Header.Name = kImportedPrefix + plan.Header.Name;
    plan.Header.SaveCount = NextSaveCount(plan.Header.SaveCount);
    im.FlightPlanCatalog.push_back(plan.Header);
    for (const auto& s : kRouteChartSlots)
        RemapChartReference(im, plan.Route.SlotChart[static_cast<size_t>(s.slot)],
                            s.field ? &(plan.Route.*s.field) : nullptr);
    plan.Route.SidCharts.Reset();
    plan.Route.StarCharts.Reset();
    plan.Route.ApproachCharts.Reset();
    // Names from outside never steer the plan-file writers out of their folders.
    for (std::string* name :
         {&plan.Targets.Fs2000File, &plan.Targets.EfisFile, &plan.Targets.ProFlightFile})
        *name = ReplaceFileNameChars(*name);
    RecordWriter w;
    WriteFlightPlanFile(w, plan);
    im.Files.push_back({CatalogueKind::FlightPlans, slot, std::move(w.Bytes())});
}

bool ImportFlightPackage(DataStore& store, const FlightPackage& package,
                         const std::vector<int32_t>& rowTags) {
    FlightPackageImport im(store, package);
    // A separate pass before the plans, whatever the row order: for the tags -1 and 2, chart 2 is
    // imported first, so plan 1 finds its copy in ChosenChartMap.
    for (int32_t tag : rowTags)
        if (tag > 0 && tag <= package.ChosenCharts.UpperBound())
            ImportChart(im, package.ChosenCharts[static_cast<size_t>(tag)], tag,
                        package.ChosenChartRecords, im.ChosenChartMap);
    for (int32_t tag : rowTags)
        if (tag < 0 && -tag <= package.Plans.UpperBound())
            ImportFlightPlan(im, package.Plans[static_cast<size_t>(-tag)], -tag);
    if (im.CatalogueFull) {
        ShowMessage(kCatalogueFullText, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (im.NumbersUsedUp) {
        ShowMessage(NumbersUsedUpText(CataloguePath(store.HomeFolder, *im.NumbersUsedUp)),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    if (!CommitImport(store, im)) return false;
    // Called only after the commit, so listeners find the new charts in the store's catalogue and
    // hear nothing of a failed import.
    for (const auto& header : im.SavedCharts)
        for (const auto& listener : store.ChartSavedListeners) listener(header);
    return true;
}

}  // namespace vp
