// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: an ICAO POS.BIN read, then used by the fill and the winds-aloft model.
#include <cstddef>
#include <cstdint>

#include "weather/fill_forecasts.h"
#include "weather/station_files.h"
#include "weather/winds_aloft.h"

namespace {
struct Quiet : vp::FillProgress {
    void StartGauge(const std::string&) override {}
    void StepGauge(float) override {}
    void ResetGauge() override {}
    void Status(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto positions = vp::ParseStationPositions({data, size});
    if (positions.size() > 2000) return 0;
    std::vector<vp::WxStation> reports(1);
    for (size_t i = 1; i < positions.size(); i += 3) {
        reports.emplace_back();
        reports.back().StationIndex = static_cast<int32_t>(i);
    }
    vp::BuildWindsAloft(reports, positions, 50);
    auto index = vp::IndexStationsWithReports(positions, reports);
    Quiet quiet;
    vp::FillMissingForecasts(reports, positions, index, quiet);
    return 0;
}
