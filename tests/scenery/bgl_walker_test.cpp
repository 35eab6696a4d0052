// SPDX-License-Identifier: GPL-3.0-or-later
// The scenery-code walker: stop, jump, call, frame and colour rules on builder-made code.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/scenery/bgl_test_support.h"

namespace vp {
namespace {

using namespace bglbuild;
using bgltest::BglReader;
using bgltest::Seen;
using bgltest::SeenCommand;

constexpr int64_t kCodeStart = 15;  // band position of the code behind a 14-byte object header
constexpr double kDeg = std::numbers::pi / 180;

// Marker commands: 05 and 08 are 2-byte geometry commands the recorder sees.
constexpr int kMarkA = 0x05, kMarkB = 0x08;

class WalkerTest : public ::testing::Test {
  protected:
    // RecordingHandlers empties Seen() for each walk, but r stays the same reader and nothing here
    // resets its tables or opcode counts. A test that walks twice should therefore judge by
    // Seen(), or start with a fresh r.
    void Walk(const Bytes& code) {
        r.handlers = bgltest::RecordingHandlers();
        r.Block(bgltest::FileWithCode(code));
    }
    // Code positions (1-based within the code) of the commands seen, in order.
    std::vector<int64_t> SeenAt(int opcode) const {
        // Pos is counted within the band, where the code starts at 15, so band position 15 becomes
        // 1 and 21 becomes 7.
        std::vector<int64_t> out;
        for (const SeenCommand& s : Seen())
            if (s.Opcode == opcode) out.push_back(s.Pos - kCodeStart + 1);
        return out;
    }
    // With several matches the last one wins. The reference points into Seen() and is good only
    // until the next Walk clears it.
    const SeenCommand& Only(int opcode) const {
        const SeenCommand* found = nullptr;
        for (const SeenCommand& s : Seen())
            if (s.Opcode == opcode) found = &s;
        EXPECT_NE(found, nullptr);
        // Static, so that the reference returned after a failed lookup stays valid and the test
        // can go on to report its other checks.
        static const SeenCommand kNone{};
        return found ? *found : kNone;
    }
    BglReader r;
};

TEST_F(WalkerTest, StreamStartingWithEndCountsOnlyIt) {
    SceneryCodeWriter c;
    c.End(0x22).Op(kMarkA).Plain(0x02, 2);
    Walk(c.Take());
    EXPECT_EQ(r.CountOf(0x22), 1);
    EXPECT_EQ(r.TotalCount(), 1);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(WalkerTest, HighByteCountsUnderLowByteAndEnds) {
    SceneryCodeWriter c;
    // The counter goes by the low byte, so 0x0105 is booked as 05. It is still not treated as a 05
    // command: no handler sees it, and the marker behind it is not reached.
    c.Op(0x0105).Op(kMarkA);
    Walk(c.Take());
    EXPECT_EQ(r.CountOf(0x05), 1);
    EXPECT_EQ(r.TotalCount(), 1);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(WalkerTest, BackwardJumpOfTenBytes) {
    // 1: 0D +6 -> 7; 5: 22; 7..13: four 2-byte commands; 15: 0D -10 -> 5 (the end).
    SceneryCodeWriter c;
    c.Relative(0x0D, 6)
        .End(0x22)
        .Op(kMarkA)
        .Op(kMarkA)
        .Op(kMarkA)
        .Op(kMarkA)
        .Relative(0x0D, -10)
        .Op(kMarkB);
    Walk(c.Take());
    EXPECT_EQ(SeenAt(kMarkA), (std::vector<int64_t>{7, 9, 11, 13}));
    EXPECT_TRUE(SeenAt(kMarkB).empty());
    // The first jump passes over the 22 at 5 and only the second one lands on it, hence two jumps
    // but a single end counted.
    EXPECT_EQ(r.CountOf(0x0D), 2);
    EXPECT_EQ(r.CountOf(0x22), 1);
}

TEST_F(WalkerTest, JumpBeforeTheStartEndsTheWalk) {
    SceneryCodeWriter c;
    // The jump stands at 3, so -10 leads to -7, ahead of the first code byte. The walk must stop
    // there instead of going on with the marker at 7.
    c.Op(kMarkA).Relative(0x0D, -10).Op(kMarkB);
    Walk(c.Take());
    EXPECT_EQ(SeenAt(kMarkA), (std::vector<int64_t>{1}));
    EXPECT_TRUE(SeenAt(kMarkB).empty());
}

TEST_F(WalkerTest, JumpKindsReadTheirOperands) {
    // 21 and 43 read the word unsigned, AC the word at +4; 70 signed.
    SceneryCodeWriter c;
    // Offsets count from the first byte of the jump command itself, not from the byte behind it.
    // Each jump passes over an end command, so a jump not taken would lose all later markers.
    c.Relative(0x21, 6).End().Op(kMarkA);       // 1 -> 7
    c.Op(0xAC).U16(0).U16(8).End().Op(kMarkA);  // 9 -> 17
    c.Relative(0x70, 6).End().Op(kMarkA);       // 19 -> 25
    c.Relative(0x43, 6).End().Op(kMarkA);       // 27 -> 33
    c.End();
    Walk(c.Take());
    EXPECT_EQ(SeenAt(kMarkA), (std::vector<int64_t>{7, 17, 25, 33}));
}

TEST_F(WalkerTest, CaseTableIsPassedOver) {
    // 03 with 2 cases: 8 + 4 x 2 = 16 bytes.
    SceneryCodeWriter c;
    // The marker is seen at 17, directly behind the 16-byte table: the walker goes on after the
    // table and follows none of its cases.
    c.Op(0x03).I16(2).Zeros(12).Op(kMarkA).End();
    Walk(c.Take());
    EXPECT_EQ(SeenAt(kMarkA), (std::vector<int64_t>{17}));
}

TEST_F(WalkerTest, CallWalksTheRoutineAndReturns) {
    // 1: 23 -> 9; 5: A; 7: 22; 9: B; 11: 22.
    SceneryCodeWriter c;
    c.Relative(0x23, 8).Op(kMarkA).End().Op(kMarkB).End();
    Walk(c.Take());
    ASSERT_EQ(Seen().size(), 2u);
    EXPECT_EQ(Seen()[0].Opcode, kMarkB);
    EXPECT_EQ(Seen()[0].Depth, 1);
    EXPECT_EQ(Seen()[1].Opcode, kMarkA);
    EXPECT_EQ(Seen()[1].Pos - kCodeStart + 1, 5);
    EXPECT_EQ(Seen()[1].Depth, 0);
    EXPECT_EQ(r.CountOf(0x22), 2);
}

TEST_F(WalkerTest, SixByteCallsAndRoutinesWalkedEachTime) {
    // Two 3B calls of one routine: it is walked and counted twice.
    SceneryCodeWriter c;
    // The calls stand at 1 and 7, and 1 + 14 and 7 + 8 both give 15. The end at 13 keeps the main
    // code from running into the routine a third time.
    c.Relative(0x3B, 14, 6).Relative(0x3B, 8, 6).End().Op(kMarkB).End();
    Walk(c.Take());
    EXPECT_EQ(SeenAt(kMarkB), (std::vector<int64_t>{15, 15}));
    EXPECT_EQ(r.CountOf(kMarkB), 2);
}

TEST_F(WalkerTest, CallAtOrBeyondTheEndWalksNothing) {
    SceneryCodeWriter c;
    // The target would be 101 in code of 8 bytes. Unlike a jump out of range, such a call does not
    // end the walk: the command behind it at 5 is still seen.
    c.Relative(0x23, 100).Op(kMarkA).End();
    Walk(c.Take());
    EXPECT_EQ(SeenAt(kMarkA), (std::vector<int64_t>{5}));
    EXPECT_EQ(Seen().size(), 1u);
}

TEST_F(WalkerTest, RotatedCallsAddTheirHeadings) {
    // 33 with heading 300, inside it 4A with heading 0x4000 (90): rotation 30.
    SceneryCodeWriter c;
    c.RotatedCall(0x33, 12, 300).End();  // 1 -> 13
    c.Zeros(0);
    // Fills up to the routine at 13. The subtraction is unsigned, so the call and its end must not
    // take more than 12 bytes together.
    const size_t pad = 13 - 1 - c.Size();
    c.Zeros(pad);
    // A full turn is 0x10000, so 0x4000 is 90 degrees. 300 + 90 = 390 is brought back into one
    // turn, which leaves 30.
    c.Op(0x4A).I16(14).Zeros(6).U16(0x4000).End();  // 13 -> 27
    c.Op(kMarkA).End();
    Walk(c.Take());
    const SeenCommand& s = Only(kMarkA);
    EXPECT_NEAR(s.Frame.Rotation, 30, 0.01);
    EXPECT_NEAR(s.Frame.RotSin, std::sin(30 * kDeg), 1e-4);
    EXPECT_NEAR(s.Frame.RotCos, std::cos(30 * kDeg), 1e-4);
    EXPECT_EQ(s.Depth, 2);
}

TEST_F(WalkerTest, MovedCallOffsetsTheFrame) {
    // Scale 4 m per unit at latitude 60 (longitude factor 2); move 1000 units east, 500
    // north, 20 up under a heading of 90.
    SceneryCodeWriter c;
    c.RefPoint(0x2F, 4, 60, 5, 100);     // 32 bytes: 1..32
    // The arguments behind the offset are east, up, north and heading. The call takes 22 bytes,
    // which puts the end at 55.
    c.MovedCall(24, 1000, 20, 500, 90);  // 33 -> 57
    c.End().Op(kMarkB);                  // 55, 57
    c.End();
    Walk(c.Take());
    const SeenCommand& s = Only(kMarkB);
    const double m = 111130.5556;
    // 1000 units of 4 m are 4000 m, about 0.036 degrees, doubled to 0.072 in longitude; 500 units
    // north give about 0.018. The move is turned by the caller's rotation, which is 0 here; the
    // heading of 90 counts only inside the routine.
    const double e = 1000 * 4 / m, n = 500 * 4 / m;
    // Uses the latitude the walker decoded, not 60 itself, so that rounding in the stored
    // reference point does not show up as an error.
    const double lonFactor = 1 / std::cos(s.Code.RefLat * kDeg);
    EXPECT_NEAR(s.Frame.OffsetLon, e * lonFactor, 1e-6);  // rotation 0 in the caller
    EXPECT_NEAR(s.Frame.OffsetLat, n, 1e-6);
    EXPECT_NEAR(s.Frame.OffsetAlt, 80, 1e-4);
    EXPECT_NEAR(s.Frame.Rotation, 90, 0.01);
    EXPECT_NEAR(lonFactor, 2, 1e-4);
}

TEST_F(WalkerTest, ReferencePoint2FAnd77DifferOnlyInAltitude) {
    SceneryCodeWriter c;
    c.RefPoint(0x2F, 0.5, 47.5, 8.25, 412.75).Op(kMarkA);
    // The writer gets the same altitude for both commands, yet after a 77 the walker must report
    // -100000 instead of 412.75.
    c.RefPoint(0x77, 0.5, 47.5, 8.25, 412.75).Op(kMarkB).End();
    Walk(c.Take());
    const SeenCommand& a = Only(kMarkA);
    const SeenCommand& b = Only(kMarkB);
    EXPECT_NEAR(a.Code.CodeScale, 0.5, 1e-6);
    EXPECT_NEAR(a.Code.RefLat, 47.5, 1e-5);
    EXPECT_NEAR(a.Code.RefLon, 8.25, 1e-5);
    EXPECT_NEAR(a.Code.RefAlt, 412.75, 1e-4);
    EXPECT_NEAR(a.Code.LonFactor, 1 / std::cos(47.5 * kDeg), 1e-4);
    EXPECT_EQ(b.Code.CodeScale, a.Code.CodeScale);
    EXPECT_EQ(b.Code.RefLat, a.Code.RefLat);
    EXPECT_EQ(b.Code.RefLon, a.Code.RefLon);
    EXPECT_EQ(b.Code.LonFactor, a.Code.LonFactor);
    EXPECT_EQ(b.Code.RefAlt, -100000);
}

TEST_F(WalkerTest, ReferencePoints3CAnd82KeepTheScale) {
    SceneryCodeWriter c;
    // Each scale is set ahead of its reference point, so the values checked below hold only if 3C
    // and 82 leave the scale alone. The second scale differs from the first to show that 4C took
    // effect.
    c.ScaleFixed(0x83, 0.25).RefPoint3C(-20.5, -45.125, 12.5).Op(kMarkA);
    c.ScaleFixed(0x4C, 2).RefPoint82(10, 20, 777).Op(kMarkB).End();
    Walk(c.Take());
    const SeenCommand& a = Only(kMarkA);
    EXPECT_NEAR(a.Code.CodeScale, 0.25, 1e-6);
    EXPECT_NEAR(a.Code.RefLat, -20.5, 1e-5);
    EXPECT_NEAR(a.Code.RefLon, -45.125, 1e-5);
    EXPECT_NEAR(a.Code.RefAlt, 12.5, 1e-4);
    const SeenCommand& b = Only(kMarkB);
    EXPECT_NEAR(b.Code.CodeScale, 2, 1e-6);
    EXPECT_NEAR(b.Code.RefLat, 10, 1e-5);
    EXPECT_NEAR(b.Code.RefLon, 20, 1e-5);
    EXPECT_EQ(b.Code.RefAlt, 777);
}

TEST_F(WalkerTest, Scale34IsAPowerOfTwo) {
    SceneryCodeWriter c;
    // The scale is 2 to the power of the operand less 16: 16 gives 1, and 18 gives 2 x 2 = 4.
    c.Scale34(16).Op(kMarkA).Scale34(18).Op(kMarkB).End();
    Walk(c.Take());
    EXPECT_EQ(Only(kMarkA).Code.CodeScale, 1);
    EXPECT_EQ(Only(kMarkB).Code.CodeScale, 4);
}

TEST_F(WalkerTest, Length90DependsOnItsWord) {
    for (int w : {5, 6}) {
        SceneryCodeWriter c;
        // An odd word is rounded down to even: 5 gives 16 + 4 = 20 bytes and a marker at 21, 6
        // gives 16 + 6 = 22 bytes and a marker at 23.
        c.Op(0x90).U16(w).Zeros(12 + 2 * (w / 2)).Op(kMarkA).End();
        Walk(c.Take());
        EXPECT_EQ(SeenAt(kMarkA), (std::vector<int64_t>{w == 5 ? 21 : 23})) << "w = " << w;
    }
}

TEST_F(WalkerTest, Length63DependsOnItsWord) {
    for (int w : {0, 1}) {
        SceneryCodeWriter c;
        c.Op(0x63).U16(w).Zeros(6);  // a 10-byte command; the 20-byte form ends at 21
        // Markers stand at 11, 13 and so on up to 21. With word 0 the 20-byte form swallows the
        // first five and the one at 21 is the first seen; with word 1 the marker at 11 is.
        for (int k = 0; k < 6; ++k) c.Op(kMarkA);
        c.End();
        Walk(c.Take());
        ASSERT_FALSE(SeenAt(kMarkA).empty());
        EXPECT_EQ(SeenAt(kMarkA).front(), w == 0 ? 21 : 11) << "w = " << w;
    }
}

TEST_F(WalkerTest, OwnLengths15And36) {
    SceneryCodeWriter c;
    c.Op(0x15).I16(1).I16(0).Zeros(20).Op(kMarkA);          // 18 + 4 x 2 x 1 = 26
    // Starts at 29, behind the 2-byte marker at 27, so its 20 bytes put the second marker at 49.
    c.Op(0x36).Zeros(12).I16(1).Zeros(4).Op(kMarkB).End();  // 16 + 16 / 4 = 20
    Walk(c.Take());
    EXPECT_EQ(SeenAt(kMarkA), (std::vector<int64_t>{27}));
    EXPECT_EQ(SeenAt(kMarkB), (std::vector<int64_t>{49}));
}

TEST_F(WalkerTest, ColourIsMinusOneInACallAndKeptAfterIt) {
    // 14 sets 7; the call's routine starts at -1 and sets 9, which the caller then sees.
    SceneryCodeWriter c;
    c.Colour(0x14, 7).Op(kMarkA);          // 1, 5
    c.Relative(0x23, 8).Op(kMarkA).End();  // 7 -> 15; 11; 13
    c.Op(kMarkB).Colour(0x52, 9).End();    // 15, 17, 21
    Walk(c.Take());
    ASSERT_EQ(Seen().size(), 3u);
    EXPECT_EQ(Seen()[0].Code.CurrentColor, 7);
    EXPECT_EQ(Seen()[1].Opcode, kMarkB);
    // The caller's 7 must not be visible inside the routine, while the routine's 9 must reach the
    // caller. So the colour is reset on entry but not restored on return.
    EXPECT_EQ(Seen()[1].Code.CurrentColor, -1);
    EXPECT_EQ(Seen()[2].Opcode, kMarkA);
    EXPECT_EQ(Seen()[2].Code.CurrentColor, 9);
}

TEST_F(WalkerTest, GeometryLengthsFollowTheirCounts) {
    struct Case {
        int opcode;
        Bytes operands;  // behind the opcode
        int64_t length;
    };
    auto words = [](std::initializer_list<int> ws) {
        ByteWriter w;
        for (int v : ws) w.U16(v);
        return w.Take();
    };
    // For A3 and A5 each count is one less than the number meant: 1 and 2 give 2 x 3 words, so 88
    // + 12 = 100 bytes, and 3 and 1 give 4 x 2 words, so 28 + 16 = 44. A0 and AA hold their whole
    // length in the first word.
    const Case cases[] = {
        {0x1A, words({0, 3}), 6 + 6 * 3},
        {0x29, words({0, 2}), 6 + 12 * 2},
        {0x62, words({0, 4}), 6 + 2 * 4},
        {0x27, words({4}), 14 + 2 * 4},
        {0x20, words({3}), 14 + 6 * 3},
        {0x1D, words({5}), 16 + 2 * 5},
        {0x7B, words({2}), 16 + 6 * 2},
        {0xA0, words({30}), 30},
        {0xAA, words({80}), 80},
        {0xA3, words({1, 2}), 88 + 2 * 2 * 3},
        {0xA5, words({0, 0, 3, 1}), 28 + 2 * 4 * 2},
        {0x42, {}, 64},
        {0x31, {}, 18},
        {0xA8, {}, 12},
    };
    for (const Case& k : cases) {
        SceneryCodeWriter c;
        // Pads the command to exactly the expected length, less the 2-byte opcode and the
        // operands. The marker then stands at 1 + length, and a walker that measures differently
        // misses that position.
        c.Op(k.opcode).Raw(k.operands).Zeros(static_cast<size_t>(k.length) - 2 - k.operands.size());
        c.Op(kMarkA).End();
        Walk(c.Take());
        ASSERT_EQ(Seen().size(), 2u) << std::hex << k.opcode;
        EXPECT_EQ(Seen()[0].Opcode, k.opcode);
        EXPECT_EQ(Seen()[0].Length, k.length) << std::hex << k.opcode;
        EXPECT_EQ(Seen()[1].Pos - kCodeStart + 1, 1 + k.length) << std::hex << k.opcode;
    }
}

}  // namespace
}  // namespace vp
