// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a flight-plan file read as a flight-plan load reads it, then written and read
// again.
#include <cstddef>
#include <cstdint>

#include "core/store/record_stream.h"
#include "flightplan/plan_files.h"
#include "fuzz/fuzz_support.h"

namespace {

std::vector<uint8_t> Written(const vp::FlightPlan& plan) {
    vp::RecordWriter w;
    vp::WriteFlightPlanFile(w, plan);
    return w.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    vp::RecordReader reader({data, size});
    vp::FlightPlan plan;
    if (!vp::ReadFlightPlanFile(reader, plan, "fuzz.dbf")) return 0;
    const auto written = Written(plan);
    vp::RecordReader again(written);
    vp::FlightPlan second;
    if (!vp::ReadFlightPlanFile(again, second, "again.dbf")) std::abort();
    vp::fuzz::RequireSame(written, Written(second), "a flight-plan file");
    return 0;
}
