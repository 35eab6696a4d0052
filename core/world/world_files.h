// SPDX-License-Identifier: GPL-3.0-or-later
// Readers of the shipped world data files in db\System. Each reader reports a missing,
// short or damaged file with its own message and leaves its tables empty (element 0 only),
// so start-up goes on with whatever data could be read.
#pragma once

#include <filesystem>
#include <string>

#include "core/world/world_data.h"

namespace vp {

// File names in db\System.
inline constexpr const char* kBordersFile = "Borders.map";
inline constexpr const char* kRiversFile = "Rivers.map";
inline constexpr const char* kLakesFile = "Lakes.map";
inline constexpr const char* kLowerAirwaysFile = "AirwaysLower.dbf";
inline constexpr const char* kUpperAirwaysFile = "AirwaysUpper.dbf";
inline constexpr const char* kCountriesFile = "Countries.dbf";
inline constexpr const char* kIntersectionsFile = "InterSections.dbf";
inline constexpr const char* kOffAirwayIntersectionsFile = "InterSectOffAwy.dbf";
// The three airway description files are "Airway" + one of these.
inline constexpr const char* kAirwayBaseName = "Airway";
inline constexpr const char* kAirwayDescrSuffix = "Descr.dbf";
inline constexpr const char* kAirwaySegDescrSuffix = "SegDescr.dbf";
inline constexpr const char* kAirwayDescrIndSuffix = "DescrInd.dbf";

// Error number shown for a polyline file that ends before its bounds say (the system's
// "reached the end of the file").
inline constexpr int kShortFileErrorNumber = 38;

// Long p, Long l, points 0..p (12 bytes each), line headers 0..l (24 bytes each).
// Returns false after "could not read file '...': Error n" (error icon); both tables then hold
// element 0 only.
bool ReadPolylineFile(const std::filesystem::path& path, Table1<PolylinePoint>& points,
                      Table1<PolylineHeader>& lines);

// Long n, then CountryRecord 0..n. Warning and element 0 only when it cannot be read.
bool ReadCountriesFile(const std::filesystem::path& path, Table1<CountryRecord>& table);

// Long n, then the grid (2-dimension descriptor and 703 cells) and the record array
// (descriptor and records 0..n). Warning, empty cells and element 0 only when it cannot be
// read or its cells point outside its records.
bool ReadIntersectionFile(const std::filesystem::path& path, IntersectionSet& set);

// base + "Descr.dbf", base + "SegDescr.dbf", base + "DescrInd.dbf" into the airway, segment
// and index tables. When one of them is missing or damaged, a warning names it and all three
// tables are left empty, so no segment refers to a missing airway. Segments must refer to
// intersections of onAirwayCount (the on-airway records' upper bound).
bool ReadAirwayDescriptions(const std::string& base, WorldData& world, int32_t onAirwayCount);

// The start-up sequence over folder (the home folder's db\System): the three map layers (each
// wrapped to -180..180), the surface table, countries, both intersection sets, the two airway
// layers (wrapped), the airway descriptions.
void LoadWorldData(const std::filesystem::path& folder, WorldData& world);

// Re-reads the five polyline layers (the date-line switch wraps them afterwards).
void ReadWorldLayers(const std::filesystem::path& folder, WorldData& world);

}  // namespace vp
