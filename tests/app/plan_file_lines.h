// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a plan file the program wrote with CR LF, without their line ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vp::testing {

inline std::vector<std::string> PlanFileLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vp::testing
