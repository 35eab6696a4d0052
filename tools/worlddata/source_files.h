// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the converters' source files: plain or gzip-compressed text and binary data.
#pragma once

#include <filesystem>
#include <string>

namespace vp {

// The whole file, expanded when it is gzip-compressed. Throws std::runtime_error with the
// path when it cannot be read.
std::string ReadSourceFile(const std::filesystem::path& path);

}  // namespace vp
