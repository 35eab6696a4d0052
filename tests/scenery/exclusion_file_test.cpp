// SPDX-License-Identifier: GPL-3.0-or-later
// The exclusion scenery file: its bytes, the probe, the comparison, and adding and removing one
// in a loaded area.
#include "core/areas/exclusion_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/whole_file.h"
#include "scenery/areas/exclusion_change.h"
#include "tests/scenery/area_window_fixtures.h"
#include "tests/scenery/bgl_test_support.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Writes, probes and reads back the program's exclusion files, then adds and removes such files in
// an area loaded from real files. A change has to keep several things in step: the file on disk,
// the area's file list, its area file, areas.cfg and the loaded records. Records name their file
// by a FileIndex counted from 1, so removing a file lowers the indices behind it. The fixture
// gives each file its own kinds value or beacon ident, which lets a test find a file's records
// again after a reload. The refusal and failure tests check that nothing has moved.
ExclusionRecord Rect(float west, float south, float east, float north, int16_t kinds = 0,
                     int32_t areaId = 0, int32_t fileIndex = 0) {
    ExclusionRecord e;
    e.Rect = {west, south, east, north};
    e.Kinds = kinds;
    e.AreaId = areaId;
    e.FileIndex = fileIndex;
    return e;
}

// Writes the lowest byte first: 128 becomes 80 00 00 00 in hex. The shift works on the unsigned
// value, so negative coordinates keep their bit pattern. The four bytes must already exist in the
// vector.
void PutLong(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// An area of five files: NDB files 1, 2, 4 and 5 with an exclusion each far from the beacons,
// file 3 an exclusion file of the program.
struct ExclusionFile : ::testing::Test, test::AreaHomeFixture {
    ScopedScriptedMessages messages;
    fs::path dir;
    // Indices into AreaList, not area ids; the id is read from the entry where a call needs it.
    int32_t area = 0, other = 0;

    // Each file holds a beacon besides its exclusion, so it counts as scenery and must never be
    // deleted as a mere exclusion file. Ident and kinds mark which file a record came from.
    static void WriteFile(const fs::path& path, double lat, int kinds, const std::string& ident) {
        using namespace bglbuild;
        BglFileBuilder()
            .SetSection(kNdb, BuildNdbSection({{NdbSpec{lat, 8, 100, 25, 350, ident, ident}}}))
            .SetSection(kExclusions, BuildExclusionSection({{3, kinds, -10, -11, -10, -11}, {0}}))
            .WriteTo(path);
    }

    void SetUp() override {
        dir = Folder("Scenery");
        WriteFile(dir / "F1.BGL", 50, 1, "AAA");
        WriteFile(dir / "F2.BGL", 51, 2, "BBB");
        // Kinds 4 appears in this file alone, so ExclusionOfKinds(4) finds its record in the tests
        // below.
        ASSERT_TRUE(WriteExclusionBgl(Rect(20, 20, 21, 21, 4), (dir / "F3.BGL").string()));
        WriteFile(dir / "F4.BGL", 52, 8, "DDD");
        WriteFile(dir / "F5.BGL", 53, 9, "EEE");
        test::WriteNdbFile(Folder("Other") / "O1.BGL", 40, 5, "OOO");
        area = AddArea("Five", dir, {"F1.BGL", "F2.BGL", "F3.BGL", "F4.BGL", "F5.BGL"});
        other = AddArea("Other", Folder("Other"), {"O1.BGL"});
        auto c = Context();
        // Both stored as area files, then loaded: Other first, Five second.
        ASSERT_TRUE(LoadSceneryArea(c, areas.AreaList[other].AreaId, true, false, false));
        ASSERT_TRUE(LoadSceneryArea(c, areas.AreaList[area].AreaId, true, false, false));
        ASSERT_TRUE(LoadSceneryArea(c, areas.AreaList[other].AreaId, false, false, false));
        // The second flag is true only here: it adds this area to the loaded one, where the other
        // calls replace what is loaded.
        ASSERT_TRUE(LoadSceneryArea(c, areas.AreaList[area].AreaId, false, true, false));
        // Drops whatever the loading reported, so the tests can count their own messages from
        // zero.
        messages.Clear();
    }

    // Returns null when no record matches. The pointer leads into the table and must not be used
    // after a reload; look the record up again, or copy it first.
    const ExclusionRecord* ExclusionOfKinds(int kinds) const {
        for (size_t i = 1; i < tables.ExclusionTable.size(); ++i)
            if (tables.ExclusionTable[i].Kinds == kinds) return &tables.ExclusionTable[i];
        return nullptr;
    }
    // Compares only the beginning of the stored ident, so a longer stored text still matches.
    // Returns -1 when nothing is found, which no real file index equals.
    int32_t NdbFileIndex(const std::string& ident) const {
        for (size_t i = 1; i < tables.NdbTable.size(); ++i)
            if (tables.NdbTable[i].Ident.rfind(ident, 0) == 0) return tables.NdbTable[i].FileIndex;
        return -1;
    }
};

TEST_F(ExclusionFile, TheFileByteForByte) {
    // North 50.5, south 50.0, east 8.75, west 8.25 degrees, kinds 5.
    std::vector<uint8_t> expected(148, 0);
    expected[0] = 1;
    // The same four edges stand twice, at 2 for the file's bounds and at 131 inside the exclusion
    // record, each time as north, south, east, west. The values are rounded to whole units: 50.0 x
    // 111130.5556 = 5556527.78 becomes 5556528.
    for (size_t at : {size_t{2}, size_t{131}}) {
        PutLong(expected, at, 5612093);        // 50.5 x 111130.5556
        PutLong(expected, at + 4, 5556528);    // 50.0 x 111130.5556
        PutLong(expected, at + 8, 104391566);  // 8.75 x 46603.3778 x 256
        PutLong(expected, at + 12, 98426334);  // 8.25 x 46603.3778 x 256
    }
    // The offset of the exclusion section, which begins right behind the 128 bytes of header; the
    // record starts there with the 3 below.
    PutLong(expected, 114, 128);
    expected[128] = 3;
    expected[129] = 5;
    // The edges end at 131 + 16 = 147, so one zero byte remains, and it closes the list of
    // records.
    EXPECT_EQ(ExclusionBglBytes(Rect(8.25f, 50.0f, 8.75f, 50.5f, 5)), expected);
}

TEST_F(ExclusionFile, ReadBackByTheSceneryReader) {
    // Southern latitude, western and far eastern longitude in one rectangle: the signs have to
    // survive the way through 32-bit units.
    const std::string path = (home.path() / "VPEXC001.BGL").string();
    ASSERT_TRUE(WriteExclusionBgl(Rect(-3.5f, -34.25f, 151.5f, -33.75f, 10), path));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    ASSERT_EQ(bytes.size(), 148u);
    bgltest::BglReader r;
    // The 4 and the 9 are passed through into the record as file index and area id, as the last
    // two checks show.
    r.Block(bytes, 4, 9);
    ASSERT_EQ(r.tables.ExclusionTable.Count(), 1);
    const ExclusionRecord& e = r.tables.ExclusionTable[1];
    EXPECT_EQ(e.Kinds, 10);
    // Longitude gets the wider tolerance because a float near 151.5 moves in steps of about
    // 1.5e-5. One latitude unit is about 9e-6 degrees, and rounding costs at most half of it.
    EXPECT_NEAR(e.Rect.X1, -3.5, 2e-5);
    EXPECT_NEAR(e.Rect.Y1, -34.25, 1e-5);
    EXPECT_NEAR(e.Rect.X2, 151.5, 2e-5);
    EXPECT_NEAR(e.Rect.Y2, -33.75, 1e-5);
    EXPECT_EQ(e.FileIndex, 4);
    EXPECT_EQ(e.AreaId, 9);
}

TEST_F(ExclusionFile, WriteFailureIsReportedAndLeavesNoFile) {
    // The folder does not exist and the writer does not create it, so opening the file fails.
    const fs::path path = home.path() / "missing-folder" / "VPEXC001.BGL";
    EXPECT_FALSE(WriteExclusionBgl(Rect(0, 0, 1, 1, 1), path.string()));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

TEST_F(ExclusionFile, ProbeResults) {
    const std::string written = (home.path() / "a.bgl").string();
    ASSERT_TRUE(WriteExclusionBgl(Rect(1, 2, 3, 4, 15), written));
    const std::string scenery = (home.path() / "b.bgl").string();
    test::WriteNdbFile(scenery, 50, 8, "ABC");
    // The tested header words are all 0, but the file is longer: not exactly the layout.
    auto bytes = ExclusionBglBytes(Rect(1, 2, 3, 4, 15));
    bytes.push_back(0);
    const std::string longer = (home.path() / "c.bgl").string();
    ASSERT_TRUE(WriteFileAtomically(longer, bytes));
    // A word the old test skipped (at 22, the first VOR channel) set.
    bytes.pop_back();
    // The vector is back to its proper length here, so this one word is the only difference from a
    // valid exclusion file.
    bytes[22] = 1;
    const std::string channel = (home.path() / "d.bgl").string();
    ASSERT_TRUE(WriteFileAtomically(channel, bytes));

    // 0 means exactly the layout the program writes, -1 a file with anything else in it, and -1000
    // a file that is not there. Removal depends on this to spare files with scenery.
    const struct {
        std::string path;
        int32_t probe;
    } cases[] = {{written, 0},
                 {scenery, -1},
                 {longer, -1},
                 {channel, -1},
                 {(home.path() / "none.bgl").string(), -1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ProbeBglSections(c.path), c.probe);
    }
}

TEST_F(ExclusionFile, SameExclusion) {
    const ExclusionRecord a = Rect(8, 50, 9, 51, 3, 7, 2);
    // Edges are compared after ordering, so swapped corners still match, while kinds, area and
    // file must each be equal. The last row differs in one edge only, 9.5 against 9.
    const struct {
        const char* name;
        ExclusionRecord b;
        bool same;
    } cases[] = {
        {"identical", Rect(8, 50, 9, 51, 3, 7, 2), true},
        {"west and east swapped", Rect(9, 50, 8, 51, 3, 7, 2), true},
        {"south and north swapped", Rect(8, 51, 9, 50, 3, 7, 2), true},
        {"other kinds", Rect(8, 50, 9, 51, 1, 7, 2), false},
        {"other area", Rect(8, 50, 9, 51, 3, 8, 2), false},
        {"other file", Rect(8, 50, 9, 51, 3, 7, 3), false},
        {"other edge", Rect(8, 50, 9.5f, 51, 3, 7, 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSameExclusion(a, c.b), c.same);
    }
}

TEST_F(ExclusionFile, RemovingFileThreeOfFiveRenumbersFilesFourAndFive) {
    const ExclusionRecord* own = ExclusionOfKinds(4);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->FileIndex, 3);
    // Taken before the change, as the count in the list goes up by one with the save.
    const int32_t savedBefore = areas.AreaList[area].SaveCount;
    auto c = Context();
    // False as the last argument removes; the kinds value of 0 before it plays no part then.
    ASSERT_TRUE(AddOrRemoveExclusion(c, *own, dir.string(), "F3.BGL", 0, false));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(fs::exists(dir / "F3.BGL"));
    const SceneryArea& a = areas.AreaList[area];
    ASSERT_EQ(a.FileCount, 4);
    // The empty string is slot 0, which is not a file; the real names start at 1.
    EXPECT_EQ(a.FileNames, (std::vector<std::string>{"", "F1.BGL", "F2.BGL", "F4.BGL", "F5.BGL"}));
    EXPECT_EQ(a.SaveCount, savedBefore + 1);
    // The reloaded tables: the records of files 4 and 5 now carry 3 and 4.
    EXPECT_EQ(NdbFileIndex("AAA"), 1);
    // File 4 moved down to 3 and file 5 to 4, while file 1, in front of the gap, kept its number.
    EXPECT_EQ(NdbFileIndex("DDD"), 3);
    EXPECT_EQ(NdbFileIndex("EEE"), 4);
    ASSERT_NE(ExclusionOfKinds(8), nullptr);
    EXPECT_EQ(ExclusionOfKinds(8)->FileIndex, 3);
    EXPECT_EQ(ExclusionOfKinds(9)->FileIndex, 4);
    EXPECT_EQ(ExclusionOfKinds(4), nullptr);
    // The remembered areas in their order, both from their files.
    ASSERT_EQ(areas.LoadedAreas.Count(), 2);
    // The load order has to survive the reload, because the priority of exclusions follows from
    // it.
    EXPECT_EQ(areas.LoadedAreas[1], other);
    EXPECT_EQ(areas.LoadedAreas[2], area);
    // The other area also has records, but its file numbers must not be lowered.
    EXPECT_EQ(NdbFileIndex("OOO"), 1);
    // areas.cfg holds the shorter list.
    AreaState stored;
    ASSERT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
    EXPECT_EQ(stored.AreaList[area].FileCount, 4);
    EXPECT_EQ(stored.AreaList[area].SaveCount, savedBefore + 1);
}

TEST_F(ExclusionFile, AddingWritesTheFileAndRegistersIt) {
    ExclusionRecord pending = Rect(30, 40, 31, 41);
    // The id selects the area that receives the file; without it the record would belong to none.
    pending.AreaId = areas.AreaList[area].AreaId;
    const int32_t savedBefore = areas.AreaList[area].SaveCount;
    auto c = Context();
    // The 6 is the kinds value to write, 2 + 4, since the pending record itself carries 0. That
    // the new file's index is also 6 comes from the five files already in the list.
    ASSERT_TRUE(AddOrRemoveExclusion(c, pending, dir.string(), "VPEXC001.BGL", 6, true));
    // A result of 0 confirms that the written file has the program's own layout and could be
    // removed again later.
    EXPECT_EQ(ProbeBglSections((dir / "VPEXC001.BGL").string()), 0);
    const SceneryArea& a = areas.AreaList[area];
    ASSERT_EQ(a.FileCount, 6);
    EXPECT_EQ(a.FileNames[6], "VPEXC001.BGL");
    EXPECT_EQ(a.Directories[6], dir.string());
    EXPECT_EQ(a.SaveCount, savedBefore + 1);
    const ExclusionRecord* added = ExclusionOfKinds(6);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->FileIndex, 6);
    EXPECT_EQ(added->AreaId, a.AreaId);
    EXPECT_EQ(areas.LoadedAreas[1], other);
    EXPECT_EQ(areas.LoadedAreas[2], area);
    AreaState stored;
    ASSERT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
    EXPECT_EQ(stored.AreaList[area].FileCount, 6);
    EXPECT_EQ(window.redraws > 0, true);
}

TEST_F(ExclusionFile, RefusalsChangeNothing) {
    const struct {
        const char* name;
        const char* file;
        const char* message;
    } cases[] = {
        {"missing file", "NONE.BGL", "not found. Cancelling operation !"},
        {"file with scenery", "F4.BGL", "This file contains Scenery elements, too !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // A copy, not the pointer, so the record stays valid whatever the call does to the table.
        ExclusionRecord pending = *ExclusionOfKinds(8);
        auto context = Context();
        EXPECT_FALSE(AddOrRemoveExclusion(context, pending, dir.string(), c.file, 0, false));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_NE(messages.shown()[0].text.find(c.message), std::string::npos);
        EXPECT_EQ(areas.AreaList[area].FileCount, 5);
        // F4.BGL also holds a beacon, so deleting it would take away more than the exclusion.
        EXPECT_TRUE(fs::exists(dir / "F4.BGL"));
    }
}

TEST_F(ExclusionFile, AnAreaWithoutAreaFileIsRefusedBeforeWriting) {
    // 0 means that no area file belongs to the area, so there is nothing the change could be saved
    // in.
    areas.AreaList[area].DbFileNumber = 0;
    ExclusionRecord pending = Rect(30, 40, 31, 41);
    pending.AreaId = areas.AreaList[area].AreaId;
    auto c = Context();
    EXPECT_FALSE(AddOrRemoveExclusion(c, pending, dir.string(), "VPEXC001.BGL", 6, true));
    // The refusal comes before the first write; otherwise a scenery file would be left behind that
    // no list mentions.
    EXPECT_FALSE(fs::exists(dir / "VPEXC001.BGL"));
    EXPECT_EQ(areas.AreaList[area].FileCount, 5);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("has no area file"), std::string::npos);
}

TEST_F(ExclusionFile, AFileNotInTheListIsNotDeleted) {
    // An exclusion file of the program in the folder, but not one of the area's files.
    ASSERT_TRUE(WriteExclusionBgl(Rect(1, 1, 2, 2, 1), (dir / "LOOSE.BGL").string()));
    ExclusionRecord pending = *ExclusionOfKinds(4);
    auto c = Context();
    // LOOSE.BGL has the right layout and would pass the probe, so the refusal rests only on its
    // absence from the area's list.
    EXPECT_FALSE(AddOrRemoveExclusion(c, pending, dir.string(), "LOOSE.BGL", 0, false));
    EXPECT_TRUE(fs::exists(dir / "LOOSE.BGL"));
    EXPECT_EQ(areas.AreaList[area].FileCount, 5);
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::vector<uint8_t> b;
    // A failed read marks the test as failed but still returns, with an empty vector, as a fatal
    // check cannot be used in a function that returns a value.
    EXPECT_TRUE(ReadWholeFile(path, b)) << path;
    return b;
}

TEST_F(ExclusionFile, AFailedSaveChangesNothingOnDisk) {
    // The area file or the file list cannot be written (a folder stands at its temporary name):
    // the write is reported, and the exclusion file, the area file and areas.cfg stay as they
    // were, as do the area's list and the loaded records.
    const fs::path areaFile = AreaFilePath(home.path(), area);
    const fs::path catalogue = AreaCataloguePath(home.path());
    // Both directions of the change meet both files that must be saved, so each of the two writes
    // fails once while adding and once while removing.
    const struct {
        const char* name;
        bool add;
        fs::path blocked;
    } cases[] = {
        {"add, area file", true, areaFile},
        {"remove, area file", false, areaFile},
        {"add, file list", true, catalogue},
        {"remove, file list", false, catalogue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes and list entry are captured anew in each case. The entry is a copy, as a reference
        // would follow any change and always compare equal.
        const auto areaBytes = ReadBytes(areaFile);
        const auto catalogueBytes = ReadBytes(catalogue);
        const auto f3Bytes = ReadBytes(dir / "F3.BGL");
        const SceneryArea before = areas.AreaList[area];
        const fs::path temp = c.blocked.string() + ".tmp";
        // The file is written under this temporary name first; a folder of the same name makes
        // that step fail while the real file stays readable.
        fs::create_directories(temp);
        messages.Clear();
        ExclusionRecord pending = Rect(30, 40, 31, 41);
        pending.AreaId = before.AreaId;
        if (!c.add) pending = *ExclusionOfKinds(4);
        auto context = Context();
        EXPECT_FALSE(AddOrRemoveExclusion(context, pending, dir.string(),
                                          c.add ? "VPEXC001.BGL" : "F3.BGL", 6, c.add));
        // Taken away before the checks, so the next case blocks only its own file and the last
        // call of the test can succeed.
        fs::remove(temp);
        ASSERT_EQ(messages.shown().size(), 1u);
        // The single message must name the file that could not be saved, which tells the area
        // file's failure from the file list's.
        EXPECT_NE(messages.shown()[0].text.find(c.blocked.string()), std::string::npos);
        EXPECT_NE(messages.shown()[0].text.find("could not be written"), std::string::npos);
        EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
        EXPECT_FALSE(fs::exists(dir / "VPEXC001.BGL"));
        EXPECT_EQ(ReadBytes(dir / "F3.BGL"), f3Bytes);
        EXPECT_EQ(ReadBytes(areaFile), areaBytes);
        EXPECT_EQ(ReadBytes(catalogue), catalogueBytes);
        const SceneryArea& a = areas.AreaList[area];
        EXPECT_EQ(a.FileCount, 5);
        EXPECT_EQ(a.FileNames, before.FileNames);
        EXPECT_EQ(a.SaveCount, before.SaveCount);
        AreaState stored;
        ASSERT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
        // The catalogue is also read back as a list, which shows that it is still usable and names
        // the same files.
        EXPECT_EQ(stored.AreaList[area].FileNames, before.FileNames);
        // Both areas loaded again from their files, with the exclusion of file 3.
        ASSERT_EQ(areas.LoadedAreas.Count(), 2);
        ASSERT_NE(ExclusionOfKinds(4), nullptr);
        EXPECT_EQ(ExclusionOfKinds(4)->FileIndex, 3);
        EXPECT_EQ(ExclusionOfKinds(6), nullptr);
        // Still 4: had the removal got as far as renumbering, this would be 3.
        EXPECT_EQ(NdbFileIndex("DDD"), 4);
    }
    // Once the file can be written again, the same change goes through.
    auto context = Context();
    EXPECT_TRUE(
        AddOrRemoveExclusion(context, *ExclusionOfKinds(4), dir.string(), "F3.BGL", 0, false));
    EXPECT_FALSE(fs::exists(dir / "F3.BGL"));
}

TEST_F(ExclusionFile, LoweringFileIndicesTouchesEveryTableOfTheArea) {
    SceneryTables t;
    t.NdbTable.push_back(test::Navaid<NdbRecord>("A", 1, 1, 300));
    t.NdbTable[1].AreaId = 5;
    t.NdbTable[1].FileIndex = 4;
    t.AirportTable.push_back(test::Airport("EDDF", 8, 50, 5));
    t.AirportTable[1].FileIndex = 5;
    t.VorTable.push_back(test::Navaid<VorRecord>("B", 1, 1, 110));
    t.VorTable[1].AreaId = 6;  // another area keeps its index
    t.VorTable[1].FileIndex = 4;
    t.ExclusionTable.push_back(Rect(0, 0, 1, 1, 1, 5, 2));
    // Stands for removing file 3 of area 5. Indices above 3 drop by one, so the NDB goes from 4 to
    // 3 and the airport from 5 to 4; the exclusion's 2 lies below and stays.
    LowerFileIndices(t, 5, 3);
    EXPECT_EQ(t.NdbTable[1].FileIndex, 3);
    EXPECT_EQ(t.AirportTable[1].FileIndex, 4);
    EXPECT_EQ(t.VorTable[1].FileIndex, 4);
    EXPECT_EQ(t.ExclusionTable[1].FileIndex, 2);
}

}  // namespace
}  // namespace vp
