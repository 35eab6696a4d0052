// SPDX-License-Identifier: GPL-3.0-or-later
// The EFIS 98 plan file (".efpu"): departure and arrival blocks and the route sections, whose
// lines are the own format's waypoint lines without the name column.
#pragma once

#include <string>

#include "output/plan_file_inputs.h"

namespace vp {

inline constexpr const char* kEfisTarget = "Flightplan for EFIS 98 will not be available.";

// A value "as a number": shortest form to seven significant digits, a plain decimal with a
// leading zero and no exponent (47.45833, 8.5, -0.25, 0.00005).
std::string PlainNumber(float value);

// First row from row 1 on with that plan section / altitude kind, or -1.
int FindRowBySection(const PlanWaypointList& rows, int32_t section);
int FindRowByKind2(const PlanWaypointList& rows, int32_t kind);

// At most six characters: «ALBIX 1A» → «ALBI1A», «KUDES ONE» → «KUDONE», "ABC2" → "ABC2".
std::string ShortProcedureName(const std::string& name);

void WriteEfisDeparture(std::string& out, const PlanFileData& data);
// The waypoint lines of one route section (6 takes 7 along); returns their number.
int CollectSectionLines(std::string& lines, const PlanFileData& data, int32_t section);
void WriteEfisSectionHead(std::string& out, const PlanFileData& data, int32_t headKind,
                          int lineCount);
void WriteEfisArrival(std::string& out, const PlanFileData& data);

std::string EfisPlanText(const PlanFileData& data);
// Writes the file when it is wanted; false when it could not be written.
bool WriteEfisPlan(const PlanFileData& data);

}  // namespace vp
