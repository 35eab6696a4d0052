// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes; and a guard that restores the current folder.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vp::testing {

class TempFolder {
  public:
    // Made by the system where no file of its name was (the process id and six random letters),
    // so that no other test, process or checkout on the machine names it: nothing outside the
    // test can remove what it writes there, and it removes nothing of theirs.
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() /
                            ("vp-test-" + std::to_string(::getpid()) + "-XXXXXX"))
                               .string();
        if (!::mkdtemp(name.data()))
            throw std::filesystem::filesystem_error(
                "no temporary folder", name, std::error_code(errno, std::generic_category()));
        path_ = name;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    // Writes a file below the folder (creating its folders) and returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const {
        auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    std::filesystem::path MakeFolder(const std::string& relative) const {
        auto p = path_ / relative;
        std::filesystem::create_directories(p);
        return p;
    }

  private:
    std::filesystem::path path_;
};

// Restores the current folder on destruction.
class CurrentFolderGuard {
  public:
    CurrentFolderGuard() : saved_(std::filesystem::current_path()) {}
    ~CurrentFolderGuard() {
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }

  private:
    std::filesystem::path saved_;
};

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vp::testing
