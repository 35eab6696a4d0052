// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: an ICAO POS.BIN read, its stations given reports, winds aloft and the
// fill as the Weather menu runs them.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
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
    vp::fuzz::Messages();
    const auto path = vp::fuzz::PutFile("sim/Weather/ICAO POS.BIN", {data, size});
    std::vector<vp::StationPosition> positions;
    if (!vp::ReadStationPositions(path, positions, nullptr) || positions.empty()) return 0;
    ++vp::fuzz::AcceptedCount();
    if (positions.size() > 2000) return 0;  // the fill's work grows with the square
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
