// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/file_name_chars.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace vp {

namespace {

// Makes a file name from free text in three passes over a copy: forbidden characters, trailing
// dots and blanks, device names. The device test comes last, so that it judges the name as it will
// be returned.
constexpr std::string_view kReserved = "\\/:*?\"<>|";

// Names the system keeps for devices, whatever extension follows.
constexpr std::string_view kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// Unsigned, so that bytes from 128 up do not count as negative and pass for control characters.
bool IsForbidden(unsigned char c) {
    return c < 32 || c == 127 || kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

// Only the part before the first dot counts, in upper case: "nul.tar.gz" is tested as "NUL".
bool IsDeviceName(const std::string& text) {
    std::string stem = text.substr(0, text.find('.'));
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::find(std::begin(kDeviceNames), std::end(kDeviceNames), stem) !=
           std::end(kDeviceNames);
}

}  // namespace

std::string ReplaceFileNameChars(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (IsForbidden(static_cast<unsigned char>(c))) c = '_';
    for (size_t i = out.size(); i > 0 && (out[i - 1] == '.' || out[i - 1] == ' '); --i)
        out[i - 1] = '_';
    // "con.txt" becomes "_con.txt", while "CON." is already "CON_" here and needs no prefix.
    if (IsDeviceName(out)) out.insert(out.begin(), '_');
    return out;
}

}  // namespace vp
