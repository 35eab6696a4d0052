// SPDX-License-Identifier: GPL-3.0-or-later
// The store's files and the rights of the accounts that use them. A file of the store this
// account may not read, for its own rights or a folder's on its way, is said to be not readable,
// naming what refuses the account and whose it is; it is never called damaged, never kept aside
// as damaged, and never replaced. A store two accounts share gives the files and folders one
// account makes, whatever its umask, the rights of those beside them, so the other account opens
// and renames a chart the first saved.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "charts/chart_files.h"
#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "core/store/catalogue_files.h"
#include "core/store/file_envelope.h"
#include "core/store/store_paths.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_files.h"
#include "flightplan/plan_state.h"
#include "flightplan/template_files.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "scenery/areas/area_operations.h"
#include "scenery/scan/scan_tables.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/demoplanstore/demo_plan_store.h"
#include "tools/demostore/demo_store.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/file_mode.h"
#include "tools/testsupport/pilot_account.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;
using testing::ModeOf;
using testing::ModeText;

const fixtures::FixtureAirport kZurich{"Zurich", "LSZH", 8.548f, 47.458f};

// A store of every kind of file: the catalogues, the plan templates and call signs, chart 1,
// plan 1 and area file 1, written as the program writes them.
void WriteStore(const fs::path& home) {
    std::string error;
    ASSERT_TRUE(demo::WriteEmptyDataStore(home, &error)) << error;
    ASSERT_TRUE(demo::WriteEmptyPlanFiles(home, &error)) << error;
    DataStore store;
    store.HomeFolder = home;
    ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
    ASSERT_EQ(ReadFlightPlanCatalogue(store), StoreReadResult::Read);
    std::vector<Chart> charts = {fixtures::SimpleProcedure(kChartSid, "ZRH 1", kZurich)};
    ASSERT_TRUE(fixtures::StoreCharts(store, charts));
    FlightPlan plan;
    PlanState plans;
    InitNewPlan(plan, plans, NewPlanSettings{});
    plan.Header.FileNumber = 1;
    plan.Header.Number = ++store.NextPlanNumber;
    plan.Header.Name = "Zurich - Munich";
    store.FlightPlanCatalog.push_back(plan.Header);
    ASSERT_TRUE(SaveFlightPlan(plan, store));
    AreaState areas;
    ASSERT_EQ(ReadAreaCatalogue(home, areas), AreaCatalogueResult::Read);
    SceneryArea area;
    area.Name = "Alpha";
    area.AreaId = ++areas.AreaIdCounter;
    area.DbFileNumber = 1;
    areas.AreaList.push_back(area);
    ASSERT_TRUE(WriteStoreFile(home, AreaFilePath(home, 1),
                               WriteAreaFile(SceneryTables{}, true, SilentProgress())));
    ASSERT_TRUE(WriteAreaCatalogue(home, areas));
}

// The folder and everything in it made the account's, with its group.
bool GiveFolder(const fs::path& root, uid_t account, gid_t group) {
    std::error_code ec;
    if (::lchown(root.c_str(), account, group) != 0) return false;
    for (fs::recursive_directory_iterator e(root, ec), end; !ec && e != end; e.increment(ec))
        if (::lchown(e->path().c_str(), account, group) != 0) return false;
    return !ec;
}

// A store file and the read of it that the program makes; what the read gave: whether it went
// on as if the file had been read (a chart loaded, a start going on).
struct ClosedFileCase {
    const char* Name;
    fs::path (*File)(const fs::path& home);
    bool (*Read)(const fs::path& home);
    bool EndsTheStart;  // a file the start cannot go on without
};

DataStore StoreOf(const fs::path& home) {
    DataStore store;
    store.HomeFolder = home;
    return store;
}

// A file of the store named as the program names it ("\\db\\FlpTpl.dat").
fs::path StoreFile(const fs::path& home, const char* shownName) {
    return StorePath(home, std::string(shownName).substr(1));
}

