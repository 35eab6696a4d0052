// The home folder: from the command line, else from the App Paths entry of the program.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/start/program_settings.h"

namespace vp {

inline constexpr const char* kAppPathKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vantorplanner.exe";

// A folder text with its trailing separators removed (a root stays as it is), so that
// later "folder\name" paths get exactly one separator.
std::string WithoutTrailingSeparator(std::string_view folder);

// The command line as a folder: blanks around it and one pair of enclosing quotes removed
// (desktop launchers quote paths), then trailing separators.
std::string HomeFolderFromCommandLine(std::string_view commandLine);

// The first fatal message: no command line and no App Paths value.
std::string MissingAppPathMessage(const std::string& newLine, const std::string& errorText);
// The second fatal message: the home folder holds no executable.
std::string InvalidHomeFolderMessage(const std::string& newLine, const std::string& home);

// The third: another run holds the home folder.
std::string HomeFolderInUseMessage(const std::string& newLine, const std::string& home);
// Something not a plain file (a link, a pipe, a device, a folder) at the lock file's name.
std::string LockFileNotAFileMessage(const std::string& newLine, const std::string& file);
// A lock file of another account's that this one may not write.
std::string LockFileNotWritableMessage(const std::string& newLine, const std::string& file);
// The warning of a start that goes on although the system gives no lock on the home folder.
std::string HomeFolderNotLockedMessage(const std::string& newLine, const std::string& home);
// The same where this account may write neither the home nor its lock file (a home shared
// through its subfolders): why, and what to ask of the home's owner.
std::string HomeFolderNotLockedForThisAccountMessage(const std::string& newLine,
                                                     const std::string& home);

// Sets HomeFolder (a relative folder made whole from the current folder), takes the run's hold
// on it (HomeLock) and makes it the current folder. On a fatal condition (no home, no
// executable in it, another run holding it, a lock file it cannot lock) shows its message, requests
// the program end and returns false before any file is touched. A home on which no lock can be
// taken is warned about once and used all the same, unless the program is asked to end while the
// warning shows (false then, the end requested).
bool InitHomeFolder(CoreState& state, std::string_view commandLine);

}  // namespace vp
