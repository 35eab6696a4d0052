// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vp {

namespace {

using Outcome = FolderLock::Outcome;

// Read and write for every class of account that may write the folder, as the file knows them:
// a writer that is the file's owner, or of the file's group, by that class; any other writer as
// one of the rest, and then the file's group too (its members are not counted among the rest).
mode_t SharedMode(const struct stat& folder, const struct stat& file) {
    constexpr mode_t kOwner = S_IRUSR | S_IWUSR;
    constexpr mode_t kGroup = S_IRGRP | S_IWGRP;
    constexpr mode_t kEveryone = kGroup | S_IROTH | S_IWOTH;
    mode_t mode = kOwner;
    if ((folder.st_mode & S_IWOTH) != 0) mode |= kEveryone;
    if ((folder.st_mode & S_IWGRP) != 0) mode |= folder.st_gid == file.st_gid ? kGroup : kEveryone;
    if ((folder.st_mode & S_IWUSR) != 0 && folder.st_uid != file.st_uid) mode |= kEveryone;
    return mode;
}

// Whether this process may write into the folder (make and remove its files).
bool MayWrite(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

// The lock file opened for writing in *fd, made where it is missing. Whatever stands at the name
// and is not a plain file is never opened (a pipe would block the open, a device would act on
// it) nor followed; where it comes between the look and the open, the open neither blocks nor
// follows it, and the file opened is looked at again.
Outcome OpenLockFile(const std::filesystem::path& folder, int* fd) {
    const std::filesystem::path file = folder / FolderLock::kLockFileName;
    constexpr int kOpen = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    *fd = -1;
    // A file removed or made by another run between the look and the open is looked at again.
    for (int look = 0; look < 3 && *fd < 0; ++look) {
        struct stat seen {};
        if (::lstat(file.c_str(), &seen) == 0) {
            if (!S_ISREG(seen.st_mode)) return Outcome::NotAFile;
            *fd = ::open(file.c_str(), kOpen);
            if (*fd >= 0 || errno == ENOENT) continue;
            if (errno == ELOOP || errno == ENXIO || errno == EISDIR) return Outcome::NotAFile;
            // Another account's file: where this one may not write the folder either, it cannot
            // spoil another run's files and goes on unguarded, as without a lock file.
            if (errno == EACCES || errno == EPERM)
                return MayWrite(folder) ? Outcome::NotWritable : Outcome::NotLockable;
            return Outcome::NotLockable;
        }
        if (errno != ENOENT) return Outcome::NotLockable;
        *fd = ::open(file.c_str(), kOpen | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (*fd < 0 && errno != EEXIST) return Outcome::NotLockable;
    }
    if (*fd < 0) return Outcome::NotLockable;
    struct stat opened {};
    const bool known = ::fstat(*fd, &opened) == 0;
    if (!known || !S_ISREG(opened.st_mode)) {
        ::close(*fd);
        *fd = -1;
        return known ? Outcome::NotAFile : Outcome::NotLockable;
    }
    // Its maker (whose umask may have narrowed it) widens it to every account that may write the
    // folder, and so does its owner where an older run made it narrower; never narrows it.
    struct stat home {};
    if (opened.st_uid == ::geteuid() && ::stat(folder.c_str(), &home) == 0) {
        const mode_t had = opened.st_mode & 07777;
        const mode_t wanted = had | SharedMode(home, opened);
        if (wanted != had) ::fchmod(*fd, wanted);
    }
    return Outcome::Taken;
}

// A write lock on the whole file, owned by its open file (so a second FolderLock of the same
// process is refused as another process is, and closing it ends the lock); where the system
// knows no such locks, the process's own record lock.
Outcome LockWhole(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int result = 0;
    for (const int command : {F_OFD_SETLK, F_SETLK}) {
        do {
            result = ::fcntl(fd, command, &whole);
        } while (result != 0 && errno == EINTR);
        if (result == 0 || errno != EINVAL) break;
    }
    if (result == 0) return Outcome::Taken;
    // A lock held by another is refused with EAGAIN or EACCES; anything else gives none.
    return errno == EAGAIN || errno == EACCES ? Outcome::InUse : Outcome::NotLockable;
}

}  // namespace

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder,
                                     std::unique_ptr<FolderLock>* lock) {
    lock->reset();
    int fd = -1;
    Outcome outcome = OpenLockFile(folder, &fd);
    if (outcome == Outcome::Taken) outcome = LockWhole(fd);
    if (outcome != Outcome::Taken) {
        if (fd >= 0) ::close(fd);
        return outcome;
    }
    lock->reset(new FolderLock(fd));
    return Outcome::Taken;
}

FolderLock::~FolderLock() {
    if (file_ >= 0) ::close(file_);
}

}  // namespace vp
