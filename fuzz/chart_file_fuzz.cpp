// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a chart file read as a chart load reads it, then written and read again.
#include <cstddef>
#include <cstdint>

#include "charts/chart_files.h"
#include "core/store/record_stream.h"
#include "fuzz/fuzz_support.h"

namespace {

std::vector<uint8_t> Written(const vp::Chart& chart) {
    vp::RecordWriter w;
    vp::WriteChartFile(w, chart);
    return w.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    vp::RecordReader reader({data, size});
    vp::Chart chart;
    if (!vp::ReadChartFile(reader, chart, "fuzz.dbf")) return 0;
    const auto written = Written(chart);
    vp::RecordReader again(written);
    vp::Chart second;
    if (!vp::ReadChartFile(again, second, "again.dbf")) std::abort();
    vp::fuzz::RequireSame(written, Written(second), "a chart file");
    return 0;
}
