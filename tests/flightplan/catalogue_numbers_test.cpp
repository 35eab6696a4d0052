// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers the catalogues give out after a damaged catalogue was replaced by an empty one:
// chart and plan Numbers and area ids are above 0, never given twice, and above the numbers of
// the record files set aside, so an old reference never finds a new item. A counter read whole
// but below its own entries is mended with a note; a counter at the largest Long gives nothing
// and nothing is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "charts/chart_files.h"
#include "charts/file_chart_model.h"
#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "core/store/catalogue_files.h"
#include "core/store/number_counter.h"
#include "core/store/store_paths.h"
#include "flightplan/plan_file_dialog_model.h"
#include "flightplan/plan_files.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "scenery/areas/area_editor.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/planfilefixtures/plan_file_fixture.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;
using fixtures::FileBytes;
using fixtures::WriteBytes;

const fixtures::FixtureAirport kZurich{"Zurich", "LSZH", 8.548f, 47.458f};

// What a start made of a catalogue and the numbers of the two records saved after it (0 where
// none was given).
struct Started {
    bool startedEmpty = false;
    std::vector<int32_t> numbers;
};

// The old records of a catalogue with these numbers in slots 1.., stored as the program stores
// them, and the catalogue written with counter.
template <CatalogueKind kind>
void StoreOldItems(const fs::path& home, const std::vector<int32_t>& numbers, int32_t counter) {
    DataStore store;
    store.HomeFolder = home;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const auto slot = static_cast<int16_t>(i + 1);
        if constexpr (kind == CatalogueKind::Charts) {
            Chart c = fixtures::SimpleProcedure(kChartSid, "OLD " + std::to_string(slot), kZurich);
            c.Header.FileNumber = slot;
            c.Header.Number = numbers[i];
            store.ChartCatalog.push_back(c.Header);
            ASSERT_TRUE(SaveChart(c, store));
        } else {
            FlightPlan p = planfiles::BuildPlanFileFixture().Plan;
            p.Header.Name = "Old " + std::to_string(slot);
            p.Header.FileNumber = slot;
            p.Header.Number = numbers[i];
            store.FlightPlanCatalog.push_back(p.Header);
            ASSERT_TRUE(SaveFlightPlan(p, store));
        }
    }
    store.NextNumber(kind) = counter;
    ASSERT_TRUE(WriteCatalogue(store, kind));
}

// Reads the catalogue as the start does, then saves two new records through the save dialogs'
// steps.
template <CatalogueKind kind>
Started StartAndSaveTwoItems(const fs::path& home) {
    DataStore store;
    store.HomeFolder = home;
    Started s;
    s.startedEmpty = ReadCatalogue(store, kind) == StoreReadResult::StartedEmpty;
    for (int n = 1; n <= 2; ++n) {
        const std::string name = "NEW " + std::to_string(n);
        if constexpr (kind == CatalogueKind::Charts) {
            Chart c = fixtures::SimpleProcedure(kChartSid, name, kZurich);
            const bool saved = EnterNewChart(c, store, name) != 0 && SaveChart(c, store);
            s.numbers.push_back(saved ? c.Header.Number : 0);
        } else {
            FlightPlan p = planfiles::BuildPlanFileFixture().Plan;
            p.Header.FileNumber = 0;
            const bool saved = EnterNewPlan(p, store, name) != 0 && SaveFlightPlan(p, store);
            s.numbers.push_back(saved ? p.Header.Number : 0);
        }
    }
    return s;
}

// Old areas with these ids, each with its area file holding a radio aid scanned from it.
void StoreOldAreas(const fs::path& home, const std::vector<int32_t>& ids, int32_t counter) {
    AreaState state;
    fs::create_directories(AreaFileFolder(home));
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto k = static_cast<int32_t>(i + 1);
        SceneryTables tables;
        NdbRecord ndb;
        ndb.Ident = "OLD";
        ndb.AreaId = ids[i];
        tables.NdbTable.push_back(ndb);
        ASSERT_TRUE(WriteFileAtomically(AreaFilePath(home, k),
                                        WriteAreaFile(tables, true, SilentProgress())));
        SceneryArea a;
        a.Name = "Old " + std::to_string(k);
        a.AreaId = ids[i];
        a.DbFileNumber = static_cast<int16_t>(k);
        state.AreaList.push_back(a);
    }
    state.AreaIdCounter = counter;
    ASSERT_TRUE(WriteAreaCatalogue(home, state));
}