const ClosedFileCase kClosedFiles[] = {
    {"a chart file",
     [](const fs::path& home) { return NumberedFilePath(home, CatalogueKind::Charts, 1, false); },
     [](const fs::path& home) {
         Chart chart;
         return LoadChart(StoreOf(home), 1, chart);
     },
     false},
    {"a flight plan file",
     [](const fs::path& home) {
         return NumberedFilePath(home, CatalogueKind::FlightPlans, 1, false);
     },
     [](const fs::path& home) {
         FlightPlan plan;
         return LoadFlightPlan(StoreOf(home), 1, plan);
     },
     false},
    {"the chart catalogue",
     [](const fs::path& home) { return CataloguePath(home, CatalogueKind::Charts); },
     [](const fs::path& home) {
         DataStore store = StoreOf(home);
         return ReadChartCatalogue(store) != StoreReadResult::EndProgram;
     },
     true},
    {"the flight plan catalogue",
     [](const fs::path& home) { return CataloguePath(home, CatalogueKind::FlightPlans); },
     [](const fs::path& home) {
         DataStore store = StoreOf(home);
         return ReadFlightPlanCatalogue(store) != StoreReadResult::EndProgram;
     },
     true},
    {"the area catalogue", [](const fs::path& home) { return AreaCataloguePath(home); },
     [](const fs::path& home) {
         AreaState areas;
         return ReadAreaCatalogue(home, areas) != AreaCatalogueResult::EndProgram;
     },
     true},
    {"the plan templates",
     [](const fs::path& home) { return StoreFile(home, kTemplatesShownName); },
     [](const fs::path& home) {
         PlanTemplates templates;
         return ReadTemplates(StoreOf(home), templates) != StoreReadResult::EndProgram;
     },
     true},
    {"an area file", [](const fs::path& home) { return AreaFilePath(home, 1); },
     [](const fs::path& home) {
         AreaState areas;
         EXPECT_EQ(ReadAreaCatalogue(home, areas), AreaCatalogueResult::Read);
         SceneryTables tables;
         ScanState scan;
         return LoadAndMergeArea(home, 1, tables, areas, scan, false, true, SilentProgress());
     },
     false},
};

// Every file and folder of the home with its mode, and a file with its size and the hash of its
// bytes.
std::map<std::string, std::string> Contents(const fs::path& home) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(home)) {
        std::string& seen = contents[fs::relative(e.path(), home).string()];
        seen = ModeOf(e.path());
        if (!e.is_regular_file()) continue;
        const std::vector<uint8_t> bytes = fixtures::FileBytes(e.path());
        const std::string text(bytes.begin(), bytes.end());
        seen += ", " + std::to_string(bytes.size()) + " bytes #" +
                std::to_string(std::hash<std::string>{}(text));
    }
    return contents;
}

gid_t GroupOf(const fs::path& p) {
    struct stat seen {};
    EXPECT_EQ(::stat(p.c_str(), &seen), 0) << p;
    return seen.st_gid;
}

// The login of the account the checks run as: the system's own record of it.
std::string PilotLogin() {
    const uid_t pilot = ::geteuid() == 0 ? testing::kPilotAccountId : ::geteuid();
    const passwd* entry = ::getpwuid(pilot);
    return entry ? entry->pw_name : std::to_string(pilot);
}

