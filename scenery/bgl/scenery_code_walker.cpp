// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/scenery_code_walker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/geo/geodesy.h"
#include "core/units/angle_units.h"
#include "scenery/bgl/opcode_rules.h"
#include "scenery/bgl/scenery_code_handlers.h"

namespace vp {

namespace {

// The 16.16 value of four bytes is zero: its reciprocal has no scale.
bool IsZeroFixed(ByteView band, int64_t pos) {
    return ReadInt32At(band, pos) == 0;
}

// Callers test IsZeroFixed first, since zero has no reciprocal.
double InverseFixed(ByteView band, int64_t pos) {
    return ReadInverseFixed(band.Field(pos, 4));
}

// Adds the command's heading to the rotation so far, so nested calls add up: 350 and 20 give 10.
// The sine and cosine are stored with it and must be renewed whenever Rotation changes; the
// offsets are carried over.
LocalFrame Rotated(const LocalFrame& frame, ByteView band, int64_t headingPos) {
    LocalFrame out = frame;
    const double heading = ReadBglHeading(band.Field(headingPos, 2), 360);
    out.Rotation = Normalize360(static_cast<float>(frame.Rotation + heading));
    out.RotSin = static_cast<float>(std::sin(out.Rotation * kDegToRadExact));
    out.RotCos = static_cast<float>(std::cos(out.Rotation * kDegToRadExact));
    return out;
}

// Sets the reference latitude and its longitude factor; false at a pole, where the factor
// has no value.
bool SetReferenceLatitude(CodeState& code, double lat) {
    const double c = std::cos(lat * kDegToRadExact);
    // The cosine of 90 degrees comes out as a tiny number rather than 0, hence the tolerance. At
    // latitude 60 the factor is 2.
    if (!std::isfinite(c) || std::fabs(c) < 1e-9) return false;
    code.RefLat = lat;
    code.LonFactor = 1.0 / c;
    return true;
}

// Reference points and scales; false ends the walk (a zero scale or a pole).
bool ApplyFrameCommand(CodeState& code, ByteView band, int64_t i, uint16_t op) {
    // Each case makes its checks before it changes anything, so a false return leaves the code
    // state as it was.
    switch (op) {
        case 0x2F:
        case 0x77:
            if (IsZeroFixed(band, i + 10)) return false;
            if (!SetReferenceLatitude(code, ReadBglLat32(band.Field(i + 16, 4)))) return false;
            code.CodeScale = InverseFixed(band, i + 10);
            code.RefLon = ReadBglCoord32(band.Field(i + 22, 4), false);
            // 0x77 shares the layout of 0x2F up to the longitude but takes its altitude from the
            // ground, so no altitude is read for it.
            code.RefAlt = op == 0x2F ? ReadBglCoord48(band, i + 26) : kRefAltAboveGround;
            return true;
        // This case and 0x82 move the reference point and leave the scale as an earlier command
        // set it.
        case 0x3C:
            if (!SetReferenceLatitude(code, ReadBglLat32(band.Field(i + 12, 4)))) return false;
            code.RefLon = ReadBglCoord32(band.Field(i + 18, 4), false);
            code.RefAlt = ReadBglCoord48(band, i + 22);
            return true;
        case 0x82:
            if (!SetReferenceLatitude(code, ReadBglLat32(band.Field(i + 6, 4)))) return false;
            code.RefLon = ReadBglCoord32(band.Field(i + 12, 4), false);
            code.RefAlt = ReadInt32At(band, i + 16);  // whole metres
            return true;
        case 0x34: {
            // The word is a power of two offset by 16: 16 gives a scale of 1, 15 gives 0.5 and 18
            // gives 4. An exponent too large for a double gives infinity, which is refused.
            const double scale = std::ldexp(1.0, ReadInt16At(band, i + 8) - 16);
            if (!std::isfinite(scale)) return false;
            code.CodeScale = scale;
            return true;
        }
        case 0x83:
        case 0x4C: {
            const int64_t at = op == 0x83 ? i + 8 : i + 10;
            if (IsZeroFixed(band, at)) return false;
            code.CodeScale = InverseFixed(band, at);
            return true;
        }
        default:
            return true;
    }
}

}  // namespace

void WalkSceneryObject(BglFileContext& file, ByteView band, int64_t bandFileOffset, int64_t start,
                       int64_t end) {
    // The object's length word may claim more than the band holds; the budget counts only
    // the code that is there.
    end = std::min<int64_t>(end, static_cast<int64_t>(band.size()) + 1);
    ObjectWalkBudget budget;
    budget.ObjectStart = start;
    // An end before the start counts as no code, which leaves the object the minimum budgets.
    const int64_t length = std::max<int64_t>(end - start, 0);
    budget.StepsLeft = file.Limits.StepsPerByte * length + file.Limits.MinSteps;
    budget.GeometryBytesLeft =
        file.Limits.GeometryBytesPerByte * length + file.Limits.MinGeometryBytes;
    WalkSceneryCode(file, band, bandFileOffset, start, end, LocalFrame{}, 0, budget);
    // Sound scenery code ends well inside its limits.
    if (budget.Exhausted) file.Damaged = true;
}

// Runs the commands from start up to, but not including, end. Calls recurse with a frame of their
// own, while the code state and the budget are shared, so a reference point or scale set in a
// routine still holds after it returns. A plain return ends this walk and the caller goes on
// behind its call; an exhausted budget ends all the walks of the object.
void WalkSceneryCode(BglFileContext& file, ByteView band, int64_t bandFileOffset, int64_t start,
                     int64_t end, const LocalFrame& frame, int32_t depth,
                     ObjectWalkBudget& budget) {
    CodeState& code = file.Code;
    // The colour is part of the shared state, so a call also clears the caller's colour.
    code.CurrentColor = -1;
    SceneryWalk walk{file, frame, {}, depth};
    const SceneryCodeHandlers& handlers = file.Handlers;
    auto& counts = file.Scan.OpcodeCounts;
    // Nothing is read beyond the band text.
    end = std::min<int64_t>(end, static_cast<int64_t>(band.size()) + 1);

    for (int64_t i = start; i >= start && i < end;) {
        if (budget.Exhausted) return;
        // Each command costs one step, in called routines too. This is what ends code that jumps
        // back in a loop or jumps onto itself with a move of 0.
        if (--budget.StepsLeft < 0) {
            budget.Exhausted = true;
            return;
        }
        if (!band.Has(i, 2)) return;
        const uint16_t op = static_cast<uint16_t>(ReadWordAt(band, i));
        // Counted by the low byte, so 0x0142 and 0x42 share one counter.
        ++counts[op & 0xFF];
        const OpcodeRule rule = OpcodeRuleOf(op);
        switch (rule) {
            case OpcodeRule::Stop:
            case OpcodeRule::End:
                return;
            case OpcodeRule::Jump: {
                const ControlFlowInfo cf = ControlFlowOf(op);
                if (!band.Has(i, cf.OperandAt + 2)) return;
                const int64_t move = cf.UnsignedOperand ? ReadWordAt(band, i + cf.OperandAt)
                                                        : ReadInt16At(band, i + cf.OperandAt);
                // The move counts from the opcode, not from the end of the command. A jump before
                // this walk's start ends the walk, and one past the end is caught by the loop
                // condition.
                i += move;
                if (i < start) return;
                break;
            }
            case OpcodeRule::CaseTable:
                if (!band.Has(i, 4)) return;
                // The whole table is stepped over and none of its entries is followed: 8 bytes and
                // 4 per entry, so a count of 3 moves on by 20. The count is signed, hence the
                // check for a move back.
                i += 8 + 4 * static_cast<int64_t>(ReadInt16At(band, i + 2));
                if (i < start) return;
                break;
            case OpcodeRule::Call:
            case OpcodeRule::RotatedCall:
            case OpcodeRule::MovedCall: {
                const ControlFlowInfo cf = ControlFlowOf(op);
                if (!band.Has(i, cf.Advance)) return;
                const int64_t target = i + ReadInt16At(band, i + 2);
                // A target before the object's own code is not followed.
                if (target >= budget.ObjectStart && target < end) {
                    // Calls nested too deeply give up the whole object, which also stops a routine
                    // that keeps calling itself.
                    if (depth + 1 > file.Limits.MaxCallDepth) {
                        budget.Exhausted = true;
                        return;
                    }
                    // Rotated and moved calls both turn the frame; a moved call also shifts it
                    // below.
                    LocalFrame callee =
                        rule == OpcodeRule::Call ? frame : Rotated(frame, band, i + cf.HeadingAt);
                    if (rule == OpcodeRule::MovedCall) {
                        // The operands are east at +4, up at +6 and north at +8, in scenery units.
                        // East and north become degrees.
                        const double e =
                            ReadInt16At(band, i + 4) * code.CodeScale / kMetresPerDegreeRounded;
                        const double n =
                            ReadInt16At(band, i + 8) * code.CodeScale / kMetresPerDegreeRounded;
                        const double u = ReadInt16At(band, i + 6) * code.CodeScale;
                        // The shift is turned by the caller's frame, not by the callee's new
                        // heading: with a caller rotation of 90, a shift north moves the routine
                        // east. LonFactor widens the longitude part for the latitude.
                        callee.OffsetLon = static_cast<float>(
                            frame.OffsetLon +
                            (e * frame.RotCos + n * frame.RotSin) * code.LonFactor);
                        callee.OffsetLat = static_cast<float>(
                            frame.OffsetLat + (n * frame.RotCos - e * frame.RotSin));
                        callee.OffsetAlt = static_cast<float>(frame.OffsetAlt + u);
                    }
                    WalkSceneryCode(file, band, bandFileOffset, target, end, callee, depth + 1,
                                    budget);
                    // Passes an exhausted budget up through the callers, so none of them goes on.
                    if (budget.Exhausted) return;
                }
                i += cf.Advance;
                break;
            }
            case OpcodeRule::ReferencePoint:
            case OpcodeRule::Scale:
            case OpcodeRule::Colour: {
                const int64_t length = SceneryCommandLength(band, i, op);
                // A negative length means that none could be worked out, and without it the next
                // command cannot be found.
                if (length < 0 || !band.Has(i, static_cast<size_t>(length))) return;
                if (rule == OpcodeRule::Colour)
                    code.CurrentColor = ReadWordAt(band, i + 2);
                else if (!ApplyFrameCommand(code, band, i, op))
                    return;
                i += length;
                break;
            }
            case OpcodeRule::Geometry: {
                const int64_t length = SceneryCommandLength(band, i, op);
                if (length < 0 || !band.Has(i, static_cast<size_t>(length))) return;
                // The full opcode word is the index, so the Geometry rule may be given only to
                // words up to kLastHandledOpcode.
                if (SceneryCodeHandler handler = handlers.ByOpcode[op]) {
                    // Bytes are charged just for commands that have a handler. Loops and repeated
                    // calls pay again each time, which bounds the geometry one object can produce.
                    budget.GeometryBytesLeft -= length;
                    if (budget.GeometryBytesLeft < 0) {
                        budget.Exhausted = true;
                        return;
                    }
                    // The frame is set anew for each command, so a handler's change to it does not
                    // reach the next one. The Geometry state is kept, as surfaces and ribbons
                    // build up over several commands.
                    walk.Frame = frame;
                    handler(SceneryCommand{band, i, length, op, bandFileOffset}, walk);
                    // Stop belongs to this walk alone; a caller carries on after its call.
                    if (walk.Stop) return;
                }
                i += length;
                break;
            }
            case OpcodeRule::OwnLength:
            case OpcodeRule::TableLength: {
                const int64_t length = SceneryCommandLength(band, i, op);
                if (length < 0) return;
                // The contents are not read here, so the length is not checked against the band; a
                // step past the end is caught by the loop condition.
                i += length;
                break;
            }
        }
    }
}

}  // namespace vp
