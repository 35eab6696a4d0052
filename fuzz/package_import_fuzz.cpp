// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a package (the first byte chooses: even for a flight package, odd for a
// scenery package) read as the import windows read it and imported whole into an empty home
// folder. Whatever the package holds, the import writes nothing beside that home folder and
// leaves catalogues that read back as the store now holds them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <vector>

#include "core/areas/area_catalogue.h"
#include "core/store/catalogue_files.h"
#include "fuzz/fuzz_support.h"
#include "packages/flight_package.h"
#include "packages/flight_package_import.h"
#include "packages/scenery_package.h"

namespace fs = std::filesystem;

namespace {

// The import window's list holds every chosen chart and every plan; a package may name more
// than a list shows at once, so the rows stop at this many of each.
constexpr int32_t kMostRowsOfAKind = 64;

// What a folder holds, without what its folders hold.
std::vector<fs::path> Listing(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry);
    return names;
}

// Compared in their stored form: a package may carry positions that are not numbers.
void RequireCataloguesRead(const vp::DataStore& store) {
    vp::DataStore again;
    again.HomeFolder = store.HomeFolder;
    for (const auto kind : {vp::CatalogueKind::Charts, vp::CatalogueKind::FlightPlans}) {
        if (vp::ReadCatalogue(again, kind) != vp::StoreReadResult::Read ||
            vp::EncodeCatalogue(again.Catalogue(kind), again.NextNumber(kind)) !=
                vp::EncodeCatalogue(store.Catalogue(kind), store.NextNumber(kind)))
            std::abort();
    }
}

void ImportFlight(std::span<const uint8_t> bytes, const fs::path& home) {
    vp::FlightPackage package;
    if (!vp::DecodeFlightPackage(bytes, "fuzz.fpk", package)) return;
    ++vp::fuzz::AcceptedCount();
    vp::DataStore store;
    store.HomeFolder = home;
    if (!vp::WriteCatalogue(store, vp::CatalogueKind::Charts) ||
        !vp::WriteCatalogue(store, vp::CatalogueKind::FlightPlans))
        std::abort();
    std::vector<int32_t> rows;
    for (int32_t c = 1; c <= std::min(package.ChosenCharts.UpperBound(), kMostRowsOfAKind); ++c)
        rows.push_back(c);
    for (int32_t p = 1; p <= std::min(package.Plans.UpperBound(), kMostRowsOfAKind); ++p)
        rows.push_back(-p);
    vp::ImportFlightPackage(store, package, rows);
    RequireCataloguesRead(store);
}

void ImportScenery(std::span<const uint8_t> bytes, const fs::path& home) {
    vp::SceneryPackage package;
    if (!vp::DecodeSceneryPackage(bytes, "fuzz.sca", package)) return;
    ++vp::fuzz::AcceptedCount();
    vp::AreaState state;
    if (!vp::WriteAreaCatalogue(home, state)) std::abort();
    const int32_t k = vp::ImportSceneryPackage(home, state, package, "{I} " + package.Area.Name,
                                               package.Area.Description);
    vp::AreaState again;
    if (k == 0 || vp::ReadAreaCatalogue(home, again) != vp::AreaCatalogueResult::Read ||
        vp::EncodeAreaCatalogue(again) != vp::EncodeAreaCatalogue(state))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    if (size == 0) return 0;
    // The home folder sits one level down, so a write beside it shows in its parent.
    const fs::path parent = vp::fuzz::ScratchFolder() / "import";
    const fs::path home = parent / "home";
    fs::remove_all(parent);
    fs::create_directories(home);
    const std::span<const uint8_t> package(data + 1, size - 1);
    if (data[0] % 2 == 0)
        ImportFlight(package, home);
    else
        ImportScenery(package, home);
    // Everything the import wrote is in the store's folder of that home.
    if (Listing(parent) != std::vector<fs::path>{home}) std::abort();
    for (const auto& written : Listing(home))
        if (written.filename() != "db") std::abort();
    fs::remove_all(parent);
    return 0;
}
