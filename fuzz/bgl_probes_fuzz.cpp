// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the quick looks at a scenery file that a scan and the exclusion and
// coverage pages take before, or instead of, reading it whole: the library pass, the bounds and
// the exclusion-only probe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/areas/exclusion_file.h"
#include "core/records/scenery_tables.h"
#include "fuzz/fuzz_support.h"
#include "scenery/bgl/scenery_file_reader.h"
#include "scenery/scan/scan_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    const auto path = vp::fuzz::PutFile("probe/FUZZ.BGL", {data, size});
    vp::SceneryTables tables;
    vp::ScanState scan;
    // The scan's library pass over whatever the file holds.
    vp::ReadSceneryBytes(vp::ByteView(data, size), path.string(), 1, 1, 1, tables, scan);
    vp::CoverageRecord coverage;
    const bool bounded = vp::ReadBglBounds(path.parent_path().string(), "FUZZ.BGL", coverage);
    if (bounded != (size >= 18)) std::abort();
    const int32_t probe = vp::ProbeBglSections(path.string());
    if (probe != vp::kProbeOtherScenery && probe != vp::kProbeExclusionOnly) std::abort();
    // Only a file of exactly the written form may be taken for an exclusion file (and deleted).
    if (probe == vp::kProbeExclusionOnly && size != vp::kExclusionFileSize) std::abort();
    ++vp::fuzz::AcceptedCount();
    return 0;
}
