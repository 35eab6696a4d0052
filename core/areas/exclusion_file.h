// SPDX-License-Identifier: GPL-3.0-or-later
// The small scenery file the program writes for one exclusion rectangle (148 bytes, one exclusion
// section), the test that a file is such a file, and the comparison of two exclusions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/scenery_records.h"

namespace vp {

inline constexpr int32_t kExclusionSectionOffset = 128;
inline constexpr size_t kExclusionFileSize = 148;

// ProbeBglSections results.
inline constexpr int32_t kProbeExclusionOnly = 0;
inline constexpr int32_t kProbeOtherScenery = -1;
inline constexpr int32_t kProbeUnreadable = -1000;

// Appends the four edges (north, south, east, west) in the units of the scenery file.
void WriteBglBounds(std::vector<uint8_t>& out, const ExclusionRecord& exclusion);

// The whole file for one rectangle with its Kinds, the section at sectionOffset.
std::vector<uint8_t> ExclusionBglBytes(const ExclusionRecord& exclusion,
                                       int32_t sectionOffset = kExclusionSectionOffset);

// Writes the file at path (this system's path) through a temporary name; a failure is reported,
// leaves any old file as it was, and returns false.
bool WriteExclusionBgl(const ExclusionRecord& exclusion, const std::string& path,
                       int32_t sectionOffset = kExclusionSectionOffset);

// 0 when the file is exactly an exclusion file as written above, -1 when it holds anything else,
// -1000 when it cannot be read.
int32_t ProbeBglSections(const std::string& path);

// Same kinds, area and file, and the same edges with either edge of a pair first.
bool IsSameExclusion(const ExclusionRecord& a, const ExclusionRecord& b);

}  // namespace vp
