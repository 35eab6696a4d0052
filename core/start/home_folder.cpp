// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/home_folder.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/folder_lock.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_end.h"
#include "platform/program_name.h"
#include "platform/registry_store.h"
#include "platform/text_compare.h"

namespace vp {

// Settles which folder the run works in and holds it for as long as the run lasts. InitHomeFolder
// takes the folder from the command line or else from the registry, checks it for the executable,
// makes it a whole path, locks it and makes it the current folder, in that order. The message
// functions only compose text; showing it and ending the start is left to InitHomeFolder.
// HomeFolder is stored in the state before the lock is tried, because the lock messages read it
// from there.
std::string WithoutTrailingSeparator(std::string_view folder) {
    size_t end = folder.size();
    // The test end > 1 leaves a lone "/" standing and lets an empty text through unchanged.
    // "D:\VP\\" goes from 7 characters to 6 to 5 and ends as "D:\VP".
    while (end > 1 && IsPathSeparator(folder[end - 1])) {
        // "C:\" and "/" are roots and keep their separator.
        if (end == 3 && folder[1] == ':') break;
        --end;
    }
    return std::string(folder.substr(0, end));
}

std::string HomeFolderFromCommandLine(std::string_view commandLine) {
    std::string_view t = TrimBlanks(commandLine);
    // The size test keeps a single quote character from counting as both ends of a pair, where
    // size() - 2 would wrap around. A pair with nothing inside gives an empty text, which sends
    // InitHomeFolder on to the registry.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    return WithoutTrailingSeparator(t);
}

std::string MissingAppPathMessage(const std::string& nl, const std::string& errorText) {
    return "Could not read Application Path from registry !" + nl + nl + "Please reinstall " +
           kProgramTitle + " or add Path to the Commandline." + nl + nl + errorText;
}

std::string InvalidHomeFolderMessage(const std::string& nl, const std::string& home) {
    // The registry key is spelled out here in full and not built from kAppPathKey, so a change to
    // that constant has to be repeated in this text.
    return "Invalid Home Directory !" + nl + "    '" + home + "'" + nl + nl +
           "Please check the registry key " + nl + nl +
           "   HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App "
           "Paths\\Vantorplanner.exe\\Path" +
           nl + nl + "or add the correct Path to the Commandline." + nl + nl;
}

std::string HomeFolderInUseMessage(const std::string& nl, const std::string& home) {
    return "Home Directory in use !" + nl + "    '" + home + "'" + nl + nl +
           std::string(kProgramTitle) + " is already running on this directory." + nl +
           "Please use the running program, or close it and start again." + nl;
}

std::string HomeFolderNotLockedMessage(const std::string& nl, const std::string& home) {
    return "Home Directory not locked !" + nl + "    '" + home + "'" + nl + nl +
           std::string(kProgramTitle) +
           " could not lock this directory: a second start on it would not be noticed." + nl +
           "Please run only one " + kProgramTitle + " on this directory at a time." + nl;
}

std::string HomeFolderNotLockedForThisAccountMessage(const std::string& nl,
                                                     const std::string& home) {
    const std::string title(kProgramTitle);
    const std::string why = "This account may write neither this directory nor its lock file '" +
                            std::string(FolderLock::kLockFileName) + "', so " + title +
                            " cannot lock the directory: a run of another account that starts "
                            "while this one runs would not be noticed, and the two runs would "
                            "undo each other's changes.";
    const std::string ask =
        "Please ask the directory's owner to let this account write the "
        "directory, or run " +
        title + " as the account that owns it. Until then, run only one " + title +
        " on this directory at a time.";
    return "Home Directory not locked !" + nl + "    '" + home + "'" + nl + nl + why + nl + ask +
           nl;
}

std::string LockFileNotAFileMessage(const std::string& nl, const std::string& file) {
    const std::string title(kProgramTitle);
    return "Lock File is not a plain File !" + nl + "    '" + file + "'" + nl + nl + title +
           " locks its directory with this file, and something else stands at its name (a link, "
           "a pipe, a device or a directory): it is neither opened nor followed." +
           nl + "Please remove it and start again: " + title + " then makes the file anew." + nl;
}

std::string LockFileNotWritableMessage(const std::string& nl, const std::string& file) {
    const std::string title(kProgramTitle);
    return "Lock File not writable !" + nl + "    '" + file + "'" + nl + nl + title +
           " locks its directory with this file, and this account may not write it: another "
           "run on this directory would not be noticed." +
           nl + "Please have the file's owner make it writable for every account that uses this " +
           "directory (or remove it while no " + title + " runs there), and start again." + nl;
}

namespace {

// The refusing message of each outcome that ends the start; empty for one that goes on.
std::string RefusedLockMessage(FolderLock::Outcome held, const CoreState& state) {
    // HomeFolder is in the program's own form, so it passes through NativePath before the lock
    // file's name is joined to it; the message then shows the path as the system writes it.
    const std::string file = (NativePath(state.HomeFolder) / FolderLock::kLockFileName).string();
    // There is no default branch: an outcome that is not named here also ends at the empty text,
    // and the start goes on.
    switch (held) {
        case FolderLock::Outcome::InUse:
            return HomeFolderInUseMessage(state.NewLine, state.HomeFolder);
        case FolderLock::Outcome::NotAFile:
            return LockFileNotAFileMessage(state.NewLine, file);
        case FolderLock::Outcome::NotWritable:
            return LockFileNotWritableMessage(state.NewLine, file);
        case FolderLock::Outcome::Taken:
        case FolderLock::Outcome::NotLockable:
        case FolderLock::Outcome::ReadOnly:
            break;
    }
    return {};
}

// The warning of each outcome that goes on with nothing locked; empty for the others.
std::string NotLockedWarning(FolderLock::Outcome held, const CoreState& state) {
    // Taken gives an empty text both here and in RefusedLockMessage, which is what makes a normal
    // start silent. The outcomes refused there are empty here too, so that function has to be
    // asked first.
    if (held == FolderLock::Outcome::NotLockable)
        return HomeFolderNotLockedMessage(state.NewLine, state.HomeFolder);
    if (held == FolderLock::Outcome::ReadOnly)
        return HomeFolderNotLockedForThisAccountMessage(state.NewLine, state.HomeFolder);
    return {};
}

}  // namespace

bool InitHomeFolder(CoreState& state, std::string_view commandLine) {
    std::string home = HomeFolderFromCommandLine(commandLine);
    std::string errorText;
    // The registry is asked only when the command line names no folder. A folder that is named but
    // wrong is not replaced by the registry's; it fails the executable test below.
    if (home.empty()) {
        std::string systemText;
        // Unlike the command line, the registry value loses only its trailing separators; blanks
        // or quotes around it stay.
        home = WithoutTrailingSeparator(
            RegReadString(RegRoot::LocalMachine, kAppPathKey, "Path", systemText));
        if (home.empty()) errorText = "Error:" + state.NewLine + systemText;
    }
    if (home.empty()) {
        EndProgramWithMessage(MissingAppPathMessage(state.NewLine, errorText));
        return false;
    }
    // With an error code passed in, is_regular_file returns false instead of throwing, so a path
    // that cannot be examined ends in the same message as a missing executable. A directory of
    // that name fails as well.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(NativePath(JoinProgramPath(home, kExecutableFileName)),
                                          ec)) {
        EndProgramWithMessage(InvalidHomeFolderMessage(state.NewLine, home));
        return false;
    }
    // A folder given relative to where the program was started would point elsewhere once
    // it is the current folder itself: keep it as the whole path.
    const std::filesystem::path native = NativePath(home);
    // absolute() builds on the current folder, so this has to come before current_path below.
    // Started in /opt/vp/bin, "../home" becomes /opt/vp/home.
    if (native.is_relative())
        home = std::filesystem::absolute(native, ec).lexically_normal().string();
    // Trimmed a second time because normalising can leave a separator at the end: ".." from
    // /opt/vp/bin comes out as "/opt/vp/".
    state.HomeFolder = WithoutTrailingSeparator(home);
    // A second run on the same home would write its own catalogues, plans and settings over
    // the first one's at its end: it ends before it reads or writes anything.
    std::unique_ptr<FolderLock> lock;
    const FolderLock::Outcome held = FolderLock::Take(NativePath(state.HomeFolder), &lock);
    // Nor where it cannot meet the lock every other run meets.
    const std::string refused = RefusedLockMessage(held, state);
    // An empty text is the sign to go on, so a message for a refusing outcome must never be empty.
    if (!refused.empty()) {
        EndProgramWithMessage(refused);
        return false;
    }
    // Nothing locked is no reason to refuse the start: it goes on once the pilot knows that
    // nothing guards the home, and why.
    const std::string warning = NotLockedWarning(held, state);
    // The text is tested first, so a locked home shows no warning. No message follows a false
    // answer, since the end has already been requested by then.
    if (!warning.empty() && !ShowStartWarning(warning)) return false;
    // Handed to the state only when no later step can refuse the start; until here an early return
    // destroys the lock object together with the local pointer.
    state.HomeLock = std::move(lock);
    std::filesystem::current_path(NativePath(state.HomeFolder), ec);
    return true;
}

}  // namespace vp
