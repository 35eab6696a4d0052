// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vp {

namespace {

using Outcome = FolderLock::Outcome;

// What every class of account may do with the file, as the file knows them: read and write it
// where it may write the folder, read it (to look whether a run holds it) where it may enter the
// folder. The folder's owner, or one of its group, by that class where it is the file's too;
// any other as one of the rest, and then the file's group too (its members are not counted
// among the rest).
mode_t SharedMode(const struct stat& folder, const struct stat& file) {
    struct Right {
        mode_t Owner, Group, Others;  // the right on the folder, by class
        mode_t Given;                 // what it gives on the file, as bits of the rest
    };
    constexpr Right kRights[] = {
        {S_IWUSR, S_IWGRP, S_IWOTH, S_IROTH | S_IWOTH},
        {S_IXUSR, S_IXGRP, S_IXOTH, S_IROTH},
    };
    mode_t mode = S_IRUSR | S_IWUSR;
    for (const Right& r : kRights) {
        const mode_t group = r.Given << 3;
        const mode_t everyone = group | r.Given;
        if ((folder.st_mode & r.Others) != 0) mode |= everyone;
        if ((folder.st_mode & r.Group) != 0)
            mode |= folder.st_gid == file.st_gid ? group : everyone;
        if ((folder.st_mode & r.Owner) != 0 && folder.st_uid != file.st_uid) mode |= everyone;
    }
    return mode;
}

// Whether this process may write into the folder (make and remove its files).
bool MayWrite(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

// Whether what stands at the lock file's name, looked at or opened, may be the lock: a plain
// file of that one name. A file with another name too (a hard link) may be any file of the
// account's, which the lock must neither lock nor change.
bool MayBeTheLock(const struct stat& seen) {
    return S_ISREG(seen.st_mode) && seen.st_nlink == 1;
}

// The lock file opened in *fd, made where it is missing: for writing, or for reading where this
// account may write neither it nor the folder. Whatever stands at the name and may not be the
// lock is never opened (a pipe would block the open, a device would act on it) nor followed;
// where it comes between the look and the open, the open neither blocks nor follows it, and
// the file opened is looked at again before anything is changed.
Outcome OpenLockFile(const std::filesystem::path& folder, int* fd) {
    const std::filesystem::path file = folder / FolderLock::kLockFileName;
    constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int access = O_WRONLY;
    *fd = -1;
    // A file removed or made by another run between the look and the open is looked at again.
    for (int look = 0; look < 4 && *fd < 0; ++look) {
        struct stat seen {};
        if (::lstat(file.c_str(), &seen) == 0) {
            if (!MayBeTheLock(seen)) return Outcome::NotAFile;
            *fd = ::open(file.c_str(), access | kOpen);
            if (*fd >= 0 || errno == ENOENT) continue;
            if (errno == ELOOP || errno == ENXIO || errno == EISDIR) return Outcome::NotAFile;
            if (errno != EACCES && errno != EPERM) return Outcome::NotLockable;
            // Another account's file. An account that may write the folder would go unseen
            // where it can spoil another run's files: it is refused.
            if (MayWrite(folder)) return Outcome::NotWritable;
            // One that may not can still write the folder's subfolders: it only looks whether a
            // run holds the lock, where it may read the file.
            if (access == O_RDONLY) return Outcome::ReadOnly;
            access = O_RDONLY;
            continue;
        }
        if (errno != ENOENT) return Outcome::NotLockable;
        *fd = ::open(file.c_str(), O_WRONLY | kOpen | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (*fd >= 0 || errno == EEXIST) continue;
        // No lock file, and this account may not make one: no run holds the lock.
        const bool refused = errno == EACCES || errno == EPERM;
        return refused && !MayWrite(folder) ? Outcome::ReadOnly : Outcome::NotLockable;
    }
    if (*fd < 0) return Outcome::NotLockable;
    struct stat opened {};
    const bool known = ::fstat(*fd, &opened) == 0;
    if (!known || !MayBeTheLock(opened)) {
        ::close(*fd);
        *fd = -1;
        return known ? Outcome::NotAFile : Outcome::NotLockable;
    }
    // Its maker (whose umask may have narrowed it) widens it to every account that may write or
    // enter the folder, and so does its owner where an older run made it narrower; never
    // narrows it.
    struct stat home {};
    if (opened.st_uid == ::geteuid() && ::stat(folder.c_str(), &home) == 0) {
        const mode_t had = opened.st_mode & 07777;
        const mode_t wanted = had | SharedMode(home, opened);
        if (wanted != had) ::fchmod(*fd, wanted);
    }
    return Outcome::Taken;
}

// The lock on the whole file: taken (a write lock) where fd may write, else only looked at
// (whether a run holds it, which a descriptor open for reading may ask). Locks owned by the open
// file (so a second FolderLock of the same process is refused as another process is, and
// closing it ends the lock); where the system knows no such locks, the process's own.
Outcome LockWhole(int fd) {
    const bool takes = (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // Looking and taking, each by the open file's lock first.
    constexpr int kCommands[2][2] = {{F_OFD_GETLK, F_GETLK}, {F_OFD_SETLK, F_SETLK}};
    int result = 0;
    for (const int command : kCommands[takes ? 1 : 0]) {
        do {
            result = ::fcntl(fd, command, &whole);
        } while (result != 0 && errno == EINTR);
        if (result == 0 || errno != EINVAL) break;
    }
    if (result == 0 && !takes) return whole.l_type == F_UNLCK ? Outcome::ReadOnly : Outcome::InUse;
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