// In a home of one account, each store file without the right to read it, and then behind a
// folder of the store the account may not open: the read says the file is not readable, why,
// what refuses it and whom to ask; the start ends where it cannot go on without the file; and
// nothing in the home changes: nothing is kept aside as damaged, nothing replaced.
TEST(StoreFileRights, AFileThisAccountMayNotReadIsSaidToBeNotReadableAndLeftAsItIs) {
    for (const ClosedFileCase& c : kClosedFiles) {
        for (const bool folderClosed : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (folderClosed ? ", its folder closed" : ""));
            testing::TempFolder home;
            ASSERT_NO_FATAL_FAILURE(WriteStore(home.path()));
            if (::geteuid() == 0)
                ASSERT_TRUE(
                    GiveFolder(home.path(), testing::kPilotAccountId, testing::kPilotAccountId));
            const fs::path file = c.File(home.path());
            // Closed to its owner, the one account: to the owner, but not to root, a mode holds.
            const fs::path closed = folderClosed ? file.parent_path() : file;
            const fs::perms open = fs::status(closed).permissions();
            const auto before = Contents(home.path());
            ASSERT_EQ(::chmod(closed.c_str(), folderClosed ? 0600 : 0200), 0);
            const auto read = [&] {
                ScopedScriptedMessages messages;
                EXPECT_FALSE(c.Read(home.path())) << "the read went on";
                ASSERT_EQ(messages.shown().size(), 1u);
                const std::string& said = messages.shown()[0].text;
                const std::string refusing =
                    folderClosed ? "This account may not open the folder '" + closed.string() +
                                       "', so the file has not been read. It is left as it "
                                       "is.\r\nPlease ask the folder's owner '"
                                 : "This account may not read the file, so it has not been "
                                   "read. It is left as it is.\r\nPlease ask the file's owner '";
                const std::string let = folderClosed ? "open it" : "read it";
                std::string expected = "Error: File '" + file.string() +
                                       "' is not readable !\r\nReason: Permission denied\r\n" +
                                       refusing + PilotLogin() + "' to let this account " + let +
                                       ", or run Vantorplanner as that account.";
                if (c.EndsTheStart)
                    expected += "\r\nThe program ends, so that nothing replaces the file.";
                EXPECT_EQ(said, expected);
                EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::Ok);
                EXPECT_EQ(messages.shown()[0].icon,
                          c.EndsTheStart ? MsgIcon::Error : MsgIcon::Warning);
            };
            EXPECT_TRUE(testing::HoldsForThePilot(read)) << "the read as the pilot went otherwise";
            fs::permissions(closed, open);
            EXPECT_EQ(Contents(home.path()), before) << "the home changed";
        }
    }
}

// The call signs this account may not read: said so at the start, and the list it went on with
// in their place does not replace them when a plan is saved.
TEST(StoreFileRights, CallSignsThisAccountMayNotReadAreNotReplaced) {
    testing::TempFolder home;
    ASSERT_NO_FATAL_FAILURE(WriteStore(home.path()));
    if (::geteuid() == 0)
        ASSERT_TRUE(GiveFolder(home.path(), testing::kPilotAccountId, testing::kPilotAccountId));
    const DataStore store = StoreOf(home.path());
    const fs::path file = StoreFile(home.path(), kCallSignsShownName);
    const fs::perms open = fs::status(file).permissions();
    const auto before = Contents(home.path());
    ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
    const auto startAndSave = [&] {
        ScopedScriptedMessages messages;
        PlanTemplates templates;
        ReadCallSigns(store, templates);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text.rfind("Error: File '" + file.string() +
                                                     "' is not readable !\r\nReason: Permission "
                                                     "denied\r\n",
                                                 0),
                  0u)
            << messages.shown()[0].text;
        templates.CallsignList.push_back("SWISS 12");
        EXPECT_FALSE(WriteCallSigns(store, templates));
    };
    EXPECT_TRUE(testing::HoldsForThePilot(startAndSave)) << "the run as the pilot went otherwise";
    fs::permissions(file, open);
    EXPECT_EQ(Contents(home.path()), before) << "the home changed";
}

