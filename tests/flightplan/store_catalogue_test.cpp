// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>

#include "charts/chart_files.h"
#include "core/charts/chart_codes.h"
#include "core/charts/chart_record.h"
#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_files.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/store_fixtures/hand_bytes.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using fixtures::HandBytes;
namespace fs = std::filesystem;

using fixtures::FileBytes;
using fixtures::WriteBytes;

// Checks how charts and flight plans are kept on disk: one numbered file per item, plus a
// catalogue file for each kind. An item's FileNumber is its slot in the catalogue and decides its
// file's path, while Number stays with the chart when the slot changes. An entry must be in the
// catalogue before its chart can be saved, and a delete fills the gap with the last item. Failures
// are seen through scripted message boxes and a program-end request shared by the whole process.
// Catalogue tables count from 1, so an empty one still has size 1.
ChartHeader Entry(int16_t slot, const std::string& name, int32_t number) {
    ChartHeader h;
    h.Kind = kChartSid;
    h.Name = name;
    h.FileNumber = slot;
    h.Number = number;
    return h;
}

// The header is replaced as a whole after the leg is set, so the save count starts at 0 whatever
// the catalogue holds.
Chart NamedChart(int16_t slot, const std::string& name, int32_t number) {
    Chart c;
    SetChartLeg(c, 0, kLegSidMain, "SID", name, kTrue);
    c.Header = Entry(slot, name, number);
    return c;
}

// Gives each test its own home folder, an empty store and a recorder that answers message boxes in
// place of a user.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store.HomeFolder = home.path();
        // The request outlives a test, so it is cleared before and after. Otherwise one test's
        // fatal error would show up in the next.
        ClearProgramEndRequest();
    }
    void TearDown() override { ClearProgramEndRequest(); }

    // Charts 1..n, saved into their slots.
    void SaveCharts(int n) {
        for (int16_t slot = 1; slot <= n; ++slot) {
            // The entry goes in first because saving a chart whose slot is outside the catalogue
            // is refused.
            store.ChartCatalog.push_back(Entry(slot, "Chart " + std::to_string(slot), 100 + slot));
            Chart c = NamedChart(slot, "Chart " + std::to_string(slot), 100 + slot);
            // A failed assertion here leaves only this helper, and the calling test runs on.
            ASSERT_TRUE(SaveChart(c, store));
        }
        // Charts get the Numbers 101 to 100 + n, so this is the highest one handed out.
        store.NextChartNumber = 100 + n;
    }

    // Passing false means that asking for a path creates no folders, so the existence checks don't
    // disturb the disk.
    fs::path ChartFile(int32_t n) const {
        return NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, n, false);
    }

    testing::TempFolder home;
    DataStore store;
    ScopedScriptedMessages messages;
};

// The number is written as four hex bytes, highest first, the last one naming the file. For
// example 300 is 0x012C and becomes 00/00/01/2C.
TEST(StorePaths, NumberedFilePaths) {
    struct Case {
        int32_t n;
        const char* stem;
    } cases[] = {{1, "00/00/00/01"},
                 {255, "00/00/00/FF"},
                 {300, "00/00/01/2C"},
                 {65536, "00/01/00/00"},
                 {0x12AB34CD, "12/AB/34/CD"}};
    const fs::path home = "/nowhere/home";
    for (const auto& c : cases) {
        EXPECT_EQ(NumberedFilePath(home, CatalogueKind::Charts, c.n, false),
                  fs::path("/nowhere/home/db/Charts/" + std::string(c.stem) + ".dbf"));
        EXPECT_EQ(NumberedFilePath(home, CatalogueKind::FlightPlans, c.n, false),
                  fs::path("/nowhere/home/db/FltPlans/" + std::string(c.stem) + ".dbf"));
    }
    // The stem itself uses backslashes, unlike the path built from the same number.
    EXPECT_EQ(NumberedFileStem(300), "00\\00\\01\\2C");
}

