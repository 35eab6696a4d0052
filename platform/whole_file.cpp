// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/shared_rights.h"
#include "platform/write_refusal.h"

namespace vp {

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out, FileError* error) {
    const auto fail = [&](int number, std::string reason) {
        if (error) *error = {number, std::move(reason)};
        return false;
    };
    // A folder opens as a stream on some systems and reports an absurd size.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail(EISDIR, std::strerror(EISDIR));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int number = errno;
        return fail(number, std::strerror(number));
    }
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0) return fail(0, "Cannot read the file");
    in.seekg(0);
    if (static_cast<unsigned long long>(size) > out.max_size())
        return fail(0, "The file is too large");
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size))
        return fail(0, "Cannot read the file");
    return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out,
                   std::string* error) {
    FileError failure;
    if (ReadWholeFile(path, out, &failure)) return true;
    if (error) *error = failure.Reason;
    return false;
}

namespace {

// The system's text of an errno value ("No space left on device").
bool Fail(std::string* error, int err) {
    if (error) *error = std::generic_category().message(err);
    return false;
}

// Writes the bytes; 0 or the errno of the failed write. A refused write stops half-way, as a
// disk that fills up does.
int WriteAll(int fd, const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    const int refused = RefusedWrite(path, WriteStep::Bytes);
    const size_t wanted = refused ? bytes.size() / 2 : bytes.size();
    size_t done = 0;
    while (done < wanted) {
        const ssize_t n = ::write(fd, bytes.data() + done, wanted - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return refused;
}

// Writes the temporary file with the given rights (none: the umask's and the system's); 0 or the
// errno of the failure (the temporary file is then removed).
int WriteTemporary(const std::filesystem::path& temp, const std::filesystem::path& path,
                   std::span<const uint8_t> bytes, const std::optional<FileRights>& rights) {
    // A link planted at the temporary name is removed, never written through.
    std::error_code stale;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(temp, stale)))
        std::filesystem::remove(temp, stale);
    if (int refused = RefusedWrite(path, WriteStep::Create)) return refused;
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno;
    int err = WriteAll(fd, path, bytes);
    if (!err && rights) err = GiveRights(fd, *rights);
    if (::close(fd) != 0 && !err) err = errno;
    if (err) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
    }
    return err;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error, const std::filesystem::path& storeTop) {
    struct stat previous {};
    const bool hadFile = ::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode);
    // A file its owner may not write was made read-only: it is not replaced (the rename
    // would go through, as the folder is writable).
    if (hadFile && !(previous.st_mode & S_IWUSR)) return Fail(error, EACCES);
    std::filesystem::path temp = path;
    temp += ".tmp";
    // The new file keeps the permissions the pilot gave the old one, and its group where this
    // account may give it; a store's new file takes those of the store's files.
    std::optional<FileRights> rights;
    if (hadFile)
        rights = FileRights{previous.st_mode & 07777, previous.st_gid};
    else if (!storeTop.empty())
        rights = SharedFileRights(path.parent_path(), storeTop);
    if (int err = WriteTemporary(temp, path, bytes, rights)) return Fail(error, err);
    int err = RefusedWrite(path, WriteStep::Replace);
    if (!err && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return Fail(error, err);
    }
    return true;
}

}  // namespace vp
