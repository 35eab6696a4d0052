// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged catalogue is kept beside the empty one that replaces it, and the user is told
// where; a missing one is asked about once. The numbered files a catalogue listed are set aside
// with it, so the records of the new catalogue never write over them.
#include <gtest/gtest.h>

#include <regex>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "core/store/catalogue_files.h"
#include "core/store/numbered_items.h"
#include "core/store/record_folders_aside.h"
#include "core/store/store_paths.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/whole_file.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using fixtures::FileBytes;
using fixtures::WriteBytes;
namespace fs = std::filesystem;

// Reads damaged or missing catalogues in a temporary home folder with scripted answers, then
// compares the question texts and the bytes left on disk. Two tables of function pointers let one
// test body run over the area, chart and flight plan catalogues: one only reads, the other reads
// and then saves two records. A test first writes the files below db, queues an answer where it
// matters, reads, and then looks at the shown messages. The home folder and the message script
// last for one test, so loops that count messages clear them in each round.
const std::vector<uint8_t> kDamaged = {0x07, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00};

// Each catalogue read as the start reads it: true when it went on with an empty one.
struct CatalogueCase {
    const char* name;  // below db
    bool (*read)(const fs::path& home);
};

// The state is fresh for each call, so a second read depends on the files on disk alone. False
// covers every other result, a catalogue that read well as much as a refused start.
bool ReadAreas(const fs::path& home) {
    AreaState s;
    return ReadAreaCatalogue(home, s) == AreaCatalogueResult::StartedEmpty;
}

// The kind is a template argument, so each instance is a plain function that fits the pointers in
// the tables below.
template <CatalogueKind kind>
bool ReadStore(const fs::path& home) {
    DataStore store;
    store.HomeFolder = home;
    return ReadCatalogue(store, kind) == StoreReadResult::StartedEmpty;
}

// Areas have their own reader and state type, so the wrappers above give all three catalogues the
// same signature.
const CatalogueCase kCatalogues[] = {
    {"areas.cfg", ReadAreas},
    {"charts.cfg", ReadStore<CatalogueKind::Charts>},
    {"FltPlans.cfg", ReadStore<CatalogueKind::FlightPlans>},
};

struct CatalogueRecovery : ::testing::Test {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
    // The end request lives outside the fixture. Without this a read that asked for the end would
    // leave it set for the next test.
    void TearDown() override { ClearProgramEndRequest(); }
    // The text of this path is also compared with the messages, so the expected wording and the
    // files written come from the same place.
    fs::path File(const char* name) const { return home.path() / "db" / name; }
};

TEST_F(CatalogueRecovery, DamagedCatalogueIsKeptAndTheQuestionSaysWhere) {
    for (const auto& c : kCatalogues) {
        SCOPED_TRACE(c.name);
        // Without this the second round would count two messages where one is expected.
        messages.Clear();
        WriteBytes(File(c.name), kDamaged);
        // The question is asked inside the read, so its answer has to be queued before the call.
        messages.QueueAnswer(MsgAnswer::Yes);
        EXPECT_TRUE(c.read(home.path()));
        const fs::path kept = home.path() / "db" / (std::string(c.name) + ".damaged-1");
        EXPECT_EQ(FileBytes(kept), kDamaged);
        EXPECT_EQ(FileBytes(File(c.name)), kDamaged);  // replaced only when written
        ASSERT_EQ(messages.shown().size(), 1u);
        // With position 0, rfind can match only at the very start, so the result is 0 for a text
        // that begins this way and npos otherwise. What follows these words is left open here.
        EXPECT_EQ(messages.shown()[0].text.rfind("File '" + File(c.name).string() +
                                                     "' is corrupted !\r\nThe damaged file will "
                                                     "be kept as '" +
                                                     kept.string() + "'.\r\nIf you continue",
                                                 0),
                  0u);
    }
}

// A catalogue with the files of its records, below db: the file and the folder it lists.
struct StoreCase {
    const char* catalogue;
    const char* folder;
    // Three old record files below the folder: those of records 1, 2 and a third one.
    std::vector<const char*> files;
    // Reads the catalogue as the start does (true: went on with an empty one), then saves
    // records 1 and 2 as the program does after that.
    bool (*startAndSaveTwo)(const fs::path& home);
};

// One byte for each character and no terminator: "new 1" gives five bytes. The tests compare these
// bytes and never decode them, so they need not form a real record.
std::vector<uint8_t> TaggedRecordBytes(const std::string& tag) {
    return std::vector<uint8_t>(tag.begin(), tag.end());
}

