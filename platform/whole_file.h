// Whole-file reading and the atomic write every stored file goes through.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vp {

// Why a file could not be read: the system's error number and its words for it.
struct FileError {
    int Number = 0;      // errno; 0 where no call of the system failed (a file too large)
    std::string Reason;  // "Permission denied"
    // Refused for this account's rights on the file or on a folder on its way, not for what
    // the file holds.
    bool ForRights() const { return Number == EACCES || Number == EPERM; }
};

// Reads a whole file. On failure returns false and puts the system's reason in *error.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out,
                   std::string* error = nullptr);
// The same, with the system's error number beside its reason.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out, FileError* error);

// Writes a file by writing a temporary file beside it and renaming it over the old one, so a
// failed write keeps the old file. The new file keeps the old one's permissions, and its group
// where this account may give it; a file its owner may not write (made read-only) is not
// replaced. Returns false with the system's reason in *error ("No space left on device",
// "Permission denied"). A file made anew (none stood at its name) takes, where storeTop names
// the top folder of the store it belongs to, the rights of the store's files beside it
// (SharedFileRights) whatever the umask; otherwise the umask's.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr, const std::filesystem::path& storeTop = {});

}  // namespace vp
