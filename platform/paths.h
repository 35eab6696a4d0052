// Paths as the program writes them (Windows style: "db\System", HomeFolder + "\Vantroplanner.ini")
// turned into native paths, with names matched without regard to case where the exact name is
// absent: scenery copied from a Windows installation has mixed case ("MAGDEC.BGL", "Scenery").
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vp {

// Backslashes become the native separator, runs of separators become one, and each part that
// does not exist as written is replaced by the one entry of its folder whose name matches
// without regard to case (the first in name order when several do). Parts that match nothing
// are kept as written, so the result names where a new file would be created.
std::filesystem::path NativePath(std::string_view programPath);

// '\\' or '/': either separates the parts of a program path.
inline bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

// Joins a program path and a name with one backslash, whatever separator the folder ends with.
std::string JoinProgramPath(std::string_view folder, std::string_view name);

// True when name matches a pattern of '*' and '?' without regard to case ("*.BGL").
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// Regular files of a folder whose names match the pattern, sorted by name; empty when the
// folder does not exist.
std::vector<std::filesystem::path> ListMatchingFiles(const std::filesystem::path& folder,
                                                     std::string_view pattern);

}  // namespace vp
