// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/refused_rights.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/account_name.h"

namespace vp {

namespace {

// The deepest of path and the folders above it that this account may look at.
struct Seen {
    std::filesystem::path Path;
    struct stat Stat {};
    bool Below = false;       // Path is a folder above the path asked for
    bool BelowOpens = false;  // and the name below it was missing (it may be opened), not refused
};

std::optional<Seen> DeepestSeen(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path at = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec) return std::nullopt;
    Seen seen;
    for (;;) {
        if (::lstat(at.c_str(), &seen.Stat) == 0) {
            seen.Path = at;
            return seen;
        }
        seen.BelowOpens = errno == ENOENT;
        seen.Below = true;
        if (!at.has_relative_path()) return std::nullopt;
        at = at.parent_path();
    }
}

RefusingOwner Owned(const Seen& seen, bool folder) {
    return {seen.Path, folder, AccountLoginOf(seen.Stat.st_uid)};
}

bool Refused(const std::filesystem::path& p, int rights) {
    return ::faccessat(AT_FDCWD, p.c_str(), rights, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM);
}

}  // namespace

bool RefusedToRead(const std::filesystem::path& file) {
    return Refused(file, R_OK);
}

RefusingOwner WhoRefusesReading(const std::filesystem::path& file) {
    const std::optional<Seen> seen = DeepestSeen(file);
    if (!seen) return {file, false, {}};
    return Owned(*seen, seen->Below);
}

std::optional<RefusingOwner> WhoRefusesWriting(const std::filesystem::path& file) {
    const std::optional<Seen> folder = DeepestSeen(file.parent_path());
    // Something else than a folder on the way is no matter of rights.
    if (!folder || !S_ISDIR(folder->Stat.st_mode)) return std::nullopt;
    if (folder->Below && !folder->BelowOpens) return Owned(*folder, true);
    if (Refused(folder->Path, W_OK | X_OK)) return Owned(*folder, true);
    if (folder->Below) return std::nullopt;
    const std::optional<Seen> seen = DeepestSeen(file);
    if (seen && !seen->Below && S_ISREG(seen->Stat.st_mode) && !(seen->Stat.st_mode & S_IWUSR) &&
        seen->Stat.st_uid != ::geteuid())
        return Owned(*seen, false);
    return std::nullopt;
}

}  // namespace vp
