// SPDX-License-Identifier: GPL-3.0-or-later
// Runway designators from a runway number, and airport names and ICAO codes from the free
// text of runway-list records, in the mixed case the map shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/records/scenery_records.h"

namespace vp {

// Side codes added to a runway number: end 0 left (64), right (128) or centre (192).
inline constexpr int32_t kRunwaySideLeft = 64;
inline constexpr int32_t kRunwaySideRight = 128;
inline constexpr int32_t kRunwaySideCentre = 192;

// Designator(0) and (1) from a runway number with its side code: 9 gives 09 / 27, 137 gives
// 09R / 27L, 36 and 0 give 36 / 18.
void SetRunwayDesignators(RunwayRecord& runway, int32_t number);

// The runway number of a true heading: (heading + 5) brought into 0..360, rounded (halves to
// even) and divided by 10 (354.6 gives 36, 3 gives 0).
int32_t RunwayNumberFromHeading(float trueHeading);

// True for characters below 'A' (blank, digits, punctuation).
bool IsNameSeparator(char c);

// Mixed case: letters inside a word become lower case; a closing two-letter word AB stays.
std::string FixNameCase(const std::string& text);

struct RunwayListName {
    std::string Name;  // in mixed case
    std::string Icao;  // empty unless the text carries one before the runway part
};

// The airport name (and ICAO code) in the text of a runway-list record.
RunwayListName ParseRunwayListName(const std::string& text);

// The side code of the runway the text names: kRunwaySideLeft for "RWY 25L", 0 for "RWY 25"
// (a runway without a letter), none when the text names no runway number at all.
std::optional<int32_t> NamedRunwaySide(const std::string& text);

// The side code of the runway named in the text ("RWY 25L" gives kRunwaySideLeft), 0 when the
// text names no side.
int32_t RunwaySideCodeInText(const std::string& text);

}  // namespace vp
