// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back a PDF a test printed: its page count from the file's page objects and the fonts
// its text uses, without a PDF library.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vp::testing {

// Page objects of a PDF file ("/Type /Page" not followed by "s").
inline int PdfPageCount(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), {});
    int n = 0;
    for (size_t i = s.find("/Type /Page"); i != std::string::npos; i = s.find("/Type /Page", i + 1))
        if (i + 11 >= s.size() || s[i + 11] != 's') ++n;
    return n;
}

// Font objects of a PDF file: none on pages without text.
inline int PdfFontCount(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), {});
    int n = 0;
    for (size_t i = s.find("/Type /Font"); i != std::string::npos; i = s.find("/Type /Font", i + 1))
        if (s.compare(i + 11, 10, "Descriptor") != 0) ++n;
    return n;
}

}  // namespace vp::testing
