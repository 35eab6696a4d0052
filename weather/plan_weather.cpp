// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/plan_weather.h"

#include <algorithm>
#include <optional>

#include "core/geo/geodesy.h"
#include "platform/paths.h"
#include "weather/fill_forecasts.h"
#include "weather/situation_file.h"
#include "weather/station_conversion.h"
#include "weather/weather_layers.h"
#include "weather/wx_file.h"

namespace vp {

namespace {

// Skips the copy when either array is too short for the station, so callers can pass the fixed
// stations 1 and 2 without checking first.
void CopyAirportInto(WeatherState& state, int station, const PlanAirportPoint& airport) {
    if (state.StationPositions.size() <= static_cast<size_t>(station) ||
        state.StationNames.size() <= static_cast<size_t>(station))
        return;
    CopyAirportToWeatherArea(state.StationPositions[station], state.StationNames[station],
                             airport.Icao, airport.Name, airport.Lat, airport.Lon);
}

// Entry 0 never counts as a report, which lets index 0 stand for "no report" in the functions
// below.
bool InReports(const std::vector<WxStation>& reports, int32_t i) {
    return i >= 1 && static_cast<size_t>(i) < reports.size();
}

}  // namespace

// The first area sits on the departure and the last on the destination; the others divide the
// great circle between them evenly. Returns false with lon and lat untouched when the airports
// needed are not set. With copyInto given, and for simulators other than FS2000, finding an end
// area also copies its airport into the state.
bool WeatherAreaPosition(float& lon, float& lat, const PlanWeatherInput& plan, int32_t area,
                         WeatherState* copyInto, int32_t simulator) {
    const int32_t last = static_cast<int32_t>(plan.Areas.size()) - 1;
    const bool copy = copyInto != nullptr && simulator != kSimFs2000;
    if (area == 0 && plan.Departure.IsSet()) {
        lon = static_cast<float>(plan.Departure.Lon);
        lat = static_cast<float>(plan.Departure.Lat);
        if (copy) CopyAirportInto(*copyInto, 1, plan.Departure);
        return true;
    }
    if (area == last && plan.Destination.IsSet()) {
        lon = static_cast<float>(plan.Destination.Lon);
        lat = static_cast<float>(plan.Destination.Lat);
        if (copy) CopyAirportInto(*copyInto, 2, plan.Destination);
        return true;
    }
    // An area between the ends needs both airports, and last < 1 must not reach the division by
    // last below.
    if (!plan.Departure.IsSet() || !plan.Destination.IsSet() || last < 1) return false;
    const auto& d = plan.Departure;
    const auto& e = plan.Destination;
    float finalCourse = 0, distance = 0;
    const float course = GreatCircleCourseDistance(
        finalCourse, distance, static_cast<float>(d.Lon), static_cast<float>(d.Lat),
        static_cast<float>(e.Lon), static_cast<float>(e.Lat));
    // With five areas last is 4, so area 1 lies a quarter of the distance along the course and
    // area 2 halfway.
    GreatCircleDestination(lon, lat, static_cast<float>(d.Lon), static_cast<float>(d.Lat), course,
                           distance * static_cast<float>(area) / static_cast<float>(last));
    return true;
}

// Half the spacing between neighbouring areas, but at least kMinAreaRadius: a distance of 800 with
// lastArea 4 gives 800 / 8 = 100, if the minimum is not larger.
double AreaSpreadRadius(double firstToLastDistance, int32_t lastArea) {
    if (lastArea < 1) return kMinAreaRadius;
    return std::max(kMinAreaRadius, firstToLastDistance / (2.0 * lastArea));
}

// Returns -1 when the area has no position and 0 when the report found is not in the list. It
// passes no state to copy into, so a lookup leaves the airports alone.
int32_t AreaWeatherReportIndex(const PlanWeatherInput& plan, int32_t area,
                               const WeatherState& state, int32_t simulator) {
    float lon = 0, lat = 0;
    if (!WeatherAreaPosition(lon, lat, plan, area, nullptr, simulator)) return -1;
    int32_t report = 0;
    if (simulator == kSimFs2000) {
        float distance = kAreaReportSearchStart;
        report = NearestWxStation(distance, lon, lat, state.WxStations, state.StationPositions);
    } else {
        const int32_t last = static_cast<int32_t>(plan.Areas.size()) - 1;
        report = area == 0 ? 2 : area == last ? 3 : 1;
    }
    return InReports(state.WxStations, report) ? report : 0;
}

PlanWeatherFill FillStationsFromPlan(const PlanWeatherInput& plan, WeatherState& state,
                                     int32_t from, int32_t to, bool areaMaking, int32_t simulator,
                                     int32_t selectedReport, int32_t reportTime) {
    const int32_t last = static_cast<int32_t>(plan.Areas.size()) - 1;
    // A plan without areas has last = -1, so the clamped range is empty and the state stays as it
    // was.
    from = std::max(from, 0);
    to = std::min(to, last);
    if (from > to) return PlanWeatherFill::Done;
    const bool fs2000 = simulator == kSimFs2000;
    const bool spread = fs2000 && areaMaking;
    // The fixed reports 1 to 3 are written below, so the list needs four entries counting the
    // unused entry 0.
    if (!fs2000 && state.WxStations.size() < 4) return PlanWeatherFill::NoReports;
    if (fs2000 && !areaMaking && !InReports(state.WxStations, selectedReport))
        return PlanWeatherFill::NoSelectedReport;

    std::vector<std::optional<GeoPoint>> where(plan.Areas.size());
    std::vector<WxStation> areaReports(plan.Areas.size());
    for (int32_t i = 0; i <= last; ++i) {
        GeoPoint p;
        // Positions are found for areas outside from..to as well, because the spreading below
        // compares each station with all areas.
        if (WeatherAreaPosition(p.Lon, p.Lat, plan, i, &state, simulator)) where[i] = p;
        if (i < from || i > to) continue;
        // Converts a copy, so the plan keeps its own weather model.
        AreaWeather converted = plan.Areas[i];
        const int32_t model = fs2000 ? kWeatherModelFs2000 : kWeatherModelFs98;
        ConvertWeatherRecord(converted, model);
        converted.WeatherModel = model;
        AreaWeatherToStation(areaReports[i], converted, reportTime);
    }
    auto& reports = state.WxStations;
    const auto& positions = state.StationPositions;

    if (!fs2000) {
        for (int32_t i = from; i <= to; ++i) {
            // The same choice of report as in AreaWeatherReportIndex; area 0 is tested first, so a
            // plan with a single area uses report 2.
            const int32_t target = i == 0 ? 2 : i == last ? 3 : 1;
            CopyStationReport(reports[target], areaReports[i], positions,
                              reports[target].StationIndex);
        }
        return PlanWeatherFill::Done;
    }
    if (!spread) {
        WxStation& target = reports[selectedReport];
        CopyStationReport(target, areaReports[from], positions, target.StationIndex);
        return PlanWeatherFill::Done;
    }

    // Stays 0 when either end has no position, which leaves the smallest radius.
    double distance = 0;
    if (where[0] && where[last])
        distance = RhumbDistance(where[0]->Lon, where[0]->Lat, where[last]->Lon, where[last]->Lat);
    const double radius = AreaSpreadRadius(distance, last);
    // Stations added here start with index 0, meaning no report of their own yet.
    state.StationWxIndex.resize(positions.size(), 0);
    for (size_t p = 1; p < positions.size(); ++p) {
        int32_t nearest = -1;
        double best = radius;
        for (int32_t i = 0; i <= last; ++i) {
            if (!where[i]) continue;  // an area without a position takes no station
            const double d =
                RhumbDistance(positions[p].Lon, positions[p].Lat, where[i]->Lon, where[i]->Lat);
            // A station exactly at the radius is left out, and of two equally near areas the lower
            // one keeps it.
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        // Also drops stations without an area, as -1 is below from. When filling areas 1 to 2, a
        // station nearest to area 3 keeps its present report.
        if (nearest < from || nearest > to) continue;
        int32_t r = state.StationWxIndex[p];
        // A station with a valid report has it refilled; otherwise one is appended and its index
        // stored. An index is held rather than a reference because appending may move the reports.
        if (!InReports(reports, r)) {
            reports.emplace_back();
            r = static_cast<int32_t>(reports.size()) - 1;
            state.StationWxIndex[p] = r;
        }
        CopyStationReport(reports[r], areaReports[nearest], positions, static_cast<int32_t>(p));
    }
    return PlanWeatherFill::Done;
}

bool IsValidWeatherOutputName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes above 127 would be negative and fail the u < 32 test; the
        // cast lets them through.
        const auto u = static_cast<unsigned char>(c);
        return u < 32 || u == 127 || c == '\\' || c == '/' || c == ':';
    });
}

