// SPDX-License-Identifier: GPL-3.0-or-later
// The demo simulator scenery: every land airport (facility records with runways, ICAO code and
// frequencies) and every NDB, VOR, ILS and marker of the navigation data, in scenery files split
// by 10-degree cells like a real scenery folder, and the demo area "Demo World" naming them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/magvar/mag_var.h"
#include "tools/demoscenery/demo_sources.h"

namespace vp::demo {

inline constexpr const char* kDemoAreaName = "Demo World";

// File name of a 10-degree cell: prefix, N/S and two digits, E/W and three digits (APN50E000).
std::string CellFileName(const std::string& prefix, double lat, double lon);

// Writes the scenery files into folder; returns their names in writing order. ILS and
// localizer records carry the variation grid's at their station.
std::vector<std::string> WriteDemoScenery(const std::vector<SourceAirportFull>& airports,
                                          const std::vector<SourceNavaid>& navaids,
                                          const MagVarGrid& variation,
                                          const std::filesystem::path& folder);

// Adds an area of this name with these files in folder, for Flight Simulator 98 scenery (plain
// files), to home/db/areas.cfg, unless an area of that name is there already. Returns its
// AreaList index; 0 when the catalogue cannot be read (left as it is, for the program's own
// question; *notice says so); -1 with the reason in *error when it cannot be written.
int32_t AddSceneryArea(const std::filesystem::path& home, const std::string& name,
                       const std::string& description, const std::filesystem::path& folder,
                       const std::vector<std::string>& files, std::string* error,
                       std::string* notice = nullptr);

// Adds the area "Demo World" with these files to home/db/areas.cfg, unless an area of that name
// is there already. A catalogue that cannot be read is left as it is, for the program's own
// question, and *notice says so; that is no failure. Returns false with the reason in *error.
bool AddDemoArea(const std::filesystem::path& home, const std::filesystem::path& folder,
                 const std::vector<std::string>& files, std::string* error,
                 std::string* notice = nullptr);

// Reads data/navdata of the repository, writes the scenery into sim/Scenery/DemoWorld and
// registers the area in the home folder. Keeps an existing scenery folder.
bool BuildDemoScenery(const std::filesystem::path& repoRoot, const std::filesystem::path& home,
                      const std::filesystem::path& sim, std::string* error,
                      std::string* notice = nullptr);

}  // namespace vp::demo