TEST(StorePaths, FoldersCreatedOnlyWhenAsked) {
    testing::TempFolder home;
    auto p = NumberedFilePath(home.path(), CatalogueKind::Charts, 300, false);
    EXPECT_FALSE(fs::exists(p.parent_path()));
    p = NumberedFilePath(home.path(), CatalogueKind::Charts, 300, true);
    EXPECT_EQ(p, home.path() / "db/Charts/00/00/01/2C.dbf");
    EXPECT_TRUE(fs::is_directory(home.path() / "db/Charts/00/00/01"));
}

// On a case-sensitive file system DB and db are different folders. A store that already has one
// spelling must be read through it, not split over two.
TEST(StorePaths, ExistingFoldersOfAnotherCaseAreUsed) {
    testing::TempFolder home;
    fs::create_directories(home.path() / "DB" / "charts" / "00" / "00" / "00");
    EXPECT_EQ(NumberedFilePath(home.path(), CatalogueKind::Charts, 1, false),
              home.path() / "DB/charts/00/00/00/01.dbf");
}

TEST(SaveCounter, RaisesAndWraps) {
    EXPECT_EQ(NextSaveCount(0), 1);
    EXPECT_EQ(NextSaveCount(41), 42);
    EXPECT_EQ(NextSaveCount(2147483645), 2147483646);
    // The counter wraps one step before the largest 32-bit value, so 2147483647 is not reached and
    // the addition cannot overflow.
    EXPECT_EQ(NextSaveCount(2147483646), 0);
}