// Another account's chart that it made read-only, in a folder this account may write: the save
// of this account is refused and says whose file it is and what to ask; the file stays.
TEST(StoreFileRights, AnotherAccountsChartMadeReadOnlyIsNotReplacedAndItsOwnerIsNamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the test run as root";
    testing::TempFolder home;
    ASSERT_NO_FATAL_FAILURE(WriteStore(home.path()));
    ASSERT_TRUE(
        GiveFolder(home.path(), testing::kSecondPilotAccountId, testing::kSecondPilotGroupId));
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(home.path()))
        ASSERT_EQ(::chmod(e.path().c_str(), e.is_directory() ? 0777 : 0666), 0);
    ASSERT_EQ(::chmod(home.path().c_str(), 0777), 0);
    const fs::path file = NumberedFilePath(home.path(), CatalogueKind::Charts, 1, false);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const auto before = Contents(home.path());
    const auto rename = [&] {
        ScopedScriptedMessages messages;
        DataStore store = StoreOf(home.path());
        ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
        Chart chart;
        ASSERT_TRUE(LoadChart(store, 1, chart));
        chart.Header.Name = "ZRH 1 Renamed";
        EXPECT_FALSE(SaveChart(chart, store));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  "Error: File '" + file.string() +
                      "' could not be written !\r\nReason: Permission denied\r\nThis account "
                      "may not write the file.\r\nPlease ask the file's owner 'daemon' to let "
                      "this account write it, or run Vantorplanner as that account.\r\nThe "
                      "previous file has been kept.");
    };
    EXPECT_TRUE(testing::HoldsForThePilot(rename)) << "the rename as the pilot went otherwise";
    EXPECT_EQ(Contents(home.path()), before) << "the home changed";
}

