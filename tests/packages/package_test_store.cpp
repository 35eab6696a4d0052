// SPDX-License-Identifier: GPL-3.0-or-later
#include "package_test_store.h"

#include <cstring>
#include <fstream>

#include "charts/chart_files.h"
#include "core/charts/chart_codes.h"
#include "core/store/catalogue_files.h"
#include "flightplan/plan_files.h"
#include "packages/flight_package_export.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"

namespace vp::testing {

namespace {

// Builds charts and plans in a store under a temporary home folder and reads them back, either as
// records or as an encoded package. The constructor ties the store to the folder and writes both
// catalogues; the Add methods then return a slot number, which the Loaded methods take and the
// export tags are made from. PackageOf gathers, assembles and encodes, and DecodedPackageOf
// decodes that result again. The free functions at the end read, write and compare raw file
// contents.
const fixtures::FixtureAirport kZurich{"Zurich", "LSZH", 8.55f, 47.46f};
const fixtures::FixtureAirport kGeneva{"Geneva", "LSGG", 6.11f, 46.24f};

}  // namespace

int32_t PackageTestStore::AddFrankfurtChart(int kind, const std::string& name) {
    std::vector<Chart> charts = {
        fixtures::SimpleProcedure(kind, name, {"Frankfurt", "EDDF", 8.57f, 50.03f})};
    fixtures::StoreCharts(store, charts);
    // Read only after StoreCharts, because the returned slot is the file number the chart carries
    // once it is stored.
    return charts[0].Header.FileNumber;
}

PackageTestStore::PackageTestStore() {
    store.HomeFolder = home.path();
    WriteCatalogue(store, CatalogueKind::Charts);
    WriteCatalogue(store, CatalogueKind::FlightPlans);
}

int32_t PackageTestStore::AddChart(int kind, const std::string& name) {
    // An en-route chart runs between two airports, so it gets Zurich and Geneva with two points
    // between; the other kinds are procedures at Zurich alone.
    std::vector<Chart> charts = {kind == kChartEnRoute
                                     ? fixtures::RouteChart(name, kZurich, kGeneva, {"HOC", "GVA"})
                                     : fixtures::SimpleProcedure(kind, name, kZurich)};
    fixtures::StoreCharts(store, charts);
    return charts[0].Header.FileNumber;
}

// The charts must be stored first, since their slots index the catalogue. AddPlan("Hop", 1, 0, 0,
// 0) copies catalogue entry 1 into SlotChart[1] and leaves slots 2 to 4 at their defaults.
int32_t PackageTestStore::AddPlan(const std::string& name, int32_t sid, int32_t enRoute,
                                  int32_t star, int32_t approach) {
    FlightPlan plan;
    plan.Header.Name = name;
    plan.Header.DepName = kZurich.Name;
    plan.Header.DepIcao = kZurich.Icao;
    plan.Header.DepLon = kZurich.Lon;
    plan.Header.DepLat = kZurich.Lat;
    plan.Header.DestLon = kGeneva.Lon;
    plan.Header.DestLat = kGeneva.Lat;
    plan.Header.DestName = kGeneva.Name;
    plan.Header.DestIcao = kGeneva.Icao;
    // The leading 0 is a filler, so that index s is also the number of the plan's slot.
    const int32_t slots[] = {0, sid, enRoute, star, approach};
    for (int s = 1; s <= 4; ++s)
        if (slots[s] > 0)
            plan.Route.SlotChart[static_cast<size_t>(s)] =
                store.ChartCatalog[static_cast<size_t>(slots[s])];
    plan.Route.SidChart = plan.Route.SlotChart[1].Number;
    plan.Route.StarChart = plan.Route.SlotChart[3].Number;
    plan.Route.ApproachChart = plan.Route.SlotChart[4].Number;
    plan.Route.SidCharts.push_back({});
    // Taken before the push_back below, so it is the index the new entry gets: 1 for the first
    // plan. The plan's Number comes from its own counter and need not equal the slot.
    const int32_t slot = store.FlightPlanCatalog.UpperBound() + 1;
    plan.Header.Number = ++store.NextPlanNumber;
    plan.Header.FileNumber = static_cast<int16_t>(slot);
    store.FlightPlanCatalog.push_back(plan.Header);
    SaveFlightPlan(plan, store);
    return slot;
}

Chart PackageTestStore::LoadedChart(int32_t slot) const {
    Chart c;
    LoadChart(store, slot, c);
    return c;
}

FlightPlan PackageTestStore::LoadedPlan(int32_t slot) const {
    FlightPlan p;
    LoadFlightPlan(store, slot, p);
    return p;
}

std::vector<uint8_t> PackageTestStore::PackageOf(const std::vector<std::string>& tags) const {
    FlightPackageLists lists;
    GatherExportLists(store, tags, lists);
    return EncodeFlightPackage(AssembleFlightPackage(store, lists));
}

FlightPackage PackageTestStore::DecodedPackageOf(const std::vector<std::string>& tags) const {
    FlightPackage p;
    DecodeFlightPackage(PackageOf(tags), "test.fpk", p);
    return p;
}

std::map<std::string, std::string> SnapshotFolder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const auto rel = std::filesystem::relative(it->path(), folder).string();
        // Links are tested first because is_directory follows them: a link to a folder would
        // otherwise be recorded as a plain folder and its target lost.
        if (it->is_symlink())
            files[rel] = "link:" + std::filesystem::read_symlink(it->path()).string();
        else if (it->is_directory())
            files[rel] = "folder";
        else
            files[rel] = ReadText(it->path());
    }
    return files;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Opening for output empties an existing file, so no old bytes remain. The stream is a
    // temporary and closes at the end of the statement, so the file can be read back at once.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Overwrites four bytes in place and does not grow the buffer, so at + 4 must not exceed its size.
void PutLong(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

}  // namespace vp::testing
