// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a flight package read as the import window reads it, then written and read
// again.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "packages/flight_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    vp::FlightPackage package;
    if (!vp::DecodeFlightPackage({data, size}, "fuzz.fpk", package)) return 0;
    const auto written = vp::EncodeFlightPackage(package);
    vp::FlightPackage second;
    if (!vp::DecodeFlightPackage(written, "again.fpk", second)) std::abort();
    vp::fuzz::RequireSame(written, vp::EncodeFlightPackage(second), "a flight package");
    return 0;
}
