// SPDX-License-Identifier: GPL-3.0-or-later
// Ground surfaces of a demo airport, as real airport scenery has them: flat aprons, grass and
// concrete areas of every perimeter class the surface editor lists, and a few raised ones
// (terminal roofs), written as closed surfaces of the scenery code.
#pragma once

#include <vector>

#include "tools/bglbuilder/bgl_builder.h"

namespace vp::demo {

// One rectangle around a point east and north of the airport's centre (metres), raised by up
// metres above the ground (0: flat).
struct DemoSurface {
    int East = 0, North = 0;
    int Width = 0, Depth = 0;  // east-west and north-south sides
    int Up = 0;
};

// The surfaces every demo airport with scenery code gets.
const std::vector<DemoSurface>& DemoAirportSurfaces();

// Writes them with a reference point above the ground at the airport's centre, so that their
// heights are relative to the airport wherever its elevation comes from.
void WriteDemoSurfaces(bglbuild::SceneryCodeWriter& code, double lat, double lon);

}  // namespace vp::demo
