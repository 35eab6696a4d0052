// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/area_weather_text.h"

#include "weather/weather_text.h"

namespace vp {

namespace {

// Builds the texts shown for a weather report, starting from its number. A number leads to the
// report, its station index to a position, and the position to a code and, through a further
// table, a name. Each step checks its range before indexing, so a broken link ends in an empty
// name, "GLOBAL" or the not-available text. Reports count from 1, and element 0 is refused.
const WxStation* ReportAt(const WeatherState& state, int32_t report) {
    if (report < 1 || static_cast<size_t>(report) >= state.WxStations.size()) return nullptr;
    return &state.WxStations[static_cast<size_t>(report)];
}

// Gives -1 for a missing report as well as for one without a valid station; any other result is a
// valid index into StationPositions.
int32_t ReportPosition(const WeatherState& state, int32_t report) {
    const WxStation* r = ReportAt(state, report);
    if (!r || r->StationIndex < 0 ||
        static_cast<size_t>(r->StationIndex) >= state.StationPositions.size())
        return -1;
    return r->StationIndex;
}

}  // namespace

std::string ReportStationName(const WeatherState& state, int32_t report) {
    const int32_t p = ReportPosition(state, report);
    if (p < 0 || static_cast<size_t>(p) >= state.StationNameIndex.size()) return "";
    const int32_t n = state.StationNameIndex[static_cast<size_t>(p)];
    // Name numbers start at 1, so 0 means that the position has no name.
    if (n < 1 || static_cast<size_t>(n) >= state.StationNames.size()) return "";
    return state.StationNames[static_cast<size_t>(n)].Name;
}

std::string ReportStationCode(const WeatherState& state, int32_t report) {
    const int32_t p = ReportPosition(state, report);
    return p < 0 ? std::string("GLOBAL") : state.StationPositions[static_cast<size_t>(p)].Icao;
}

std::string HeadedReportText(const WeatherState& state, int32_t report, bool metric) {
    const WxStation* r = ReportAt(state, report);
    if (!r) return kAreaWeatherNotAvailable;
    const std::string name = ReportStationName(state, report);
    const std::string code = report == 1 ? "GLOBAL" : ReportStationCode(state, report);
    // The last line is always present: a station without a name also ends with the global area's
    // title.
    return code + " " + FullReportText(*r, metric) + "\r\n" +
           (name.empty() ? std::string(kGlobalWeatherArea) : name);
}

std::string PopUpReportText(const WeatherState& state, int32_t report, bool metric) {
    const WxStation* r = ReportAt(state, report);
    if (!r) return kAreaWeatherNotAvailable;
    std::string text = report < 2 ? std::string("GLOBAL ") : ReportStationCode(state, report) + " ";
    text += FullReportText(*r, metric);
    // Unlike HeadedReportText, the global report gets no name line, and a nameless station ends
    // with its report.
    const std::string name = report < 2 ? std::string() : ReportStationName(state, report);
    if (!name.empty()) text += "\r\n" + name;
    return text;
}

std::string ShowAreaWeatherText(const PlanWeatherInput& plan, int32_t area, WeatherState& state,
                                int32_t simulator, bool metric) {
    const int32_t report = AreaWeatherReportIndex(plan, area, state, simulator);
    // A negative index means that the area's airport is not set, while an index that ReportAt
    // refuses, 0 included, means that there is no weather. Both clear the selection but return
    // different texts.
    if (report < 0) {
        state.SelectedWxStation = -1;
        return kAreaAirportNotSet;
    }
    if (!ReportAt(state, report)) {
        state.SelectedWxStation = -1;
        return kAreaWeatherNotAvailable;
    }
    state.SelectedWxStation = report;
    return HeadedReportText(state, report, metric);
}

}  // namespace vp
