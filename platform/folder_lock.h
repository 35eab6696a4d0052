// One run per folder: a lock the system holds for as long as the process that took it keeps it.
// It is the system's lock, not a file's presence, so it dies with its process however that ends
// (a crash, SIGKILL): a run that did not end cleanly never blocks the next one. A run holds both
// locks the folder gives it: the lock on the folder itself (flock), which writes nothing into it,
// and a record lock on a file of the folder, kLockFileName, made empty the first time and left
// there. Both, because accounts sharing a home may have different rights on it: one that may list
// the folder gets the folder's lock, one that may only enter and write it gets none there (as
// on a network file system that locks only what is open for writing); each run meets the others
// on the lock file, which every account that may read it locks (a write lock where it may write
// the file, else a read lock, which a write lock excludes).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>

namespace vp {

class FolderLock {
  public:
    enum class Outcome { Taken, InUse, NotLockable };

    // The file that holds the lock where the folder cannot: never replaced or removed, so every
    // run locks the same file. Nothing of the program opens it but the lock: a process's own
    // record locks (where the system lacks locks owned by the open file) end when it closes any
    // descriptor of the file.
    static constexpr const char* kLockFileName = "Vantorplanner.lock";

    // Takes the lock on folder without waiting. Taken: *lock holds it until it is destroyed.
    // InUse: another holder (another process, or another FolderLock of this one) has the folder
    // or its lock file. NotLockable: the system gives no lock on the folder nor on its lock file
    // (neither can be opened as the lock needs, a file system without locks); nothing is held.
    static Outcome Take(const std::filesystem::path& folder, std::unique_ptr<FolderLock>* lock);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    FolderLock(int folder, int file) : folder_(folder), file_(file) {}
    int folder_;  // -1 where the folder gave no lock
    int file_;    // -1 where the lock file gave none
};

}  // namespace vp
