// The scenery area package (".sca"): one area's record without its file lists and its whole
// area file, so another installation can load the area without scanning. Encoded and decoded
// on bytes; the import adds the area as a new one and changes nothing that exists.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/areas/scenery_area.h"
#include "core/store/record_stream.h"

namespace vp {

struct SceneryPackage {
    std::string Source;         // free text naming where the package comes from
    SceneryArea Area;           // file lists always one empty element, FileCount 0
    std::vector<uint8_t> Data;  // the area file, byte for byte
};

// The record as a package carries it: the area's name and simulator type, the description
// given, no files, no area file number or id, save count 1.
SceneryArea PackagedArea(const SceneryArea& area, const std::string& description);
// Packed in declaration order, the file lists as one-element dynamic arrays.
void WritePackedArea(RecordWriter& w, const SceneryArea& area);
// Reads a packed area; the file lists read are dropped. Throws RecordReadError.
SceneryArea ReadPackedArea(RecordReader& r);

std::vector<uint8_t> EncodeSceneryPackage(const SceneryPackage& package);
// Reads a whole package and checks the carried area file with the area-file reader. A wrong
// signature or version, damage or a refused area file is reported, a flight package as one;
// `package` stays as it was.
bool DecodeSceneryPackage(std::span<const uint8_t> bytes, const std::string& path,
                          SceneryPackage& package);
// True when the bytes are a whole, sound scenery package (its area file readable); shows
// nothing.
bool IsSceneryPackage(std::span<const uint8_t> bytes);

// Why an export is refused when the package would be larger than an import reads.
inline constexpr const char* kPackageTooLargeReason =
    "The package would be larger than an import reads (256 MB).";

// Writes the package of area (its area file read from the home folder's store) atomically;
// a failure, or a package larger than an import reads, is reported and leaves no partial
// package.
bool ExportSceneryArea(const std::filesystem::path& home, const std::filesystem::path& path,
                       const std::string& description, const SceneryArea& area,
                       const std::string& source = "");
bool ReadSceneryPackage(const std::filesystem::path& path, SceneryPackage& package);

// The import: a new area at the end of the list with the next AreaId and its own area file,
// then the area catalogue. Any failure is reported and leaves the list, the counter, the
// catalogue and the store's files as they were. Returns the new area's index, 0 on failure.
int32_t ImportSceneryPackage(const std::filesystem::path& home, AreaState& state,
                             const SceneryPackage& package, const std::string& name,
                             const std::string& description);

// Areas 1..n that have an area file (DbFileNumber not 0 and the file present).
std::vector<int32_t> ExportableAreas(const std::filesystem::path& home, const AreaState& state);

}  // namespace vp
