// The counters that give out the unique numbers of stored items: the Number of every chart and
// flight plan and the id of every scenery area. A counter holds the last number given; the next
// is one more. Flight plans find their charts, and charts their areas, by these numbers, so a
// number is never given twice and never wraps.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/records/scenery_tables.h"
#include "core/store/chart_header.h"

namespace vp {

// The largest Long: the last number a counter can give.
inline constexpr int32_t kLargestNumber = 2147483647;

// The highest number a field of the entries 1..n holds (a catalogue's Numbers, a table's area
// ids); 0 when none is above 0.
template <typename T>
int32_t HighestOf(const Table1<T>& table, int32_t T::*field) {
    int32_t highest = 0;
    for (size_t i = 1; i < table.size(); ++i) highest = std::max(highest, table[i].*field);
    return highest;
}

// The counter to go on with after reading `counter` from a catalogue whose entries hold numbers
// up to `highest`: kept when it is not below 0 nor below highest (the next number is then above
// all of them), else highest, so that the next number is highest + 1.
int32_t MendedCounter(int32_t counter, int32_t highest);

// Mends a counter read from `file` (MendedCounter) and tells the user when it changed.
void MendCounterRead(int32_t& counter, int32_t highest, const std::filesystem::path& file);

// The note shown when the counter read from file was mended.
std::string CounterMendedText(const std::filesystem::path& file, int32_t read, int32_t mended);

// Gives the next number of a counter kept in `file`: counter + 1, which the counter then holds.
// At the largest Long nothing is given: NumbersUsedUpText is shown and the result is 0.
int32_t TakeNextNumber(int32_t& counter, const std::filesystem::path& file);
std::string NumbersUsedUpText(const std::filesystem::path& file);

}  // namespace vp
