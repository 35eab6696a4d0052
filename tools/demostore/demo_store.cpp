// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demostore/demo_store.h"

#include "core/areas/area_catalogue.h"
#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"
#include "flightplan/plan_data_store.h"
#include "flightplan/template_files.h"

namespace vp::demo {

namespace {

bool Missing(const std::filesystem::path& p) {
    std::error_code ec;
    return !std::filesystem::exists(p, ec);
}

}  // namespace

bool WriteEmptyDataStore(const std::filesystem::path& home, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(home / "db", ec);
    if (ec) {
        if (error) *error = "cannot create " + (home / "db").string() + ": " + ec.message();
        return false;
    }
    PlanDataStore store;
    store.HomeFolder = home;
    bool ok = true;
    if (Missing(AreaCataloguePath(home))) ok = WriteAreaCatalogue(home, AreaState{}) && ok;
    for (CatalogueKind kind : {CatalogueKind::Charts, CatalogueKind::FlightPlans})
        if (Missing(CataloguePath(home, kind))) ok = WriteCatalogue(store, kind) && ok;
    if (Missing(StorePath(home, std::string(kTemplatesShownName).substr(1))))
        ok = WriteTemplates(store) && ok;
    if (Missing(StorePath(home, std::string(kCallSignsShownName).substr(1))))
        ok = WriteCallSigns(store) && ok;
    if (!ok && error) *error = "the empty data store could not be written in " + home.string();
    return ok;
}

}  // namespace vp::demo
