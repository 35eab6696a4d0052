// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a ".WX" weather file read, converted to plan weather and written back.
#include <cstddef>
#include <cstdint>

#include "weather/station_conversion.h"
#include "weather/wx_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = vp::ParseWxBytes({data, size});
    for (size_t i = 1; i < parsed.Reports.size(); ++i) {
        vp::AreaWeather area;
        vp::StationToAreaWeather(area, parsed.Reports[i], 1);
    }
    const auto again = vp::ParseWxBytes(vp::WxFileBytes(parsed.Reports));
    if (again.Damaged || again.Reports.size() != parsed.Reports.size()) __builtin_trap();
    return 0;
}
