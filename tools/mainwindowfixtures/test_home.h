// A complete home folder (and simulator) for tests of the main window: the program file, the small
// world of the map fixtures as db\System files and an empty data store, so a start asks nothing.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace vp {
class RegistryStore;
}

namespace vp::testing {

// The simulator a test installation registers its simulator folder as (the only one).
enum class TestSimulator { Fs2000, Fs98 };

// Writes everything into home; with a simulator folder, also a simulator there (Scenery folder
// with a variation file of no variation) registered in registry as the given one, and the
// program's own key. False with the reason in *error.
bool WriteTestHome(const std::filesystem::path& home, std::string* error);
bool WriteTestInstallation(const std::filesystem::path& home, const std::filesystem::path& sim,
                           RegistryStore& registry, std::string* error,
                           TestSimulator simulator = TestSimulator::Fs2000);

}  // namespace vp::testing
