// Flight Simulator 98 situation files (".STN"): the weather chunks read into the situation
// record and the three station reports (global, departure, destination), and a new situation
// written from the reports with the shipped tail file appended.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/records/scenery_records.h"
#include "core/units/length_units.h"
#include "weather/area_weather.h"
#include "weather/situation_record.h"
#include "weather/station_records.h"
#include "weather/weather_state.h"

namespace vp {

inline constexpr double kSituationLonUnits = 11930464.71110912;  // per degree
inline constexpr double kSituationDegreesPerMetre = 0.000008998425275576774;
inline constexpr double kDirectionUnits = 182.0444444;        // per degree
inline constexpr double kMaxSituationAreaSize = 555555.5625;  // metres
inline constexpr size_t kSituationTitleSize = 31;
inline constexpr size_t kSituationDescriptionSize = 256;
inline constexpr const char* kSituationDescription = "Vantorplanner generated Weather Situation";
inline constexpr const char* kSituationTailFile = "S3DE.dbf";

// The low 16 bits of a value as a signed 16-bit value.
int16_t HexWord(int64_t value);

enum class SituationRead {
    Weather,    // the record holds the file's weather
    NoWeather,  // no weather chunk: the record is as it was
    Refused,    // a damaged weather chunk: the record is as it was, a message was shown
};

// Walks the chunks of a situation. On Weather the record is replaced.
SituationRead ParseSituationBytes(std::span<const uint8_t> bytes, SituationRecord& record);
// Reads a file; sets currentName to name when its weather was read.
SituationRead ReadSituationFile(const std::filesystem::path& path, const std::string& name,
                                SituationRecord& record, std::string& currentName);

// One weather block (0 global, 1 departure, 2 destination) into a report stamped with the
// file's time.
void SituationWeatherToStation(WxStation& report, const SituationRecord& record, int block,
                               std::time_t fileTime);
// The record into fresh reports 0..3, positions 0..2, names 0..2 and both index tables.
// reportTime stamps the reports made for undefined areas.
void SituationToStations(const SituationRecord& record, WeatherState& state, std::time_t fileTime,
                         int32_t defWeatherType, int32_t reportTime);

// One area's weather into a weather block and its cloud detail block.
void AreaWeatherToSituation(SituationWeatherBlock& block, SituationCloudDetails& details,
                            const AreaWeather& area);
// An area around a station across the course, size metres to either side.
void BuildSituationArea(SituationArea& area, const StationPosition& station,
                        const StationNameEntry& name, float course, double size,
                        int32_t showAptNamesType);

// The whole file: title chunk, version chunk, description chunk, the two weather chunks and
// the tail. The title is the output name cut to 30 characters.
std::vector<uint8_t> SituationFileBytes(const SituationRecord& record,
                                        const std::string& outputName,
                                        std::span<const uint8_t> tail);
// Writes the situation with the tail file S3DE.dbf (in tailFolder). Without the tail file it
// shows the message, writes nothing and leaves *error empty. False with *error set when the
// file could not be written (the old file is then kept).
bool WriteSituationFile(const std::filesystem::path& path, const SituationRecord& record,
                        const std::string& outputName, const std::filesystem::path& tailFolder,
                        std::string* error);

// Reports 1..3 with positions 1 and 2 into a new situation file.
bool WriteSituationWeather(const std::filesystem::path& path, const WeatherState& state,
                           const std::string& outputName, const std::filesystem::path& tailFolder,
                           int32_t defWeatherType, int32_t showAptNamesType, std::string* error);

// An airport into the departure (1) or destination (2) station, for every simulator but
// Flight Simulator 2000; the elevation stays.
void CopyAirportToWeatherArea(StationPosition& position, StationNameEntry& name,
                              const std::string& icao, const std::string& airportName, double lat,
                              double lon);

}  // namespace vp
