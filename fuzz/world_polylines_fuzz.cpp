// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a map layer file (Borders.map, Rivers.map, ...) read as the start reads it,
// then written and read again.
#include <cstddef>
#include <cstdint>

#include "core/world/world_files.h"
#include "fuzz/fuzz_support.h"
#include "tools/worlddata/world_writers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    const auto path = vp::fuzz::PutFile("Borders.map", {data, size});
    vp::Table1<vp::PolylinePoint> points;
    vp::Table1<vp::PolylineHeader> lines;
    if (!vp::ReadPolylineFile(path, points, lines)) return 0;
    const auto written = vp::SerializePolylineFile(points, lines);
    vp::fuzz::PutFile("Borders.map", written);
    vp::Table1<vp::PolylinePoint> pointsAgain;
    vp::Table1<vp::PolylineHeader> linesAgain;
    if (!vp::ReadPolylineFile(path, pointsAgain, linesAgain)) std::abort();
    vp::fuzz::RequireSame(written, vp::SerializePolylineFile(pointsAgain, linesAgain),
                          "a map layer file");
    return 0;
}
