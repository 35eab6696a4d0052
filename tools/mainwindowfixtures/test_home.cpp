// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mainwindowfixtures/test_home.h"

#include <fstream>
#include <stdexcept>

#include "core/magvar/mag_var.h"
#include "core/world/world_files.h"
#include "platform/program_name.h"
#include "platform/registry_store.h"
#include "tools/demostore/demo_airlines.h"
#include "tools/demostore/demo_store.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "tools/worlddata/magdec.h"
#include "tools/worlddata/world_writers.h"

namespace vp::testing {

namespace {

// Builds on disk what the program needs to start and, through WriteTestInstallation, a simulator
// next to it, in steps that stop at the first failure. The home comes first: folders, program file
// and the world files of WriteSmallWorld, then the data store and the airlines. The simulator's
// Scenery folder follows, and the registry is written last, so its entries are made only after the
// file steps have succeeded. An exception from the world or variation file becomes a false return
// with its text in error.
void WriteSmallWorld(const std::filesystem::path& system) {
    WorldData w;
    BuildSmallWorld(w);
    WriteWorldFile(system / kBordersFile, SerializePolylineFile(w.BorderPoints, w.BorderLines));
    WriteWorldFile(system / kRiversFile, SerializePolylineFile(w.RiverMapPoints, w.RiverMapLines));
    WriteWorldFile(system / kLakesFile, SerializePolylineFile(w.LakePoints, w.LakeLines));
    WriteWorldFile(system / kLowerAirwaysFile,
                   SerializePolylineFile(w.LowerAirwayPoints, w.LowerAirwayLines));
    WriteWorldFile(system / kUpperAirwaysFile,
                   SerializePolylineFile(w.UpperAirwayPoints, w.UpperAirwayLines));
    WriteWorldFile(system / kCountriesFile, SerializeCountries(w.CountryTable));
    WriteWorldFile(system / kIntersectionsFile, SerializeIntersections(w.Intersections));
    WriteWorldFile(system / kOffAirwayIntersectionsFile,
                   SerializeIntersections(w.OffAirwayIntersections));
    const std::string base = kAirwayBaseName;
    WriteWorldFile(system / (base + kAirwayDescrSuffix), SerializeAirways(w.AirwayTable));
    WriteWorldFile(system / (base + kAirwaySegDescrSuffix),
                   SerializeAirwaySegments(w.AirwaySegmentTable));
    WriteWorldFile(system / (base + kAirwayDescrIndSuffix),
                   SerializeAirwayIndex(w.AirwayIndexTable));
}

}  // namespace

bool WriteTestHome(const std::filesystem::path& home, std::string* error) {
    try {
        // Has to come before the next two steps, since std::ofstream creates a file but not the
        // folders above it.
        std::filesystem::create_directories(home / "db" / "System");
        // Leaves a file of zero bytes; the unnamed stream closes it at the end of this statement.
        std::ofstream(home / kExecutableFileName) << "";
        WriteSmallWorld(home / "db" / "System");
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    // The && keeps the airlines from being tried after a failed data store, so error still holds
    // the first reason.
    return demo::WriteEmptyDataStore(home, error) && demo::WriteDemoProFlightAirlines(home, error);
}

}  // namespace vp::testing

namespace vp::testing {

bool WriteTestInstallation(const std::filesystem::path& home, const std::filesystem::path& sim,
                           RegistryStore& registry, std::string* error, TestSimulator simulator) {
    if (!WriteTestHome(home, error)) return false;
    // The key and value under which each simulator's setup names its folder, in the order of
    // TestSimulator.
    constexpr struct {
        const char *key, *value;
    } kSimulatorKeys[] = {
        {"SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0", "path"},
        {"SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1", "InstalledTo"},
    };
    // The enum value is the row number: Fs2000 is 0 and takes the 7.0 key, Fs98 is 1 and takes the
    // 6.1 key. A new simulator needs its row at the matching place.
    const auto& registered = kSimulatorKeys[static_cast<int>(simulator)];
    try {
        std::filesystem::create_directories(sim / "Scenery");
        // One zero per grid point; the cast makes the product a size_t.
        const std::vector<int16_t> grid(static_cast<size_t>(kMagVarLonCount) * kMagVarLatCount, 0);
        WriteWorldFile(sim / "Scenery" / "MAGDEC.BGL", SerializeMagdec(grid));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    // The || skips the program's own key when the simulator's value could not be written.
    if (registry.CreateAndSetValue(RegRoot::LocalMachine, registered.key, registered.value,
                                   sim.string()) != kRegOk ||
        registry.CreateKey(RegRoot::LocalMachine, kProgramRegistryKey) != kRegOk) {
        if (error) *error = "the registry values could not be written";
        return false;
    }
    return true;
}

}  // namespace vp::testing
