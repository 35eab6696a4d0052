// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a scenery area package read as the import window reads it (the carried
// area file checked by the area-file reader), then written and read again.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "packages/scenery_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    vp::SceneryPackage package;
    if (!vp::DecodeSceneryPackage({data, size}, "fuzz.sca", package)) return 0;
    const auto written = vp::EncodeSceneryPackage(package);
    vp::SceneryPackage second;
    if (!vp::DecodeSceneryPackage(written, "again.sca", second)) std::abort();
    vp::fuzz::RequireSame(written, vp::EncodeSceneryPackage(second), "a scenery package");
    return 0;
}
