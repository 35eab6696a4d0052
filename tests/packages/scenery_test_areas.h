// A home folder with one scanned area and its area file, for the scenery package tests.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "package_test_store.h"
#include "packages/scenery_package.h"
#include "tests/core/area_fixtures.h"

namespace vp::testing {

// Sets up two areas in a temporary home folder, one with an area file and one never scanned, and
// writes the catalogue to match. AreaFileBytes reads a stored area file by its number, and Package
// builds from the first area the record that an export would write, keeping its description.
struct SceneryTestAreas {
    TempFolder home;
    AreaState state;

    SceneryTestAreas() {
        SceneryArea a;
        a.Name = "Demo World";
        a.Description = "Around Frankfurt";
        a.SimType = kAreaSimFs98;
        a.FileCount = 1;
        // Element 0 is a filler because the files count from 1, so one file goes with two
        // elements.
        a.FileNames = {"", "EDDF.BGL"};
        a.Directories = {"", "C:\\FS98\\Scenery"};
        a.DbFileNumber = 1;
        a.AreaId = 5;
        a.SaveCount = 7;
        state.AreaList.push_back(a);
        SceneryArea unscanned;
        unscanned.Name = "Not scanned";
        state.AreaList.push_back(unscanned);
        // Above the id 5 in use; the next area imported gets 7.
        state.AreaIdCounter = 6;
        WriteBytes(AreaFilePath(home.path(), 1),
                   WriteAreaFile(test::FullTables(8.5f, 50), true, SilentProgress()));
        WriteAreaCatalogue(home.path(), state);
    }
    std::vector<uint8_t> AreaFileBytes(int32_t n) const {
        return ReadBytes(AreaFilePath(home.path(), n));
    }
    SceneryPackage Package(const std::string& source = "") const {
        SceneryPackage p;
        p.Source = source;
        p.Area = PackagedArea(state.AreaList[1], state.AreaList[1].Description);
        p.Data = AreaFileBytes(1);
        return p;
    }
};

}  // namespace vp::testing
