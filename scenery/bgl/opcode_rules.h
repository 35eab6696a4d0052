// How the scenery-code walker treats each opcode word: which rule handles it and how many
// bytes the command takes. Kept as data so the statistics and the tests see the same table.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/units/scenery_units.h"

namespace vp {

enum class OpcodeRule : uint8_t {
    Stop,            // no handling of its own: ends the walk
    End,             // end opcode: ends the walk
    Jump,            // moves by a relative word
    CaseTable,       // passes over a case table without following it
    Call,            // walks a routine with the same frame
    RotatedCall,     // walks a routine with an added rotation
    MovedCall,       // walks a routine with an added rotation and offset
    ReferencePoint,  // sets the reference point (and for some the scale)
    Scale,           // sets the scale
    Colour,          // sets the current colour
    Geometry,        // handed to a geometry handler
    OwnLength,       // passed over by a length of its own
    TableLength,     // passed over by BglOpcodeLength
};

// Rule of an opcode word; every word above the last handled opcode is Stop.
OpcodeRule OpcodeRuleOf(uint16_t opcode);

// Lengths of the opcodes passed over by the table, indexed 0..136 (0 where not used).
using BglOpcodeLengthTable = std::array<int16_t, 137>;
void InitBglOpcodeLengths(BglOpcodeLengthTable& lengths);
// The table of the program, filled once.
const BglOpcodeLengthTable& BglOpcodeLength();

// Control flow details of Jump, CaseTable and the calls.
struct ControlFlowInfo {
    int8_t OperandAt = 2;  // offset of the relative word
    bool UnsignedOperand = false;
    int8_t Advance = 0;    // bytes a call moves on after the routine
    int8_t HeadingAt = 0;  // rotated calls: offset of the heading word
};
ControlFlowInfo ControlFlowOf(uint16_t opcode);

// Bytes the command at pos takes, for every rule that moves on by a length (reference points,
// scales, colours, geometry, own and table lengths). Returns -1 when the bytes that give the
// length lie outside the band, and -1 when the length is shorter than the bytes the command's
// own fields need (a zero or negative length word), so the walk ends instead of looping.
int64_t SceneryCommandLength(ByteView band, int64_t pos, uint16_t opcode);

}  // namespace vp
