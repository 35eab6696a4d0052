// Hostile and damaged packages: refused with a message, never a crash or an allocation beyond
// the bytes, and an import that fails changes nothing under the store.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "core/areas/area_catalogue.h"
#include "core/charts/chart_codes.h"
#include "core/store/file_envelope.h"
#include "core/store/store_paths.h"
#include "package_test_store.h"
#include "packages/flight_package_import.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "scenery_test_areas.h"

namespace vp {
namespace {

using testing::PackageTestStore;
using testing::SceneryTestAreas;
using testing::SnapshotFolder;

// These tests damage valid packages in one place at a time and check that the readers refuse them,
// then make imports fail part of the way and compare the store with its state before. The fixture
// supplies a flight store, a set of scenery areas and captured messages. Flight packages come from
// ValidPackage, are altered either as a decoded structure or as encoded bytes, and go back through
// the reader. For failed imports both sides of the store count: a snapshot of the folder on disk
// and the catalogues in memory.
bool DecodesFlight(const std::vector<uint8_t>& bytes) {
    FlightPackage p;
    return DecodeFlightPackage(bytes, "p.fpk", p);
}

bool DecodesScenery(const std::vector<uint8_t>& bytes) {
    SceneryPackage p;
    return DecodeSceneryPackage(bytes, "p.sca", p);
}

class PackageSecurity : public ::testing::Test {
  protected:
    ScopedScriptedMessages messages;
    PackageTestStore source;
    SceneryTestAreas areas;

