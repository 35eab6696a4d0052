// SPDX-License-Identifier: GPL-3.0-or-later
// The demo tools add the demo area only to a catalogue they can read; a damaged one is left to
// the program's own question.
#include <gtest/gtest.h>

#include "core/areas/area_catalogue.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using fixtures::FileBytes;
using fixtures::WriteBytes;

// Calls AddDemoArea on a damaged catalogue, on a home without one, and with relative folder names,
// then reads the stored result back. The call reports through three channels: its return value, an
// error text and a notice that does not count as failure. Entries and file names in the catalogue
// count from 1.
TEST(DemoAreaCatalogue, DamagedCatalogueIsLeftAsItIsAndDoesNotFail) {
    testing::TempFolder home;
    const std::vector<uint8_t> damaged = {0x03, 0x00, 0x00, 0x00, 0x09, 0x00};
    WriteBytes(AreaCataloguePath(home.path()), damaged);
    std::string error, notice;
    // True although nothing was added: the damage is reported as a notice, so the calling tool can
    // carry on.
    EXPECT_TRUE(demo::AddDemoArea(home.path(), home.path() / "sim", {"A.BGL"}, &error, &notice));
    EXPECT_EQ(error, "");
    EXPECT_EQ(notice, "'" + AreaCataloguePath(home.path()).string() +
                          "' is damaged: the area 'Demo World' is not added, the program will ask "
                          "about it");
    EXPECT_EQ(FileBytes(AreaCataloguePath(home.path())), damaged);
}

TEST(DemoAreaCatalogue, ReadableCatalogueGetsTheAreaOnce) {
    testing::TempFolder home;
    std::string error, notice;
    // The first run creates the catalogue, the second finds the area already there; a plain append
    // would give a count of 2.
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(demo::AddDemoArea(home.path(), home.path() / "sim", {"A.BGL"}, &error, &notice))
            << error;
    EXPECT_EQ(notice, "");
    AreaState areas;
    ASSERT_EQ(ReadAreaCatalogue(home.path(), areas), AreaCatalogueResult::Read);
    ASSERT_EQ(areas.AreaCount(), 1);
    EXPECT_EQ(areas.AreaList[1].Name, "Demo World");
    EXPECT_EQ(areas.AreaList[1].FileNames[1], "A.BGL");
}

TEST(DemoAreaCatalogue, FolderNamedRelativeToTheToolsFolderIsStoredAsItsWholePath) {
    testing::TempFolder home;
    // The current folder belongs to the whole process, so the guard is set up before it is
    // changed.
    testing::CurrentFolderGuard guard;
    std::filesystem::current_path(home.path());
    std::string error, notice;
    ASSERT_TRUE(
        demo::AddDemoArea("home", "sim/Scenery/DemoWorld", {"A.BGL", "B.BGL"}, &error, &notice))
        << error;
    AreaState areas;
    ASSERT_EQ(ReadAreaCatalogue(home.path() / "home", areas), AreaCatalogueResult::Read);
    ASSERT_EQ(areas.AreaCount(), 1);
    const std::string whole = (home.path() / "sim" / "Scenery" / "DemoWorld").string();
    // Directories runs parallel to FileNames, one entry per file, so both files carry the same
    // whole path.
    EXPECT_EQ(areas.AreaList[1].Directories[1], whole);
    EXPECT_EQ(areas.AreaList[1].Directories[2], whole);
}

}  // namespace
}  // namespace vp
