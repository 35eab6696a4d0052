// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan page engine: header, footer, the page loop over the sections with the page
// state that carries the plan across pages, printing every page as one job and drawing one
// page for the preview (or printing the page shown).
#pragma once

#include <string>

#include "output/plan_page_inputs.h"
#include "output/plan_page_surface.h"

namespace vp {

inline constexpr const char* kPlanDisclaimer =
    "For flight simulators only - do not use for real navigation. ";
inline constexpr const char* kPlanEndMarker = "End of Flightplan";

// Prints every page of the plan as one job; false when the job could not be written (then
// reported). Afterwards Section is 0.
bool PrintFlightPlan(PlanSurface& surface, const PlanPageInputs& in, PlanPageState& state);

// One page from the state on. keep: the page stays (a preview page not kept is cleared);
// continuous: a printer page is followed by the next one. False only when the page could not
// be put on the surface (reported, the job ended).
bool PrintFlightPlanPage(PlanSurface& surface, int page, const PlanPageInputs& in,
                         PlanPageState& state, bool keep, bool continuous);

// Draws page n on the target, replaying pages 1 to n - 1 on the replay picture. A target that
// is the printer prints page n as a job of its own and leaves it on the replay picture too.
// False after "Can't Print Flightplan Page n !" when the plan ends before page n.
bool RenderFlightPlanPage(PlanSurface& target, PlanSurface& replay, int page,
                          const PlanPageInputs& in, PlanPageState& state);

bool PrintPageHeader(Canvas& c, const PlanPageInputs& in);
void PrintPageFooter(Canvas& c, int page, const PlanPageInputs& in);

}  // namespace vp
