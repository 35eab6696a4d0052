// One scenery file with its coverage, as the quick finder lists it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vp {

struct CoverageRecord {
    std::string Folder;  // without a trailing separator
    std::string FileName;
    float South = 0, North = 0, West = 0, East = 0;  // degrees
};

}  // namespace vp