// Reads the list as the start does, then creates two areas through the area editor.
Started StartAndCreateTwoAreas(const fs::path& home) {
    AreaState state;
    Started s;
    s.startedEmpty = ReadAreaCatalogue(home, state) == AreaCatalogueResult::StartedEmpty;
    for (int n = 1; n <= 2; ++n) {
        AreaEditorSettings settings;
        settings.SceneryFolder = home.string();
        AreaEditor editor(home, state, settings);
        EXPECT_TRUE(editor.Open(0));
        const int32_t k = editor.Finish("New " + std::to_string(n), "");
        s.numbers.push_back(k > 0 ? state.AreaList[static_cast<size_t>(k)].AreaId : 0);
    }
    return s;
}

struct KindCase {
    const char* catalogue;  // below db
    const char* folder;     // of its record files, below db
    size_t counterEnd;      // bytes up to and with the counter
    void (*storeOld)(const fs::path& home, const std::vector<int32_t>& numbers, int32_t counter);
    Started (*startAndSaveTwo)(const fs::path& home);
};

const KindCase kKinds[] = {
    {"charts.cfg", "Charts", 8, StoreOldItems<CatalogueKind::Charts>,
     StartAndSaveTwoItems<CatalogueKind::Charts>},
    {"FltPlans.cfg", "FltPlans", 8, StoreOldItems<CatalogueKind::FlightPlans>,
     StartAndSaveTwoItems<CatalogueKind::FlightPlans>},
    {"areas.cfg", "Areas", 4, StoreOldAreas, StartAndCreateTwoAreas},
};

// The bytes a damage leaves of a sound catalogue.
struct Damage {
    const char* name;
    std::vector<uint8_t> (*bytes)(const std::vector<uint8_t>& sound, size_t counterEnd);
};

constexpr size_t kDamagedSize = 509;

const Damage kDamages[] = {
    {"random bytes",
     [](const std::vector<uint8_t>&, size_t) {
         std::mt19937 random(50);
         std::vector<uint8_t> b(kDamagedSize);
         for (auto& x : b) x = static_cast<uint8_t>(random());
         return b;
     }},
    {"all 0xFF",
     [](const std::vector<uint8_t>&, size_t) { return std::vector<uint8_t>(kDamagedSize, 0xFF); }},
    {"all 0x00",
     [](const std::vector<uint8_t>&, size_t) { return std::vector<uint8_t>(kDamagedSize, 0x00); }},
    {"cut after the counter",
     [](const std::vector<uint8_t>& sound, size_t counterEnd) {
         return std::vector<uint8_t>(sound.begin(),
                                     sound.begin() + static_cast<std::ptrdiff_t>(counterEnd));
     }},
};

// Where the highest old number lies when the catalogue is damaged.
struct OldFiles {
    const char* name;
    std::vector<int32_t> setAsideBefore;  // in a folder set aside at an earlier repair
    std::vector<int32_t> current;         // in the record folder itself
};

const OldFiles kOldFiles[] = {
    {"highest in the record folder", {7000}, {40, 90000}},
    {"highest in a folder set aside before", {90000}, {40, 7000}},
};

struct CatalogueNumbers : ::testing::Test {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
    void TearDown() override { ClearProgramEndRequest(); }
    fs::path Db() const { return home.path() / "db"; }
    void Clean() {
        fs::remove_all(Db());
        messages.Clear();
    }
};

