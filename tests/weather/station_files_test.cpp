// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/station_files.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <cmath>
#include <limits>

#include "core/start/program_settings.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/weatherfixtures/weather_fixtures.h"

namespace vp {
namespace {

// Checks the reading of station positions from binary records and of names from text lines, the
// listing and choice of weather files, and the tables that join them. The parsers are fed bytes
// built in memory, while the listing and the missing-file test use a temporary folder.
// MatchStationNames and IndexStationsWithReports return one index for each position, where 0 means
// nothing found. For that reason the name, report and file lists start with an empty entry.
std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

void SetFileTime(const std::filesystem::path& p, std::time_t t) {
    utimbuf times{t, t};
    // A failed ASSERT leaves only this helper, not the test that called it. The times are set
    // explicitly because files written in quick succession could otherwise share one.
    ASSERT_EQ(::utime(p.c_str(), &times), 0);
}

TEST(StationFiles, LongitudesAreBroughtIntoRangeAndBrokenRecordsDropped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 190 - 360 = -170 and -200 + 360 = 160. At 3.0e30 a float no longer changes when 360 is taken
    // off, so stepping down in a loop would never end; such a value is only required to land in
    // range.
    const auto table = ParseStationPositions(fixtures::PosBinBytes({{"AAAA", 10, 190, 5},
                                                                    {"BBBB", -20, -200, 6},
                                                                    {"CCCC", 1, 3.0e30f, 7},
                                                                    {"DDDD", 1, inf, 8},
                                                                    {"EEEE", nan, 1, 9},
                                                                    {"FFFF", 2, 540, 10},
                                                                    {"GGGG", 2.5205e10f, 1, 0}}));
    // Three of the seven are dropped: an infinite longitude, a latitude that is not a number, and
    // one far beyond the poles. Only longitudes are wrapped.
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].Icao, "AAAA");
    EXPECT_FLOAT_EQ(table[0].Lon, -170);
    EXPECT_FLOAT_EQ(table[0].ElevationM, 5);
    EXPECT_FLOAT_EQ(table[1].Lon, 160);
    EXPECT_FLOAT_EQ(table[1].Lat, -20);
    EXPECT_EQ(table[2].Icao, "CCCC");
    EXPECT_GE(table[2].Lon, -180);
    EXPECT_LE(table[2].Lon, 180);
    EXPECT_EQ(table[3].Icao, "FFFF");
    // 540 - 360 = 180, and the upper end of the range stays 180 instead of turning into -180.
    EXPECT_FLOAT_EQ(table[3].Lon, 180);
}

TEST(StationFiles, PartialLastRecordIsDropped) {
    auto bytes =
        fixtures::PosBinBytes({{"EDDF", 50.03f, 8.57f, 111}, {"LOWW", 48.1f, 16.57f, 183}});
    // Seven bytes start a third record with a readable code but without a whole position.
    bytes.insert(bytes.end(), {'K', 'S', 'E', 'A', 1, 2, 3});
    const auto table = ParseStationPositions(bytes);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].Icao, "LOWW");
    EXPECT_FLOAT_EQ(table[1].ElevationM, 183);
}

TEST(StationFiles, NamesSkipTheFirstLineAndReadShortLines) {
    const auto names = ParseStationNames(Bytes(fixtures::NameCfgText(
        {fixtures::NameLine("EDDF", "Frankfurt Main   "), "KX", "LOWW    Wien Schwechat "})));
    ASSERT_EQ(names.size(), 4u);
    // The skipped first line still takes up entry 0, so the first station is entry 1.
    EXPECT_EQ(names[0], StationNameEntry{});
    EXPECT_EQ(names[1], (StationNameEntry{"EDDF", "Frankfurt Main"}));
    // A line shorter than the code column gives an empty name and does not disturb the line after
    // it.
    EXPECT_EQ(names[2], (StationNameEntry{"KX", ""}));
    EXPECT_EQ(names[3], (StationNameEntry{"LOWW", "Wien Schwechat"}));
}

