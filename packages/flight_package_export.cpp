// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/flight_package_export.h"

#include <array>
#include <charconv>

#include "charts/chart_files.h"
#include "charts/chart_upkeep.h"
#include "flightplan/plan_files.h"
#include "packages/package_file_io.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// The route slots whose charts a plan brings along, in the order they are gathered.
constexpr std::array<int, 4> kUsedChartSlots = {1, 2, 3, 4};

// Reads a whole tag as a decimal number. from_chars stops at the first character it can't use, so
// the end check refuses "12x" although value may already hold 12; leading blanks and a plus sign
// are refused as well, while "-7" passes.
bool ParseTag(const std::string& tag, int32_t& value) {
    if (tag.empty()) return false;
    const char* end = tag.data() + tag.size();
    auto [ptr, ec] = std::from_chars(tag.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Catalogue slots count from 1, so 0, as parsed from the tags "0" and "-0", is outside, as is a
// slot beyond the catalogue's end.
bool SlotInCatalogue(const Table1<ChartHeader>& catalog, int32_t slot) {
    return slot >= 1 && slot <= catalog.UpperBound();
}

// Loads the record of every entry; entry and record take the position, or 0 when it fails.
template <typename Record, typename Load>
void LoadRecords(const DataStore& store, CatalogueKind kind, Table1<ChartHeader>& list,
                 PackageRecords<Record>& records, Load load) {
    // On entry FileNumber is a catalogue slot, on return a list position, so the same list must
    // not be passed twice. Entries with slots 40 and 7, of which only the first loads, come back
    // with 1 and 0, and records holds key 1 alone.
    records.clear();
    for (int32_t i = 1; i <= list.UpperBound(); ++i) {
        ChartHeader& entry = list[static_cast<size_t>(i)];
        Record record;
        // The range check comes first, so load is called only with a slot the catalogue has.
        const bool loaded = SlotInCatalogue(store.Catalogue(kind), entry.FileNumber) &&
                            load(store, entry.FileNumber, record);
        entry.FileNumber = loaded ? static_cast<int16_t>(i) : 0;
        if (!loaded) continue;
        // The record's own header must carry the same position as its list entry, because this
        // copy goes into the package body.
        record.Header.FileNumber = static_cast<int16_t>(i);
        records.emplace(i, std::move(record));
    }
}

}  // namespace

std::string ChartKindShortName(int kind) {
    static const std::array<const char*, 4> names = {"SID", "ER", "STAR", "APP"};
    // Kind 2 is index 0 and kind 5 is index 3; the range is tested before the subtraction is used
    // as an index.
    return kind >= 2 && kind <= 5 ? names[static_cast<size_t>(kind - 2)] : "";
}

void AddUsedChartToList(Table1<ChartHeader>& usedCharts, const Table1<ChartHeader>& chartCatalog,
                        const ChartHeader& slotChart) {
    if (slotChart.Number <= 0 || slotChart.Kind <= 0) return;
    // Matching by Number keeps a chart shared by two plans, or named by two slots of one plan, in
    // the list once.
    if (LookupCatalogNumber(usedCharts, slotChart.Number) > 0) return;
    const int32_t slot = LookupCatalogNumber(chartCatalog, slotChart.Number);
    // The entry is taken from the catalogue, not from the plan's slot, since LoadRecords later
    // loads by the entry's FileNumber.
    if (slot > 0) usedCharts.push_back(chartCatalog[static_cast<size_t>(slot)]);
}

void GatherExportLists(const DataStore& store, const std::vector<std::string>& rowTags,
                       FlightPackageLists& lists) {
    lists = FlightPackageLists{};
    for (const auto& tag : rowTags) {
        int32_t value = 0;
        if (!ParseTag(tag, value)) continue;
        if (value >= 0) {
            if (SlotInCatalogue(store.ChartCatalog, value))
                lists.ChosenCharts.push_back(store.ChartCatalog[static_cast<size_t>(value)]);
            continue;
        }
        const int32_t slot = -value;
        if (!SlotInCatalogue(store.FlightPlanCatalog, slot)) continue;
        // The plan is listed before it is loaded. One that fails to load stays in the list without
        // adding charts.
        lists.Plans.push_back(store.FlightPlanCatalog[static_cast<size_t>(slot)]);
        FlightPlan plan;
        if (!LoadFlightPlan(store, slot, plan)) continue;
        for (int s : kUsedChartSlots)
            AddUsedChartToList(lists.UsedCharts, store.ChartCatalog,
                               plan.Route.SlotChart[static_cast<size_t>(s)]);
    }
}

FlightPackage AssembleFlightPackage(const DataStore& store, FlightPackageLists& lists) {
    FlightPackage p;
    LoadRecords(store, CatalogueKind::FlightPlans, lists.Plans, p.PlanRecords, LoadFlightPlan);
    LoadRecords(store, CatalogueKind::Charts, lists.UsedCharts, p.UsedChartRecords, LoadChart);
    LoadRecords(store, CatalogueKind::Charts, lists.ChosenCharts, p.ChosenChartRecords, LoadChart);
    // Copied only after the three loads, which turn the FileNumbers from slots into positions; an
    // earlier copy would put catalogue slots into the package.
    static_cast<FlightPackageLists&>(p) = lists;
    return p;
}

bool WriteFlightPackage(const DataStore& store, const std::filesystem::path& path,
                        FlightPackageLists& lists) {
    // lists is changed here even when the write below fails, so gather it anew before another
    // export.
    const FlightPackage p = AssembleFlightPackage(store, lists);
    return WritePackageBytes(path, EncodeFlightPackage(p));
}

}  // namespace vp
