// The demo installation: a home folder holding the program, a simulator folder and a registry
// file that registers both, all below one demo folder, touching nothing of the user's.
// Running it again keeps what is already there (later steps add data into the same folders).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace vp {
class RegistryStore;
}

namespace vp::demo {

struct DemoLayout {
    std::filesystem::path root;
    std::filesystem::path home;      // <demo>/home
    std::filesystem::path sim;       // <demo>/sim with Scenery, Weather, Pilots
    std::filesystem::path registry;  // <demo>/registry.ini
};

DemoLayout LayoutOf(const std::filesystem::path& demoFolder);

// Creates the folders, links the executable into the home folder under its own name and
// registers the home folder (App Paths) and the simulator as Flight Simulator 2000.
// Returns false with the reason in *error.
bool PrepareDemoInstallation(const DemoLayout& layout, const std::filesystem::path& executable,
                             std::string* error);

// The outside planners' plan folders a generation writes into: sim/Pilots (FS 2000),
// sim/ProFlight98/ProATC (found by the program beside the simulator) and sim/EFIS98/FlightPlans
// with EFIS 98 registered at sim/EFIS98. Returns false with the reason in *error.
bool WriteDemoPlannerFolders(const std::filesystem::path& sim, RegistryStore& registry,
                             std::string* error);

// Copies the help pages of the repository (<repo>/Help) into home/Help, replacing older
// copies. Returns false with the reason in *error.
bool InstallHelpPages(const std::filesystem::path& repoRoot, const std::filesystem::path& home,
                      std::string* error);

}  // namespace vp::demo