TEST_F(StoreTest, CatalogueFileBytes) {
    store.ChartCatalog.push_back(Entry(1, "A", 9));
    store.NextChartNumber = 9;
    ASSERT_TRUE(WriteCatalogue(store, CatalogueKind::Charts));
    HandBytes b;
    // The file starts with the upper bound, not the element count, followed by the next chart
    // number.
    b.I32(1).I32(9);
    // Element 0 of the table is written too, as a header of zeros. With an upper bound of 1 the
    // file therefore holds two headers.
    b.Zeros(fixtures::kZeroChartHeaderBytes);
    b.I16(2).Str("A").Str("").Str("").F32(0).F32(0).Str("").Str("").F32(0).F32(0);
    // The entry's slot takes 16 bits and its Number 32, matching the 1 and 9 given above.
    b.I16(1).I32(9).I32(0);
    EXPECT_EQ(FileBytes(home.path() / "db/charts.cfg"), b.Bytes());

    DataStore again;
    again.HomeFolder = home.path();
    EXPECT_EQ(ReadChartCatalogue(again), StoreReadResult::Read);
    EXPECT_EQ(again.ChartCatalog, store.ChartCatalog);
    EXPECT_EQ(again.NextChartNumber, 9);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(StoreTest, MissingCatalogueAsksOnceThenStartsEmpty) {
    // An entry already in memory must not survive the failed read. The size of 1 checked at the
    // end is just element 0.
    store.FlightPlanCatalog.push_back(Entry(1, "old", 1));
    EXPECT_EQ(ReadFlightPlanCatalogue(store), StoreReadResult::StartedEmpty);
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string file = (home.path() / "db" / "FltPlans.cfg").string();
    EXPECT_EQ(messages.shown()[0].text,
              "File '" + file + "' not found !\r\nIf you continue an empty '" + file +
                  "' will be created.\r\nThe catalogue starts empty: the Flightplans it listed "
                  "are no longer listed.\r\nDo you want to continue?");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(store.FlightPlanCatalog.size(), 1u);
}

TEST_F(StoreTest, MissingCatalogueAndNoEndsTheProgram) {
    // The answer has to be queued before the read, since the question is asked during it. Without
    // a queued answer the recorder lets the program continue, as the test above shows.
    messages.QueueAnswer(MsgAnswer::No);
    EXPECT_EQ(ReadChartCatalogue(store), StoreReadResult::EndProgram);
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(StoreTest, TruncatedCatalogueIsCorrupted) {
    store.ChartCatalog.push_back(Entry(1, "A", 9));
    store.NextChartNumber = 12;
    WriteCatalogue(store, CatalogueKind::Charts);
    auto bytes = FileBytes(home.path() / "db/charts.cfg");
    // Three bytes less cut into the last field, so the start of the file still reads normally and
    // the damage shows only at the end.
    bytes.resize(bytes.size() - 3);
    WriteBytes(home.path() / "db/charts.cfg", bytes);
    DataStore again;
    again.HomeFolder = home.path();
    EXPECT_EQ(ReadChartCatalogue(again), StoreReadResult::StartedEmpty);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find(
                  " The catalogue starts empty: the Charts it\r\nlisted are no longer listed, and "
                  "all Flightplans will have to be rechecked.\r\nDo you want to continue?"),
              std::string::npos);
    EXPECT_EQ(again.ChartCatalog.size(), 1u);
    // The counter of a damaged file is not trusted; no chart file holds a Number to stay above.
    EXPECT_EQ(again.NextChartNumber, 0);
}

// Slots have to stay 1 to n without a hole, so chart 5 takes the place of the deleted chart 2. Its
// FileNumber becomes 2, but its Number stays 105, so a reference by Number still finds it. File 5
// must be gone.
TEST_F(StoreTest, DeleteTwoOfFiveMovesFiveIntoSlotTwo) {
    SaveCharts(5);
    std::vector<CatalogueSlotChange> told;
    // The listener is registered before the delete, because it is told during the call.
    store.SlotChangeListeners.push_back([&](const CatalogueSlotChange& c) { told.push_back(c); });
    auto change = DeleteCatalogueEntry(store, 2, CatalogueKind::Charts);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->movedFrom, 5);
    EXPECT_EQ(change->movedTo, 2);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(store.ChartCatalog.UpperBound(), 4);
    EXPECT_EQ(store.ChartCatalog[2].Name, "Chart 5");
    EXPECT_EQ(store.ChartCatalog[2].FileNumber, 2);
    EXPECT_EQ(store.ChartCatalog[2].Number, 105);
    EXPECT_FALSE(fs::exists(ChartFile(5)));

    // The stored catalogue says the same.
    DataStore again;
    again.HomeFolder = home.path();
    ASSERT_EQ(ReadChartCatalogue(again), StoreReadResult::Read);
    EXPECT_EQ(again.ChartCatalog, store.ChartCatalog);

    Chart opened;
    ASSERT_TRUE(LoadChart(store, 2, opened));
    EXPECT_EQ(opened.Header.Name, "Chart 5");
    // The loaded header must name slot 2. Had it kept 5, the save below would go to the old slot
    // instead of changing the moved chart.
    EXPECT_EQ(opened.Header.FileNumber, 2);
    opened.Legs[1].Name = "changed";
    ASSERT_TRUE(SaveChart(opened, store));
    Chart reread;
    ASSERT_TRUE(LoadChart(store, 2, reread));
    EXPECT_EQ(reread.Legs[1].Name, "changed");
    EXPECT_FALSE(fs::exists(ChartFile(5)));
}

// An open window holding a moved or deleted item learns its new number.
TEST(CatalogueSlotChange, RenumbersOpenItems) {
    // Slot 2 was deleted, and 5 moved to 2. An open item in slot 5 becomes 2, while one in slot 2
    // becomes 0 because it no longer exists. The two cases must not be mixed up, although both
    // involve slot 2.
    CatalogueSlotChange change{CatalogueKind::Charts, 2, 5, 2};
    EXPECT_EQ(RenumberAfterDelete(5, change), 2);
    EXPECT_EQ(RenumberAfterDelete(2, change), 0);
    EXPECT_EQ(RenumberAfterDelete(3, change), 3);
    EXPECT_EQ(RenumberAfterDelete(0, change), 0);
    // A movedFrom of 0 means nothing moved, which happens when the last item was deleted. Slot 0
    // is no item, so it cannot match as a moved one.
    CatalogueSlotChange last{CatalogueKind::Charts, 5, 0, 0};
    EXPECT_EQ(RenumberAfterDelete(5, last), 0);
    EXPECT_EQ(RenumberAfterDelete(4, last), 4);
}

