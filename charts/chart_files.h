// Chart files of the data store: the envelope ("J22d56", version, the Long upper bounds of the
// chart's arrays) and the chart record, in the file of the chart's catalogue slot.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/charts/chart_record.h"
#include "core/store/data_store.h"
#include "core/store/record_stream.h"

namespace vp {

// One complete chart file at the writer's position (packages write several in a row).
void WriteChartFile(RecordWriter& w, const Chart& chart);

// Reads one chart file from the reader's position and leaves the position behind it. A wrong
// signature or version, a truncated file or a chart with indices or links that do not hold
// together is refused with its message (path names the file in it); `chart` is then left as it
// was and the result is false.
bool ReadChartFile(RecordReader& r, Chart& chart, const std::string& path);

// The chart of catalogue slot fileNumber. 0 is refused with a message; a missing file gives
// false without one. The chart takes the slot as its FileNumber.
bool LoadChart(const DataStore& store, int32_t fileNumber, Chart& chart);

// Compacts the chart and writes it into the file of its FileNumber with the next save count
// (also put into its catalogue entry and its header), rewrites the catalogue and tells the
// store's ChartSavedListeners. FileNumber 0 ends the program; a failed write is reported, keeps
// the old file and changes nothing else (false).
bool SaveChart(Chart& chart, DataStore& store);

}  // namespace vp
