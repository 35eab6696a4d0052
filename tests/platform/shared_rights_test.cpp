// SPDX-License-Identifier: GPL-3.0-or-later
// What a store shared by several accounts makes anew takes the rights of what it holds already,
// whatever the umask of the run that makes it: a new file those of the files beside it (or of
// the nearest folder above that holds files, up to the store's top), a new folder those of the
// folder it is made in. A store whose files are its owner's alone is left to the umask, and a
// file written again keeps its own mode.
#include "platform/shared_rights.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/whole_file.h"
#include "tools/testsupport/file_mode.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// The process's umask for the life of the guard.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : was_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(was_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t was_;
};

using testing::ModeOf;
using testing::ModeText;

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A file of the mode given, whatever the umask.
void PlaceFile(const fs::path& file, mode_t mode) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "stored";
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
}

struct NewStoreFileCase {
    const char* Name;
    std::vector<mode_t> Beside;  // the plain files in the new file's folder
    std::vector<mode_t> AtTop;   // those in the store's top folder (the catalogues)
    bool Link = false;           // a link beside it, to a file everyone may read and write
    mode_t Old = 0;              // the mode of the file written again; 0: it is new
    bool InTheStore = true;      // written as a store's file (its top given)
    mode_t Umask = 077;
    mode_t Expected = 0;
};

// Each new file of a store (a chart in a folder of the hashed tree below the top) written with
// the atomic write under the row's umask: its mode.
TEST(SharedRights, ANewFileOfASharedStoreTakesTheRightsOfTheStoresFilesBesideIt) {
    const NewStoreFileCase cases[] = {
        {"files beside it for the group and everyone", {0664}, {0600}, false, 0, true, 077, 0664},
        {"files beside it for the group alone", {0660, 0640}, {}, false, 0, true, 077, 0660},
        {"files beside it of differing rights", {0600, 0644}, {}, false, 0, true, 077, 0644},
        {"files beside it its owner's alone, umask 022", {0600}, {0664}, false, 0, true, 022, 0644},
        {"files beside it its owner's alone, umask 077", {0600}, {0664}, false, 0, true, 077, 0600},
        {"a new folder, the catalogues at the top shared", {}, {0664}, false, 0, true, 077, 0664},
        {"a store without files", {}, {}, false, 0, true, 077, 0600},
        {"only a link beside it", {}, {}, true, 0, true, 077, 0600},
        {"written again, among shared files", {0664}, {0664}, false, 0640, true, 022, 0640},
        {"a file of no store beside shared files", {0664}, {0664}, false, 0, false, 077, 0600},
    };
    for (const NewStoreFileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        testing::TempFolder home;
        const fs::path top = home.path() / "db";
        const fs::path folder = top / "Charts" / "00" / "00" / "00";
        fs::create_directories(folder);
        for (size_t i = 0; i < c.Beside.size(); ++i)
            PlaceFile(folder / ("0" + std::to_string(i + 1) + ".dbf"), c.Beside[i]);
        for (size_t i = 0; i < c.AtTop.size(); ++i)
            PlaceFile(top / ("catalogue" + std::to_string(i) + ".cfg"), c.AtTop[i]);
        if (c.Link) {
            PlaceFile(home.path() / "elsewhere", 0666);
            fs::create_symlink(home.path() / "elsewhere", folder / "01.dbf");
        }
        const fs::path file = folder / "08.dbf";
        if (c.Old != 0) PlaceFile(file, c.Old);
        std::string error;
        {
            const ScopedUmask mask(c.Umask);
            ASSERT_TRUE(
                WriteFileAtomically(file, Bytes("chart"), &error, c.InTheStore ? top : fs::path()))
                << error;
        }
        EXPECT_EQ(ModeOf(file), ModeText(c.Expected));
        EXPECT_EQ(testing::ReadText(file), "chart");
    }
}

struct NewStoreFolderCase {
    const char* Name;
    mode_t Top = 0;     // the top's mode; 0: the top is missing
    mode_t Charts = 0;  // the mode of the folder between the top and the new ones; 0: missing
    mode_t Umask = 077;
    mode_t Expected = 0;  // of each folder made below the one before
};

// The folders of a new chart's place in the hashed tree, made under the row's umask: each one
// made below the top takes the rights of the folder it is made in where that one is shared;
// a folder that was there is left as it was.
TEST(SharedRights, ANewFolderOfASharedStoreTakesTheRightsOfTheFolderItIsMadeIn) {
    const NewStoreFolderCase cases[] = {
        {"a top for the group and everyone", 0775, 0, 077, 0775},
        {"a top for its group alone, new files of its group", 02770, 0, 077, 02770},
        {"a top its pilot's alone, umask 022", 0700, 0, 022, 0755},
        {"a folder on the way its pilot's alone, umask 022", 0775, 0700, 022, 0755},
        {"a folder on the way for the group", 0700, 0770, 077, 0770},
        {"no top, umask 077", 0, 0, 077, 0700},
    };
    for (const NewStoreFolderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        testing::TempFolder home;
        const fs::path top = home.path() / "db";
        const fs::path charts = top / "Charts";
        if (c.Top != 0) {
            fs::create_directory(top);
            ASSERT_EQ(::chmod(top.c_str(), c.Top), 0);
        }
        if (c.Charts != 0) {
            fs::create_directory(charts);
            ASSERT_EQ(::chmod(charts.c_str(), c.Charts), 0);
        }
        const fs::path folder = charts / "00" / "00" / "01";
        std::error_code ec;
        {
            const ScopedUmask mask(c.Umask);
            ASSERT_TRUE(MakeStoreFolders(folder, top, ec)) << ec.message();
        }
        if (c.Top != 0) EXPECT_EQ(ModeOf(top), ModeText(c.Top)) << "the top was changed";
        if (c.Charts != 0)
            EXPECT_EQ(ModeOf(charts), ModeText(c.Charts)) << "a folder that was there changed";
        std::vector<fs::path> made = {charts / "00" / "00" / "01", charts / "00" / "00",
                                      charts / "00"};
        if (c.Charts == 0) made.push_back(charts);
        if (c.Top == 0) made.push_back(top);
        for (const fs::path& at : made) {
            SCOPED_TRACE(at.lexically_relative(home.path()).string());
            EXPECT_EQ(ModeOf(at), ModeText(c.Expected));
        }
    }
}

}  // namespace
}  // namespace vp
