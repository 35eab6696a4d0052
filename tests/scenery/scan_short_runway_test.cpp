// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scenery/scan/short_runway_filter.h"

namespace vp {
namespace {

// Airports along the equator, one degree apart, boxes 0.1° wide; sorted by north (all equal).
AirportRecord At(const std::string& icao, float lon) {
    AirportRecord a;
    a.Icao = icao;
    a.Lon = lon;
    a.Box = {lon - 0.05f, 0.05f, lon + 0.05f, -0.05f};
    return a;
}

RunwayRecord RunwayAt(float lon, float length, int16_t source, const std::string& tag) {
    RunwayRecord r;
    r.Lon = lon;
    r.Length = length;
    r.Source = source;
    r.Text = tag;
    return r;
}

struct ShortRunwayScene {
    Table1<AirportRecord> airports;
    Table1<RunwayRecord> runways;
};

// AAAA: runways 90 ft (list) and 120 ft (scenery code); BBBB: 99.6 ft only; CCCC: none;
// DDDD: 5000 ft from the runway list only; a runway far from every airport.
ShortRunwayScene Make() {
    ShortRunwayScene s;
    s.airports.push_back(At("AAAA", 0));
    s.airports.push_back(At("BBBB", 1));
    s.airports.push_back(At("CCCC", 2));
    s.airports.push_back(At("DDDD", 3));
    s.runways.push_back(RunwayAt(0.01f, 90, kSourceRunwayList, "a90"));
    s.runways.push_back(RunwayAt(0.0f, 120, kSourceSceneryCode, "a120"));
    s.runways.push_back(RunwayAt(1.0f, 99.6f, kSourceSceneryCode, "b99"));
    s.runways.push_back(RunwayAt(3.0f, 5000, kSourceRunwayList, "d5000"));
    s.runways.push_back(RunwayAt(10.0f, 8000, kSourceSceneryCode, "far"));
    return s;
}

std::string Icaos(const Table1<AirportRecord>& t) {
    std::string s;
    for (size_t i = 1; i < t.size(); ++i) s += t[i].Icao + " ";
    return s;
}

std::string Tags(const Table1<RunwayRecord>& t) {
    std::string s;
    for (size_t i = 1; i < t.size(); ++i) s += t[i].Text + " ";
    return s;
}

struct FilterCase {
    const char* name;
    int32_t minimum;
    bool sceneryOnly;
    const char* airports;
    const char* runways;
};
// A failure names its case.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortRunwayFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ShortRunwayFilter, KeepsAirportsWithALongEnoughRunway) {
    ShortRunwayScene s = Make();
    const FilterCase& c = GetParam();
    FilterShortRunways(s.airports, s.runways, c.minimum, c.sceneryOnly, nullptr);
    EXPECT_EQ(Icaos(s.airports), c.airports);
    EXPECT_EQ(Tags(s.runways), c.runways);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortRunwayFilter,
    ::testing::Values(
        // 100 ft: AAAA by its 120 ft runway (its 90 ft one stays with it), BBBB's 99.6 ft is
        // too short, CCCC has none, the far runway lies in no kept box.
        FilterCase{"minimum_100", 100, false, "AAAA DDDD ", "a90 a120 d5000 "},
        // A minimum of 0 counts as 1: every airport with any runway stays.
        FilterCase{"minimum_0_counts_as_1", 0, false, "AAAA BBBB DDDD ", "a90 a120 b99 d5000 "},
        // Scenery runways only: DDDD has list runways only and goes; AAAA keeps its list runway.
        FilterCase{"scenery_only", 0, true, "AAAA BBBB ", "a90 a120 b99 "},
        FilterCase{"scenery_only_and_100", 100, true, "AAAA ", "a90 a120 "},
        FilterCase{"nothing_long_enough", 9000, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vp