    // The request to end the program is shared state outside the fixture, so it is cleared before
    // and after each test; otherwise one test's request would be blamed on the next.
    void SetUp() override { ClearProgramEndRequest(); }
    void TearDown() override {
        // Applies to every test of the fixture: bad input may produce a message, but never a
        // request to end the program.
        EXPECT_FALSE(ProgramEndRequested());
        ClearProgramEndRequest();
    }
    // A package with a plan using a SID and STAR, and a chosen approach.
    FlightPackage ValidPackage() {
        const int32_t sid = source.AddChart(kChartSid, "WILL2D");
        const int32_t star = source.AddChart(kChartStar, "GIPOL1A");
        const int32_t app = source.AddChart(kChartApproach, "ILS14");
        const int32_t plan = source.AddPlan("Hop", sid, 0, star, 0);
        // The package holds plan 1, the used charts SID and STAR, and chosen chart 1. The rows
        // {-1, 1} therefore import all of it, three charts in total.
        return source.DecodedPackageOf({"-" + std::to_string(plan), std::to_string(app)});
    }
    // Refused with exactly one message.
    void ExpectRefused(bool decoded, const std::string& what) {
        EXPECT_FALSE(decoded) << what;
        // Expects that no message was pending before the call. Clearing afterwards lets the next
        // check count from zero again.
        EXPECT_EQ(messages.shown().size(), 1u) << what;
        messages.Clear();
    }
};

TEST_F(PackageSecurity, WrongSignatureIsRefusedWithTheStoresTextAndTheProgramGoesOn) {
    auto fpk = EncodeFlightPackage(ValidPackage());
    auto sca = EncodeSceneryPackage(areas.Package());
    // The last byte of one signature and the first byte of the other are changed, so a comparison
    // that skips either end would be noticed.
    fpk[5] = '7';
    sca[0] = 'X';
    EXPECT_FALSE(DecodesFlight(fpk));
    EXPECT_FALSE(DecodesScenery(sca));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, InvalidSignatureText("p.fpk"));
    EXPECT_EQ(messages.shown()[1].text, InvalidSignatureText("p.sca"));
    // The program goes on, so the message does not call the error fatal.
    for (const auto& shown : messages.shown()) {
        // Searching backwards from position 0 can only match at the very start, so this tests how
        // the text begins.
        EXPECT_EQ(shown.text.rfind("Error: Invalid Signature\r\nin file '", 0), 0u) << shown.text;
        EXPECT_EQ(shown.text.find("Fatal"), std::string::npos) << shown.text;
    }
}

TEST_F(PackageSecurity, EveryTruncationIsRefusedWithAMessage) {
    const auto fpk = EncodeFlightPackage(ValidPackage());
    const auto sca = EncodeSceneryPackage(areas.Package("source"));
    // Every length from 0 up to one byte short of the whole is tried, so the cut falls inside
    // every field once.
    for (size_t n = 0; n < fpk.size(); ++n)
        ExpectRefused(DecodesFlight({fpk.begin(), fpk.begin() + static_cast<long>(n)}),
                      "fpk " + std::to_string(n));
    for (size_t n = 0; n < sca.size(); ++n)
        ExpectRefused(DecodesScenery({sca.begin(), sca.begin() + static_cast<long>(n)}),
                      "sca " + std::to_string(n));
}

TEST_F(PackageSecurity, CountsAndLengthsBeyondWhatRemainsAreRefused) {
    const auto fpk = EncodeFlightPackage(ValidPackage());
    const SceneryPackage p = areas.Package("source");
    const auto sca = EncodeSceneryPackage(p);
    // The carried data ends the file and its four-byte length stands directly before it, so the
    // offset is counted back from the end.
    const size_t dataLength = sca.size() - p.Data.size() - 4;
    struct Field {
        const std::vector<uint8_t>* bytes;
        size_t at;
        const char* name;
    };
    const Field fields[] = {{&fpk, 10, "plan list count"},
                            {&sca, 10, "source length"},
                            {&sca, dataLength, "data length"}};
    // Negative numbers, the lowest and highest 32-bit values, and sizes that are plausible but
    // larger than the file. 2147483600 still fits 32 bits, but adding 48 or more to it overflows,
    // so a check has to compare with what remains instead of adding first. The lowest value is
    // written as a subtraction because its positive literal does not fit an int.
    const int32_t values[] = {-1, -2147483647 - 1, 2147483647, 2147483600, 1 << 24, 100000};
    for (const auto& f : fields)
        for (int32_t v : values) {
            // A new copy for each value keeps the rest of the package valid, so the refusal is due
            // to this field alone.
            auto patched = *f.bytes;
            testing::PutLong(patched, f.at, v);
            const bool decoded = f.bytes == &fpk ? DecodesFlight(patched) : DecodesScenery(patched);
            ExpectRefused(decoded, std::string(f.name) + " " + std::to_string(v));
        }
}

TEST_F(PackageSecurity, EntriesWithoutRecordsCostNoRecordEach) {
    FlightPackage many;
    many.Plans.resize(100001);  // 38 bytes each in the file, no record in the body
    FlightPackage p;
    ASSERT_TRUE(DecodeFlightPackage(EncodeFlightPackage(many), "p.fpk", p));
    // All 100000 entries are kept, but none names a record, so the record list stays empty instead
    // of growing with the entry list.
    EXPECT_EQ(p.Plans.UpperBound(), 100000);
    EXPECT_TRUE(p.PlanRecords.empty());
}

TEST_F(PackageSecurity, AListEntryNamingARecordOutOfPlaceIsRefused) {
    const FlightPackage valid = ValidPackage();
    // Only one plan is packed, so 2 and 32767 lie past its record and -3 lies before it.
    for (int16_t fileNumber : {2, -3, 32767}) {
        FlightPackage p = valid;
        p.Plans[1].FileNumber = fileNumber;
        ExpectRefused(DecodesFlight(EncodeFlightPackage(p)), std::to_string(fileNumber));
    }
    FlightPackage p = valid;
    p.UsedCharts[0].FileNumber = 1;  // entry 0 never names a record
    ExpectRefused(DecodesFlight(EncodeFlightPackage(p)), "entry 0");
}

TEST_F(PackageSecurity, BodyChartFailingTheDamageCheckIsRefused) {
    FlightPackage p = ValidPackage();
    // The change below needs a segment to work on; without one it would reach past the end of the
    // list.
    ASSERT_GE(p.ChosenChartRecords[1].Segments.UpperBound(), 1);
    // The record can still be read to its end, so only a check of its contents can find the wrong
    // fix number.
    p.ChosenChartRecords[1].Segments[1].ToFix = 999;
    ExpectRefused(DecodesFlight(EncodeFlightPackage(p)), "damaged chart");
}

TEST_F(PackageSecurity, BytesBehindTheLastRecordAreRefused) {
    auto fpk = EncodeFlightPackage(ValidPackage());
    auto sca = EncodeSceneryPackage(areas.Package());
    // One zero byte is enough: after the last record the reader must stand exactly at the end of
    // the file.
    fpk.push_back(0);
    sca.push_back(0);
    ExpectRefused(DecodesFlight(fpk), "fpk");
    ExpectRefused(DecodesScenery(sca), "sca");
}

TEST_F(PackageSecurity, ADamagedOrRefusedCarriedAreaFileIsRefused) {
    SceneryPackage damaged = areas.Package();
    // The data is shortened before encoding, so the package around it agrees with the new length
    // and the fault lies only in the area file it carries.
    damaged.Data.resize(damaged.Data.size() / 2);
    ExpectRefused(DecodesScenery(EncodeSceneryPackage(damaged)), "damaged");
    SceneryPackage refused = areas.Package();
    const float old = 0.9f;
    // The area file begins with its own version as a float. Changing it leaves the package's
    // version alone, so the message has to be the one for area files.
    std::memcpy(refused.Data.data(), &old, 4);
    EXPECT_FALSE(DecodesScenery(EncodeSceneryPackage(refused)));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, InvalidAreaVersionText(old));
}