bool WriteSimulatorWeather(const WeatherState& state, const CoreState& core, int32_t simulator,
                           std::string* error) {
    const std::string& name = core.Settings.FlightPlanner.WxOutputName;
    if (!IsValidWeatherOutputName(name)) {
        if (error) *error = "The weather output name '" + name + "' cannot name a file.";
        return false;
    }
    // The range is tested before the table is indexed; simulators count from 1.
    if (simulator < 1 || simulator > kSimulatorCount ||
        core.SimulatorTable[simulator].InstallPath.empty()) {
        if (error) *error = "No simulator with weather is installed.";
        return false;
    }
    const std::string pilots =
        JoinProgramPath(core.SimulatorTable[simulator].InstallPath, "Pilots");
    // FS2000 gets only the reports, as a .WX file; the others get the whole state as a .STN file.
    if (simulator == kSimFs2000)
        return WriteWxFile(NativePath(JoinProgramPath(pilots, name + ".WX")), state.WxStations,
                           error);
    return WriteSituationWeather(NativePath(JoinProgramPath(pilots, name + ".STN")), state, name,
                                 NativePath(JoinProgramPath(core.HomeFolder, "db\\System")),
                                 core.Settings.FlightPlanner.DefWeatherType,
                                 core.Settings.Various.ShowAptNamesType, error);
}

}  // namespace vp
