// SPDX-License-Identifier: GPL-3.0-or-later
// The end of every generation: the external plan files, each writer on its own.
#pragma once

#include "output/plan_file_inputs.h"

namespace vp {

// Own format, FS2000, EFIS 98 and ProFlight in this order; each decides whether its file is wanted,
// and one that fails reports it without stopping the next. A target the plan window shows greyed
// (its program not found here) is left out.
void WriteExternalFlightPlans(const PlanFileData& data);

}  // namespace vp
