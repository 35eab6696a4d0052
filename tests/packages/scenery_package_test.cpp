// Scenery area packages: the packed record, export and import as new areas.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/store/file_envelope.h"
#include "packages/flight_package.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"
#include "scenery/scan/scan_tables.h"
#include "scenery_test_areas.h"

namespace vp {
namespace {

using testing::SceneryTestAreas;

// Checks scenery area packages from the exact bytes of the record to the tables loaded from an
// imported area. Each test starts from a fresh home folder with one scanned area at index 1 and an
// unscanned one at index 2, so a first import lands at index 3. Exports go to a file in that
// folder, which is read back and imported into the same state. Since the source area stays beside
// its copy, the two can be compared directly.
class SceneryPackageTest : public ::testing::Test {
  protected:
    ScopedScriptedMessages messages;
    SceneryTestAreas a;
    std::filesystem::path PackagePath() const { return a.home.path() / "Scenery Area.sca"; }
};

// Within the tests this name hides the package record of the same name, which is why they write
// vp::SceneryPackage for the record.
class SceneryPackage : public SceneryPackageTest {};

TEST_F(SceneryPackage, EmptyDescriptionAndSourceHaveLengthZeroAndEachArrayTakesTwelveBytes) {
    ASSERT_TRUE(ExportSceneryArea(a.home.path(), PackagePath(), "", a.state.AreaList[1]));
    const auto bytes = testing::ReadBytes(PackagePath());
    RecordWriter w;
    w.WritePlainText("J22d56");
    // Given by its bits, so that the comparison rests on four exact bytes and not on how a decimal
    // is rounded.
    w.WriteSingle(std::bit_cast<float>(0x3F8CCCCDu));
    // The source has a Long as its length and the description below an Integer; at length zero no
    // text follows either.
    w.WriteLong(0);  // source length
    w.WriteString("Demo World");
    w.WriteInteger(0);  // description length
    w.WriteLong(kAreaSimFs98);
    // The exported area lists one file, but the package carries none: the count is 0 and both
    // arrays shrink to their single empty element.
    w.WriteLong(0);  // FileCount
    for (int array = 0; array < 2; ++array) {
        // one dimension, one element, lower bound 0, one empty String: 12 bytes
        const std::vector<uint8_t> packed = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        w.WriteBytes(packed);
    }
    // The area itself has file number 1, id 5 and save count 7. The package holds 0, 0 and 1
    // instead, and an import gives the new area its own number and id.
    w.WriteInteger(0);  // DbFileNumber
    w.WriteLong(0);     // AreaId
    w.WriteLong(1);     // SaveCount
    // The area file follows its length unchanged, byte for byte, and ends the record.
    const auto data = a.AreaFileBytes(1);
    w.WriteLong(static_cast<int32_t>(data.size()));
    w.WriteBytes(data);
    EXPECT_EQ(bytes, w.Bytes());
    EXPECT_TRUE(messages.shown().empty());
}

// An area file just under the import's cap makes a package above it: the export refuses it,
// as the import would refuse the package.
TEST_F(SceneryPackage, APackageLargerThanAnImportReadsIsNotExported) {
    const auto areaFile = AreaFilePath(a.home.path(), 1);
    // The name "Demo World" alone takes 10 bytes, and the other fields come on top, so the package
    // passes the cap although the area file stays below it.
    std::filesystem::resize_file(areaFile, kMaxPackageBytes - 10);  // sparse: no disk taken
    EXPECT_FALSE(ExportSceneryArea(a.home.path(), PackagePath(), "", a.state.AreaList[1]));
    // The refusal must leave nothing at the path, not even an empty file.
    EXPECT_FALSE(std::filesystem::exists(PackagePath()));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              WriteFailedText(PackagePath().string(),
                              "The package would be larger than an import reads (256 MB)."));
}

TEST_F(SceneryPackage, ImportingTwiceGivesTwoAreasWithTheirOwnIdsAndFiles) {
    ASSERT_TRUE(
        ExportSceneryArea(a.home.path(), PackagePath(), "Desc", a.state.AreaList[1], "Tester"));
    vp::SceneryPackage p;
    ASSERT_TRUE(ReadSceneryPackage(PackagePath(), p));
    EXPECT_EQ(p.Source, "Tester");
    EXPECT_EQ(
        ImportSceneryPackage(a.home.path(), a.state, p, "{I} " + p.Area.Name, p.Area.Description),
        3);
    EXPECT_EQ(
        ImportSceneryPackage(a.home.path(), a.state, p, "{I} " + p.Area.Name, p.Area.Description),
        4);
    // The same record is imported twice, so whatever differs between the areas was given by the
    // import: ids 3 + 4 = 7 and 4 + 4 = 8, and file numbers equal to the index.
    for (int32_t k : {3, 4}) {
        const SceneryArea& area = a.state.AreaList[k];
        EXPECT_EQ(area.Name, "{I} Demo World");
        EXPECT_EQ(area.Description, "Desc");
        EXPECT_EQ(area.DbFileNumber, k);
        EXPECT_EQ(area.AreaId, k + 4);  // the counter was 6
        EXPECT_EQ(area.SaveCount, 1);
        EXPECT_EQ(area.FileCount, 0);
        // The one name is the unused element 0, which fits a file count of 0.
        EXPECT_EQ(area.FileNames.size(), 1u);
        EXPECT_EQ(a.AreaFileBytes(k), a.AreaFileBytes(1));
    }
    EXPECT_EQ(a.state.AreaIdCounter, 8);
    // The catalogue on disk must match the state in memory. Comparing the encoded forms covers
    // every field the encoder writes.
    AreaState stored;
    ASSERT_EQ(ReadAreaCatalogue(a.home.path(), stored), AreaCatalogueResult::Read);
    EXPECT_EQ(EncodeAreaCatalogue(stored), EncodeAreaCatalogue(a.state));
}

TEST_F(SceneryPackage, ExportingOverALongerPackageLeavesNoOldBytes) {
    testing::WriteBytes(PackagePath(), std::vector<uint8_t>(1 << 16, 0xAB));
    ASSERT_TRUE(ExportSceneryArea(a.home.path(), PackagePath(), "", a.state.AreaList[1]));
    const auto bytes = testing::ReadBytes(PackagePath());
    EXPECT_LT(bytes.size(), 1u << 16);
    // Package() keeps the description "Around Frankfurt" while this export passes an empty one, so
    // the file is shorter by exactly those 16 letters; the length field stays.
    EXPECT_EQ(bytes.size(),
              EncodeSceneryPackage(a.Package()).size() - a.state.AreaList[1].Description.size());
}

TEST_F(SceneryPackage, TheImportedAreaLoadsWithTheExportedOnesCounts) {
    ASSERT_TRUE(ExportSceneryArea(a.home.path(), PackagePath(), "", a.state.AreaList[1]));
    vp::SceneryPackage p;
    ASSERT_TRUE(ReadSceneryPackage(PackagePath(), p));
    const int32_t k = ImportSceneryPackage(a.home.path(), a.state, p, "{I} Demo World", "");
    ASSERT_EQ(k, 3);
    auto counts = [&](int32_t index) {
        // New tables for each call, so that one area's records are not added to the other's
        // counts.
        SceneryTables tables;
        ScanState scan;
        EXPECT_TRUE(LoadAndMergeArea(a.home.path(), index, tables, a.state, scan, false, true,
                                     SilentProgress()));
        return std::vector<int32_t>{tables.AirportTable.Count(), tables.RunwayTable.Count(),
                                    tables.VorTable.Count(),     tables.NdbTable.Count(),
                                    tables.IlsTable.Count(),     tables.RoadLines.Count(),
                                    tables.SurfaceTable.Count()};
    };
    const auto exported = counts(1);
    EXPECT_EQ(counts(k), exported);
    // A fixed number, because two empty loads would also be equal.
    EXPECT_EQ(exported[0], 2);
}

TEST_F(SceneryPackage, RecordsOfTheImportedAreaTakeItsOwnAreaIdAndTheFileStaysAsItWas) {
    // Imports the record straight from memory, without a package file in between.
    const int32_t k = ImportSceneryPackage(a.home.path(), a.state, a.Package(), "{I} Copy", "");
    ASSERT_EQ(k, 3);
    const int32_t id = a.state.AreaList[k].AreaId;
    ASSERT_EQ(id, 7);
    SceneryTables tables;
    ScanState scan;
    ASSERT_TRUE(
        LoadAndMergeArea(a.home.path(), k, tables, a.state, scan, false, true, SilentProgress()));
    // Without at least one airport the loop below would check nothing.
    ASSERT_GE(tables.AirportTable.Count(), 1);
    for (int32_t i = 1; i <= tables.AirportTable.Count(); ++i)
        EXPECT_EQ(tables.AirportTable[i].AreaId, id);
    EXPECT_EQ(tables.VorTable[1].AreaId, id);
    EXPECT_EQ(tables.NdbTable[1].AreaId, id);
    EXPECT_EQ(tables.IlsTable[1].AreaId, id);
    EXPECT_EQ(tables.MarkerTable[1].AreaId, id);
    EXPECT_EQ(tables.ExclusionTable[1].AreaId, id);
    // The copied file still equals the source's, so the id 7 seen above is set while loading and
    // not written into the file.
    EXPECT_EQ(a.AreaFileBytes(k), a.AreaFileBytes(1));
}

TEST_F(SceneryPackage, ExportListsOnlyAreasWithAnAreaFile) {
    // Has a file number but no file on disk, unlike the unscanned area, which was never given a
    // number. Neither may be listed, leaving index 1.
    SceneryArea missing;
    missing.Name = "File gone";
    missing.DbFileNumber = 3;
    a.state.AreaList.push_back(missing);
    EXPECT_EQ(ExportableAreas(a.home.path(), a.state), (std::vector<int32_t>{1}));
}

}  // namespace
}  // namespace vp
