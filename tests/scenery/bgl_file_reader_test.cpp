// SPDX-License-Identifier: GPL-3.0-or-later
// Reading whole scenery files: header, section order, scan options, missing files, bounds.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/message_service.h"
#include "platform/whole_file.h"
#include "tests/scenery/bgl_test_support.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using namespace bglbuild;
using bgltest::BglReader;

namespace fs = std::filesystem;

// A file with one record in each of the sections this reader knows.
BglFileBuilder FullFile() {
    SceneryCodeWriter code;
    // Opcode 0x02 is there to be counted: CountOf(0x02) tells the tests whether the object section
    // was read.
    code.Plain(0x02, 2).End();
    BandSpec band;
    band.Objects.push_back({5, 2, code.Take(), std::nullopt});
    RadioSpec vor;
    vor.Ident = "VVV";
    BglFileBuilder b;
    // The bounds go in as north, south, east, west. Each section holds a single record, so a count
    // of 1 means read and 0 means skipped; the exclusions close with their end byte.
    b.Bounds(51, 49, 9, 7)
        .SetSection(kNdb, BuildNdbSection({{{50, 8, 0, 1, 300, "NNN", "N"}}}))
        .SetSection(kVorIls, BuildVorIlsSection({{{{vor}}}}))
        .SetSection(kObjects, BuildObjectSection({band}))
        .SetSection(kMarkers, BuildMarkerSection({{{4, 10, 50, 8, 0}}}))
        .SetSection(kExclusions, BuildExclusionSection({{3, 1, 1, 0, 1, 0}, {0}}));
    // Returned as a builder and not as bytes, so that a test can still overwrite header slots or
    // write the file to disk.
    return b;
}

// Kept outside the tests because CountFacility receives only the file context and an offset. A
// test has to set the count back to 0 before it uses it.
int facilityCalls = 0;
// Starts at 1 so that the expected offset 0 can only come from a call.
uint32_t facilityOffset = 1;
void CountFacility(BglFileContext&, uint32_t offset) {
    ++facilityCalls;
    facilityOffset = offset;
}

TEST(BglFileReader, AllZeroHeaderReadsNothingAndReturnsOne) {
    testing::TempFolder dir;
    ByteWriter zeros;
    // 0x7E bytes are a full header; the last test shows that one byte less is not enough.
    zeros.Zeros(0x7E);
    BglFileBuilder().Trailer(zeros.Take()).WriteTo((dir.path() / "zero.bgl").string());
    SceneryTables tables;
    ScanState scan;
    ScopedScriptedMessages messages;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile((dir.path() / "zero.bgl").string(), bytes));
    // Both passes run over the same tables and scan state, so the zero counts below hold for the
    // two together.
    for (int pass : {1, 0})
        ReadSceneryBytes(ByteView(bytes), (dir.path() / "zero.bgl").string(), 1, 1, pass, tables,
                         scan);
    EXPECT_EQ(tables.NdbTable.Count() + tables.VorTable.Count() + tables.ExclusionTable.Count(), 0);
    for (int64_t c : scan.OpcodeCounts) EXPECT_EQ(c, 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST(BglFileReader, ReadsEverySectionInTheBlockPass) {
    BglReader r;
    r.Block(FullFile().Build());
    EXPECT_EQ(r.tables.NdbTable.Count(), 1);
    EXPECT_EQ(r.tables.VorTable.Count(), 1);
    EXPECT_EQ(r.tables.MarkerTable.Count(), 1);
    EXPECT_EQ(r.tables.ExclusionTable.Count(), 1);
    EXPECT_EQ(r.CountOf(0x02), 1);
}

TEST(BglFileReader, NavaidsSwitchedOffLeaveTheOtherSections) {
    BglReader r;
    // One option governs NDBs, VORs and markers alike; exclusions and scenery code do not depend
    // on it. It has to be set before Block, which does the reading.
    r.scan.Options.INIScanNavaids = false;
    r.Block(FullFile().Build());
    EXPECT_EQ(r.tables.NdbTable.Count(), 0);
    EXPECT_EQ(r.tables.VorTable.Count(), 0);
    EXPECT_EQ(r.tables.MarkerTable.Count(), 0);
    EXPECT_EQ(r.tables.ExclusionTable.Count(), 1);
    EXPECT_EQ(r.CountOf(0x02), 1);
}

TEST(BglFileReader, LibraryPassReadsNothingElse) {
    BglReader r;
    r.Library(FullFile().Build());
    EXPECT_EQ(
        r.tables.NdbTable.Count() + r.tables.ExclusionTable.Count() + r.tables.MarkerTable.Count(),
        0);
    // No opcode is counted either, so a library pass followed by a block pass over the same file
    // does not count its code twice.
    EXPECT_EQ(r.TotalCount(), 0);
}

TEST(BglFileReader, FacilityMarkerAloneCallsTheFacilityReader) {
    BglReader r;
    r.handlers.Facility = CountFacility;
    facilityCalls = 0;
    // The file has the marker but no sections, so the call cannot hang on any section being
    // present.
    r.Block(BglFileBuilder().FacilityMarker().Build());
    EXPECT_EQ(facilityCalls, 1);
    EXPECT_EQ(facilityOffset, 0u);
    r.Library(BglFileBuilder().FacilityMarker().Build());
    EXPECT_EQ(facilityCalls, 1);  // not in the library pass
    // The same slot with another value is not taken for the marker, so the count stays at 1.
    r.Block(BglFileBuilder().SetSlotValue(kFacilityMark, 0x87654320).Build());
    EXPECT_EQ(facilityCalls, 1);
}

TEST(BglFileReader, MissingFileInTheLibraryPassAsksAbortRetryIgnore) {
    testing::TempFolder dir;
    const std::string path = (dir.path() / "missing.bgl").string();
    ScopedScriptedMessages messages;
    // Answers are used up in this order. Retry makes the check look for the file again, which
    // brings up a second box, and Ignore then ends it as skipped. That is why two messages are
    // expected below.
    messages.QueueAnswer(MsgAnswer::Retry);
    messages.QueueAnswer(MsgAnswer::Ignore);
    EXPECT_EQ(CheckSceneryPath(path, kPlainFileMask, true), kScenerySkipped);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "Scenery file or directory '" + path + "' not found.");
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::AbortRetryIgnore);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
    // Drops the boxes seen so far, so that the last check of this test can expect an empty list.
    messages.Clear();
    messages.QueueAnswer(MsgAnswer::Abort);
    EXPECT_EQ(CheckSceneryPath(path, kPlainFileMask, true), kSceneryAbort);
    messages.Clear();
    // With the last argument false nobody is asked: the missing file is skipped without a box.
    EXPECT_EQ(CheckSceneryPath(path, kPlainFileMask, false), kScenerySkipped);
    EXPECT_TRUE(messages.shown().empty());
}

