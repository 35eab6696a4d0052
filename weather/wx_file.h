// Flight Simulator 2000 weather files (".WX"): the station reports one after the other, no
// header, little-endian.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "weather/station_records.h"

namespace vp {

// Stored sizes of the parts of one report.
inline constexpr size_t kWxHeaderSize = 28;  // six Longs and the carried Long
inline constexpr size_t kWxWindSize = 28;
inline constexpr size_t kWxExtraSurfaceSize = 12;
inline constexpr size_t kWxVisibilitySize = 12;
inline constexpr size_t kWxCloudSize = 44;
inline constexpr size_t kWxTempSize = 16;
inline constexpr size_t kWxTrailerSize = 12;

struct WxParseResult {
    std::vector<WxStation> Reports = std::vector<WxStation>(1);  // element 0 empty
    bool Damaged = false;  // reading stopped at a report that does not fit the bytes left
};

// Every report whose counts fit the bytes that remain; the first that does not ends the
// parse and is dropped. A file SurfaceCount above 1 is held as 1 (its extra bytes skipped),
// a SurfaceCount of 0 as a report without surface layer.
WxParseResult ParseWxBytes(std::span<const uint8_t> bytes);

// The stored form of reports 1..last (never any extra surface data).
std::vector<uint8_t> WxFileBytes(const std::vector<WxStation>& reports);

// The warning for a damaged file, name without extension.
std::string InvalidWxFileMessage(const std::string& name);

// Reads a ".WX" file. Returns false, with a message shown and nothing changed, when the file
// cannot be read. Otherwise replaces reports, sets currentName to name and, for a damaged
// file, keeps the reports before the damage and shows the warning.
bool ReadWxFile(const std::filesystem::path& path, const std::string& name,
                std::vector<WxStation>& reports, std::string& currentName);

// Writes the reports through a temporary file; false with *error set when it failed (the old
// file is then kept).
bool WriteWxFile(const std::filesystem::path& path, const std::vector<WxStation>& reports,
                 std::string* error);

}  // namespace vp