// Gives the new records the same file numbers, 1 and 2, as the old files, which is exactly what
// would overwrite those files if they had stayed in place. False means either that the read did
// not start empty or that a file could not be stored.
template <CatalogueKind kind>
bool StartAndSaveTwo(const fs::path& home) {
    DataStore store;
    store.HomeFolder = home;
    if (ReadCatalogue(store, kind) != StoreReadResult::StartedEmpty) return false;
    for (int16_t n = 1; n <= 2; ++n) {
        ChartHeader h;
        h.FileNumber = n;
        // The increment changes the counter held by the store itself, and the header takes the new
        // value. FileNumber is set from n instead, so the test knows which file each record must
        // land in.
        h.Number = ++store.NextNumber(kind);
        store.Catalogue(kind).push_back(h);
        if (!StoreNumberedFile(store, kind, n, 0, TaggedRecordBytes("new " + std::to_string(n))))
            return false;
    }
    return true;
}

// Does for areas what StartAndSaveTwo does for the store, with the catalogue written last: a
// failed record file returns before it.
bool StartAndSaveTwoAreas(const fs::path& home) {
    AreaState s;
    if (ReadAreaCatalogue(home, s) != AreaCatalogueResult::StartedEmpty) return false;
    for (int32_t n = 1; n <= 2; ++n) {
        SceneryArea a;
        a.Name = "New " + std::to_string(n);
        a.DbFileNumber = n;
        s.AreaList.push_back(a);
        // Setting the old files aside takes the whole folder away, so it has to exist again before
        // a file is written into it. In the second round it is there and the call does nothing.
        fs::create_directories(AreaFileFolder(home));
        if (!WriteFileAtomically(AreaFilePath(home, n),
                                 TaggedRecordBytes("new " + std::to_string(n))))
            return false;
    }
    return WriteAreaCatalogue(home, s);
}

// The first two files of each row are the places of records 1 and 2, so the new records aim at
// exactly those names. The third gets no new counterpart. The third chart file lies in another
// subfolder, so the move has to carry the whole tree.
const StoreCase kStores[] = {
    {"charts.cfg",
     "Charts",
     {"00/00/00/01.dbf", "00/00/00/02.dbf", "00/00/01/2C.dbf"},
     StartAndSaveTwo<CatalogueKind::Charts>},
    {"FltPlans.cfg",
     "FltPlans",
     {"00/00/00/01.dbf", "00/00/00/02.dbf", "00/00/00/03.dbf"},
     StartAndSaveTwo<CatalogueKind::FlightPlans>},
    {"areas.cfg", "Areas", {"00000001.dbf", "00000002.dbf", "00000003.dbf"}, StartAndSaveTwoAreas},
};

// The folders the question names as where files are kept: from -> to.
std::vector<std::pair<std::string, std::string>> KeptFolders(const std::string& question) {
    // Built once and shared by all calls. Each group stops at the next quote, so two such
    // sentences in one question give two matches and not one long one.
    static const std::regex kept("The files in '([^']*)' will be kept in '([^']*)'\\.");
    std::vector<std::pair<std::string, std::string>> found;
    // A default-made iterator marks the end. Group 0 would be the whole sentence; groups 1 and 2
    // are the two paths.
    for (std::sregex_iterator it(question.begin(), question.end(), kept), end; it != end; ++it)
        found.emplace_back((*it)[1], (*it)[2]);
    // An empty list means the question names no folder, which some tests expect.
    return found;
}

// Old files come first, then the damaged catalogue and the answer, and only then the read and the
// two saves, so the new numbers meet old files of the same names.
TEST_F(CatalogueRecovery, OldRecordFilesAreKeptWhereTheQuestionSaysAndNewRecordsMissThem) {
    for (const auto& c : kStores) {
        SCOPED_TRACE(c.catalogue);
        messages.Clear();
        const fs::path folder = home.path() / "db" / c.folder;
        for (const char* f : c.files)
            WriteBytes(folder / f, TaggedRecordBytes(std::string("old ") + f));
        WriteBytes(File(c.catalogue), kDamaged);
        messages.QueueAnswer(MsgAnswer::Yes);
        ASSERT_TRUE(c.startAndSaveTwo(home.path()));

        // An assertion that ends the test, because the next line takes the first message and must
        // not do so on an empty list.
        ASSERT_EQ(messages.shown().size(), 1u);
        const std::string& question = messages.shown()[0].text;
        const auto kept = KeptFolders(question);
        ASSERT_EQ(kept.size(), 1u) << question;
        EXPECT_EQ(kept[0].first, folder.string());
        // Every row has its own folder and catalogue names, so the number is 1 in each round
        // although the home folder is shared.
        const fs::path to = home.path() / "db" / (std::string(c.folder) + ".damaged-1");
        EXPECT_EQ(kept[0].second, to.string());
        // Said after where the catalogue is kept, before what going on means.
        EXPECT_NE(
            question.find(".damaged-1'.\r\nThe files in '" + folder.string() +
                          "' will be kept in '" + to.string() + "'.\r\nIf you continue an empty '"),
            std::string::npos)
            << question;
        // The files are kept, so the question says the list starts empty, not that they are lost.
        EXPECT_EQ(question.find("lost"), std::string::npos) << question;
        EXPECT_EQ(question.find("adventures"), std::string::npos) << question;
        EXPECT_NE(question.find("starts empty"), std::string::npos) << question;
        EXPECT_NE(question.find("no longer listed"), std::string::npos) << question;
        for (const char* f : c.files)
            EXPECT_EQ(FileBytes(fs::path(kept[0].second) / f),
                      TaggedRecordBytes(std::string("old ") + f))
                << f;
        EXPECT_EQ(FileBytes(home.path() / "db" / (std::string(c.catalogue) + ".damaged-1")),
                  kDamaged);
        // The new records took numbers 1 and 2 in a folder of their own.
        for (int n = 1; n <= 2; ++n)
            EXPECT_EQ(FileBytes(folder / c.files[static_cast<size_t>(n - 1)]),
                      TaggedRecordBytes("new " + std::to_string(n)));
        // No new record takes the third place, so a file found here would mean the old folder had
        // been copied and not moved.
        EXPECT_FALSE(fs::exists(folder / c.files[2]));
    }
}

