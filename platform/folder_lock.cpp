// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vp {

namespace {

using Outcome = FolderLock::Outcome;

// Both descriptors are closed on exec: a program the run starts (a browser for the help, the
// decompressor) and that outlives it must not keep the folder locked.

// flock on the folder itself; the descriptor in *fd when taken.
Outcome LockFolder(const std::filesystem::path& folder, int* fd) {
    *fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (*fd < 0) return Outcome::NotLockable;
    int result = 0;
    do {
        result = ::flock(*fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return Outcome::Taken;
    const bool inUse = errno == EWOULDBLOCK;
    ::close(*fd);
    *fd = -1;
    return inUse ? Outcome::InUse : Outcome::NotLockable;
}

// A record lock on the whole lock file, owned by its open file (so a second FolderLock of the
// same process is refused as another process is, and closing it ends the lock); where the system
// knows no such locks, the process's own record lock. A write lock where the run may write the
// file; else, where it may read it (another account made it), a read lock: it cannot be taken
// while another run holds the write lock, and keeps that run's write lock out.
Outcome LockFile(const std::filesystem::path& folder, int* fd) {
    const std::filesystem::path file = folder / FolderLock::kLockFileName;
    // Never through a link planted at the name: the lock is on a file of the folder's own.
    short type = F_WRLCK;
    *fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (*fd < 0 && (errno == EACCES || errno == EROFS)) {
        type = F_RDLCK;
        *fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (*fd < 0) return Outcome::NotLockable;
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    int result = 0;
    for (const int command : {F_OFD_SETLK, F_SETLK}) {
        do {
            result = ::fcntl(*fd, command, &whole);
        } while (result != 0 && errno == EINTR);
        if (result == 0 || errno != EINVAL) break;
    }
    if (result == 0) return Outcome::Taken;
    // A lock held by another is refused with EAGAIN or EACCES; anything else gives none.
    const bool inUse = errno == EAGAIN || errno == EACCES;
    ::close(*fd);
    *fd = -1;
    return inUse ? Outcome::InUse : Outcome::NotLockable;
}

}  // namespace

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder,
                                     std::unique_ptr<FolderLock>* lock) {
    lock->reset();
    int onFolder = -1;
    int onFile = -1;
    const Outcome folderLock = LockFolder(folder, &onFolder);
    // Another run holds the folder: the file is not even opened.
    const Outcome fileLock =
        folderLock == Outcome::InUse ? Outcome::NotLockable : LockFile(folder, &onFile);
    const bool inUse = folderLock == Outcome::InUse || fileLock == Outcome::InUse;
    if (inUse || (folderLock != Outcome::Taken && fileLock != Outcome::Taken)) {
        for (const int fd : {onFolder, onFile})
            if (fd >= 0) ::close(fd);
        return inUse ? Outcome::InUse : Outcome::NotLockable;
    }
    lock->reset(new FolderLock(onFolder, onFile));
    return Outcome::Taken;
}

FolderLock::~FolderLock() {
    for (const int fd : {folder_, file_})
        if (fd >= 0) ::close(fd);
}

}  // namespace vp
