// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/com_frequency.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/store/number_text.h"
#include "core/text/number_format.h"

namespace vp {

namespace {

// Additions in tenths of a megahertz by the rest (hundredths and thousandths as a fraction of
// a tenth): the first row whose limit the rest does not exceed.
struct ChannelStep {
    float upTo;
    float add;
};
constexpr ChannelStep kSpacing025[] = {
    {0.125f, 0.0f}, {0.375f, 0.02f}, {0.525f, 0.05f}, {0.875f, 0.07f}};
constexpr ChannelStep kSpacing050[] = {{0.25f, 0.0f}, {0.75f, 0.05f}};

template <size_t N>
float AdditionFor(float rest, const ChannelStep (&steps)[N]) {
    for (const auto& s : steps)
        if (rest <= s.upTo) return s.add;
    return 0.1f;
}

}  // namespace

std::string FormatComFrequency(float f, int16_t force025, int32_t use025Spacing) {
    float whole = std::floor(f);
    float x = (f - whole) * 10.0f;
    float tenths = std::floor(x);
    float rest = x - tenths;
    float add = (use025Spacing != 0 || force025 != 0) ? AdditionFor(rest, kSpacing025)
                                                      : AdditionFor(rest, kSpacing050);
    float fraction = tenths / 10.0f + add;
    // Hundredths, halves away from zero, as the ".00" picture writes them.
    auto hundredths = static_cast<int64_t>(std::round(static_cast<double>(fraction) * 100.0));
    auto w = static_cast<int64_t>(whole);
    if (hundredths >= 100) {
        ++w;
        hundredths = 0;
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, ".%02lld", static_cast<long long>(hundredths));
    return FormatWhole(w, 3) + buf;
}

float DefaultAtcFrequency(int slot, const AtcComDefaults& stored) {
    float fallback = static_cast<float>(slot * 0.5 + 118.2);
    auto it = stored.find(slot);
    double value = 0;
    if (it != stored.end() && ParseNumberText(it->second, &value)) return static_cast<float>(value);
    return fallback;
}

void GetAirportFrequency(float& frequency, const AirportRecord& airport, int32_t kind) {
    // FreqCount comes from files: never look past the table.
    int32_t count = std::min<int32_t>(airport.FreqCount, kAirportFrequencySlots - 1);
    for (int32_t i = 1; i <= count; ++i) {
        if (airport.Freq[static_cast<size_t>(i)].Kind == kind) {
            frequency = airport.Freq[static_cast<size_t>(i)].Mhz;
            return;
        }
    }
}

}  // namespace vp