TEST_F(StoreTest, DeleteTheLastItemRemovesOnlyItsFileAndEntry) {
    SaveCharts(3);
    auto change = DeleteCatalogueEntry(store, 3, CatalogueKind::Charts);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->movedFrom, 0);
    EXPECT_EQ(store.ChartCatalog.UpperBound(), 2);
    EXPECT_FALSE(fs::exists(ChartFile(3)));
    EXPECT_TRUE(fs::exists(ChartFile(1)));
    EXPECT_TRUE(fs::exists(ChartFile(2)));
    EXPECT_EQ(store.ChartCatalog[2].Name, "Chart 2");
}

// Zero, a negative slot and one past the end give no change, and neither entry nor file is lost.
TEST_F(StoreTest, DeleteOutsideTheCatalogueDoesNothing) {
    SaveCharts(2);
    EXPECT_FALSE(DeleteCatalogueEntry(store, 0, CatalogueKind::Charts).has_value());
    EXPECT_FALSE(DeleteCatalogueEntry(store, -4, CatalogueKind::Charts).has_value());
    EXPECT_FALSE(DeleteCatalogueEntry(store, 3, CatalogueKind::Charts).has_value());
    EXPECT_EQ(store.ChartCatalog.UpperBound(), 2);
    EXPECT_TRUE(fs::exists(ChartFile(2)));
}

TEST_F(StoreTest, DeletePlanUsesThePlanFolderAndCatalogue) {
    PlanState state;
    for (int16_t slot = 1; slot <= 2; ++slot) {
        store.FlightPlanCatalog.push_back(Entry(slot, "Plan", slot));
        FlightPlan p;
        InitNewPlan(p, state, NewPlanSettings{});
        // The slot is set after the plan is initialised and before it is saved, because it decides
        // which file is written. A plan with file number zero cannot be saved.
        p.Header.FileNumber = slot;
        p.Header.Name = "Plan " + std::to_string(slot);
        ASSERT_TRUE(SaveFlightPlan(p, store));
    }
    // With two plans, deleting the first moves the second into slot 1, so loading slot 1 must give
    // Plan 2 with its new file number.
    ASSERT_TRUE(DeleteCatalogueEntry(store, 1, CatalogueKind::FlightPlans).has_value());
    EXPECT_EQ(store.FlightPlanCatalog.UpperBound(), 1);
    FlightPlan p;
    ASSERT_TRUE(LoadFlightPlan(store, 1, p));
    EXPECT_EQ(p.Header.Name, "Plan 2");
    EXPECT_EQ(p.Header.FileNumber, 1);
    EXPECT_TRUE(fs::exists(home.path() / "db/FltPlans.cfg"));
}

TEST_F(StoreTest, SaveCounterWrapsInCatalogueChartAndFile) {
    SaveCharts(1);
    // Catalogue and chart both stand on the last value before the wrap. The save must bring them
    // to 0 together, and the next save counts on to 1.
    store.ChartCatalog[1].SaveCount = 2147483646;
    Chart c = NamedChart(1, "Wrap", 101);
    c.Header.SaveCount = 2147483646;
    ASSERT_TRUE(SaveChart(c, store));
    EXPECT_EQ(c.Header.SaveCount, 0);
    EXPECT_EQ(store.ChartCatalog[1].SaveCount, 0);
    Chart back;
    ASSERT_TRUE(LoadChart(store, 1, back));
    EXPECT_EQ(back.Header.SaveCount, 0);
    ASSERT_TRUE(SaveChart(c, store));
    EXPECT_EQ(c.Header.SaveCount, 1);
}

