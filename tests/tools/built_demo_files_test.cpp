// SPDX-License-Identifier: GPL-3.0-or-later
// The demo files an installation copies from the test program's built folder are the files the
// builders write: the same names and bytes as a build of its own, in every installation.
#include "tools/demoarea/built_demo_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "tools/demoscenery/demo_scenery.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/worlddata/demo_world.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// VP_TEST_DATA_DIR is <repo>/tests/data; the source data lives in <repo>/data.
const fs::path kRepo = fs::path(VP_TEST_DATA_DIR).parent_path().parent_path();

// Every file below the world data folder and the scenery folder, by its path below root.
std::map<std::string, std::string> FilesOf(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const fs::path folder : {root / "home" / "db" / "System", root / "sim" / "Scenery"})
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), root).string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

TEST(BuiltDemoFiles, AreTheFilesTheBuildersWriteInEveryInstallation) {
    testing::TempFolder own, first, second;
    std::ostringstream report;
    std::string error;
    BuildDemoWorld(kRepo, own.path() / "home", own.path() / "sim", report, true);
    ASSERT_TRUE(demo::BuildDemoScenery(kRepo, own.path() / "home", own.path() / "sim", &error))
        << error;
    const auto built = FilesOf(own.path());
    ASSERT_FALSE(built.empty());
    for (const testing::TempFolder* installation : {&first, &second}) {
        const fs::path root = installation->path();
        ASSERT_TRUE(demo::CopyBuiltDemoFiles(kRepo, root / "home", root / "sim", &error)) << error;
        const auto copied = FilesOf(root);
        ASSERT_EQ(copied.size(), built.size());
        for (const auto& [name, bytes] : built) {
            ASSERT_TRUE(copied.contains(name)) << name;
            EXPECT_TRUE(copied.at(name) == bytes) << name << " differs";
        }
    }
}

}  // namespace
}  // namespace vp
