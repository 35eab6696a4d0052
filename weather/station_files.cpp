// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/station_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "core/start/program_settings.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

namespace vp {

namespace {

// Reads the station position and name files into tables, lists the simulator's weather files and
// links the tables by index. The readers load a whole file and pass its bytes to the parsers;
// MatchStationNames and IndexStationsWithReports then give, for each position, the number of its
// name entry or report. Zero means none throughout, which is why name entries, reports and weather
// files start at element 1. Numbers are assembled from little-endian bytes, whatever the byte
// order of the machine, and the caller must make sure that four bytes are there.
float SingleAt(std::span<const uint8_t> b, size_t at) {
    uint32_t bits = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                    (static_cast<uint32_t>(b[at + 2]) << 16) |
                    (static_cast<uint32_t>(b[at + 3]) << 24);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Into -180..180 by a remainder, so no value loops.
float LongitudeInRange(float lon) {
    // The remainder lies between -360 and 360, so one correction is enough: 190 becomes -170 and
    // 540 becomes 180. Both 180 and -180 stay as they are.
    double v = std::fmod(static_cast<double>(lon), 360.0);
    if (v > 180) v -= 360;
    if (v < -180) v += 360;
    return static_cast<float>(v);
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    // Text of blanks alone has no first character to cut from, and substr would throw on npos.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::vector<StationPosition> ParseStationPositions(std::span<const uint8_t> bytes) {
    std::vector<StationPosition> table;
    table.reserve(bytes.size() / kStationPositionSize);
    for (size_t at = 0; at + kStationPositionSize <= bytes.size(); at += kStationPositionSize) {
        StationPosition p;
        // The four bytes are taken untrimmed, and MatchStationNames compares them exactly with the
        // first four characters of a name line.
        p.Icao.assign(reinterpret_cast<const char*>(bytes.data() + at), 4);
        p.Lat = SingleAt(bytes, at + 4);
        p.Lon = SingleAt(bytes, at + 8);
        p.ElevationM = SingleAt(bytes, at + 12);
        // The finite test is needed besides the range test, because a NaN latitude compares false
        // with 90 and would get through. Indexes into the table count the records kept.
        if (!std::isfinite(p.Lat) || !std::isfinite(p.Lon) || !std::isfinite(p.ElevationM) ||
            std::fabs(p.Lat) > 90)
            continue;
        p.Lon = LongitudeInRange(p.Lon);
        table.push_back(std::move(p));
    }
    return table;
}

std::vector<StationNameEntry> ParseStationNames(std::span<const uint8_t> bytes) {
    // Entry 0 is made here and stays empty, so a match index of 0 can mean no name.
    std::vector<StationNameEntry> table(1);
    size_t at = 0;
    bool first = true;
    // A last line without a newline is still read, and a newline at the very end adds no entry. A
    // blank line further on does make an empty entry, which keeps entry numbers in step with the
    // file's lines.
    while (at < bytes.size()) {
        size_t end = at;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        std::string line(reinterpret_cast<const char*>(bytes.data() + at), end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        if (first) {
            first = false;
            continue;
        }
        StationNameEntry e;
        e.Icao = line.substr(0, std::min<size_t>(4, line.size()));
        // The fifth character separates code and name and is passed over; a line of five
        // characters or fewer has a code but no name.
        if (line.size() > 5) e.Name = Trim(line.substr(5));
        table.push_back(std::move(e));
    }
    return table;
}

// Parsing has no failure of its own, so true means that the file was read, even if the table came
// out empty.
bool ReadStationPositions(const std::filesystem::path& path, std::vector<StationPosition>& table,
                          std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    table = ParseStationPositions(bytes);
    return true;
}

bool ReadStationNames(const std::filesystem::path& path, std::vector<StationNameEntry>& table,
                      std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    table = ParseStationNames(bytes);
    return true;
}

std::vector<int32_t> MatchStationNames(const std::vector<StationPosition>& positions,
                                       const std::vector<StationNameEntry>& names,
                                       int32_t simulator) {
    std::vector<int32_t> index(positions.size(), 0);
    // In the same-order case the search resumes at the last match itself, not after it, so two
    // positions with the same code both find the entry. With names A, B, C and positions A, X, C
    // the result is 1, 0, 3.
    const bool sameOrder = simulator >= kSimFs2000;
    size_t start = sameOrder ? 0 : 1;
    for (size_t j = 0; j < positions.size(); ++j) {
        for (size_t k = start; k < names.size(); ++k) {
            if (names[k].Icao == positions[j].Icao) {
                index[j] = static_cast<int32_t>(k);
                break;
            }
        }
        // A station without a name leaves the search where it was, so later ones still match.
        if (sameOrder && index[j] > 0) start = static_cast<size_t>(index[j]);
    }
    return index;
}

const char* WeatherFileExtension(int32_t simulator) {
    return simulator == kSimFs2000 ? ".WX" : ".STN";
}

std::vector<WeatherFileEntry> ListWeatherFiles(const std::filesystem::path& pilotsFolder,
                                               int32_t simulator) {
    const std::string ext = WeatherFileExtension(simulator);
    std::vector<WeatherFileEntry> files;
    for (const auto& path : ListMatchingFiles(pilotsFolder, "*" + ext)) {
        std::error_code ec;
        WeatherFileEntry e;
        const std::string name = ProgramName(path.filename());
        // Cuts by length rather than by text, since the extension on disk may be in another case.
        e.Name = name.substr(0, name.size() - ext.size());
        struct stat info {};
        // If the time cannot be read it stays 0, which sorts the file behind those with later
        // times.
        if (::stat(path.c_str(), &info) == 0) e.FileTime = info.st_mtime;
        // The error code form does not throw, so a file that vanishes during the listing gets
        // length 0 instead of ending the list.
        const auto size = std::filesystem::file_size(path, ec);
        e.Length = ec ? 0 : static_cast<int64_t>(size);
        files.push_back(std::move(e));
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.FileTime > b.FileTime; });
    // Added after the sort, since its time of 0 would otherwise move it away from the front.
    files.insert(files.begin(), WeatherFileEntry{});
    return files;
}

int32_t ChooseWeatherFile(const std::vector<WeatherFileEntry>& files,
                          const std::string& defaultName) {
    if (files.size() < 2) return 0;
    if (!defaultName.empty()) {
        for (size_t i = 1; i < files.size(); ++i)
            if (files[i].Name == defaultName) return static_cast<int32_t>(i);
    }
    // Entry 1 is the newest file when the list comes from ListWeatherFiles.
    return 1;
}

std::vector<int32_t> IndexStationsWithReports(const std::vector<StationPosition>& positions,
                                              const std::vector<WxStation>& reports) {
    std::vector<int32_t> index(positions.size(), 0);
    for (size_t i = 1; i < reports.size(); ++i) {
        const int32_t p = reports[i].StationIndex;
        // The global report has index -1 and is left out here, so it is not tied to a position.
        if (p > 0 && static_cast<size_t>(p) < index.size()) index[p] = static_cast<int32_t>(i);
    }
    return index;
}

}  // namespace vp