TEST(BglFileReader, PathChecks) {
    testing::TempFolder dir;
    FullFile().WriteTo((dir.path() / "a.bgl").string());
    ScopedScriptedMessages messages;
    EXPECT_TRUE(SceneryPathExists((dir.path() / "a.bgl").string(), kPlainFileMask, true));
    EXPECT_TRUE(SceneryPathExists(dir.path().string(), kDirectoryMask, true));
    // The path exists, but a folder does not satisfy the plain-file mask.
    EXPECT_FALSE(SceneryPathExists(dir.path().string(), kPlainFileMask, false));
    // Has to stand before the next check, which does show a message.
    EXPECT_TRUE(messages.shown().empty());
    // A folder that cannot be listed (no such drive) counts as missing, with the warning.
    EXPECT_FALSE(SceneryPathExists("/no-such-drive-vp/scenery", kDirectoryMask, true));
    ASSERT_EQ(messages.shown().size(), 1u);
    // Only OK is offered: SceneryPathExists merely reports, while CheckSceneryPath lets the user
    // choose between abort, retry and ignore.
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(messages.shown()[0].text,
              "Scenery file or directory '/no-such-drive-vp/scenery' not found.");
    EXPECT_EQ(CheckSceneryPath((dir.path() / "a.bgl").string(), kPlainFileMask, true),
              kSceneryFileRead);
    EXPECT_EQ(CheckSceneryPath((dir.path() / "b.bgl").string(), kPlainFileMask, false),
              kScenerySkipped);
}