TEST(StationFiles, NameMatchBySimulator) {
    const std::vector<StationPosition> positions = {{"AAAA"}, {"BBBB"}, {"XXXX"}, {"CCCC"}};
    const std::vector<StationNameEntry> names = {
        {}, {"XXXX", "first"}, {"AAAA", "a"}, {"XXXX", "second"}, {"CCCC", "c"}};
    struct Case {
        int32_t simulator;
        std::vector<int32_t> expected;
    };
    // Flight Simulator 2000 lists both files in one order: the search goes on from the last
    // match, also past a station without a name.
    for (const Case& c : {Case{kSimFs2000, {2, 0, 3, 4}}, Case{kSimFs98, {2, 0, 1, 4}}}) {
        // XXXX is listed at 1 and 3. After AAAA was found at 2, the FS2000 search goes on and
        // finds 3, while FS98 starts from the top and finds 1. BBBB has no name and gives 0
        // without using up the entries that follow.
        EXPECT_EQ(MatchStationNames(positions, names, c.simulator), c.expected) << c.simulator;
    }
}

TEST(StationFiles, WeatherFilesNewestFirstEqualTimesKeepTheirOrder) {
    testing::TempFolder folder;
    SetFileTime(folder.Write("Pilots/b.WX", "12345"), 1000);
    SetFileTime(folder.Write("Pilots/a.wx", "1"), 2000);
    SetFileTime(folder.Write("Pilots/c.WX", "12"), 1000);
    SetFileTime(folder.Write("Pilots/d.STN", "1"), 3000);
    SetFileTime(folder.Write("Pilots/e.STN", "1"), 500);

    const auto wx = ListWeatherFiles(folder.path() / "Pilots", kSimFs2000);
    // The empty entry and three files: the ending is matched without regard to case, so a.wx
    // counts. d.STN is the newest of all but belongs to the FS98 list below.
    ASSERT_EQ(wx.size(), 4u);
    EXPECT_EQ(wx[0], WeatherFileEntry{});
    EXPECT_EQ(wx[1].Name, "a");
    EXPECT_EQ(wx[1].FileTime, 2000);
    EXPECT_EQ(wx[2].Name, "b");
    EXPECT_EQ(wx[2].Length, 5);
    EXPECT_EQ(wx[3].Name, "c");

    const auto stn = ListWeatherFiles(folder.path() / "Pilots", kSimFs98);
    ASSERT_EQ(stn.size(), 3u);
    EXPECT_EQ(stn[1].Name, "d");
    EXPECT_EQ(stn[2].Name, "e");
}

TEST(StationFiles, DefaultFileMatchedExactlyElseTheNewest) {
    std::vector<WeatherFileEntry> files(1);
    files.push_back({"Newest", 3, 1});
    files.push_back({"Stormy", 2, 1});
    struct Case {
        std::string def;
        int32_t expected;
    };
    // The list is newest first, so entry 1 is the fallback. Names are compared with their case,
    // which is why stormy does not find Stormy at 2.
    for (const Case& c : {Case{"Stormy", 2}, Case{"", 1}, Case{"Vanished", 1}, Case{"stormy", 1}})
        EXPECT_EQ(ChooseWeatherFile(files, c.def), c.expected) << c.def;
    // With only the empty entry there is no newest file to fall back on, and 0 says so.
    EXPECT_EQ(ChooseWeatherFile(std::vector<WeatherFileEntry>(1), "Stormy"), 0);
}

TEST(StationFiles, ReportIndexPassesOverReportsOutsideThePositions) {
    const std::vector<StationPosition> positions(3);
    // With three positions only stations 1 and 2 can have a report. The indexes 5, -1 and 0 are
    // passed over, and of the two reports for station 2 the later one, 3, is kept.
    std::vector<WxStation> reports(6);
    reports[1].StationIndex = 5;
    reports[2].StationIndex = 2;
    reports[3].StationIndex = 2;
    reports[4].StationIndex = -1;
    reports[5].StationIndex = 0;
    EXPECT_EQ(IndexStationsWithReports(positions, reports), (std::vector<int32_t>{0, 0, 3}));
}

TEST(StationFiles, MissingFilesAreReportedNotRead) {
    testing::TempFolder folder;
    // Both lists start with two entries, so a read that cleared them before opening its file would
    // show.
    std::vector<StationPosition> positions(2);
    std::vector<StationNameEntry> names(2);
    std::string error;
    EXPECT_FALSE(ReadStationPositions(folder.path() / "ICAO POS.BIN", positions, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadStationNames(folder.path() / "ICAO NAME.CFG", names, &error));
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(names.size(), 2u);
}

}  // namespace
}  // namespace vp
