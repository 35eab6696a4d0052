// SPDX-License-Identifier: GPL-3.0-or-later
// A plan made in the flight-plan window as a new user makes it on the demo charts: after New
// Flightplan, the en-route chart LSZH - EDDM and the ILS 26R chosen in the route tree, Generate.
#pragma once

#include <string>

namespace vp {
class FAdventure;
}  // namespace vp

namespace vp::planwindowsteps {

// True when every tree entry was found and the plan was generated; else false with the
// missing entry in *missing.
bool GenerateDemoPlan(FAdventure& window, std::string* missing);

}  // namespace vp::planwindowsteps
