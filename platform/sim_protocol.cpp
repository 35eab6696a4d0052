// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sim_protocol.h"

#include <charconv>
#include <cmath>

namespace vp {

// Converts the numbers of the simulator protocol to and from text without regard to the locale,
// and puts a number before a line or splits it off again.
std::string SimNumberText(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::optional<double> ParseSimNumber(std::string_view text) {
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number: "12.5x" and " 12" give nothing.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    // "nan" and "inf" read as numbers but are no position, heading or altitude.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::string SimNumberedText(uint32_t number, std::string_view text) {
    return std::to_string(number) + " " + std::string(text);
}

SimNumberedLine SplitSimNumber(std::string_view line) {
    const size_t space = line.find(' ');
    // "7 ok" splits into 7 and "ok"; "ok" alone comes back whole with no number.
    if (space == std::string_view::npos || space == 0) return {std::nullopt, line};
    uint32_t n = 0;
    const auto r = std::from_chars(line.data(), line.data() + space, n);
    // Also refuses 4294967296, one past what 32 bits hold.
    if (r.ec != std::errc() || r.ptr != line.data() + space) return {std::nullopt, line};
    return {n, line.substr(space + 1)};
}

}  // namespace vp