// No catalogue is written, so the read takes the "not found" way while an old record file still
// holds number 1. No answer is queued either, and the start is still expected to go on.
TEST_F(CatalogueRecovery, AMissingCatalogueSetsItsFilesAsideToo) {
    const fs::path folder = home.path() / "db" / "Charts";
    WriteBytes(folder / "00/00/00/01.dbf", TaggedRecordBytes("old 1"));
    EXPECT_TRUE(StartAndSaveTwo<CatalogueKind::Charts>(home.path()));
    ASSERT_EQ(messages.shown().size(), 1u);
    const auto kept = KeptFolders(messages.shown()[0].text);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].second, (home.path() / "db" / "Charts.damaged-1").string());
    EXPECT_EQ(FileBytes(fs::path(kept[0].second) / "00/00/00/01.dbf"), TaggedRecordBytes("old 1"));
    EXPECT_EQ(FileBytes(folder / "00/00/00/01.dbf"), TaggedRecordBytes("new 1"));
}

// One folder exists without files and the other does not exist at all. Neither has anything to
// keep, so neither may appear in the question, and the empty one keeps its name.
TEST_F(CatalogueRecovery, AnEmptyOrAbsentFolderIsLeftAloneAndNotMentioned) {
    fs::create_directories(home.path() / "db" / "FltPlans");
    WriteBytes(File("FltPlans.cfg"), kDamaged);
    WriteBytes(File("charts.cfg"), kDamaged);
    EXPECT_TRUE(ReadStore<CatalogueKind::FlightPlans>(home.path()));
    EXPECT_TRUE(ReadStore<CatalogueKind::Charts>(home.path()));
    // The messages are not cleared between the two reads, so both questions are counted together.
    ASSERT_EQ(messages.shown().size(), 2u);
    for (const auto& m : messages.shown()) EXPECT_TRUE(KeptFolders(m.text).empty()) << m.text;
    EXPECT_TRUE(fs::is_directory(home.path() / "db" / "FltPlans"));
    EXPECT_FALSE(fs::exists(home.path() / "db" / "FltPlans.damaged-1"));
    EXPECT_FALSE(fs::exists(home.path() / "db" / "Charts.damaged-1"));
}

TEST_F(CatalogueRecovery, EveryFolderTheStoreWouldFindIsSetAsideUnderAFreeName) {
    // The store finds "charts" where "Charts" is absent, so both go; a name already taken by an
    // earlier damage is skipped, never merged into.
    const fs::path db = home.path() / "db";
    // The two spellings must be two different folders, so this needs a file system that tells
    // upper case from lower case.
    WriteBytes(db / "Charts" / "00/00/00/01.dbf", TaggedRecordBytes("upper"));
    WriteBytes(db / "charts" / "00/00/00/01.dbf", TaggedRecordBytes("lower"));
    WriteBytes(db / "Charts.damaged-1" / "00/00/00/01.dbf", TaggedRecordBytes("earlier"));
    WriteBytes(File("charts.cfg"), kDamaged);
    EXPECT_TRUE(StartAndSaveTwo<CatalogueKind::Charts>(home.path()));
    const auto kept = KeptFolders(messages.shown()[0].text);
    ASSERT_EQ(kept.size(), 2u);
    // Each spelling is numbered by itself: "Charts.damaged-1" is taken, so the first goes to 2,
    // while "charts.damaged-1" is still free. The order of the two moves is checked as well.
    EXPECT_EQ(kept[0],
              std::make_pair((db / "Charts").string(), (db / "Charts.damaged-2").string()));
    EXPECT_EQ(kept[1],
              std::make_pair((db / "charts").string(), (db / "charts.damaged-1").string()));
    EXPECT_EQ(FileBytes(db / "Charts.damaged-1" / "00/00/00/01.dbf"), TaggedRecordBytes("earlier"));
    EXPECT_EQ(FileBytes(db / "Charts.damaged-2" / "00/00/00/01.dbf"), TaggedRecordBytes("upper"));
    EXPECT_EQ(FileBytes(db / "charts.damaged-1" / "00/00/00/01.dbf"), TaggedRecordBytes("lower"));
    // With both folders out of the way, the new record goes to a new folder with the capital
    // spelling.
    EXPECT_EQ(FileBytes(db / "Charts" / "00/00/00/01.dbf"), TaggedRecordBytes("new 1"));
}

