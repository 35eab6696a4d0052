// COM channels: the text of a frequency in the channel spacing, the default frequency of each
// ATC slot, and an airport's published frequency of a kind.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/records/scenery_records.h"

namespace vp {

// Airport frequency kinds used by the ATC page.
inline constexpr int32_t kFreqAtis = 1;
inline constexpr int32_t kFreqGround = 5;
inline constexpr int32_t kFreqTower = 6;
inline constexpr int32_t kFreqDelivery = 7;
inline constexpr int32_t kFreqApproach = 8;
inline constexpr int32_t kFreqDeparture = 9;
inline constexpr int32_t kFreqCenter = 10;

// The channel text, "000.00". `use025Spacing` is the setting Use025ATCIncrement (not 0 =
// 0.025 MHz channels); `force025` asks for 0.025 spacing whatever the setting. Single precision
// throughout.
std::string FormatComFrequency(float frequency, int16_t force025, int32_t use025Spacing);

// The texts stored under "ATCComDef" + slot in section ATCComs, by slot (missing = absent).
using AtcComDefaults = std::map<int, std::string>;

// slot x 0.5 + 118.2 unless a numeric text is stored for the slot.
float DefaultAtcFrequency(int slot, const AtcComDefaults& stored);

// The MHz of the airport's first entry 1..FreqCount of that kind; `frequency` is left as it was
// when there is none.
void GetAirportFrequency(float& frequency, const AirportRecord& airport, int32_t kind);

}  // namespace vp
