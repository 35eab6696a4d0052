// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/simulators.h"

#include <filesystem>

#include "core/start/settings_file.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/registry_store.h"

namespace vp {

namespace {

// Looks up four simulators in the registry, settles which one the program works with, and then
// locates the outside planners. DetectSimulators fills SimulatorTable and FindExternalPlanners
// reads the install paths from it, so the detection has to run first. In entries 1 to 4 an empty
// InstallPath marks a simulator that cannot be used, either not found or replaced by a later one
// in the same folder.
struct SimulatorKey {
    const char* name;
    const char* keyPath;  // under HKEY_LOCAL_MACHINE
    const char* value;
};

// Entries 1..4 of the simulator table.
constexpr SimulatorKey kSimulatorKeys[kSimulatorCount + 1] = {
    {"No Flight Simulator available", "", ""},
    {"Flight Simulator 95", "SOFTWARE\\Microsoft\\Games\\Flight Simulator\\6.0", "InstalledTo"},
    {"Combat Flight Simulator",
     "SOFTWARE\\Microsoft\\Microsoft Games\\Combat Flight Simulator\\1.00", "InstalledTo"},
    {"Flight Simulator 98", "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1",
     "InstalledTo"},
    {"Flight Simulator 2000", "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0",
     "path"},
};

constexpr const char* kEfisAppPathKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\EFIS98";

SimulatorEntry ReadSimulator(int index) {
    const auto& k = kSimulatorKeys[index];
    std::string error;
    return {k.name, RegReadString(RegRoot::LocalMachine, k.keyPath, k.value, error)};
}

}  // namespace

void DetectSimulators(CoreState& state) {
    auto& table = state.SimulatorTable;
    // Entry 0 holds the home folder, so SimulatorFolder and SceneryFolder still get a base when no
    // simulator is found and the preferred index ends at 0.
    table[0] = {kSimulatorKeys[0].name, state.HomeFolder};
    for (int i = kSimFs95; i <= kSimFs98; ++i) table[i] = ReadSimulator(i);
    // Folder comparisons are exact: an installation over the older one replaces it.
    if (table[kSimFs98].InstallPath == table[kSimFs95].InstallPath)
        table[kSimFs95].InstallPath.clear();
    // Compared after the 95/98 check: with all three in one folder, entry 1 is cleared first and
    // then entry 3, which leaves just entry 4.
    table[kSimFs2000] = ReadSimulator(kSimFs2000);
    if (table[kSimFs2000].InstallPath == table[kSimFs98].InstallPath)
        table[kSimFs98].InstallPath.clear();

    int highest = 0;
    for (int i = 1; i <= kSimulatorCount; ++i) {
        if (!table[i].InstallPath.empty()) highest = i;
    }
    int preferred = IniReadInt(SettingsFilePath(state), "Various", "PreferredSimIndex", highest);
    // The range tests come first because they guard the table access. A stored 3 whose path was
    // cleared falls back to the highest entry left, such as 4.
    if (preferred < 1 || preferred > kSimulatorCount || table[preferred].InstallPath.empty())
        preferred = highest;
    state.PreferredSimulator = preferred;
    state.SimulatorFolder = table[preferred].InstallPath;
    state.SceneryFolder = JoinProgramPath(state.SimulatorFolder, "Scenery");
}

void FindExternalPlanners(CoreState& state) {
    std::string error;
    state.EfisFolder = RegReadString(RegRoot::LocalMachine, kEfisAppPathKey, "Path", error);
    state.Fs2000Folder = state.SimulatorTable[kSimFs2000].InstallPath;
    std::string found;
    for (int i = kSimulatorCount; i >= 1 && found.empty(); --i) {
        const std::string& folder = state.SimulatorTable[i].InstallPath;
        if (folder.empty()) continue;
        std::string candidate = JoinProgramPath(folder, "ProFlight98");
        std::error_code ec;
        // With the error code, a folder that cannot be examined counts as not found instead of
        // throwing.
        if (std::filesystem::is_directory(NativePath(candidate), ec)) found = candidate;
    }
    state.ProFlightFolder = IniReadString(SettingsFilePath(state), "Path", "ProFlight", found);
    LoadChosenPlanFolders(state);
}

}  // namespace vp
