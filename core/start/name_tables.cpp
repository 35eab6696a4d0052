// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/name_tables.h"

#include <algorithm>

namespace vp {

namespace {
// Keeps the fixed names in constant arrays, two copied whole into the caller's array and one
// looked up by index, so the position of a name is its number.
constexpr const char* kChartKindNames[] = {"None",     "Airport", "SID",
                                           "En Route", "STAR",    "Approach"};
constexpr const char* kComTypeNames[] = {
    "null",     "ATIS",     "MULTICOM",  "UNICOM", "CTAF",          "Ground", "Tower",
    "Delivery", "Approach", "Departure", "Center", "FlightService", "AWOS"};
// These names double as keys in the settings file; renaming one makes its stored flag unfindable.
constexpr const char* kScanCategoryNames[] = {"NDB",       "VOR",     "ILS",      "Markers",
                                              "Airports",  "Runways", "Taxiways", "Buildings",
                                              "Polygones", "Roads",   "Rivers"};
}  // namespace

void FillChartKindNames(std::array<std::string, 6>& names) {
    std::copy(std::begin(kChartKindNames), std::end(kChartKindNames), names.begin());
}

void InitComTypeNames(std::array<std::string, 13>& names) {
    std::copy(std::begin(kComTypeNames), std::end(kComTypeNames), names.begin());
}

std::string ScanCategoryName(int index) {
    // Index 11 equals the array size and already gives the empty text.
    if (index < 0 || index >= static_cast<int>(std::size(kScanCategoryNames))) return {};
    return kScanCategoryNames[index];
}

}  // namespace vp
