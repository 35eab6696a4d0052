// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/whole_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vp {

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out,
                   std::string* error) {
    // A folder opens as a stream on some systems and reports an absurd size.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = std::strerror(EISDIR);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0) {
        if (error) *error = "Cannot read the file";
        return false;
    }
    in.seekg(0);
    if (static_cast<unsigned long long>(size) > out.max_size()) {
        if (error) *error = "The file is too large";
        return false;
    }
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        if (error) *error = "Cannot read the file";
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // A link planted at the temporary name is removed, never written through.
        std::error_code stale;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(temp, stale)))
            std::filesystem::remove(temp, stale);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error) *error = std::strerror(errno);
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            if (error) *error = "Cannot write the file";
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace vp
