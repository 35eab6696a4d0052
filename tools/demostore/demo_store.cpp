// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demostore/demo_store.h"

#include "core/areas/area_catalogue.h"
#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"

namespace vp::demo {

// Fills a home folder with an empty area catalogue and empty chart and flight-plan catalogues,
// each written only when its file is missing, so running it again keeps what is there.
bool FileMissing(const std::filesystem::path& p) {
    std::error_code ec;
    return !std::filesystem::exists(p, ec);
}

bool WriteEmptyDataStore(const std::filesystem::path& home, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(home / "db", ec);
    if (ec) {
        if (error) *error = "cannot create " + (home / "db").string() + ": " + ec.message();
        return false;
    }
    DataStore store;
    store.HomeFolder = home;
    bool ok = true;
    // Each write stands left of "&& ok", so it still runs after an earlier one failed; the other
    // way round, one failure would skip the rest.
    if (FileMissing(AreaCataloguePath(home))) ok = WriteAreaCatalogue(home, AreaState{}) && ok;
    for (CatalogueKind kind : {CatalogueKind::Charts, CatalogueKind::FlightPlans})
        if (FileMissing(CataloguePath(home, kind))) ok = WriteCatalogue(store, kind) && ok;
    if (!ok && error) *error = "the empty data store could not be written in " + home.string();
    return ok;
}

}  // namespace vp::demo
