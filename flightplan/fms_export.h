// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-management export: the generated rows, their navaids and the airplane data in
// the home folder's FMS folder, rewritten after every generation for an outside component.
#pragma once

#include <string>
#include <vector>

#include "flightplan/flight_plan.h"
#include "flightplan/plan_rows.h"

namespace vp {

inline constexpr const char* kFmsExportName = "F0000000";

// The file's bytes: Long 1, version 1 1 0, the airplane, the rows and the navaids.
std::vector<uint8_t> FmsExportBytes(const AirplaneData& airplane, const PlanWaypointList& rows,
                                    const PlanNavaidList& navaids);

// Writes home\FMS\<name>.dbf atomically (creating FMS); home is a program path. A failure
// shows a message and returns false; the old file stays.
bool WriteFmsExport(const std::string& home, const std::string& name, const AirplaneData& airplane,
                    const PlanWaypointList& rows, const PlanNavaidList& navaids);

}  // namespace vp
