// The installed simulators and the outside planners, found through the registry store.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/start/program_settings.h"

namespace vp {

// Fills SimulatorTable (entry 0 "No Flight Simulator available" at the home folder),
// PreferredSimulator (setting "PreferredSimIndex", default the highest installed simulator),
// SimulatorFolder and SceneryFolder. Needs HomeFolder.
void DetectSimulators(CoreState& state);

// Sets EfisFolder (App Paths entry "EFIS98"), Fs2000Folder and ProFlightFolder (setting
// "ProFlight", default the first "ProFlight98" folder inside a simulator folder, 4 down to 1).
void FindExternalPlanners(CoreState& state);

}  // namespace vp
