// SPDX-License-Identifier: GPL-3.0-or-later
// The files a scan could not read whole are counted, named and reported before the save.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_service.h"
#include "scenery/areas/area_editor.h"
#include "scenery/scan/area_scan.h"
#include "tools/bglbuilder/bgl_builder.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using namespace bglbuild;

// Builds small scenery files in a temporary folder, scans them as the only area and checks which
// count as damaged or missing, what the user is told and what still reaches the tables. The
// fixture owns the area list, the tables and the scan state; a test writes its files, calls
// MakeArea, queues an answer if a question will come, and then calls Scan. The last two tests need
// no files: they note file indices in a DamagedFileList by hand and compare the text made from it.
// File indices count from 1, in the order in which the area lists its files.
void WriteReportBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A beacon, then a long exclusion section: half of the file keeps the beacon only.
Bytes GoodFile(const std::string& ident, double lat, int exclusions = 1) {
    std::vector<ExclusionSpec> records;
    for (int i = 0; i < exclusions; ++i) records.push_back({3, 1, 51, 50.9, 9.1, 9});
    // The closing entry ends the list and adds no exclusion, so a whole file gives as many table
    // rows as the parameter says.
    records.push_back({0});
    return BglFileBuilder()
        .SetSection(kNdb, BuildNdbSection({{{lat, 8, 100, 25, 350, ident, ident + " BEACON"}}}))
        .SetSection(kExclusions, BuildExclusionSection(records))
        .Build();
}

// Scenery code that jumps back to itself: its walk ends at the step bound.
Bytes EndlessCodeFile() {
    SceneryCodeWriter code;
    // The jump goes backwards, so the walk never comes to End(). The file itself has its full
    // length: it counts as damaged because of the step bound, not because bytes are missing.
    code.Op(0x05).Plain(0x02, 2).Relative(0x0D, -4).End();
    BandSpec band;
    band.Objects.push_back({5, 2, code.Take(), std::nullopt});
    return BglFileBuilder().SetSection(kObjects, BuildObjectSection({band})).Build();
}

Bytes RandomBytes(size_t n) {
    // The fixed seed gives the same bytes in every run and with every standard library, so a
    // failure can be repeated.
    std::mt19937 random(34);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(random() & 0xFF);
    return b;
}

struct ScanReport : ::testing::Test {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
    AreaState areas;
    SceneryTables tables;
    ScanState scan;
    ScanDefaults options;
    ScanWindow window;
    // Initialised from home, so it must stay declared below it. The folder is not created here;
    // each test that writes files creates it first.
    std::filesystem::path dir = home.path() / "Scenery";