TEST_F(PackageSecurity, FileListsInsideThePackedAreaAreNeverUsed) {
    SceneryPackage p = areas.Package();
    p.Area.FileCount = 3;
    p.Area.FileNames = {"", "..\\..\\evil.bgl", "x", "y"};
    p.Area.Directories = {"", "C:\\Windows", "/etc", "z"};
    p.Area.DbFileNumber = 9;
    p.Area.AreaId = 77;
    SceneryPackage read;
    ASSERT_TRUE(DecodeSceneryPackage(EncodeSceneryPackage(p), "p.sca", read));
    EXPECT_EQ(read.Area.FileCount, 0);
    // Only the unused entry 0 is left, an empty string, which matches a file count of 0.
    EXPECT_EQ(read.Area.FileNames, std::vector<std::string>(1));
    EXPECT_EQ(read.Area.Directories, std::vector<std::string>(1));
    const int32_t k = ImportSceneryPackage(areas.home.path(), areas.state, read, "n", "");
    // Two areas exist already, so the new one takes slot 3. Its file number follows that slot and
    // its id comes from the importing side, not the 9 and 77 set above.
    ASSERT_EQ(k, 3);
    EXPECT_EQ(areas.state.AreaList[k].FileCount, 0);
    EXPECT_EQ(areas.state.AreaList[k].FileNames.size(), 1u);
    EXPECT_EQ(areas.state.AreaList[k].DbFileNumber, 3);
    EXPECT_EQ(areas.state.AreaList[k].AreaId, 7);
}

