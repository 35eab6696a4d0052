// A home folder with a small store of charts and plans for the package tests, and snapshots of
// every file under it to show that a refused or failed import changes nothing.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/charts/chart_record.h"
#include "core/store/data_store.h"
#include "flightplan/flight_plan.h"
#include "packages/flight_package.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::testing {

struct PackageTestStore {
    TempFolder home;
    DataStore store;

    PackageTestStore();
    // Stores a chart of a kind (2 SID, 3 en route, 4 STAR, 5 approach) at Zurich; its slot.
    int32_t AddChart(int kind, const std::string& name);
    // The same at Frankfurt, far from Zurich.
    int32_t AddFrankfurtChart(int kind, const std::string& name);
    // Stores a plan whose SID, en-route, STAR and approach slots name the charts of the
    // given catalogue slots (0 = none); its slot.
    int32_t AddPlan(const std::string& name, int32_t sid, int32_t enRoute, int32_t star,
                    int32_t approach);
    Chart LoadedChart(int32_t slot) const;
    FlightPlan LoadedPlan(int32_t slot) const;
    // The package of the export list's tags, as the export writes it.
    std::vector<uint8_t> PackageOf(const std::vector<std::string>& tags) const;
    FlightPackage DecodedPackageOf(const std::vector<std::string>& tags) const;
};

// Every file, folder and link under a folder: bytes of files, targets of links.
std::map<std::string, std::string> SnapshotFolder(const std::filesystem::path& folder);

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Little-endian Long at a position of a byte buffer.
void PutLong(std::vector<uint8_t>& bytes, size_t at, int32_t value);

}  // namespace vp::testing
