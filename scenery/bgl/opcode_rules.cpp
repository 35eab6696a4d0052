// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/opcode_rules.h"

#include <initializer_list>

namespace vp {

namespace {

// Turns an opcode word into the rule the walker applies and the bytes a command takes. Three
// hand-kept lists are spread, on first use, into flat arrays indexed by opcode: the rule, a
// pointer to a length rule, and a plain length. SceneryCommandLength asks the length rule first
// and the plain table second, and refuses a result shorter than the command's minimum.
// ControlFlowOf covers the words that have no such length, namely jumps, the case table and calls.
// A new opcode therefore needs a row in the rule list and in the matching length source.
constexpr int kTableSize = 0xAD;  // opcode words 0..0xAC

// Groups opcodes by rule; MakeRules spreads the groups into one entry per opcode. The lists live
// as long as the static array that holds them.
struct RuleList {
    OpcodeRule rule;
    std::initializer_list<uint8_t> opcodes;
};

// Opcodes with a handling of their own; everything else up to 0x88 is TableLength and
// everything above it Stop.
const RuleList kRuleLists[] = {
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

// One length in bytes, shared by the opcodes listed with it.
struct TableLengths {
    int16_t length;
    std::initializer_list<uint8_t> opcodes;
};

// Covers each opcode up to 0x88 that kRuleLists leaves out. An opcode missing here would keep
// length 0, which SceneryCommandLength turns into -1, so the walk would end there.
const TableLengths kTableLengths[] = {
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

// Fills in the defaults first and lets the lists overwrite them, so the order of the two loops
// matters. 0xA0, for example, starts as Stop and becomes Geometry.
std::array<OpcodeRule, kTableSize> MakeRules() {
    std::array<OpcodeRule, kTableSize> rules{};
    for (int op = 0; op < kTableSize; ++op)
        rules[op] = op <= 0x88 ? OpcodeRule::TableLength : OpcodeRule::Stop;
    for (const RuleList& list : kRuleLists)
        for (uint8_t op : list.opcodes) rules[op] = list.rule;
    return rules;
}

// How a length is computed.
enum class LengthForm : uint8_t {
    Fixed,    // Base
    Count,    // Base + Per x signed count at CountAt
    WordAt2,  // unsigned word at +2
    Grid,     // Base + 2 (a + 1)(b + 1), unsigned a at CountAt, b at CountAt + 2
    Grid15,   // 18 + 4 (a + 1)(b + 1), signed a at +2, b at +4
    Op36,     // 16 + (w + 15) / 4, signed w at +14
    Op63,     // 10 when the word at +2 is not 0, else 20
    Op90,     // 16 + 2 (w / 2), unsigned w at +2
};

// How one opcode's length is found. The fields a form does not use stay 0; the minimum matters for
// the computed forms, because a fixed length serves as its own minimum.
struct LengthRule {
    uint8_t opcode;
    LengthForm form;
    int16_t base = 0;
    // Byte offset from the opcode word to the first count word.
    int8_t countAt = 0;
    int8_t per = 0;
    int16_t minimum = 2;  // bytes the command's own fields need
};

// Every reference point, scale, colour, geometry and own-length opcode has a row here. Without one
// its length would be -1, even though kRuleLists names a handling for it.
const LengthRule kLengthRules[] = {
    // Reference points, scales and colours.
    {0x2F, LengthForm::Fixed, 32},
    {0x77, LengthForm::Fixed, 32},
    {0x3C, LengthForm::Fixed, 28},
    {0x82, LengthForm::Fixed, 20},
    {0x34, LengthForm::Fixed, 10},
    {0x83, LengthForm::Fixed, 12},
    {0x4C, LengthForm::Fixed, 16},
    {0x14, LengthForm::Fixed, 4},
    {0x52, LengthForm::Fixed, 4},
    // Surfaces.
    {0x05, LengthForm::Fixed, 2},
    {0x0F, LengthForm::Fixed, 4},
    {0x10, LengthForm::Fixed, 4},
    {0x08, LengthForm::Fixed, 2},
    // Vertex lists.
    {0x0E, LengthForm::Fixed, 10},
    {0x1A, LengthForm::Count, 6, 4, 6, 6},
    {0x29, LengthForm::Count, 6, 4, 12, 6},
    {0x31, LengthForm::Fixed, 18},
    // Polygons from vertex indices.
    {0x62, LengthForm::Count, 6, 4, 2, 6},
    {0x27, LengthForm::Count, 14, 2, 2, 14},
    {0x2A, LengthForm::Count, 14, 2, 2, 14},
    {0x3E, LengthForm::Count, 14, 2, 2, 14},
    {0x60, LengthForm::Count, 14, 2, 2, 14},
    {0x20, LengthForm::Count, 14, 2, 6, 14},
    {0x7A, LengthForm::Count, 14, 2, 6, 14},
    {0x1D, LengthForm::Count, 16, 2, 2, 16},
    {0x7B, LengthForm::Count, 16, 2, 6, 16},
    // Buildings.
    {0x49, LengthForm::Fixed, 18},
    {0x64, LengthForm::Fixed, 18},
    {0xA0, LengthForm::WordAt2, 0, 0, 0, 4},
    // Runways.
    {0x42, LengthForm::Fixed, 64},
    {0x44, LengthForm::Fixed, 64},
    {0xAA, LengthForm::WordAt2, 0, 0, 0, 4},
    // Taxiway, road and river ribbons.
    {0x6E, LengthForm::Fixed, 10},
    {0x6F, LengthForm::Fixed, 8},
    {0x69, LengthForm::Fixed, 10},
    {0x6A, LengthForm::Fixed, 8},
    {0x78, LengthForm::Fixed, 10},
    {0x6B, LengthForm::Fixed, 10},
    {0x6C, LengthForm::Fixed, 8},
    {0x79, LengthForm::Fixed, 10},
    {0xA8, LengthForm::Fixed, 12},
    // Water grids.
    {0xA3, LengthForm::Grid, 88, 2},
    {0xA5, LengthForm::Grid, 28, 6},
    // Passed over by a length of their own.
    {0x15, LengthForm::Grid15, 0, 0, 0, 6},
    {0x18, LengthForm::Fixed, 24},
    {0x1C, LengthForm::Fixed, 16},
    {0x36, LengthForm::Op36, 0, 0, 0, 16},
    {0x55, LengthForm::Fixed, 10},
    {0x95, LengthForm::Fixed, 10},
    {0x63, LengthForm::Op63},
    {0x87, LengthForm::Fixed, 4},
    {0x90, LengthForm::Op90},
};

// The entries point into kLengthRules, which is never changed or moved; null means that the opcode
// has no length rule.
std::array<const LengthRule*, kTableSize> MakeLengthIndex() {
    std::array<const LengthRule*, kTableSize> index{};
    for (const LengthRule& r : kLengthRules) index[r.opcode] = &r;
    return index;
}

const std::array<OpcodeRule, kTableSize>& Rules() {
    static const auto rules = MakeRules();
    return rules;
}

const std::array<const LengthRule*, kTableSize>& LengthIndex() {
    static const auto index = MakeLengthIndex();
    return index;
}

// Returns the raw result, which may still be zero or negative; the caller compares it with the
// minimum. The forms that read the band return -1 when their words lie outside it, while a fixed
// length is returned without looking at the band.
int64_t LengthByRule(ByteView band, int64_t pos, const LengthRule& r) {
    auto needs = [&](int64_t bytes) { return band.Has(pos, static_cast<size_t>(bytes)); };
    switch (r.form) {
        case LengthForm::Fixed:
            return r.base;
        case LengthForm::Count:
            if (!needs(r.countAt + 2)) return -1;
            // With opcode 0x1A and a count of 3 this gives 6 + 6 x 3 = 24 bytes. A count of -1
            // gives 0, which the caller rejects.
            return r.base + static_cast<int64_t>(r.per) * ReadInt16At(band, pos + r.countAt);
        case LengthForm::WordAt2:
            if (!needs(4)) return -1;
            return ReadWordAt(band, pos + 2);
        case LengthForm::Grid: {
            if (!needs(r.countAt + 4)) return -1;
            const int64_t a = ReadWordAt(band, pos + r.countAt),
                          b = ReadWordAt(band, pos + r.countAt + 2);
            // Computed in 64 bits, since two counts of 65535 give more than 8 billion. For 0xA3
            // with a = b = 8 the length is 88 + 2 x 81 = 250.
            return r.base + 2 * (a + 1) * (b + 1);
        }
        case LengthForm::Grid15: {
            if (!needs(6)) return -1;
            const int64_t a = ReadInt16At(band, pos + 2), b = ReadInt16At(band, pos + 4);
            // With a = 1 and b = 2 this is 18 + 4 x 2 x 3 = 42.
            return 18 + 4 * (a + 1) * (b + 1);
        }
        case LengthForm::Op36:
            if (!needs(16)) return -1;
            return 16 + (ReadInt16At(band, pos + 14) + 15) / 4;
        case LengthForm::Op63:
            if (!needs(4)) return -1;
            return ReadWordAt(band, pos + 2) != 0 ? 10 : 20;
        case LengthForm::Op90: {
            if (!needs(4)) return -1;
            const int64_t w = ReadWordAt(band, pos + 2);
            // The division drops an odd byte, so w = 5 gives 16 + 4 = 20 and the length stays
            // even.
            return 16 + 2 * (w / 2);
        }
    }
    return -1;
}

}  // namespace

OpcodeRule OpcodeRuleOf(uint16_t opcode) {
    // An opcode is a full 16-bit word, so the bound keeps values such as 0x1234 from indexing past
    // the array.
    return opcode < kTableSize ? Rules()[opcode] : OpcodeRule::Stop;
}

void InitBglOpcodeLengths(BglOpcodeLengthTable& lengths) {
    // Clears first, so that opcodes without a row read 0 even when the caller's table held other
    // values.
    lengths.fill(0);
    for (const TableLengths& t : kTableLengths)
        for (uint8_t op : t.opcodes) lengths[op] = t.length;
}

const BglOpcodeLengthTable& BglOpcodeLength() {
    static const BglOpcodeLengthTable table = [] {
        BglOpcodeLengthTable t{};
        InitBglOpcodeLengths(t);
        return t;
    }();
    return table;
}

// The values stand in the order of ControlFlowInfo: operand offset, unsigned flag, advance,
// heading offset. Opcodes that are neither jump, case table nor call also get the default, so the
// rule has to be known before this is asked.
ControlFlowInfo ControlFlowOf(uint16_t opcode) {
    switch (opcode) {
        case 0x21:
        case 0x43:
            return {2, true, 0, 0};
        case 0xAC:
            return {4, true, 0, 0};
        case 0x23:
        case 0x32:
        case 0x5A:
        case 0x75:
            return {2, false, 4, 0};
        case 0x3B:
        case 0x41:
        case 0x74:
            return {2, false, 6, 0};
        case 0x33:
            // The heading word at 8 fills the last two of the 10 bytes passed over.
            return {2, false, 10, 8};
        case 0x4A:
            return {2, false, 12, 10};
        case 0x46:
            return {2, false, 22, 18};
        default:
            return {2, false, 0, 0};  // 0D, 56, 70 and the case table
    }
}

// Gives -1 for jumps, calls, the case table, end and stop words as well, because they have neither
// a length rule nor the TableLength rule.
int64_t SceneryCommandLength(ByteView band, int64_t pos, uint16_t opcode) {
    if (opcode >= kTableSize) return -1;
    int64_t length = -1;
    int64_t minimum = 2;
    if (const LengthRule* r = LengthIndex()[opcode]) {
        length = LengthByRule(band, pos, *r);
        // A fixed rule leaves its minimum at the default of 2, so its base is used instead.
        minimum = r->base > 0 && r->form == LengthForm::Fixed ? r->base : r->minimum;
    } else if (Rules()[opcode] == OpcodeRule::TableLength) {
        length = BglOpcodeLength()[opcode];
    }
    // For 0xA0 a length word of 2 is below the minimum of 4 and gives -1.
    return length < minimum ? -1 : length;
}

}  // namespace vp
