// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/forecast_lists.h"

#include <algorithm>

#include "core/geo/surface_geometry.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "platform/paths.h"
#include "platform/text_compare.h"
#include "weather/situation_file.h"
#include "weather/station_files.h"
#include "weather/wx_file.h"

namespace vp {

// Builds the list texts for weather files and stations, and loads a chosen file into the weather
// state. FillStationListBox stores the report number beside each text, so the link survives the
// sorting. ReadChosenWeatherFile finds the path through WeatherFilePath and then either replaces
// the reports and the station index, or reads a situation and derives the stations from it. File
// names are padded to 32 characters, and longer ones are kept whole.
std::string WeatherFileEntryText(const WeatherFileEntry& file, const std::string& date,
                                 const std::string& time) {
    std::string name = file.Name;
    if (name.size() < 32) name.append(32 - name.size(), ' ');
    return name + " " + date + " " + time + "  " + FormatDecimal(file.Length / 1024.0, 1, 1, 1) +
           " KB";
}

std::vector<StationListEntry> FillStationListBox(const WeatherState& state, bool onlyInView,
                                                 const ViewRect& view, int32_t showAptNamesType) {
    std::vector<StationListEntry> list;
    for (size_t i = 1; i < state.WxStations.size(); ++i) {
        const int32_t p = state.WxStations[i].StationIndex;
        const bool global = p == kGlobalReport;
        const bool known = p >= 0 && static_cast<size_t>(p) < state.StationPositions.size();
        // The view can drop a report just when its station has a position of 1 or above; entries
        // with an unknown station stay in the list.
        if (onlyInView && known && p >= 1) {
            const StationPosition& pos = state.StationPositions[static_cast<size_t>(p)];
            if (!PointInRect(pos.Lon, pos.Lat, view)) continue;
        }
        std::string text;
        if (global) {
            text = " GLOBAL";
        } else if (!known) {
            text = "unknown";
        } else {
            const std::string& icao = state.StationPositions[static_cast<size_t>(p)].Icao;
            // A station beyond the end of the name index, or without a valid name number, gets an
            // empty name and is still listed by its ICAO code.
            const int32_t n = static_cast<size_t>(p) < state.StationNameIndex.size()
                                  ? state.StationNameIndex[static_cast<size_t>(p)]
                                  : 0;
            const std::string name = n > 0 && static_cast<size_t>(n) < state.StationNames.size()
                                         ? state.StationNames[static_cast<size_t>(n)].Name
                                         : std::string();
            text = showAptNamesType == 0 ? name + " (" + icao + ")" : icao + " " + name;
        }
        list.push_back({text, static_cast<int32_t>(i)});
    }
    // Entries with equal text keep the order of their reports, since the sort is stable.
    std::stable_sort(list.begin(), list.end(),
                     [](const StationListEntry& a, const StationListEntry& b) {
                         return LessNoCase(a.Text, b.Text);
                     });
    return list;
}

std::string WeatherFilePath(const CoreState& core, const std::string& name) {
    const int32_t sim = core.PreferredSimulator;
    const std::string pilots = JoinProgramPath(core.SimulatorTable[sim].InstallPath, "Pilots");
    return JoinProgramPath(pilots, name + (sim == kSimFs2000 ? ".WX" : ".STN"));
}

bool ReadChosenWeatherFile(WeatherState& state, const CoreState& core, int32_t file,
                           int32_t reportTime) {
    // Entries count from 1, so 0 is refused like a number past the end.
    if (file < 1 || static_cast<size_t>(file) >= state.WeatherFiles.size()) return false;
    const WeatherFileEntry entry = state.WeatherFiles[static_cast<size_t>(file)];
    const std::filesystem::path path = NativePath(WeatherFilePath(core, entry.Name));
    if (core.PreferredSimulator == kSimFs2000) {
        // One empty element in front makes the reports count from 1. The file is read into locals,
        // so a refused file leaves the loaded reports and the file name as they were.
        std::vector<WxStation> reports(1);
        std::string current = state.CurrentWxFileName;
        if (!ReadWxFile(path, entry.Name, reports, current)) return false;
        // The index must be built before the reports are moved away in the next step.
        state.StationWxIndex = IndexStationsWithReports(state.StationPositions, reports);
        state.WxStations = std::move(reports);
        state.CurrentWxFileName = current;
    } else {
        // Here the reader works on the state's own situation. Any result but Refused goes on to
        // rebuild the stations.
        if (ReadSituationFile(path, entry.Name, state.Situation, state.CurrentWxFileName) ==
            SituationRead::Refused)
            return false;
        SituationToStations(state.Situation, state, entry.FileTime,
                            core.Settings.FlightPlanner.DefWeatherType, reportTime);
    }
    // The old selection was a number in the list that has just been replaced.
    state.SelectedWxStation = 0;
    return true;
}

}  // namespace vp
