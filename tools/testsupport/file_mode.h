// A file's or folder's mode as ls shows it in numbers, for the checks of rights.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace vp::testing {

// "0600", "0775", "02770".
inline std::string ModeText(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "0%03o", mode);
    return text;
}

// The mode of the file or folder (the link followed), as ModeText shows it.
inline std::string ModeOf(const std::filesystem::path& file) {
    return ModeText(static_cast<unsigned>(std::filesystem::status(file).permissions()));
}

}  // namespace vp::testing
