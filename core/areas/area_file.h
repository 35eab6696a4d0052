// SPDX-License-Identifier: GPL-3.0-or-later
// The area file db\Areas\NNNNNNNN.dbf: the scanned tables of one scenery area. The format is
// exchanged between installations, so it is kept byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/areas/load_progress.h"
#include "core/records/scenery_tables.h"
#include "platform/whole_file.h"

namespace vp {

inline constexpr float kAreaFileVersion = 1.1f;

// The file name of an area index: eight digits and ".dbf" in db/Areas.
std::string AreaFileName(int32_t index);
// db/Areas: the folder of the area files.
std::filesystem::path AreaFileFolder(const std::filesystem::path& home);
std::filesystem::path AreaFilePath(const std::filesystem::path& home, int32_t index);

// Versions 0.90000004 to 1.1 compared as Singles (a stored 0.9 is refused).
bool AreaFileVersionAccepted(float version);
// The warning shown for a refused version.
std::string InvalidAreaVersionText(float version);
// The warning shown for an area file that could not be read: "Area file '<path>' cannot be
// read !" CR LF "Reason: <reason>", or where this account may not read it, the not-readable
// message (NotReadableText).
std::string AreaFileUnreadText(const std::filesystem::path& path, const FileError& error);

// WriteAreaFile: version, the fifteen counts, the tables from index 1; with scenery set also the
// scenery tables and the exclusions.
std::vector<uint8_t> WriteAreaFile(const SceneryTables& tables, bool scenery,
                                   LoadProgress& progress);

enum class AreaFileRead {
    Read,
    VersionRefused,  // the warning has been shown; nothing changed
    Damaged,         // truncated or inconsistent; nothing changed
};

// ReadAreaFile: airports and runways replace the contents of the two work tables; markers, NDB,
// VOR, ILS (and with scenery set the scenery tables and exclusions) go behind the existing
// records when adding, else replace them. Records inside the exclusions already in
// tables.ExclusionTable are dropped; the file's own exclusions are appended last. Line and
// surface point indices are shifted behind the points already loaded. A damaged file changes
// nothing.
AreaFileRead ReadAreaFile(std::span<const uint8_t> bytes, Table1<AirportRecord>& airports,
                          Table1<RunwayRecord>& runways, SceneryTables& tables, bool adding,
                          bool scenery, LoadProgress& progress);

}  // namespace vp
