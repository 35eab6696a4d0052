// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a ".WX" weather file read as the loader reads it, its reports turned into
// plan weather, then written and read again.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "weather/station_conversion.h"
#include "weather/wx_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    const auto path = vp::fuzz::PutFile("sim/Pilots/Fuzz.WX", {data, size});
    std::vector<vp::WxStation> reports(1);
    std::string current;
    if (!vp::ReadWxFile(path, "Fuzz", reports, current)) return 0;
    for (size_t i = 1; i < reports.size(); ++i) {
        vp::AreaWeather area;
        vp::StationToAreaWeather(area, reports[i], 1);
    }
    const auto written = vp::WxFileBytes(reports);
    const auto again = vp::ParseWxBytes(written);
    if (again.Damaged) std::abort();
    vp::fuzz::RequireSame(written, vp::WxFileBytes(again.Reports), "a weather file");
    return 0;
}
