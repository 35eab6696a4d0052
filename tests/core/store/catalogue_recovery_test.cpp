// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged catalogue is kept beside the empty one that replaces it, and the user is told
// where; a missing one is asked about once.
#include <gtest/gtest.h>

#include "core/areas/area_catalogue.h"
#include "core/store/catalogue_files.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using fixtures::FileBytes;
using fixtures::WriteBytes;
namespace fs = std::filesystem;

const std::vector<uint8_t> kDamaged = {0x07, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00};

// Each catalogue read as the start reads it: true when it went on with an empty one.
struct CatalogueCase {
    const char* name;  // below db
    bool (*read)(const fs::path& home);
};

bool ReadAreas(const fs::path& home) {
    AreaState s;
    return ReadAreaCatalogue(home, s) == AreaCatalogueResult::StartedEmpty;
}

template <CatalogueKind kind>
bool ReadStore(const fs::path& home) {
    DataStore store;
    store.HomeFolder = home;
    return ReadCatalogue(store, kind) == StoreReadResult::StartedEmpty;
}

const CatalogueCase kCatalogues[] = {
    {"areas.cfg", ReadAreas},
    {"charts.cfg", ReadStore<CatalogueKind::Charts>},
    {"FltPlans.cfg", ReadStore<CatalogueKind::FlightPlans>},
};

struct CatalogueRecovery : ::testing::Test {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
    void TearDown() override { ClearProgramEndRequest(); }
    fs::path File(const char* name) const { return home.path() / "db" / name; }
};

TEST_F(CatalogueRecovery, DamagedCatalogueIsKeptAndTheQuestionSaysWhere) {
    for (const auto& c : kCatalogues) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        WriteBytes(File(c.name), kDamaged);
        messages.QueueAnswer(MsgAnswer::Yes);
        EXPECT_TRUE(c.read(home.path()));
        const fs::path kept = home.path() / "db" / (std::string(c.name) + ".damaged-1");
        EXPECT_EQ(FileBytes(kept), kDamaged);
        EXPECT_EQ(FileBytes(File(c.name)), kDamaged);  // replaced only when written
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text.rfind("File '" + File(c.name).string() +
                                                     "' is corrupted !\r\nThe damaged file will "
                                                     "be kept as '" +
                                                     kept.string() + "'.\r\nIf you continue",
                                                 0),
                  0u);
    }
}

TEST_F(CatalogueRecovery, NoKeepsNothingAndEndsTheProgram) {
    for (const auto& c : kCatalogues) {
        SCOPED_TRACE(c.name);
        WriteBytes(File(c.name), kDamaged);
        messages.QueueAnswer(MsgAnswer::No);
        EXPECT_FALSE(c.read(home.path()));
        EXPECT_FALSE(fs::exists(home.path() / "db" / (std::string(c.name) + ".damaged-1")));
        EXPECT_EQ(FileBytes(File(c.name)), kDamaged);
    }
}

TEST_F(CatalogueRecovery, TheSameDamageIsKeptOnceAnOtherOneBesideIt) {
    WriteBytes(File("charts.cfg"), kDamaged);
    EXPECT_TRUE(ReadStore<CatalogueKind::Charts>(home.path()));
    EXPECT_TRUE(ReadStore<CatalogueKind::Charts>(home.path()));  // next start, still damaged
    EXPECT_TRUE(fs::exists(home.path() / "db" / "charts.cfg.damaged-1"));
    EXPECT_FALSE(fs::exists(home.path() / "db" / "charts.cfg.damaged-2"));
    const std::vector<uint8_t> other = {0x01, 0x02};
    WriteBytes(File("charts.cfg"), other);
    EXPECT_TRUE(ReadStore<CatalogueKind::Charts>(home.path()));
    EXPECT_EQ(FileBytes(home.path() / "db" / "charts.cfg.damaged-1"), kDamaged);
    EXPECT_EQ(FileBytes(home.path() / "db" / "charts.cfg.damaged-2"), other);
}

TEST_F(CatalogueRecovery, MissingCatalogueIsAskedAboutOnce) {
    for (const auto& c : kCatalogues) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        EXPECT_TRUE(c.read(home.path()));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text.rfind("File '" + File(c.name).string() +
                                                     "' not found !\r\nIf you continue an empty '" +
                                                     File(c.name).string() + "' will be created.",
                                                 0),
                  0u);
        EXPECT_FALSE(fs::exists(home.path() / "db" / (std::string(c.name) + ".damaged-1")));
    }
}

TEST_F(CatalogueRecovery, ACopyThatCannotBeMadeEndsWithoutReplacingTheFile) {
    // A folder where the catalogue should be cannot be copied.
    fs::create_directories(File("areas.cfg"));
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_FALSE(ReadAreas(home.path()));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text.rfind("Error: File '" + File("areas.cfg").string() +
                                                 "' could not be kept as '" +
                                                 File("areas.cfg").string() + ".damaged-1' !",
                                             0),
              0u);
    EXPECT_TRUE(ProgramEndRequested());
}

}  // namespace
}  // namespace vp