TEST_F(CatalogueNumbers, RecordsSavedAfterADamagedCatalogueGetNumbersAboveEveryOldFile) {
    for (const KindCase& kind : kKinds) {
        for (const Damage& damage : kDamages) {
            for (const OldFiles& old : kOldFiles) {
                SCOPED_TRACE(std::string(kind.catalogue) + ", " + damage.name + ", " + old.name);
                Clean();
                kind.storeOld(home.path(), old.setAsideBefore, old.setAsideBefore.back());
                fs::rename(Db() / kind.folder, Db() / (std::string(kind.folder) + ".damaged-1"));
                kind.storeOld(home.path(), old.current, old.current.back());
                const fs::path file = Db() / kind.catalogue;
                WriteBytes(file, damage.bytes(FileBytes(file), kind.counterEnd));

                messages.QueueAnswer(MsgAnswer::Yes);
                const Started s = kind.startAndSaveTwo(home.path());
                EXPECT_TRUE(s.startedEmpty);
                ASSERT_GE(messages.shown().size(), 1u);
                EXPECT_NE(messages.shown()[0].text.find("' is corrupted !"), std::string::npos);
                ASSERT_EQ(s.numbers.size(), 2u);
                EXPECT_GT(s.numbers[0], 90000);
                EXPECT_GT(s.numbers[1], 90000);
                EXPECT_NE(s.numbers[0], s.numbers[1]);
            }
        }
    }
}

TEST_F(CatalogueNumbers, ACounterReadBelowItsOwnNumbersIsMendedWithANote) {
    struct CounterCase {
        int32_t read;
        int32_t firstNew;
        bool noted;
    };
    const CounterCase kCounters[] = {
        {0, 701, true},    {-1579279412, 701, true}, {300, 701, true},
        {700, 701, false}, {800, 801, false},
    };
    for (const KindCase& kind : kKinds) {
        for (const CounterCase& c : kCounters) {
            SCOPED_TRACE(std::string(kind.catalogue) + ", counter " + std::to_string(c.read));
            Clean();
            kind.storeOld(home.path(), {40, 700}, c.read);
            const Started s = kind.startAndSaveTwo(home.path());
            EXPECT_FALSE(s.startedEmpty);
            EXPECT_EQ(s.numbers, (std::vector<int32_t>{c.firstNew, c.firstNew + 1}));
            const fs::path file = Db() / kind.catalogue;
            const bool noted =
                !messages.shown().empty() &&
                messages.shown()[0].text == CounterMendedText(file, c.read, c.firstNew - 1);
            EXPECT_EQ(noted, c.noted);
        }
    }
}

TEST_F(CatalogueNumbers, ACounterAtTheLargestLongGivesNoNumberAndSavesNothing) {
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.catalogue);
        Clean();
        kind.storeOld(home.path(), {40}, kLargestNumber);
        const fs::path file = Db() / kind.catalogue;
        const std::vector<uint8_t> before = FileBytes(file);
        const Started s = kind.startAndSaveTwo(home.path());
        EXPECT_FALSE(s.startedEmpty);
        EXPECT_EQ(s.numbers, (std::vector<int32_t>{0, 0}));
        ASSERT_EQ(messages.shown().size(), 2u);
        for (const auto& m : messages.shown()) EXPECT_EQ(m.text, NumbersUsedUpText(file));
        EXPECT_EQ(FileBytes(file), before);
        // Only the old record's file is there.
        size_t files = 0;
        for (const auto& e : fs::recursive_directory_iterator(Db() / kind.folder))
            files += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 1u);
    }
}

TEST_F(CatalogueNumbers, AnOldFileAtTheLargestLongLeavesNoNumberForTheEmptyCatalogue) {
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.catalogue);
        Clean();
        kind.storeOld(home.path(), {40, kLargestNumber}, kLargestNumber);
        const fs::path file = Db() / kind.catalogue;
        WriteBytes(file, std::vector<uint8_t>(kDamagedSize, 0xFF));
        messages.QueueAnswer(MsgAnswer::Yes);
        const Started s = kind.startAndSaveTwo(home.path());
        EXPECT_TRUE(s.startedEmpty);
        EXPECT_EQ(s.numbers, (std::vector<int32_t>{0, 0}));
        ASSERT_EQ(messages.shown().size(), 3u);
        EXPECT_EQ(messages.shown()[1].text, NumbersUsedUpText(file));
        EXPECT_FALSE(fs::exists(Db() / kind.folder));
    }
}

}  // namespace
}  // namespace vp