TEST(BglFileReader, PathChecksWithWildcards) {
    testing::TempFolder dir;
    // The name is in capitals so that the lower-case pattern *.bgl in the first row tests matching
    // without regard to case.
    FullFile().WriteTo((dir.path() / "AP.BGL").string());
    std::filesystem::create_directory(dir.path() / "Texture");
    ScopedScriptedMessages messages;
    const std::string d = dir.path().string();
    const struct {
        std::string path;
        int mask;
        bool exists;
    } cases[] = {
        {d + "/*.bgl", kPlainFileMask, true},  // without regard to case
        {d + "/A?.BGL", kPlainFileMask, true}, {d + "/*.txt", kPlainFileMask, false},
        {d + "/Tex*", kPlainFileMask, false},  // a folder is no plain file
        {d + "/Tex*", kDirectoryMask, true},   {d + "/none/*.bgl", kPlainFileMask, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The two functions must agree on every pattern: what exists is to be read, what does not
        // is skipped.
        EXPECT_EQ(SceneryPathExists(c.path, c.mask, false), c.exists);
        EXPECT_EQ(CheckSceneryPath(c.path, c.mask, false),
                  c.exists ? kSceneryFileRead : kScenerySkipped);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST(BglFileReader, BoundsFromTheFirstEighteenBytes) {
    testing::TempFolder dir;
    FullFile().WriteTo((dir.path() / "a.bgl").string());
    CoverageRecord record;
    ReadBglBounds(dir.path().string(), "a.bgl", record);
    EXPECT_EQ(record.FileName, "a.bgl");
    EXPECT_EQ(record.Folder, dir.path().string());
    EXPECT_NEAR(record.North, 51, 1e-5);
    EXPECT_NEAR(record.South, 49, 1e-5);
    EXPECT_NEAR(record.East, 9, 1e-5);
    EXPECT_NEAR(record.West, 7, 1e-5);
    CoverageRecord missing;
    // A value no file supplied. Finding 12 again below shows that a failed read leaves the bounds
    // alone, though it still fills in the file name.
    missing.North = 12;
    EXPECT_FALSE(ReadBglBounds(dir.path().string(), "none.bgl", missing));
    EXPECT_EQ(missing.FileName, "none.bgl");
    EXPECT_EQ(missing.North, 12);
}

TEST(BglFileReader, CodeStateStartsAfreshForEveryFile) {
    SceneryCodeWriter first;
    // Sets the reference point, scale and colour to values unlike the starting ones, so that
    // anything carried into the second file would show, such as 47 for RefLat or 3 for
    // CurrentColor.
    first.RefPoint(0x2F, 0.5, 47, 8, 400).Colour(0x14, 3).End();
    SceneryCodeWriter second;
    // Opcode 0x05 is what makes the recording handlers note the code state. The first file has
    // none, so exactly one state is seen, that of the second file.
    second.Op(0x05).End();
    BglReader r;
    r.handlers = bgltest::RecordingHandlers();
    r.Block(bgltest::FileWithCode(first.Take()), 1);
    r.Block(bgltest::FileWithCode(second.Take()), 2);
    ASSERT_EQ(bgltest::Seen().size(), 1u);
    const CodeState& code = bgltest::Seen()[0].Code;
    EXPECT_EQ(code.RefLat, 0);
    EXPECT_EQ(code.RefLon, 0);
    EXPECT_EQ(code.RefAlt, 0);
    EXPECT_EQ(code.CodeScale, 1);
    EXPECT_EQ(code.LonFactor, 1);
    EXPECT_EQ(code.CurrentColor, -1);
}

TEST(BglFileReader, TextureNumbersResolveAgainstTheirOwnFile) {
    // File 1 has a water library; file 2 none. Texture 0 is water only in file 1.
    LibraryWriter lib;
    lib.Reference(0).Header({{WaterTextureId, "water"}}).End();
    BandSpec band;
    band.Objects.push_back({14, 2, lib.Take(), std::nullopt});
    SceneryCodeWriter code;
    code.Op(0x05).End();
    band.Objects.push_back({5, 2, code.Take(), std::nullopt});
    const Bytes withLibrary =
        BglFileBuilder().SetSection(kObjects, BuildObjectSection({band})).Build();
    SceneryCodeWriter code2;
    code2.Op(0x05).End();
    const Bytes without = bgltest::FileWithCode(code2.Take());
    BglReader r;
    r.handlers = bgltest::RecordingHandlers();
    // Both library passes run before either block pass, so file 1's water library is already known
    // while file 2 is read. Only the file number, 1 or 2, keeps texture 0 of one apart from
    // texture 0 of the other.
    r.Library(withLibrary, 1);
    r.Library(without, 2);
    r.Block(withLibrary, 1);
    r.Block(without, 2);
    ASSERT_EQ(bgltest::Seen().size(), 2u);
    EXPECT_TRUE(bgltest::Seen()[0].WaterTexture0);
    EXPECT_FALSE(bgltest::Seen()[1].WaterTexture0);
}

TEST(BglFileReader, ShortHeaderAndOffsetsPastTheEndReadNothing) {
    const Bytes full = FullFile().Build();
    BglReader shortHeader;
    // 0x7D bytes are one short of the header, so not even the sections whose slots are complete
    // are read.
    shortHeader.Block(Bytes(full.begin(), full.begin() + 0x7D));
    EXPECT_EQ(shortHeader.tables.NdbTable.Count(), 0);
    // The file size itself is already past the end, as the last byte lies at size - 1. With
    // 0xFFFFFFFF any length added in 32 bits would wrap round to a small offset and seem to lie
    // inside the file.
    for (uint32_t past : {static_cast<uint32_t>(full.size()),
                          static_cast<uint32_t>(full.size() + 1000), 0xFFFFFFFFu}) {
        BglReader r;
        BglFileBuilder b = FullFile();
        // Only the three navaid slots are bent. Each must be refused by itself, without ending the
        // reading of the file.
        b.SetSlotValue(kNdb, past).SetSlotValue(kVorIls, past).SetSlotValue(kMarkers, past);
        r.Block(b.Build());
        EXPECT_EQ(
            r.tables.NdbTable.Count() + r.tables.VorTable.Count() + r.tables.MarkerTable.Count(),
            0);
        EXPECT_EQ(r.tables.ExclusionTable.Count(), 1);  // the others are still read
        EXPECT_EQ(r.CountOf(0x02), 1);
    }
}

}  // namespace
}  // namespace vp
