// SPDX-License-Identifier: GPL-3.0-or-later
// "2) Departure Airport" and "4) Destination Airport" of the printed plan: frequencies,
// position and the runway table, which goes on on the next page when it is longer.
#pragma once

#include <string>

#include "output/plan_page_inputs.h"
#include "platform/canvas.h"

namespace vp {

inline constexpr const char* kDepartureSectionTitle = "2) Departure Airport";
inline constexpr const char* kDestinationSectionTitle = "4) Destination Airport";
inline constexpr const char* kContinuedOnNextPage = "continued on next page ... ";

enum class AirportKind { Dept, Dest };

// True when the page is full; Item then holds the next runway to draw.
bool PrintAirportSection(Canvas& c, double limit, const std::string& title, AirportKind kind,
                         const PlanPageInputs& in, PlanPageState& st);
bool PrintAirportDetails(Canvas& c, double limit, const std::string& fullTitle,
                         const AirportRecord& airport, const Table1<RunwayRecord>& runways,
                         const PlanPageInputs& in, PlanPageState& st);

// The departure title gains the clearance frequency when it is not the default one.
std::string DepartureTitleWithClearance(const std::string& title, const PlanPageInputs& in);

}  // namespace vp