TEST_F(CatalogueRecovery, NoLeavesTheRecordFilesWhereTheyAre) {
    const fs::path folder = home.path() / "db" / "Areas";
    WriteBytes(folder / "00000001.dbf", TaggedRecordBytes("old"));
    WriteBytes(File("areas.cfg"), kDamaged);
    messages.QueueAnswer(MsgAnswer::No);
    EXPECT_FALSE(ReadAreas(home.path()));
    // The question names the folder although nothing is moved afterwards: the plan is made before
    // asking, and the move waits for a Yes.
    EXPECT_EQ(KeptFolders(messages.shown()[0].text).size(), 1u);
    EXPECT_EQ(FileBytes(folder / "00000001.dbf"), TaggedRecordBytes("old"));
    EXPECT_FALSE(fs::exists(home.path() / "db" / "Areas.damaged-1"));
}

// Calls the plan and the move directly, without a catalogue or a question, so that something can
// happen between the two.
TEST(RecordFoldersAside, ANameTakenSinceThePlanStopsTheMoveAndReplacesNothing) {
    testing::TempFolder home;
    const fs::path from = home.path() / "Charts", to = home.path() / "Charts.damaged-1";
    WriteBytes(from / "a.dbf", TaggedRecordBytes("a"));
    const auto moves = PlanRecordFoldersAside(from, 1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].To, to);
    // The name was free when the plan chose it and is taken from here on, as if another program
    // had made the folder in the meantime.
    WriteBytes(to / "b.dbf", TaggedRecordBytes("b"));
    FolderMove failed;
    std::string error;
    EXPECT_FALSE(MoveRecordFoldersAside(moves, &failed, &error));
    // The caller learns which move failed, along with a text for the reason.
    EXPECT_EQ(failed.From, from);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileBytes(from / "a.dbf"), TaggedRecordBytes("a"));
    EXPECT_EQ(FileBytes(to / "b.dbf"), TaggedRecordBytes("b"));
    // Together with the two checks above, this shows that the folders were neither moved nor
    // merged.
    EXPECT_FALSE(fs::exists(to / "a.dbf"));
}

// Nothing here counts messages, so they need no clearing between the rounds.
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

// Reading does not replace the catalogue, so the second read meets the same bytes again. A copy
// with equal content counts as kept already, and only different content takes the next number.
TEST_F(CatalogueRecovery, TheSameDamageIsKeptOnceAnOtherOneBesideIt) {
    WriteBytes(File("charts.cfg"), kDamaged);
    EXPECT_TRUE(ReadStore<CatalogueKind::Charts>(home.path()));
    EXPECT_TRUE(ReadStore<CatalogueKind::Charts>(home.path()));  // next start, still damaged
    EXPECT_TRUE(fs::exists(home.path() / "db" / "charts.cfg.damaged-1"));
    EXPECT_FALSE(fs::exists(home.path() / "db" / "charts.cfg.damaged-2"));
    // Differs from kDamaged and must be just as unreadable, since the read below has to start
    // empty again.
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
        // There was no file to keep, so no copy may appear.
        EXPECT_FALSE(fs::exists(home.path() / "db" / (std::string(c.name) + ".damaged-1")));
    }
}

TEST_F(CatalogueRecovery, ACopyThatCannotBeMadeEndsWithoutReplacingTheFile) {
    // A folder where the catalogue should be cannot be copied.
    fs::create_directories(File("areas.cfg"));
    // Yes gets past the question, so the read reaches the copy that has to fail.
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_FALSE(ReadAreas(home.path()));
    // The question comes first and the error second, so the error is found at index 1.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text.rfind("Error: File '" + File("areas.cfg").string() +
                                                 "' could not be kept as '" +
                                                 File("areas.cfg").string() + ".damaged-1' !",
                                             0),
              0u);
    // Having answered Yes does not help here: without a kept copy the start must not go on with an
    // empty catalogue.
    EXPECT_TRUE(ProgramEndRequested());
}

}  // namespace
}  // namespace vp
