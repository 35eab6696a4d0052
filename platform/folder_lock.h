// One run per folder: a lock the system holds on the folder itself for as long as the process
// that took it keeps it. It is the system's lock (flock), not a file of ours, so it writes
// nothing into the folder and dies with its process however that ends (a crash, SIGKILL): a
// run that did not end cleanly never blocks the next one.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>

namespace vp {

class FolderLock {
  public:
    enum class Outcome { Taken, InUse, NotLockable };

    // Takes the lock on folder without waiting. Taken: *lock holds it until it is destroyed.
    // InUse: another holder (another process, or another FolderLock of this one) has it.
    // NotLockable: the system gives no lock on it (the folder cannot be opened, a file system
    // without locks); nothing is held.
    static Outcome Take(const std::filesystem::path& folder, std::unique_ptr<FolderLock>* lock);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

}  // namespace vp
