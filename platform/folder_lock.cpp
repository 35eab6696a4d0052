// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vp {

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder,
                                     std::unique_ptr<FolderLock>* lock) {
    lock->reset();
    // Closed on exec: a program the run starts (a browser for the help, the decompressor) and
    // that outlives it must not keep the folder locked.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Outcome::NotLockable;
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool inUse = errno == EWOULDBLOCK;
        ::close(fd);
        return inUse ? Outcome::InUse : Outcome::NotLockable;
    }
    lock->reset(new FolderLock(fd));
    return Outcome::Taken;
}

FolderLock::~FolderLock() {
    ::close(descriptor_);
}

}  // namespace vp
