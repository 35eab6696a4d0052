// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shared_rights.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vp {

namespace {

constexpr mode_t kReadWrite = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t kReadByOthers = S_IRGRP | S_IROTH;

// Where p lies seen from top, by their names: "." for top itself, empty or starting with ".."
// outside it.
std::filesystem::path FromTop(const std::filesystem::path& p, const std::filesystem::path& top) {
    return p.lexically_normal().lexically_relative(top.lexically_normal());
}

bool InTop(const std::filesystem::path& p, const std::filesystem::path& top) {
    const std::filesystem::path rel = FromTop(p, top);
    return !rel.empty() && *rel.begin() != "..";
}

bool IsTop(const std::filesystem::path& p, const std::filesystem::path& top) {
    return FromTop(p, top) == ".";
}

// The widest read and write rights of the plain files in folder (links are not followed);
// nullopt where it holds none.
std::optional<mode_t> WidestFileRights(const std::filesystem::path& folder) {
    std::optional<mode_t> widest;
    std::error_code ec;
    for (std::filesystem::directory_iterator e(folder, ec), end; !ec && e != end; e.increment(ec)) {
        struct stat seen {};
        if (::lstat(e->path().c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) continue;
        widest = widest.value_or(0) | (seen.st_mode & kReadWrite);
    }
    return widest;
}

}  // namespace

std::optional<FileRights> SharedFileRights(const std::filesystem::path& folder,
                                           const std::filesystem::path& top) {
    struct stat own {};
    if (::stat(folder.c_str(), &own) != 0) return std::nullopt;
    for (std::filesystem::path at = folder; InTop(at, top); at = at.parent_path()) {
        const std::optional<mode_t> widest = WidestFileRights(at);
        if (!widest) continue;
        if ((*widest & kReadByOthers) == 0) return std::nullopt;
        return FileRights{*widest | S_IRUSR | S_IWUSR, own.st_gid};
    }
    return std::nullopt;
}

int GiveRights(int file, const FileRights& rights) {
    struct stat seen {};
    // Refused where the group is none of this account's: the group the system gave stays.
    if (::fstat(file, &seen) == 0 && seen.st_gid != rights.Group)
        static_cast<void>(::fchown(file, static_cast<uid_t>(-1), rights.Group));
    return ::fchmod(file, rights.Mode) == 0 ? 0 : errno;
}

bool MakeStoreFolders(const std::filesystem::path& folder, const std::filesystem::path& top,
                      std::error_code& ec) {
    ec.clear();
    if (!InTop(folder, top)) {
        std::filesystem::create_directories(folder, ec);
        return !ec;
    }
    // The missing folders, the deepest first.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = folder; InTop(at, top); at = at.parent_path()) {
        std::error_code look;
        if (std::filesystem::exists(at, look)) break;
        missing.push_back(at);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // Top with whatever is missing above it, as the umask gives them.
        if (IsTop(*it, top)) {
            std::filesystem::create_directories(*it, ec);
            if (ec) return false;
            continue;
        }
        // Made meanwhile by another run: kept as that run made it.
        if (!std::filesystem::create_directory(*it, ec)) {
            if (ec) return false;
            continue;
        }
        struct stat parent {};
        if (::stat(it->parent_path().c_str(), &parent) != 0) continue;
        if ((parent.st_mode & (S_IRWXG | S_IRWXO)) == 0) continue;
        const int made = ::open(it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (made < 0) continue;
        GiveRights(made, {(parent.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO | S_ISGID)) | S_IRWXU,
                          parent.st_gid});
        ::close(made);
    }
    return true;
}

}  // namespace vp
