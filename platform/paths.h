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
// are kept as written, so the result names where a new file would be created. Each part is
// named in the system's encoding (NativeName).
std::filesystem::path NativePath(std::string_view programPath);

// A program path holds the 8-bit text of the stored files (a plan named "Zürich" gives a file
// name with the one byte 0xFC) beside parts that came from the system as they are (a home
// folder on the command line, a folder chosen in a file dialog: UTF-8). A part that is not
// UTF-8 is 8-bit text and is written in UTF-8 on disk; one that is stays as it is.
std::string NativeName(std::string_view programName);
// The other way, for names read from a folder: the 8-bit text of a UTF-8 name when it has one,
// else the name as it is. NativeName gives the same file back.
std::string ProgramName(const std::filesystem::path& nativeName);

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
