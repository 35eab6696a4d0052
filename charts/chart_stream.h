// Stored form of the chart record: fields in declaration order, packed, every dynamic array
// with its descriptor and all its elements from 0.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/charts/chart_record.h"
#include "core/store/record_stream.h"

namespace vp {

// Smallest stored sizes (strings empty), for checking element counts against a file.
inline constexpr size_t kChartLegMinStoredSize = 30 + 3 * 2 + 10;
inline constexpr size_t kChartSegmentMinStoredSize = 82 + 2;
inline constexpr size_t kChartWaypointMinStoredSize = 22 + 3 * 2;
inline constexpr size_t kChartNavaidMinStoredSize = 40 + 3 * 2;
inline constexpr size_t kChartAreaMinStoredSize = 8 + 2;

void WriteRecord(RecordWriter& w, const LegPosition& p);
void WriteRecord(RecordWriter& w, const ChartLeg& leg);
void WriteRecord(RecordWriter& w, const ChartSegment& s);
void WriteRecord(RecordWriter& w, const ChartWaypoint& p);
void WriteRecord(RecordWriter& w, const ChartNavaid& n);
void WriteRecord(RecordWriter& w, const ChartArea& a);
void WriteRecord(RecordWriter& w, const Chart& chart);

void ReadRecord(RecordReader& r, LegPosition& p);
void ReadRecord(RecordReader& r, ChartLeg& leg);
void ReadRecord(RecordReader& r, ChartSegment& s);
void ReadRecord(RecordReader& r, ChartWaypoint& p);
void ReadRecord(RecordReader& r, ChartNavaid& n);
void ReadRecord(RecordReader& r, ChartArea& a);
void ReadRecord(RecordReader& r, Chart& chart);

// Checks a chart that came from outside: every pool holds its element 0, every stored index
// lies inside its pool, and following PrevLeg or NextLeg links from any leg ends. Returns an
// empty text when the chart is sound, else what is wrong.
std::string FindChartDamage(const Chart& chart);

}  // namespace vp
