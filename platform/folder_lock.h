// One run per folder: a lock the system holds for as long as the process that took it keeps it.
// It is the system's lock, not a file's presence, so it dies with its process however that ends
// (a crash, SIGKILL): a run that did not end cleanly never blocks the next one. The lock is taken
// on the folder itself (flock), which writes nothing into it; where the system gives none there
// (a folder its user may enter and write but not list, a network file system that locks only
// what is open for writing) it is a record lock on a file of the folder opened for writing,
// kLockFileName, made empty the first time and left there.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>

namespace vp {

class FolderLock {
  public:
    enum class Outcome { Taken, InUse, NotLockable };

    // The file that holds the lock where the folder cannot: never replaced or removed, so every
    // run locks the same file.
    static constexpr const char* kLockFileName = "Vantorplanner.lock";

    // Takes the lock on folder without waiting. Taken: *lock holds it until it is destroyed.
    // InUse: another holder (another process, or another FolderLock of this one) has it.
    // NotLockable: the system gives no lock on the folder nor on its lock file (neither can be
    // opened as the lock needs, a file system without locks); nothing is held.
    static Outcome Take(const std::filesystem::path& folder, std::unique_ptr<FolderLock>* lock);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

}  // namespace vp
