// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the other planner's airline list read as the export-targets page reads it.
// Every pair of fields gives one airline: no text gives more airlines than it has fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flightplan/export_target_rules.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto airlines = vp::ParseProFlightAirlines(text);
    // Each airline takes two fields, and a field ends at a comma, a line end or a quote.
    const auto ends = static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return c == ',' || c == '\r' || c == '\n' || c == '"';
    }));
    if (2 * airlines.size() > ends + 1) std::abort();
    ++vp::fuzz::AcceptedCount();
    return 0;
}
