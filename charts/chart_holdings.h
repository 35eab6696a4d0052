// SPDX-License-Identifier: GPL-3.0-or-later
// The figures drawn at one fix: the holding racetrack and the procedure turn. Normally drawn in
// the leg's colour; in feedback mode in the inverting pen and the fix handle colour, so that a
// second drawing of the same figure removes it.
#pragma once

#include <cstdint>

#include "charts/chart_draw_view.h"
#include "core/geo/geodesy.h"

namespace vp {

// Holding at the fix: inbound course true, turn 0 left-hand, mandatory drawn twice as wide.
void DrawHolding(ChartDrawView& v, GeoPoint fix, float radius, float inboundCourse, int32_t turn,
                 int32_t mandatory, bool feedback);

// The course the aircraft leaves the end fix of the segment on after a procedure turn, in
// whole true degrees: the next segment's start, else the joining leg's, else that of the next
// leg going on from the fix (a plan's next section), else the segment's own end turned round;
// the first of these that is defined. false when none is.
bool ProcedureTurnCourse(const Chart& chart, int32_t segment, int32_t leg, int32_t position,
                         const ChartEnv& env, int32_t& course);

// The true course of a procedure turn's outbound leg: the reciprocal of the course it comes
// back onto (true), turned by the angle away from its side (0 left).
float ProcedureTurnOutbound(float course, float angle, int32_t side);

// Procedure turn at the end fix of the segment standing at the position of the leg; nothing
// when no course is defined there.
void DrawProcedureTurnAtFix(ChartDrawView& v, const Chart& chart, int32_t segment, int32_t leg,
                            int32_t position, bool feedback);

// Procedure turn at the fix back onto course (true, whole degrees); side 0 left.
void DrawProcedureTurn(ChartDrawView& v, GeoPoint fix, float radius, float angle, int32_t course,
                       int32_t side, bool feedback);

}  // namespace vp
