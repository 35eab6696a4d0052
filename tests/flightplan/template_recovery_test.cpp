// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged templates are kept beside the empty file that replaces them.
#include <gtest/gtest.h>

#include "flightplan/template_files.h"
#include "platform/message_service.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using fixtures::FileBytes;
using fixtures::WriteBytes;
namespace fs = std::filesystem;

// Follows a damaged file through the user's Yes: ReadTemplates keeps its bytes under a new name
// and starts empty, and a later WriteTemplates replaces only the original path.
TEST(CatalogueRecovery, DamagedTemplatesAreKeptAndWrittenEmptyOnlyAfterwards) {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
    const fs::path file = home.path() / "db" / "FlpTpl.dat";
    // A first count of 2, then a single byte where the second four-byte count belongs, so the file
    // ends inside its header.
    const std::vector<uint8_t> damaged = {0x02, 0x00, 0x00, 0x00, 0x09};
    WriteBytes(file, damaged);
    DataStore store;
    PlanTemplates templates;
    store.HomeFolder = home.path();
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(ReadTemplates(store, templates), StoreReadResult::StartedEmpty);
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string kept = file.string() + ".damaged-1";
    // The box already names the kept file, so the user knows where the data goes before answering.
    EXPECT_EQ(messages.shown()[0].text,
              "File '" + file.string() + "' is corrupted !\r\nThe damaged file will be kept as '" +
                  kept + "'.\r\nIf you continue an empty '" + file.string() +
                  "' will be created.\r\nThe templates start empty: the Templates for Weather and "
                  "Airplanes it held are no longer offered.\r\nDo you want to continue?");
    // Checked before the write as well as after it: the copy must exist before anything can
    // overwrite the original.
    EXPECT_EQ(FileBytes(kept), damaged);
    ASSERT_TRUE(WriteTemplates(store, templates));
    EXPECT_NE(FileBytes(file), damaged);
    EXPECT_EQ(FileBytes(kept), damaged);
}

}  // namespace
}  // namespace vp
