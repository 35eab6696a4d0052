// The header of every stored chart and flight plan, and the element of both catalogues.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/store/record_stream.h"

namespace vp {

// Position value of a header end without an airport.
inline constexpr float kNoAirportPosition = -500.0f;

struct ChartHeader {
    int16_t Kind = 0;  // ChartKind of a chart; 0 for a flight plan
    std::string Name;
    std::string DepName, DepIcao;
    float DepLon = 0, DepLat = 0;
    std::string DestName, DestIcao;
    float DestLon = 0, DestLat = 0;
    int16_t FileNumber = 0;  // catalogue slot; 0 = never saved
    int32_t Number = 0;      // unique number, never changed once given
    int32_t SaveCount = 0;

    bool operator==(const ChartHeader&) const = default;
};

// 28 number bytes and five empty strings.
inline constexpr size_t kChartHeaderMinStoredSize = 28 + 5 * 2;

void WriteRecord(RecordWriter& w, const ChartHeader& h);
void ReadRecord(RecordReader& r, ChartHeader& h);

}  // namespace vp
