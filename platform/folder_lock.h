// One run per folder: a lock the system holds for as long as the process that took it keeps it.
// It is the system's lock, not a file's presence, so it dies with its process however that ends
// (a crash, SIGKILL): a run that did not end cleanly never blocks the next one. The lock is one
// and the same for every run, whatever its account: a write lock on a file of the folder,
// kLockFileName, made empty the first time and left there, writable for every account that may
// write the folder whatever the maker's umask, and readable for every account that may enter it.
// Only that lock counts as held: a run that cannot take it holds nothing, so no run ever holds a
// lock that another run does not meet. An account that may write neither the folder nor the file
// cannot take it, but it may still write the folder's subfolders: it looks whether a run holds
// the lock and, where one does, is refused as any other start.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>

namespace vp {

class FolderLock {
  public:
    enum class Outcome {
        Taken,
        InUse,        // another run holds the lock
        NotLockable,  // the file system gives no locks, or the lock file cannot be made or
                      // opened for another reason than this account's rights
        NotAFile,     // something else stands at the lock file's name: a link, a pipe, a
                      // device, a folder, a file with another name (a hard link); it is neither
                      // followed, locked nor changed
        NotWritable,  // the lock file is there but this account may not write it
        ReadOnly,     // this account may write neither the folder nor the lock file: it takes no
                      // lock, and no run holds one (or the file is missing or unreadable to it)
    };

    // The file that holds the lock: never replaced or removed, so every run locks the same file.
    // Nothing of the program opens it but the lock: a process's own record locks (where the
    // system lacks locks owned by the open file) end when it closes any descriptor of the file.
    static constexpr const char* kLockFileName = "Vantorplanner.lock";

    // Takes the lock on folder without waiting, never blocking on what stands at the lock
    // file's name. Taken: *lock holds it until it is destroyed; otherwise nothing is held.
    static Outcome Take(const std::filesystem::path& folder, std::unique_ptr<FolderLock>* lock);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int file) : file_(file) {}
    int file_;  // closed on exec: a program the run starts must not keep the folder locked
};

}  // namespace vp
