// SPDX-License-Identifier: GPL-3.0-or-later
// Object section: bands, object headers, the two passes and the progress panels.
#include <gtest/gtest.h>

#include "scenery/bgl/object_section.h"
#include "tests/scenery/bgl_test_support.h"

namespace vp {
namespace {

using namespace bglbuild;
using bgltest::BglReader;

// Keeps each reported percentage in order, so a test can compare the whole sequence and notice a
// missing or an extra step.
struct RecordingProgress : ScanProgress {
    std::vector<int> bands, blocks;
    void SetBandPercent(int p) override { bands.push_back(p); }
    void SetBlockPercent(int p) override { blocks.push_back(p); }
};

// Code that counts one 0x02 and ends.
Bytes Code(int opcode = 0x02) {
    SceneryCodeWriter c;
    c.Plain(opcode, 2).End();
    return c.Take();
}

// All references name header 0, which is written behind them. Their number is the mark by which a
// test tells which band's library was read.
Bytes LibraryBody(int references) {
    LibraryWriter w;
    for (int k = 0; k < references; ++k) w.Reference(0);
    w.Header({{WaterTextureId, "water"}}).End();
    return w.Take();
}

Bytes FileWithBands(const std::vector<BandSpec>& bands) {
    // Only the object section is set, so no later section bounds the last band.
    return BglFileBuilder().SetSection(kObjects, BuildObjectSection(bands)).Build();
}

TEST(BglObjectSection, NoDirectoryMeansNoBands) {
    ByteWriter section;
    section.U8(0x16).Zeros(20);
    BglReader r;
    RecordingProgress progress;
    r.scan.Progress = &progress;
    r.Block(BglFileBuilder().SetSection(kObjects, section.Take()).Build());
    EXPECT_EQ(r.TotalCount(), 0);
    // The block pass reports 100 at its end even when it found no band.
    EXPECT_EQ(progress.bands, (std::vector<int>{100}));
}

TEST(BglObjectSection, FourBandsShowTwentyPercentSteps) {
    std::vector<BandSpec> bands(4);
    for (auto& b : bands) b.Objects.push_back({5, 2, Code(), std::nullopt});
    BglReader r;
    RecordingProgress progress;
    r.scan.Progress = &progress;
    r.Block(FileWithBands(bands));
    // Band k of n shows k * 100 / (n + 1), so four bands give 20 to 80, and the closing 100 comes
    // from the end of the pass.
    EXPECT_EQ(progress.bands, (std::vector<int>{20, 40, 60, 80, 100}));
    EXPECT_EQ(r.CountOf(0x02), 4);
    // The sum is cut to a whole number, not rounded: 0.25, 0.5 and 0.75 show as 0, and the fourth
    // object makes it 1.
    EXPECT_EQ(progress.blocks, (std::vector<int>{0, 0, 0, 1}));  // 0.25 per object
}

// The library pass looks at band 1 only: the band panel shows that band's share, and nothing
// when there is no band 1 to read; 100 belongs to the block pass's end.
TEST(BglObjectSection, LibraryPassShowsTheFirstBandOnly) {
    BandSpec used, empty;
    used.Objects.push_back({14, 2, LibraryBody(1), std::nullopt});
    // A start of 0 marks the directory entry as empty, but the entry keeps its place in the
    // directory.
    empty.Start = 0;
    ByteWriter noDirectory;
    noDirectory.U8(0x16).Zeros(20);
    const struct {
        const char* what;
        Bytes file;
        std::vector<int> bands;
    } kCases[] = {
        {"four bands", FileWithBands({used, used, used, used}), {20}},
        {"band 1 empty", FileWithBands({empty, used}), {}},
        {"no directory", BglFileBuilder().SetSection(kObjects, noDirectory.Take()).Build(), {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh reader and recorder for each case keep the percentages of one file out of the
        // next comparison.
        BglReader r;
        RecordingProgress progress;
        r.scan.Progress = &progress;
        r.Library(c.file);
        EXPECT_EQ(progress.bands, c.bands);
    }
}

TEST(BglObjectSection, LibraryPassReadsTypeFourteenOfTheFirstBandOnly) {
    BandSpec first, second;
    first.Objects.push_back({14, 2, LibraryBody(2), std::nullopt});
    first.Objects.push_back({5, 2, Code(), std::nullopt});
    second.Objects.push_back({14, 2, LibraryBody(3), std::nullopt});
    BglReader r;
    // The tables are kept under the number given here, so LibraryOf must be asked with the same 4.
    r.Library(FileWithBands({first, second}), 4);
    EXPECT_EQ(r.TotalCount(), 0);  // no scenery code in the library pass
    const LibraryObjectTables& lib = r.scan.LibraryOf(4);
    // 2 references mean that only the first band was read; the second alone would give 3, both
    // together 5.
    EXPECT_EQ(lib.References.size(), 2u);
    EXPECT_EQ(lib.Headers.size(), 1u);
    EXPECT_TRUE(IsWaterTexture(lib, 1));
}

TEST(BglObjectSection, LibraryPassNeverReadsTheSecondBandEvenWhenTheFirstIsEmpty) {
    BandSpec empty, second;
    empty.Start = 0;
    second.Objects.push_back({14, 2, LibraryBody(3), std::nullopt});
    BglReader r;
    // An empty first band is not replaced by the next one that has objects, so the three
    // references stay unread.
    r.Library(FileWithBands({empty, second}), 1);
    EXPECT_TRUE(r.scan.LibraryOf(1).Empty());
}

TEST(BglObjectSection, BlockPassSkipsLibraryObjectsAndUnflaggedObjects) {
    BandSpec band;
    // Of these four objects only the last is walked. The two with 0x04 carry 0 and 1 as their
    // second value instead of 2; they are neither walked nor added to the indicator, whereas the
    // library object still adds its 0.25.
    band.Objects.push_back({14, 2, LibraryBody(1), std::nullopt});
    band.Objects.push_back({5, 0, Code(0x04), std::nullopt});
    band.Objects.push_back({5, 1, Code(0x04), std::nullopt});
    band.Objects.push_back({4, 2, Code(0x02), std::nullopt});
    BglReader r;
    r.Block(FileWithBands({band}));
    EXPECT_EQ(r.CountOf(0x04), 0);
    EXPECT_EQ(r.CountOf(0x02), 1);
    EXPECT_FLOAT_EQ(r.scan.BlockIndicator, 0.5f);  // the library object and the walked one
    EXPECT_TRUE(r.scan.LibraryOf(1).Empty());
}

TEST(BglObjectSection, ObjectHeaderLengthsByType) {
    struct Case {
        int type;
        int64_t total;
        int64_t header;
    };
    // The totals test the length field as well: 300 does not fit in one byte and 70000 not in two.
    // For types 11 and 14 the total equals the header length, so an object without a body is still
    // valid.
    for (const Case& k : {Case{4, 20, 11}, Case{7, 30, 11}, Case{5, 300, 12}, Case{11, 12, 12},
                          Case{13, 20, 13}, Case{6, 70000, 14}, Case{14, 14, 14}}) {
        ObjectSpec o{k.type, 2, {}, k.total};
        const Bytes bytes = BuildObject(o);
        int64_t total = 0, header = 0;
        EXPECT_EQ(ParseObjectHeader(ByteView(bytes), 1, total, header), k.type);
        EXPECT_EQ(total, k.total);
        EXPECT_EQ(header, k.header);
    }
}

TEST(BglObjectSection, LengthShorterThanHeaderOrUnknownTypeEndsTheBand) {
    // Type 6 has a 14-byte header, so a total of 10 cannot be right; 15 and 3 are types without a
    // known header.
    for (const ObjectSpec& bad :
         {ObjectSpec{6, 2, {}, 10}, ObjectSpec{15, 2, {}, 20}, ObjectSpec{3, 2, {}, 20}}) {
        BandSpec first, second;
        // Each place has its own opcode: 0x04 before the bad object, 0x02 behind it in the same
        // band, 0x06 in the next band. The counts then show that only the rest of the first band
        // is lost.
        first.Objects.push_back({5, 2, Code(0x04), std::nullopt});
        first.Objects.push_back(bad);
        first.Objects.push_back({5, 2, Code(0x02), std::nullopt});
        // A total of 14 is the 12-byte header of type 5 plus the opcode word, so the end word lies
        // outside the object.
        second.Objects.push_back({5, 2, Code(0x06), 14});
        BglReader r;
        r.Block(FileWithBands({first, second}));
        EXPECT_EQ(r.CountOf(0x04), 1);
        EXPECT_EQ(r.CountOf(0x02), 0) << "type " << bad.Type;
        EXPECT_EQ(r.CountOf(0x06), 1);
    }
}

TEST(BglObjectSection, LastBandEndsAtTheNextSection) {
    // The object claims 200 bytes, but its band ends where the exclusion section starts
    // (its first word would count under 0x03).
    BandSpec band;
    SceneryCodeWriter c;
    // No end word is written, so only the band's limit can stop the walk after the two opcodes.
    c.Plain(0x02, 2).Plain(0x02, 2);
    band.Objects.push_back({6, 2, c.Take(), 200});
    BglReader r;
    r.Block(BglFileBuilder()
                .SetSection(kObjects, BuildObjectSection({band}))
                .SetSection(kExclusions, BuildExclusionSection({{3, 1, 1, 0, 1, 0}, {0}}))
                .Build());
    EXPECT_EQ(r.CountOf(0x02), 2);
    EXPECT_EQ(r.CountOf(0x03), 0);
    // The exclusion section is still read in its own right, and its second entry, starting with 0,
    // adds no record.
    EXPECT_EQ(r.tables.ExclusionTable.Count(), 1);
}

TEST(BglObjectSection, LastBandRunsToTheEndOfTheFile) {
    BandSpec band;
    SceneryCodeWriter c;
    c.Plain(0x02, 2);
    // The total is the 14-byte header, 2 bytes of the object's own code and the 6 bytes of the
    // trailer, which are two opcodes and the end word.
    band.Objects.push_back({6, 2, c.Take(), 14 + 2 + 6});
    SceneryCodeWriter tail;
    tail.Plain(0x02, 2).Plain(0x02, 2).End();
    BglReader r;
    r.Block(BglFileBuilder()
                .SetSection(kObjects, BuildObjectSection({band}))
                .Trailer(tail.Take())
                .Build());
    // One 0x02 comes from the object's body and two from the trailer, so the walk ran on to the
    // end of the file.
    EXPECT_EQ(r.CountOf(0x02), 3);
    EXPECT_EQ(r.CountOf(0x22), 1);
}

TEST(BglObjectSection, BandBeforeAnEmptyEntryEndsAtTheNextValidStart) {
    // Directory: band A, an empty entry, band B. Band A keeps its objects.
    BandSpec a, empty, b;
    a.Objects.push_back({5, 2, Code(0x04), std::nullopt});
    // Band A cannot take its end from this entry, as a start of 0 lies before its own; the start
    // of band B has to serve.
    empty.Start = 0;
    b.Objects.push_back({5, 2, Code(0x06), std::nullopt});
    BglReader r;
    RecordingProgress progress;
    r.scan.Progress = &progress;
    r.Block(FileWithBands({a, empty, b}));
    EXPECT_EQ(r.CountOf(0x04), 1);
    EXPECT_EQ(r.CountOf(0x06), 1);
    // Steps are counted by directory place, 100 / (3 + 1) = 25 each: places 1 and 3 show 25 and
    // 75, and the 50 of place 2 is left out.
    EXPECT_EQ(progress.bands, (std::vector<int>{25, 75, 100}));  // the empty entry shows nothing
}

TEST(BglObjectSection, RepeatedBandStartIsReadOnce) {
    // The second entry repeats the first one's start; the third band follows.
    BandSpec a, b;
    a.Objects.push_back({5, 2, Code(0x04), std::nullopt});
    b.Objects.push_back({5, 2, Code(0x06), std::nullopt});
    BandSpec again;
    // This comes to 28, counted from 0 at the section's start. It depends on the number of
    // entries, so another band in this test changes it.
    again.Start =
        3 * 9 + 1;  // the first band starts right behind the three entries and the end byte
    BglReader r;
    r.Block(FileWithBands({a, again, b}));
    // A count of 2 would mean the band was read again; 0 would mean that the repeated start had
    // cut band A to nothing.
    EXPECT_EQ(r.CountOf(0x04), 1);
    EXPECT_EQ(r.CountOf(0x06), 1);
}

}  // namespace
}  // namespace vp