// A home two accounts share as the road of a shared home has it: owned by one (daemon) with its
// group the other's (nogroup), mode 0711, every folder in it writable for the group. The owner,
// with umask 077, saves a new chart as Save Chart As does and ends; the other account then opens
// that chart and renames it. The new file, and the folders a new place in the hashed tree needs,
// take the mode of the store's and the group of the folder they are made in, where the owner may
// give it (it is of that group, or the folders give their group to what is made in them); the
// other account is told nothing and its rename stands. Where the owner may not give a new folder
// the shared group, the other account may still open the chart, and is told that it may not
// write in that folder and whom to ask.
TEST(StoreFileRights, AChartOneAccountSavedUnderUmask077IsOpenedAndRenamedByTheOther) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the test run as root";
    const uid_t owner = testing::kSecondPilotAccountId;
    const gid_t ownerGroup = testing::kSecondPilotGroupId;
    const uid_t other = testing::kPilotAccountId;
    const gid_t sharedGroup = testing::kPilotAccountId;
    struct Row {
        const char* Name;
        int Stored;            // the charts in the catalogue before the save
        mode_t FolderMode;     // of every folder in the home
        mode_t FileMode;       // of every file in it
        bool OwnerShares;      // the owner is of the shared group too
        mode_t NewFolderMode;  // of the folders the save makes
        bool NewFolderShared;  // whether they are of the shared group
        bool NewFileShared;    // whether the new file is
        bool RenameStands;
    };
    const Row rows[] = {
        {"the eighth chart, beside files everyone reads", 7, 0775, 0664, false, 0, false, false,
         true},
        {"the eighth chart, beside files of the group, the owner of it", 7, 0770, 0660, true, 0,
         false, true, true},
        {"the eighth chart, beside files of the group, folders giving their group", 7, 02770, 0660,
         false, 0, false, true, true},
        {"the 256th chart, in a new folder, the owner of the group", 255, 0775, 0664, true, 0775,
         true, true, true},
        // The system gives the new folder the group and the bit that passes it on, which a
        // change of its mode by an account not of that group takes off again.
        {"the 256th chart, in a new folder, folders giving their group", 255, 02775, 0664, false,
         0775, true, false, true},
        {"the 256th chart, in a new folder the owner may not give the group", 255, 0775, 0664,
         false, 0775, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        testing::TempFolder home;
        ASSERT_NO_FATAL_FAILURE(WriteStore(home.path()));
        {
            DataStore store = StoreOf(home.path());
            ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
            std::vector<Chart> charts;
            for (int i = 2; i <= 7; ++i)
                charts.push_back(
                    fixtures::SimpleProcedure(kChartSid, "ZRH " + std::to_string(i), kZurich));
            ASSERT_TRUE(fixtures::StoreCharts(store, charts));
            // Entries only: their files are not needed to save the next one.
            while (store.ChartCatalog.UpperBound() < r.Stored) {
                ChartHeader entry =
                    fixtures::CatalogueEntry(kChartStar, "Listed", kZurich, kZurich);
                entry.FileNumber = static_cast<int16_t>(store.ChartCatalog.UpperBound() + 1);
                entry.Number = ++store.NextChartNumber;
                store.ChartCatalog.push_back(entry);
            }
            ASSERT_TRUE(WriteCatalogue(store, CatalogueKind::Charts));
        }
        ASSERT_TRUE(GiveFolder(home.path(), owner, sharedGroup));
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(home.path()))
            ASSERT_EQ(::chmod(e.path().c_str(), e.is_directory() ? r.FolderMode : r.FileMode), 0);
        ASSERT_EQ(::chmod(home.path().c_str(), 0711), 0);
        const int32_t slot = r.Stored + 1;
        const fs::path file = NumberedFilePath(home.path(), CatalogueKind::Charts, slot, false);

        const auto save = [&] {
            ::umask(077);
            ScopedScriptedMessages messages;
            DataStore store = StoreOf(home.path());
            ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
            std::vector<Chart> chart = {fixtures::SimpleProcedure(kChartSid, "ZRH 8", kZurich)};
            EXPECT_TRUE(fixtures::StoreCharts(store, chart));
            EXPECT_EQ(chart[0].Header.FileNumber, slot);
            EXPECT_TRUE(messages.shown().empty()) << messages.shown()[0].text;
        };
        const std::vector<gid_t> ownersOthers =
            r.OwnerShares ? std::vector<gid_t>{sharedGroup} : std::vector<gid_t>{};
        EXPECT_TRUE(testing::HoldsForAccount(owner, ownerGroup, save, ownersOthers))
            << "the owner's save went otherwise";
        EXPECT_EQ(ModeOf(file), ModeText(r.FileMode));
        EXPECT_EQ(GroupOf(file), r.NewFileShared ? sharedGroup : ownerGroup);
        if (r.NewFolderMode != 0) {
            EXPECT_EQ(ModeOf(file.parent_path()), ModeText(r.NewFolderMode));
            EXPECT_EQ(GroupOf(file.parent_path()), r.NewFolderShared ? sharedGroup : ownerGroup);
        }

        std::string refusal;
        const auto rename = [&] {
            ScopedScriptedMessages messages;
            DataStore store = StoreOf(home.path());
            ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
            Chart chart;
            ASSERT_TRUE(LoadChart(store, slot, chart))
                << (messages.shown().empty() ? "" : messages.shown()[0].text);
            chart.Header.Name = "ZRH 8 Renamed";
            store.ChartCatalog[static_cast<size_t>(slot)].Name = chart.Header.Name;
            EXPECT_EQ(SaveChart(chart, store), r.RenameStands);
            if (r.RenameStands) {
                EXPECT_TRUE(messages.shown().empty()) << messages.shown()[0].text;
                return;
            }
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].text,
                      "Error: File '" + file.string() +
                          "' could not be written !\r\nReason: Permission denied\r\nThis "
                          "account may not write in the folder '" +
                          file.parent_path().string() +
                          "'.\r\nPlease ask the folder's owner 'daemon' to let this account "
                          "write in it, or run Vantorplanner as that account.\r\nThe previous "
                          "file has been kept.");
        };
        EXPECT_TRUE(testing::HoldsForAccount(other, sharedGroup, rename))
            << "the other account's rename went otherwise";
        ScopedScriptedMessages messages;
        DataStore store = StoreOf(home.path());
        ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
        const std::string name = r.RenameStands ? "ZRH 8 Renamed" : "ZRH 8";
        EXPECT_EQ(store.ChartCatalog[static_cast<size_t>(slot)].Name, name);
        Chart chart;
        ASSERT_TRUE(LoadChart(store, slot, chart));
        EXPECT_EQ(chart.Header.Name, name);
    }
}

}  // namespace
}  // namespace vp
