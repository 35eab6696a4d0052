// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: one scenery file buffer read in both passes, as a scan reads it.
#include <cstddef>
#include <cstdint>

#include "core/records/scenery_tables.h"
#include "fuzz/fuzz_support.h"
#include "scenery/bgl/scenery_file_reader.h"
#include "scenery/scan/scan_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    vp::SceneryTables tables;
    vp::ScanState scan;
    const vp::ByteView bytes(data, size);
    vp::ReadSceneryBytes(bytes, "fuzz.bgl", 1, 1, 1, tables, scan);
    vp::ReadSceneryBytes(bytes, "fuzz.bgl", 1, 1, 0, tables, scan);
    // The scenery reader takes what it can from any file; nothing is refused.
    ++vp::fuzz::AcceptedCount();
    return 0;
}