// Writes slot 1's chart file with the given version bits.
void StoreWithVersion(const DataStore& store, uint32_t bits) {
    RecordWriter w;
    WriteChartFile(w, NamedChart(1, "V", 1));
    auto bytes = w.Bytes();
    // The version follows the six signature characters as a four-byte float, lowest byte first.
    // Patching raw bits allows values that decimal text could not give exactly.
    for (int i = 0; i < 4; ++i) bytes[6 + i] = static_cast<uint8_t>(bits >> (8 * i));
    WriteBytes(NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 1, false), bytes);
}

// Accepted versions lie above the float 0.9 and go up to and including the float 1.1. The
// neighbouring bit patterns pin both limits to a single step. The last case is not a number: it
// compares false with everything, so a check that only rejects too low or too high would let it
// through.
TEST_F(StoreTest, VersionRule) {
    struct Case {
        uint32_t bits;
        bool accepted;
    } cases[] = {{std::bit_cast<uint32_t>(1.0f), true},
                 {std::bit_cast<uint32_t>(1.1f), true},
                 {0x3F666667u, true},
                 {0x3F666666u, false},  // the Single 0.9
                 {std::bit_cast<uint32_t>(1.2f), false},
                 {0x3F8CCCCEu, false},  // one step above 1.1
                 {0x7FC00000u, false}};
    for (const auto& c : cases) {
        // Each case starts with no recorded messages, so the count belongs to that case alone:
        // none when accepted, one when refused.
        messages.Clear();
        StoreWithVersion(store, c.bits);
        Chart chart;
        EXPECT_EQ(LoadChart(store, 1, chart), c.accepted) << std::hex << c.bits;
        EXPECT_EQ(messages.shown().size(), c.accepted ? 0u : 1u) << std::hex << c.bits;
    }
    messages.Clear();
    StoreWithVersion(store, std::bit_cast<uint32_t>(1.2f));
    Chart chart;
    EXPECT_FALSE(LoadChart(store, 1, chart));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Error: Invalid Version \r\nThis Chart has been saved for Version 1.20. It cannot "
              "be used !");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

// A file whose first six characters are not the signature is refused; the program goes on.
TEST_F(StoreTest, WrongSignatureIsRefusedNotFatal) {
    // The version is a valid one, so the changed first character is the sole reason for the
    // refusal.
    StoreWithVersion(store, std::bit_cast<uint32_t>(1.1f));
    auto path = ChartFile(1);
    auto bytes = FileBytes(path);
    bytes[0] = 'X';
    WriteBytes(path, bytes);
    Chart chart;
    chart.Header.Name = "kept";
    EXPECT_FALSE(LoadChart(store, 1, chart));
    // A refused file must not touch the caller's chart, not even its header.
    EXPECT_EQ(chart.Header.Name, "kept");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Error: Invalid Signature\r\nin file '" + path.string() + "' !");
    EXPECT_FALSE(ProgramEndRequested());

    // A plan file chosen for import likewise.
    messages.Clear();
    std::vector<uint8_t> junk = {'J', '2', '2', 'd', '5', '7', 0, 0, 0, 0};
    RecordReader r(junk);
    FlightPlan plan;
    EXPECT_FALSE(ReadFlightPlanFile(r, plan, "import.fpk"));
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(ProgramEndRequested());
}

// Half a file must end in one message about damage and a false return, not in a request to end the
// program.
TEST_F(StoreTest, TruncatedChartFileIsReportedAsDamaged) {
    SaveCharts(1);
    auto path = ChartFile(1);
    auto bytes = FileBytes(path);
    bytes.resize(bytes.size() / 2);
    WriteBytes(path, bytes);
    Chart chart;
    EXPECT_FALSE(LoadChart(store, 1, chart));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("is damaged"), std::string::npos);
    EXPECT_FALSE(ProgramEndRequested());
}

