// SPDX-License-Identifier: GPL-3.0-or-later
// A scenery area of many small files for tests of a running scan: file i holds one NDB of its
// own, so what a scan took in tells how many files it read. The area is added to the home
// folder's area list as the area editor would store it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vp::scanfixtures {

// Ident of beacon number n: "B" and three digits.
std::string BeaconIdent(int n);

// Writes the files of the beacons first to last into folder (made when missing): BEACON001.BGL
// holds the NDB BeaconIdent(1), and so on; each beacon has a position and frequency of its own
// (up to number 999). Returns the file names in order.
std::vector<std::string> WriteBeaconFolder(const std::filesystem::path& folder, int first,
                                           int last);

// How a beacon file is damaged.
enum class BeaconDamage {
    // An inner marker by the beacon, then a marker list ending at the file's last byte with a
    // record's length byte missing: its reader warns "LoadAPT16MRKArea: ReclenError, Reclenchar
    // NULL" and keeps what came before.
    MarkerLengthMissing,
    // The file cut inside its header: a damaged file, nothing read.
    HeaderCut,
};
// As WriteBeaconFolder, the beacons named in damaged written damaged as said there.
std::vector<std::string> WriteDamagedBeaconFolder(const std::filesystem::path& folder, int first,
                                                  int last,
                                                  const std::map<int, BeaconDamage>& damaged);

// Adds an area of these files in folder, named name, for Flight Simulator 98 scenery (plain
// files), to home/db/areas.cfg. Returns its AreaList index, 0 with the reason in *error.
int32_t AddBeaconArea(const std::filesystem::path& home, const std::string& name,
                      const std::filesystem::path& folder, const std::vector<std::string>& files,
                      std::string* error);

}  // namespace vp::scanfixtures