    // An area of the named files in the scenery folder, in this order.
    void MakeArea(const std::vector<std::string>& names) {
        SceneryArea a;
        a.Name = "Damaged";
        a.AreaId = 7;
        a.SimType = kAreaSimFs98;
        // Names and directories are parallel lists, and FileCount must grow with them, since a
        // file is found by the same index in both.
        for (const auto& f : names) {
            a.FileNames.push_back(f);
            a.Directories.push_back(dir.string());
            a.FileCount += 1;
        }
        // The first area added gets index 1, the one that Scan() passes on, so a test calls this
        // once.
        areas.AreaList.push_back(a);
    }
    ScanOutcome Scan() {
        // The scan works on the fixture's own members, so a test reads the results from tables,
        // scan and areas afterwards.
        ScanContext c{areas, tables, scan, options, window, {}, nullptr};
        c.decompress.home = home.path();
        return ScanSceneryArea(c, 1, false);
    }
    // Builds the path as the report prints it, with the separator of the platform, so the expected
    // texts hold on each system.
    std::string Native(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(ScanReport, DamagedFilesAreCountedNamedAndTheRestIsKept) {
    std::filesystem::create_directories(dir);
    WriteReportBytes(dir / "GOOD.BGL", GoodFile("GDN", 50));
    const Bytes half = GoodFile("HLF", 40, 40);
    WriteReportBytes(dir / "HALF.BGL", Bytes(half.begin(), half.begin() + half.size() / 2));
    WriteReportBytes(dir / "NOISE.BGL", RandomBytes(4096));
    // A file of no bytes still exists, so it is damaged and not missing, and no question about it
    // comes up during the scan.
    WriteReportBytes(dir / "EMPTY.BGL", {});
    WriteReportBytes(dir / "ENDLESS.BGL", EndlessCodeFile());
    MakeArea({"GOOD.BGL", "HALF.BGL", "NOISE.BGL", "EMPTY.BGL", "ENDLESS.BGL"});

    EXPECT_EQ(Scan(), ScanOutcome::Completed);
    EXPECT_EQ(scan.DamagedFiles.Count(), 4);
    // One report covers all four files. The assertion stops the test here because the next line
    // reads the first message.
    ASSERT_EQ(messages.shown().size(), 1u);
    const auto& shown = messages.shown()[0];
    EXPECT_EQ(shown.icon, MsgIcon::Warning);
    // The files stand in the order of the area. Four is below the five names a report lists, so no
    // line counting further files follows.
    EXPECT_EQ(shown.text,
              "4 scenery files could not be read or were cut short:\r\n'" + Native("HALF.BGL") +
                  "'\r\n'" + Native("NOISE.BGL") + "'\r\n'" + Native("EMPTY.BGL") + "'\r\n'" +
                  Native("ENDLESS.BGL") +
                  "'\r\nThe area holds what could be read; what these files hold beyond it is "
                  "missing.");
    // What could be read is loaded: both beacons (the half file keeps its navaid section).
    ASSERT_EQ(tables.NdbTable.Count(), 2);
    // The tables count from 1 and fill in file order: GOOD.BGL comes before HALF.BGL. The total of
    // 2 also shows that the random bytes gave no beacon.
    EXPECT_EQ(tables.NdbTable[1].Ident, "GDN");
    EXPECT_EQ(tables.NdbTable[2].Ident, "HLF");
    // The good file's exclusion and fewer than the half file's forty.
    EXPECT_GE(tables.ExclusionTable.Count(), 1);
    // Both files whole would give 1 + 40 = 41 exclusions, so a smaller count shows that the cut
    // lost some.
    EXPECT_LT(tables.ExclusionTable.Count(), 41);
    // Damaged files do not keep the area from counting as loaded.
    EXPECT_EQ(areas.LoadedAreas.Count(), 1);
}

TEST_F(ScanReport, SoundFilesGiveNoReport) {
    std::filesystem::create_directories(dir);
    WriteReportBytes(dir / "ONE.BGL", GoodFile("ONE", 50));
    WriteReportBytes(dir / "TWO.BGL", GoodFile("TWO", 51));
    MakeArea({"ONE.BGL", "TWO.BGL"});
    EXPECT_EQ(Scan(), ScanOutcome::Completed);
    EXPECT_EQ(scan.DamagedFiles.Count(), 0);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(tables.NdbTable.Count(), 2);
}

TEST_F(ScanReport, AMissingFileSkippedByTheUserIsReportedToo) {
    std::filesystem::create_directories(dir);
    WriteReportBytes(dir / "ONE.BGL", GoodFile("ONE", 50));
    MakeArea({"ONE.BGL", "GONE.BGL"});
    // Queued before the scan, because the question about GONE.BGL comes up while it runs. Ignore
    // lets the scan go on without the file.
    messages.QueueAnswer(MsgAnswer::Ignore);
    EXPECT_EQ(Scan(), ScanOutcome::Completed);
    EXPECT_EQ(tables.NdbTable.Count(), 1);
    ASSERT_EQ(messages.shown().size(), 2u);  // the question about the file, then the report
    EXPECT_EQ(messages.shown()[1].text, "1 scenery file was not found:\r\n'" + Native("GONE.BGL") +
                                            "'\r\nThe area holds nothing of this file.");
}

TEST_F(ScanReport, ListNamesTheFirstFilesOnceAndCountsTheRest) {
    SceneryArea area;
    // The files need not exist, since the text is made from the area's names and directories
    // alone. File i gets index i, which the notes below refer to.
    for (int32_t i = 1; i <= 7; ++i) AddFileToArea(area, "F" + std::to_string(i), "/d");
    DamagedFileList list;
    for (int32_t i = 1; i <= 7; ++i) list.Note(i);
    list.Note(3);  // found again by the other pass
    EXPECT_EQ(list.Count(), 7);
    // Only the first five indices are kept for naming while all seven are counted; the text
    // derives its "and 2 more" from 7 - 5.
    EXPECT_EQ(list.FirstFiles(FileFault::Damaged), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(DamagedFilesText(list, area),
              "7 scenery files could not be read or were cut short:\r\n'/d/F1'\r\n'/d/F2'\r\n"
              "'/d/F3'\r\n'/d/F4'\r\n'/d/F5'\r\nand 2 more.\r\nThe area holds what could be "
              "read; what these files hold beyond it is missing.");
    list.Clear();
    // An empty list gives an empty text, not a heading with a count of 0.
    EXPECT_EQ(DamagedFilesText(list, area), "");
    EXPECT_EQ(list.Count(FileFault::Damaged), 0);
}

// The report names the missing files apart from the damaged ones, each in the singular for one
// file; a file is counted under the fault found first.
struct FaultCase {
    const char* name;
    std::vector<std::pair<std::string, FileFault>> noted;  // file index = position + 1
    std::string text;
};

TEST_F(ScanReport, MissingAndDamagedFilesEachInTheirOwnWords) {
    constexpr auto kMissing = FileFault::Missing, kDamaged = FileFault::Damaged;
    const std::string missingOne = "The area holds nothing of this file.";
    const std::string damagedOne =
        "The area holds what could be read; what this file holds beyond it is missing.";
    const std::string damagedMore =
        "The area holds what could be read; what these files hold beyond it is missing.";
    // The last row notes the damaged file first and still expects the missing one on top: the
    // blocks are ordered by fault, not by file index, with a blank line between them.
    const FaultCase cases[] = {
        {"one missing",
         {{"A", kMissing}},
         "1 scenery file was not found:\r\n'/d/A'\r\n" + missingOne},
        {"two missing",
         {{"A", kMissing}, {"B", kMissing}},
         "2 scenery files were not found:\r\n'/d/A'\r\n'/d/B'\r\nThe area holds nothing of these "
         "files."},
        {"one damaged",
         {{"A", kDamaged}},
         "1 scenery file could not be read or was cut short:\r\n'/d/A'\r\n" + damagedOne},
        {"two damaged",
         {{"A", kDamaged}, {"B", kDamaged}},
         "2 scenery files could not be read or were cut short:\r\n'/d/A'\r\n'/d/B'\r\n" +
             damagedMore},
        {"one damaged after one missing",
         {{"A", kDamaged}, {"B", kMissing}},
         "1 scenery file was not found:\r\n'/d/B'\r\n" + missingOne +
             "\r\n\r\n1 scenery file could not be read or was cut short:\r\n'/d/A'\r\n" +
             damagedOne},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new area and list for each row, so that file indices start at 1 again.
        SceneryArea area;
        DamagedFileList list;
        for (size_t i = 0; i < c.noted.size(); ++i) {
            AddFileToArea(area, c.noted[i].first, "/d");
            // The first note decides. In the last row B is noted as missing and then as damaged:
            // it stays under missing, and the count is 2, not 3.
            list.Note(static_cast<int32_t>(i + 1), c.noted[i].second);
            // Found again, by the other pass or as the other fault: counted once.
            list.Note(static_cast<int32_t>(i + 1), kDamaged);
        }
        // Without an argument, Count() is the total over both faults.
        EXPECT_EQ(list.Count(), static_cast<int32_t>(c.noted.size()));
        EXPECT_EQ(DamagedFilesText(list, area), c.text);
    }
}

}  // namespace
}  // namespace vp
