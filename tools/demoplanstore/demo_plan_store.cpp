// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoplanstore/demo_plan_store.h"

#include "core/store/store_paths.h"
#include "flightplan/template_files.h"
#include "tools/demostore/demo_store.h"

namespace vp::demo {

bool WriteEmptyPlanFiles(const std::filesystem::path& home, std::string* error) {
    DataStore store;
    store.HomeFolder = home;
    const PlanTemplates templates;
    bool ok = true;
    // Each file is tested on its own, so one that exists is kept while the other is written. The
    // shown name loses its first character before it is joined to the home folder.
    if (FileMissing(StorePath(home, std::string(kTemplatesShownName).substr(1))))
        ok = WriteTemplates(store, templates) && ok;
    // The write stands before "&& ok" so that it still runs when the templates failed.
    if (FileMissing(StorePath(home, std::string(kCallSignsShownName).substr(1))))
        ok = WriteCallSigns(store, templates) && ok;
    if (!ok && error) *error = "the empty plan templates could not be written in " + home.string();
    return ok;
}

}  // namespace vp::demo