TEST_F(PackageSecurity, LinksPlantedAtTheNextFileNamesAreReplacedAndTheOutsideFilesUntouched) {
    const FlightPackage p = ValidPackage();
    PackageTestStore target;
    testing::TempFolder outside;
    const auto victim = outside.Write("victim.txt", "keep me");
    // Links are placed at the final names and also at the .tmp names the writers use on the way.
    // The flight target is empty, so its next numbers are 1 and 2; the next area is 3.
    const std::filesystem::path planted[] = {
        NumberedFilePath(target.home.path(), CatalogueKind::Charts, 1, true),
        NumberedFilePath(target.home.path(), CatalogueKind::Charts, 2, true).string() + ".tmp",
        NumberedFilePath(target.home.path(), CatalogueKind::FlightPlans, 1, true),
        AreaFilePath(areas.home.path(), 3), AreaFilePath(areas.home.path(), 3).string() + ".tmp"};
    for (const auto& link : planted) {
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(victim, link);
    }
    const auto before = SnapshotFolder(outside.path());
    ASSERT_TRUE(ImportFlightPackage(target.store, p, {-1, 1}));
    ASSERT_EQ(ImportSceneryPackage(areas.home.path(), areas.state, areas.Package(), "n", ""), 3);
    EXPECT_EQ(SnapshotFolder(outside.path()), before);
    for (const auto& path : {planted[0], planted[2], planted[3]}) {
        // Both questions are needed, as is_regular_file follows a link and would also be true for
        // one pointing at the outside file.
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << path;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
    // Everything the import wrote is under db.
    for (const auto& [name, content] : SnapshotFolder(target.home.path()))
        EXPECT_EQ(name.rfind("db", 0), 0u) << name;
}

TEST_F(PackageSecurity, AWriteFailingHalfWayRemovesTheNewFilesAndKeepsTheCatalogues) {
    const FlightPackage p = ValidPackage();
    struct Case {
        const char* name;
        // A function rather than a path, because the home folder is only known once the case has
        // made its target.
        std::filesystem::path (*blocked)(const std::filesystem::path& home);
    };
    // The own items hold slot 1, so the new charts go to 2, 3 and 4 and the new plan to 2.
    // Blocking chart 3 fails with one chart file already written, blocking the plan file fails
    // after the charts, and the last case lets the numbered files through and stops at the
    // catalogue.
    const Case cases[] = {
        {"second chart file",
         [](const std::filesystem::path& h) {
             return NumberedFilePath(h, CatalogueKind::Charts, 3, true);
         }},
        {"plan file",
         [](const std::filesystem::path& h) {
             return NumberedFilePath(h, CatalogueKind::FlightPlans, 2, true);
         }},
        {"plan catalogue",
         [](const std::filesystem::path& h) {
             auto path = CataloguePath(h, CatalogueKind::FlightPlans);
             path += ".tmp";
             return path;
         }},
    };
    for (const auto& c : cases) {
        PackageTestStore target;
        target.AddChart(kChartApproach, "OWN");
        target.AddPlan("Own", 1, 0, 0, 0);
        // A folder that cannot be replaced stands where the write has to go.
        const auto blocked = c.blocked(target.home.path());
        // The inner folder keeps the blocked one from being empty, and a folder with content can
        // be neither replaced by a rename nor removed like a single file.
        std::filesystem::create_directories(blocked / "in the way");
        // Taken after the obstacle is in place, so it belongs to both snapshots and only the
        // import's own traces would differ.
        const auto before = SnapshotFolder(target.home.path());
        const DataStore storeBefore = target.store;
        messages.Clear();
        EXPECT_FALSE(ImportFlightPackage(target.store, p, {-1, 1})) << c.name;
        EXPECT_GE(messages.shown().size(), 1u) << c.name;
        // Files written before the failure must be gone again, and the memory checks below make
        // sure that slots and number counters were not advanced either.
        EXPECT_EQ(SnapshotFolder(target.home.path()), before) << c.name;
        EXPECT_EQ(target.store.ChartCatalog, storeBefore.ChartCatalog) << c.name;
        EXPECT_EQ(target.store.FlightPlanCatalog, storeBefore.FlightPlanCatalog) << c.name;
        EXPECT_EQ(target.store.NextChartNumber, storeBefore.NextChartNumber) << c.name;
        EXPECT_EQ(target.store.NextPlanNumber, storeBefore.NextPlanNumber) << c.name;
    }
    messages.Clear();
}

TEST_F(PackageSecurity, AFailedSceneryImportLeavesTheAreaListAndItsFiles) {
    // The first obstacle stops the area file itself, the second lets it be written and stops the
    // area list, so the new file has to be taken back.
    const std::filesystem::path blocked[] = {
        AreaFilePath(areas.home.path(), 3), AreaCataloguePath(areas.home.path()).string() + ".tmp"};
    for (const auto& path : blocked) {
        std::filesystem::create_directories(path / "in the way");
        const auto before = SnapshotFolder(areas.home.path());
        // The encoded list stands for every saved field at once, which spares comparing the areas
        // one by one.
        const std::vector<uint8_t> listBefore = EncodeAreaCatalogue(areas.state);
        messages.Clear();
        EXPECT_EQ(ImportSceneryPackage(areas.home.path(), areas.state, areas.Package(), "n", ""),
                  0);
        EXPECT_GE(messages.shown().size(), 1u);
        EXPECT_EQ(SnapshotFolder(areas.home.path()), before);
        EXPECT_EQ(EncodeAreaCatalogue(areas.state), listBefore);
        // Without this the first obstacle would also stop the second round, and the catalogue
        // would never be reached.
        std::filesystem::remove_all(path);
    }
    messages.Clear();
}

TEST_F(PackageSecurity, AnImportPassingTheHighestSlotIsRefusedWhole) {
    const FlightPackage p = ValidPackage();
    PackageTestStore target;
    // Entry 0 counts too, so 32767 entries end at slot 32766. The three charts of the package
    // would need 32767 to 32769, which is more than is left.
    target.store.ChartCatalog.resize(32767);  // slots up to 32766 taken
    const auto before = SnapshotFolder(target.home.path());
    EXPECT_FALSE(ImportFlightPackage(target.store, p, {-1, 1}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("32767"), std::string::npos);
    EXPECT_EQ(target.store.ChartCatalog.UpperBound(), 32766);
    // The plan would still have found room, but it is not imported without its charts.
    EXPECT_EQ(target.store.FlightPlanCatalog.UpperBound(), 0);
    EXPECT_EQ(SnapshotFolder(target.home.path()), before);
    messages.Clear();
}

TEST_F(PackageSecurity, AnOversizedOrMissingPackageFileIsRefusedBeforeReading) {
    const auto big = source.home.path() / "big.fpk";
    testing::WriteBytes(big, {});
    // Only the length is set and no content is written, one byte above the limit, so the size
    // alone has to lead to the refusal.
    std::filesystem::resize_file(big, kMaxPackageBytes + 1);
    FlightPackage p;
    ExpectRefused(ReadFlightPackage(big, p), "oversized");
    SceneryPackage s;
    ExpectRefused(ReadSceneryPackage(source.home.path() / "missing.sca", s), "missing");
    // An empty path also returns false but shows nothing, unlike a missing file, so ExpectRefused
    // with its one message does not fit here.
    EXPECT_FALSE(ReadFlightPackage("", p));
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace vp
