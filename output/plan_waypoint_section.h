// SPDX-License-Identifier: GPL-3.0-or-later
// "3) Waypoints" of the printed plan: one boxed row per plan row with its numbers, heading
// and position line and remarks; the table goes on on the next page when it is longer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "output/plan_page_inputs.h"
#include "platform/canvas.h"

namespace vp {

inline constexpr const char* kWaypointsTitle = "3) Waypoints";
inline constexpr int kWaypointColumns = 12;
using WaypointRowTexts = std::array<std::string, kWaypointColumns>;

// True when the page is full; Item then holds the next row to draw. Section 5 when the last
// row is drawn.
bool PrintWaypointsSection(Canvas& c, double limit, const PlanPageInputs& in, PlanPageState& st);

// One line of the table between top and bottom: the name in bold, then the ten number columns
// (the head line in bold, rows plain with a dotted rule below).
void PrintWaypointRow(Canvas& c, double top, double bottom, const WaypointRowTexts& texts,
                      bool head, int reduction);

// The texts of plan row i's number line.
WaypointRowTexts WaypointRowCells(const PlanPageInputs& in, size_t i);
// The restriction cell ("3000=", "FL120+", ...).
std::string RestrictionText(const PlanWaypoint& row, size_t i, size_t last);
// The heading, position and remark texts of plan row i.
struct WaypointRemarkTexts {
    std::string Heading, Position, Remarks;
};
WaypointRemarkTexts WaypointRemarks(const PlanPageInputs& in, size_t i);

// The magnetic outbound courses of a row's holding and procedure turn as the remark prints them,
// in whole degrees: the reciprocal of the holding's inbound course made magnetic with the
// variation at the fix (as the design window shows it), and the outbound leg of the procedure
// turn as the map draws it (-1 when none is known).
int32_t HoldingOutboundCourse(const PlanWaypoint& row);
int32_t ProcTurnOutboundCourse(const PlanWaypoint& row);

// Appends ", EXEC LEFTHAND HOLDING OUTCRS 270°" and the like when present is not 0; a course
// below 0 (none known) leaves out " OUTCRS" and the course.
void FormatHoldingText(std::string& text, const std::string& label, int32_t present, int32_t kind,
                       int32_t turn, float course);

}  // namespace vp
