// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/save_scan_texts.h"

#include <charconv>
#include <cmath>

#include "core/start/name_tables.h"

namespace vp {

namespace {

// Formats the sizes shown in the save-scan dialog: the caption of a category and the total both
// get their digits here, and both switch from KB to MB at 1024. std::to_chars ignores the locale,
// so the decimal sign is a point on every system; a value too long for the buffer gives "0".
std::string Fixed(double value, int decimals) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}

// "###0": the whole number, no grouping.
std::string WholeNumber(double value) {
    // std::nearbyint follows the current rounding mode, by default halves to even: 2.5 gives "2",
    // 3.5 gives "4".
    return Fixed(std::nearbyint(value), 0);
}

}  // namespace

std::string FormatOneOrTwoDecimals(double value) {
    std::string s = Fixed(value, 2);
    // Two decimals were printed, so dropping a single zero keeps one: 1.50 becomes "1.5", 2.00
    // becomes "2.0", 1.25 stays.
    if (s.size() > 1 && s.back() == '0') s.pop_back();
    return s;
}

std::string SaveCategoryCaption(const SaveScanChoice& choice, int category) {
    const auto i = static_cast<size_t>(category);
    const double kb = choice.SaveScanSizes[i];
    // Closes the parenthesis that the return below opens.
    const std::string size =
        kb >= 1024 ? FormatOneOrTwoDecimals(kb / 1024) + " MB)" : WholeNumber(kb) + " KB)";
    return std::to_string(choice.SaveScanCounts[i]) + " " + ScanCategoryName(category) +
           ", (appr. " + size;
}

float GetSizeOfSelectedFiles(const SaveScanChoice& choice, const SaveScanFlags& flags) {
    float total = 0;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] == 1) total += choice.SaveScanSizes[i];
    }
    return total;
}

std::string SaveTotalText(float kilobytes, bool afterClick) {
    if (kilobytes >= 1024) return FormatOneOrTwoDecimals(kilobytes / 1024.0) + " MB";
    return (afterClick ? FormatOneOrTwoDecimals(kilobytes) : WholeNumber(kilobytes)) + " KB";
}

}  // namespace vp
