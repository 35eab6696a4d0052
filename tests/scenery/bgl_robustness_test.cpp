// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged scenery files: truncations, endless code, zero lengths, scales without a value.
// None may hang, crash or read outside the file.
#include <gtest/gtest.h>

#include "tests/scenery/bgl_test_support.h"

namespace vp {
namespace {

using namespace bglbuild;
using bgltest::BglReader;

Bytes RichFile() {
    SceneryCodeWriter code;
    code.RefPoint(0x2F, 1, 50, 8, 100)
        .Relative(0x23, 8)
        .Plain(0x02, 2)
        .End()
        .Op(0x05)
        .Relative(0x0D, 4);
    code.Op(0x90).U16(4).Zeros(16).Plain(0x1A, 6).End();
    LibraryWriter lib;
    lib.Reference(0).Header({{WaterTextureId, "w"}}).End();
    BandSpec band1, band2;
    band1.Objects.push_back({14, 2, lib.Take(), std::nullopt});
    band1.Objects.push_back({6, 2, code.Data(), std::nullopt});
    band2.Objects.push_back({5, 2, code.Data(), std::nullopt});
    RadioSpec ils;
    ils.Type = 5;
    ils.Ident = "IXX";
    return BglFileBuilder()
        .Channels(3, 3)
        .SetSection(kNdb, BuildNdbSection({{{50, 8, 0, 1, 300, "NNN", "N"}},
                                           {{{51, 9, 0, 1, 301, "MMM", "M"}}}}))
        .SetSection(kVorIls, BuildVorIlsSection({{{{ils}}}}))
        .SetSection(kObjects, BuildObjectSection({band1, band2}))
        .SetSection(kMarkers, BuildMarkerSection({{{4, 10, 50, 8, 0}, {5, 10, 50, 8, 0}}}))
        .SetSection(kExclusions,
                    BuildExclusionSection({{3, 1, 1, 0, 1, 0}, {4}, {3, 2, 2, 1, 2, 1}, {0}}))
        .Build();
}

TEST(BglRobustness, EveryTruncationReadsOnlyWhatIsThere) {
    const Bytes full = RichFile();
    BglReader whole;
    whole.Library(full);
    whole.Block(full);
    ASSERT_EQ(whole.tables.NdbTable.Count(), 2);
    ASSERT_EQ(whole.tables.ExclusionTable.Count(), 2);
    for (size_t n = 0; n <= full.size(); ++n) {
        // A copy of exactly n bytes, so a read past its end would be caught by the sanitizer.
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        BglReader r;
        r.Library(cut);
        r.Block(cut);
        EXPECT_LE(r.tables.NdbTable.Count(), 2) << n;
        EXPECT_LE(r.tables.IlsTable.Count(), 1) << n;
        EXPECT_LE(r.tables.MarkerTable.Count(), 2) << n;
        EXPECT_LE(r.tables.ExclusionTable.Count(), 2) << n;
        EXPECT_LE(r.TotalCount(), whole.TotalCount()) << n;
    }
}

TEST(BglRobustness, LargeDescendingBandDirectoryIsReadInOnePass) {
    // 200,000 directory entries whose starts fall by one byte: each band is one byte (too
    // short for an object), and neither finding the ends nor walking may take quadratic time.
    ByteWriter section;
    constexpr uint32_t kEntries = 200000;
    for (uint32_t k = 0; k < kEntries; ++k) section.U8(0x15).Zeros(4).U32(kEntries * 9 + 1 - k);
    section.U8(0);
    BglReader r;
    r.Block(BglFileBuilder().SetSection(kObjects, section.Take()).Build());
    EXPECT_EQ(r.TotalCount(), 0);
}

TEST(BglRobustness, ObjectClaimingMoreThanItsBandIsBoundByTheBand) {
    // Found by fuzzing: an object whose length word claims 2 GB, holding a chain of calls
    // that each walk the rest of the chain twice (2^30 steps). The step bound must come from
    // the code that is there, not from the claimed length.
    SceneryCodeWriter code;
    for (int k = 0; k < 30; ++k) code.Relative(0x23, 4);
    code.End();
    BandSpec band;
    band.Objects.push_back({6, 2, code.Take(), 0x7FFFFFFF});
    const Bytes file = BglFileBuilder().SetSection(kObjects, BuildObjectSection({band})).Build();
    BglReader r;
    r.Block(file);
    const WalkLimits limits;
    EXPECT_GT(r.TotalCount(), 1000);
    EXPECT_LE(r.TotalCount(),
              limits.StepsPerByte * static_cast<int64_t>(file.size()) + limits.MinSteps);
}

TEST(BglRobustness, GeometryHandedOnIsBoundByTheObjectLength) {
    // A 2 KB polygon command inside a routine that a chain of calls walks 2^20 times: only
    // a few times the object's length reaches the handlers.
    SceneryCodeWriter code;
    for (int k = 0; k < 20; ++k) code.Relative(0x23, 4);
    code.Op(0x27).I16(1000).Zeros(2).I16(1).Zeros(2006);
    code.End();
    const Bytes body = code.Take();
    BglReader r;
    r.handlers = bgltest::RecordingHandlers();
    r.Block(bgltest::FileWithCode(body));
    const WalkLimits limits;
    ASSERT_FALSE(bgltest::Seen().empty());
    const int64_t handed = static_cast<int64_t>(bgltest::Seen().size()) * bgltest::Seen()[0].Length;
    EXPECT_LE(handed, limits.GeometryBytesPerByte * static_cast<int64_t>(body.size()) +
                          limits.MinGeometryBytes);
    EXPECT_GT(handed, static_cast<int64_t>(body.size()));
}

class EndlessCode : public ::testing::Test {
  protected:
    void Walk(const Bytes& code) {
        r.handlers = bgltest::RecordingHandlers();
        r.Block(bgltest::FileWithCode(code));
    }
    BglReader r;
};

TEST_F(EndlessCode, ZeroJumpEndsAtTheStepBound) {
    SceneryCodeWriter c;
    c.Relative(0x0D, 0).End();
    Walk(c.Take());
    const int64_t steps = r.CountOf(0x0D);
    EXPECT_GT(steps, 1000);
    EXPECT_LE(steps, WalkLimits{}.MinSteps + WalkLimits{}.StepsPerByte * 6);
    EXPECT_EQ(r.CountOf(0x22), 0);
}

TEST_F(EndlessCode, BackwardLoopEndsAtTheStepBound) {
    SceneryCodeWriter c;
    c.Op(0x05).Plain(0x02, 2).Relative(0x0D, -4).End();
    Walk(c.Take());
    EXPECT_GT(r.CountOf(0x05), 100);
    EXPECT_EQ(r.CountOf(0x22), 0);
}

TEST_F(EndlessCode, SelfCallEndsAtTheDepthBound) {
    for (int op : {0x23, 0x33, 0x46}) {
        SceneryCodeWriter c;
        c.Op(0x05);
        if (op == 0x23)
            c.Relative(0x23, -2);
        else if (op == 0x33)
            c.RotatedCall(0x33, -2, 10);
        else
            c.MovedCall(-2, 1, 1, 1, 10);
        c.Op(0x08).End();
        r = BglReader{};
        Walk(c.Take());
        EXPECT_EQ(r.CountOf(0x05), WalkLimits{}.MaxCallDepth + 1) << std::hex << op;
        EXPECT_EQ(r.CountOf(0x08), 0) << std::hex << op;  // the whole object ends
    }
}

TEST_F(EndlessCode, ZeroAndNegativeLengthsEndTheWalk) {
    struct Case {
        int opcode;
        int word2, word4;
    };
    for (const Case& k : {Case{0xA0, 0, 0}, Case{0xAA, 0, 0}, Case{0xAA, 3, 0}, Case{0x1A, 0, -2},
                          Case{0x27, -9, 0}, Case{0x15, -20, 0}, Case{0x36, 0, 0}}) {
        SceneryCodeWriter c;
        c.Op(k.opcode).I16(k.word2).I16(k.word4);
        if (k.opcode == 0x36) c.Zeros(8).I16(-200).Zeros(2);  // w at +14 = -200
        c.Op(0x05).End();
        r = BglReader{};
        Walk(c.Take());
        EXPECT_EQ(r.CountOf(0x05), 0) << std::hex << k.opcode;
        EXPECT_EQ(r.CountOf(k.opcode), 1) << std::hex << k.opcode;
    }
}

TEST_F(EndlessCode, CallBeforeTheObjectIsNotFollowed) {
    // The object is the second in its band (code at 33); a call 20 bytes back would land in
    // the first object's code.
    SceneryCodeWriter first;
    first.Op(0x08).End().Zeros(4);  // object of 12 + 8 bytes; its code starts at 13
    SceneryCodeWriter second;
    second.Relative(0x23, -20).Op(0x05).End();
    BandSpec band;
    band.Objects.push_back({5, 1, first.Take(), std::nullopt});  // passed over (flag 1)
    band.Objects.push_back({5, 2, second.Take(), std::nullopt});
    r.handlers = bgltest::RecordingHandlers();
    r.Block(BglFileBuilder().SetSection(kObjects, BuildObjectSection({band})).Build());
    EXPECT_EQ(r.CountOf(0x08), 0);
    EXPECT_EQ(r.CountOf(0x05), 1);
}

TEST_F(EndlessCode, ScaleWithoutValueOrPoleLatitudeEndsTheWalk) {
    auto zeroScale = [] {
        SceneryCodeWriter c;
        c.RefPoint(0x2F, 1, 40, 5, 0);
        c.Data()[10] = c.Data()[11] = c.Data()[12] = c.Data()[13] = 0;  // fixed point 0
        return c.Op(0x05).End().Take();
    };
    auto pole = [] {
        SceneryCodeWriter c;
        return c.RefPoint(0x77, 1, 90, 5, 0).Op(0x05).End().Take();
    };
    auto zero83 = [] {
        SceneryCodeWriter c;
        return c.Op(0x83).Zeros(10).Op(0x05).End().Take();
    };
    auto huge34 = [] {
        SceneryCodeWriter c;
        return c.Scale34(32767).Op(0x05).End().Take();
    };
    for (const Bytes& code : {zeroScale(), pole(), zero83(), huge34()}) {
        r = BglReader{};
        Walk(code);
        EXPECT_EQ(r.CountOf(0x05), 0);
        EXPECT_TRUE(bgltest::Seen().empty());
    }
}

TEST_F(EndlessCode, CommandCutByTheBandEndsTheWalk) {
    SceneryCodeWriter c;
    c.Op(0x05).Op(0x42).Zeros(10);  // a runway command needs 64 bytes
    Walk(c.Take());
    ASSERT_EQ(bgltest::Seen().size(), 1u);
    EXPECT_EQ(bgltest::Seen()[0].Opcode, 0x05);
    EXPECT_EQ(r.CountOf(0x42), 1);
}

}  // namespace
}  // namespace vp
