// The rights of what a store makes anew where several accounts share it: a new file or folder
// takes the rights of the store's files and folders beside it, whatever the umask of the run
// that makes it, so that every account sharing the store can use it (a run with umask 077 would
// otherwise make files only its own account may read), and the group of the folder it is made
// in, as a folder whose new files take its group gives it, so that the group's rights serve the
// accounts that share the store rather than the maker's own group. The store's files are shared
// where their group or everyone may read them; a store whose files are its owner's alone stays
// so, and there the umask decides, as for any file.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace vp {

// The mode and group a file takes.
struct FileRights {
    mode_t Mode = 0;
    gid_t Group = 0;
};

// The rights of a file made anew in folder, top or a folder below it: the widest read and
// write rights of the plain files in folder, or where it holds none, of those in the nearest
// folder above it, up to top, that holds some, its owner always reading and writing it; and
// folder's group. nullopt where those files are not shared, where there are none, or where
// folder is not in top: the umask and the system decide.
std::optional<FileRights> SharedFileRights(const std::filesystem::path& folder,
                                           const std::filesystem::path& top);

// Gives the open file the rights: the group where this account may give it (one of its own
// groups; otherwise the file keeps the group the system gave it), then the mode. 0, or the errno
// of the mode's failure.
int GiveRights(int file, const FileRights& rights);

// Makes folder and every folder missing on its way from top (top too). Each one made below top
// takes the rights and the group (as GiveRights gives it) of the folder it is made in where that
// one is shared (its group or everyone may use it), its owner always using it fully; top, and a
// folder not in top, take the umask's.
// False with the reason in ec when a folder could not be made.
bool MakeStoreFolders(const std::filesystem::path& folder, const std::filesystem::path& top,
                      std::error_code& ec);

}  // namespace vp
