// SPDX-License-Identifier: GPL-3.0-or-later
// The demo world as a window test gets it: a test installation with the demo's world data and
// scenery area "Demo World" (as ./run.sh prepares them), and that area loaded through the main
// window's Scenery > Load Area.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/mainwindowfixtures/test_home.h"

namespace vp {
class Main;
class RegistryStore;
}  // namespace vp

namespace vp::demo {

// A test installation in home and sim (registered in registry as the given simulator) holding
// the demo world data and the demo scenery; false with the reason in *error.
bool WriteDemoInstallation(const std::filesystem::path& repoRoot, const std::filesystem::path& home,
                           const std::filesystem::path& sim, RegistryStore& registry,
                           std::string* error,
                           testing::TestSimulator simulator = testing::TestSimulator::Fs2000);

// Scenery > Load Area: the chooser takes "Demo World" in the mode it offers, a scan is started
// with its options and its area file saved. True when the area is loaded.
bool LoadDemoAreaFromTheMenu(Main& main);
// The same for the area of that name.
bool LoadAreaFromTheMenu(Main& main, const std::string& name);

// Centres the map on the loaded airport with this ICAO code and returns its index, 0 (the view
// unchanged) when the loaded scenery lacks it.
int32_t CentreMapOnAirport(Main& main, const std::string& icao);

}  // namespace vp::demo