// Slot 0 is reported as an error, while a slot whose file does not exist returns false silently.
// In both cases the caller's chart stays as it was and the program goes on.
TEST_F(StoreTest, LoadChartOfSlotZeroOrMissingFile) {
    Chart chart;
    chart.Header.Name = "kept";
    EXPECT_FALSE(LoadChart(store, 0, chart));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Error: Tried to Load Chart with File Number zero !");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    messages.Clear();
    EXPECT_FALSE(LoadChart(store, 7, chart));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(chart.Header.Name, "kept");
    EXPECT_FALSE(ProgramEndRequested());
}

// Here file number zero is fatal, unlike when loading a chart. The request is cleared between the
// calls so that each one has to raise it itself.
TEST_F(StoreTest, FileNumberZeroOnSaveOrPlanLoadEndsTheProgram) {
    Chart chart;
    EXPECT_FALSE(SaveChart(chart, store));
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_EQ(messages.shown()[0].text,
              "Fatal error: Attempted to Save Chart as File Number zero !");
    ClearProgramEndRequest();
    FlightPlan plan;
    EXPECT_FALSE(LoadFlightPlan(store, 0, plan));
    EXPECT_TRUE(ProgramEndRequested());
    ClearProgramEndRequest();
    EXPECT_FALSE(SaveFlightPlan(plan, store));
    EXPECT_TRUE(ProgramEndRequested());
    // Messages are not cleared in between, so index 2 is the third one: chart save, plan load,
    // plan save.
    EXPECT_EQ(messages.shown()[2].text,
              "Fatal error: Attempted to Save Flighplan as File Number zero !");
}

// The temporary file cannot be made: the write fails, is reported and nothing is lost.
TEST_F(StoreTest, FailedChartWriteKeepsTheOldFileAndCounter) {
    SaveCharts(1);
    const auto path = ChartFile(1);
    const auto before = FileBytes(path);
    // A folder with the temporary file's name blocks that file from being created. This makes the
    // write fail before the real file is touched.
    fs::create_directories(path.string() + ".tmp");
    Chart c = NamedChart(1, "New text", 101);
    EXPECT_FALSE(SaveChart(c, store));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("could not be written"), std::string::npos);
    EXPECT_EQ(FileBytes(path), before);
    // The 1 comes from the first save. A failed write must not raise the counter, either here or
    // in the caller's chart, or they would claim a version that is not on disk.
    EXPECT_EQ(store.ChartCatalog[1].SaveCount, 1);
    EXPECT_EQ(c.Header.SaveCount, 0);
}

TEST_F(StoreTest, FailedCatalogueWriteKeepsTheOldCatalogue) {
    SaveCharts(2);
    const auto cfg = home.path() / "db/charts.cfg";
    const auto before = FileBytes(cfg);
    // The same blocking folder, now for the catalogue. The new third entry exists in memory only,
    // and the stored file must stay byte for byte the same.
    fs::create_directories(cfg.string() + ".tmp");
    store.ChartCatalog.push_back(Entry(3, "three", 3));
    EXPECT_FALSE(WriteCatalogue(store, CatalogueKind::Charts));
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(FileBytes(cfg), before);
}

// Slot 4 lies past the single catalogue entry. Writing it would leave a file that no entry lists,
// so the save reports the error, creates nothing and lets the program go on.
TEST_F(StoreTest, SaveOfASlotOutsideTheCatalogueIsRefused) {
    SaveCharts(1);
    Chart c = NamedChart(4, "stray", 4);
    EXPECT_FALSE(SaveChart(c, store));
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(fs::exists(ChartFile(4)));
    EXPECT_FALSE(ProgramEndRequested());
}

}  // namespace
}  // namespace vp
