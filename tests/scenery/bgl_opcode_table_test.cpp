// SPDX-License-Identifier: GPL-3.0-or-later
// Every opcode word is handled by exactly one rule, as the scenery-code documentation lists
// them, and the walker moves on (or stops) by that rule.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "scenery/bgl/opcode_rules.h"
#include "tests/scenery/bgl_test_support.h"

namespace vp {
namespace {

using bglbuild::SceneryCodeWriter;

// The rule's name in a failure message.
const char* RuleName(OpcodeRule rule) {
    // The names are picked by the enum's numeric value, so they must stand in the order of
    // OpcodeRule, with one for each rule.
    static const char* const kNames[] = {
        "Stop",           "End",   "Jump",   "CaseTable", "Call",      "RotatedCall", "MovedCall",
        "ReferencePoint", "Scale", "Colour", "Geometry",  "OwnLength", "TableLength"};
    return kNames[static_cast<int>(rule)];
}

// The lists as documented, restated here independently of the reader's tables.
const std::map<OpcodeRule, std::set<int>> kDocumentedRules = {
    {OpcodeRule::End, {0x00, 0x01, 0x16, 0x17, 0x22}},
    {OpcodeRule::Jump, {0x0D, 0x56, 0x70, 0x21, 0x43, 0xAC}},
    {OpcodeRule::CaseTable, {0x03}},
    {OpcodeRule::Call, {0x23, 0x32, 0x5A, 0x75, 0x3B, 0x41, 0x74}},
    {OpcodeRule::RotatedCall, {0x33, 0x4A}},
    {OpcodeRule::MovedCall, {0x46}},
    {OpcodeRule::ReferencePoint, {0x2F, 0x77, 0x3C, 0x82}},
    {OpcodeRule::Scale, {0x34, 0x83, 0x4C}},
    {OpcodeRule::Colour, {0x14, 0x52}},
    {OpcodeRule::Geometry, {0x05, 0x0F, 0x10, 0x08, 0x0E, 0x1A, 0x29, 0x31, 0x62, 0x27, 0x2A, 0x3E,
                            0x60, 0x20, 0x7A, 0x1D, 0x7B, 0x49, 0x64, 0xA0, 0x42, 0x44, 0xAA, 0x6E,
                            0x6F, 0x69, 0x6A, 0x78, 0x6B, 0x6C, 0x79, 0xA8, 0xA3, 0xA5}},
    {OpcodeRule::OwnLength, {0x15, 0x18, 0x1C, 0x36, 0x55, 0x95, 0x63, 0x87, 0x90}},
};

// The key is the length in bytes with the opcode word included, so 2 means an opcode without
// operands.
const std::map<int, std::set<int>> kDocumentedLengths = {
    {2, {0x02, 0x04, 0x09, 0x0C, 0x1B, 0x2B, 0x38, 0x76, 0x7C, 0x7D, 0x7F, 0x85, 0x86}},
    {4, {0x12, 0x13, 0x1E, 0x1F, 0x30, 0x3F, 0x40, 0x47, 0x48, 0x50, 0x51,
         0x53, 0x59, 0x5B, 0x5E, 0x65, 0x66, 0x67, 0x71, 0x80, 0x81, 0x88}},
    {6, {0x26, 0x2D, 0x2E, 0x4B, 0x4D, 0x4E, 0x4F, 0x54, 0x5C, 0x61, 0x7E}},
    {8, {0x06, 0x07, 0x37, 0x39, 0x5D, 0x5F, 0x68, 0x6D, 0x84}},
    {10, {0x0A, 0x0B, 0x24, 0x28, 0x57}},
    {12, {0x11, 0x2C, 0x3A}},
    {14, {0x25}},
    {16, {0x19, 0x35, 0x45, 0x73}},
    {18, {0x58}},
    {20, {0x72}},
    {24, {0x3D}},
};

// These fill the gaps which the lists above leave between 0x89 and 0xAC. Up to 0x88 there are
// none.
const std::set<int> kDocumentedStops = {0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x91, 0x92, 0x93,
                                        0x94, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E,
                                        0x9F, 0xA1, 0xA2, 0xA4, 0xA6, 0xA7, 0xA9, 0xAB};

TEST(BglOpcodeTable, EveryOpcodeUpTo0x88HasExactlyOneRule) {
    // The check ends at 0x88 because from 0x89 on stop opcodes are mixed in, and neither map lists
    // those.
    for (int op = 0; op <= 0x88; ++op) {
        int rules = 0;
        // Both maps add to one sum, so a forgotten opcode shows as 0 and one listed twice as 2.
        for (const auto& [rule, ops] : kDocumentedRules) rules += static_cast<int>(ops.count(op));
        for (const auto& [length, ops] : kDocumentedLengths)
            rules += static_cast<int>(ops.count(op));
        EXPECT_EQ(rules, 1) << "opcode 0x" << std::hex << op;
    }
}

TEST(BglOpcodeTable, ReaderRulesMatchTheDocumentedLists) {
    // The whole 16-bit range is tried, so that a word such as 0x0122 is not taken for its low byte
    // 0x22.
    for (int op = 0; op <= 0xFFFF; ++op) {
        // Stop is the expected rule for whatever no list names, which covers each word above 0xAC.
        OpcodeRule expected = OpcodeRule::Stop;
        for (const auto& [rule, ops] : kDocumentedRules)
            if (op <= 0xAC && ops.count(op)) expected = rule;
        for (const auto& [length, ops] : kDocumentedLengths)
            if (ops.count(op)) expected = OpcodeRule::TableLength;
        // This checks the lists against each other: a stop opcode that also stands in another list
        // fails here, whatever the reader does.
        if (kDocumentedStops.count(op)) EXPECT_EQ(expected, OpcodeRule::Stop);
        // The assertion leaves at the first mismatch; otherwise a wrong range could print
        // thousands of messages.
        ASSERT_EQ(OpcodeRuleOf(static_cast<uint16_t>(op)), expected)
            << "opcode 0x" << std::hex << op << ": "
            << RuleName(OpcodeRuleOf(static_cast<uint16_t>(op)));
    }
}

TEST(BglOpcodeTable, InitBglOpcodeLengthsFillsTheDocumentedLengths) {
    BglOpcodeLengthTable lengths;
    // Filling with -1 first makes the 0 expected at 0x05 meaningful: the call has to write that
    // entry, not merely leave it alone.
    lengths.fill(-1);
    InitBglOpcodeLengths(lengths);
    for (const auto& [length, ops] : kDocumentedLengths)
        for (int op : ops) EXPECT_EQ(lengths[op], length) << "opcode 0x" << std::hex << op;
    EXPECT_EQ(lengths[0x05], 0);  // handled opcodes have no table length
    // Two calls must return the same object, so the table is shared and not built anew for each
    // caller.
    EXPECT_EQ(&BglOpcodeLength(), &BglOpcodeLength());
    EXPECT_EQ(BglOpcodeLength()[0x3D], 24);
}

// Walks [op with zero operands up to its length][05][22] and reports where 05 was seen
// (0 when not).
int64_t MarkSeenAfter(int opcode, size_t length) {
    bgltest::BglReader r;
    r.handlers = bgltest::RecordingHandlers();
    SceneryCodeWriter c;
    c.Plain(opcode, length).Op(0x05).End();
    r.Block(bgltest::FileWithCode(c.Take()));
    // The code starts at position 15, so the mark belongs at 15 + length. The limit lies one byte
    // lower, which lets a walk that is one short still be reported with its wrong place. For
    // length 2 the mark is at 17, and 17 - 15 + 1 = 3 is returned.
    for (const auto& s : bgltest::Seen())
        if (s.Opcode == 0x05 && s.Pos >= 15 + static_cast<int64_t>(length) - 1)
            return s.Pos - 15 + 1;
    return 0;
}

TEST(BglOpcodeTable, TableLengthOpcodesAreWalkedOverByTheirLength) {
    for (const auto& [length, ops] : kDocumentedLengths)
        for (int op : ops)
            EXPECT_EQ(MarkSeenAfter(op, static_cast<size_t>(length)), 1 + length)
                << "opcode 0x" << std::hex << op;
}

TEST(BglOpcodeTable, EndAndStopOpcodesEndTheWalk) {
    std::set<int> enders = kDocumentedRules.at(OpcodeRule::End);
    enders.insert(kDocumentedStops.begin(), kDocumentedStops.end());
    // These lie beyond the last listed opcode 0xAC. 0x100 and 0x0122 have the low bytes of End
    // opcodes but must be judged as whole words.
    for (int op : {0xAD, 0xFF, 0x100, 0x0122, 0xFFFF}) enders.insert(op);
    for (int op : enders) {
        bgltest::BglReader r;
        r.handlers = bgltest::RecordingHandlers();
        SceneryCodeWriter c;
        // The opcode is padded to 24 bytes, and the 0x05 behind it must not reach its handler.
        c.Plain(op, 24).Op(0x05).End();
        r.Block(bgltest::FileWithCode(c.Take()));
        EXPECT_TRUE(bgltest::Seen().empty()) << "opcode 0x" << std::hex << op;
        // The opcode that ends the walk is itself counted, and nothing after it is.
        EXPECT_EQ(r.TotalCount(), 1) << "opcode 0x" << std::hex << op;
        // Counting goes by the low byte, unlike the choice of the rule: 0x0122 is counted under
        // 0x22 and 0xFFFF under 0xFF.
        EXPECT_EQ(r.CountOf(op & 0xFF), 1);
    }
}

TEST(BglOpcodeTable, EveryGeometryOpcodeReachesItsHandlerOnce) {
    for (int op : kDocumentedRules.at(OpcodeRule::Geometry)) {
        bgltest::BglReader r;
        r.handlers = bgltest::RecordingHandlers();
        SceneryCodeWriter c;
        // Counts and length words of 2 (lengths of at least the fixed part), then zeros.
        c.Op(op).U16(op == 0xA0 || op == 0xAA ? 40 : 1).U16(1).U16(1).U16(1).Zeros(200);
        // Wherever the walk lands in the 200 zero bytes, it meets the word 0x0000, an End opcode,
        // and finishes.
        r.Block(bgltest::FileWithCode(c.Take()));
        // An empty list has to leave the test here, since the next lines read element 0.
        ASSERT_FALSE(bgltest::Seen().empty()) << "opcode 0x" << std::hex << op;
        EXPECT_EQ(bgltest::Seen()[0].Opcode, op);
        // Position 15 is the opcode word itself, so a handler is given the start of its
        // instruction and not that of the operands.
        EXPECT_EQ(bgltest::Seen()[0].Pos, 15);
    }
}

}  // namespace
}  // namespace vp
