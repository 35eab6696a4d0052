// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_loader.h"

#include "platform/message_service.h"
#include "platform/paths.h"
#include "weather/situation_file.h"
#include "weather/station_files.h"
#include "weather/wx_file.h"

namespace vp {

namespace {

// Fills the weather state from the files of the preferred simulator, FS2000 or FS98.
// LoadSimulatorWeather picks the loader, and each path returns the value it leaves in
// state.Present. The FS2000 loader gathers its tables in locals and hands them over at the end,
// while the FS98 one reads straight into the state. Where nothing can be loaded, the tables are
// cleared, except that a refused FS98 situation file leaves the earlier stations in place.
bool Absent(WeatherState& state) {
    ClearWeatherTables(state);
    state.Present = false;
    return false;
}

void StationFileMissing(const std::string& file, const std::string& reason) {
    ShowMessage("Cannot read weather station file '" + file + "' !\r\n\r\n" + reason +
                    "\r\n\r\nThe simulator's weather is not available.",
                MsgButtons::Ok, MsgIcon::Warning);
}

// Both station files are required, and a failure in either clears the tables after a message. A
// missing report file is milder: the station tables are still filled, but Present becomes false.
bool LoadFs2000(WeatherState& state, const CoreState& core, const std::string& install) {
    const std::string weather = JoinProgramPath(install, "Weather");
    std::vector<StationPosition> positions;
    std::vector<StationNameEntry> names;
    std::string error;
    if (!ReadStationPositions(NativePath(JoinProgramPath(weather, kStationPositionFile)), positions,
                              &error)) {
        StationFileMissing(kStationPositionFile, error);
        return Absent(state);
    }
    if (!ReadStationNames(NativePath(JoinProgramPath(weather, kStationNameFile)), names, &error)) {
        StationFileMissing(kStationNameFile, error);
        return Absent(state);
    }
    const std::string pilots = JoinProgramPath(install, "Pilots");
    auto files = ListWeatherFiles(NativePath(pilots), kSimFs2000);
    std::vector<WxStation> reports(1);
    // Starts from the present name, so it stays when no report file is chosen.
    std::string currentName = state.CurrentWxFileName;
    bool present = false;
    const int32_t chosen =
        ChooseWeatherFile(files, core.Settings.FlightPlanner.DefaultWxFiles[kSimFs2000]);
    if (chosen > 0) {
        const std::string& name = files[chosen].Name;
        present = ReadWxFile(NativePath(JoinProgramPath(pilots, name + ".WX")), name, reports,
                             currentName);
    }
    // Both indexes must be built before the moves below, which empty the local vectors.
    state.StationNameIndex = MatchStationNames(positions, names, kSimFs2000);
    state.StationWxIndex = IndexStationsWithReports(positions, reports);
    state.StationPositions = std::move(positions);
    state.StationNames = std::move(names);
    state.WeatherFiles = std::move(files);
    state.WxStations = std::move(reports);
    state.CurrentWxFileName = currentName;
    // Without reports the earlier selection is left alone.
    if (present) state.SelectedWxStation = 0;
    state.Present = present;
    return present;
}

bool LoadFs98(WeatherState& state, const CoreState& core, const std::string& install,
              int32_t reportTime) {
    const std::string pilots = JoinProgramPath(install, "Pilots");
    auto files = ListWeatherFiles(NativePath(pilots), kSimFs98);
    const int32_t chosen =
        ChooseWeatherFile(files, core.Settings.FlightPlanner.DefaultWxFiles[kSimFs98]);
    // Unlike FS2000, there are no separate station files here, so without a situation file nothing
    // remains to show.
    if (chosen == 0) return Absent(state);
    // A copy, because the move on the next statement takes the elements out of files while the
    // name and time are still needed.
    const WeatherFileEntry entry = files[chosen];
    state.WeatherFiles = std::move(files);
    const SituationRead read =
        ReadSituationFile(NativePath(JoinProgramPath(pilots, entry.Name + ".STN")), entry.Name,
                          state.Situation, state.CurrentWxFileName);
    // The file list has already been replaced by now, even though the stations stay.
    if (read == SituationRead::Refused) return state.Present;  // tables kept as they were
    SituationToStations(state.Situation, state, entry.FileTime,
                        core.Settings.FlightPlanner.DefWeatherType, reportTime);
    state.SelectedWxStation = 0;
    state.Present = true;
    return true;
}

}  // namespace

bool LoadSimulatorWeather(WeatherState& state, const CoreState& core, int32_t reportTime) {
    const int32_t sim = core.PreferredSimulator;
    // Must precede the table lookup, so that only these two simulator numbers index
    // SimulatorTable.
    if (sim != kSimFs2000 && sim != kSimFs98) return Absent(state);
    const std::string& install = core.SimulatorTable[sim].InstallPath;
    if (install.empty()) return Absent(state);
    if (sim == kSimFs2000) return LoadFs2000(state, core, install);
    return LoadFs98(state, core, install, reportTime);
}

}  // namespace vp
