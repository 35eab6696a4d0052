// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/fill_forecasts.h"

#include <gtest/gtest.h>

#include <random>

namespace vp {
namespace {

// Checks how stations without a weather report receive a copy of the nearest one, and the searches
// that find it. Stations and reports are both numbered from 1 with an unused slot 0; the index
// table leads from a station to its report, 0 meaning none, and a report whose station is -1
// belongs to no station. RecordedProgress keeps what the filling announces so that tests can
// compare it afterwards. The grid search is held against the plain scan, which serves as the
// reference.
struct RecordedProgress : FillProgress {
    void StartGauge(const std::string& caption) override { events.push_back("start " + caption); }
    void StepGauge(float percent) override { steps.push_back(percent); }
    void ResetGauge() override { events.push_back("reset"); }
    void Status(const std::string& text) override { statuses.push_back(text); }
    std::vector<std::string> events, statuses;
    std::vector<float> steps;
};

// The pressure acts as a label: a copy keeps it, so a test can tell which report was copied. The
// single temperature sits at altitude 0, which shows whether a copy was shifted to its station's
// elevation.
WxStation Report(int32_t station, float qnh) {
    WxStation s;
    s.StationIndex = station;
    s.Qnh = qnh;
    s.TempCount = 1;
    s.Temps.push_back({0, 15, 3, 10});
    return s;
}

TEST(FillForecasts, EveryEmptyStationGetsTheNearestReport) {
    const std::vector<StationPosition> positions = {
        {"ZERO", 0, 0, 0},       {"AAAA", 10, 170, 0}, {"BBBB", 10, -179.5f, 0},
        {"CCCC", 10, 179.5f, 0}, {"DDDD", 40, 0, 500}, {"EEEE", 11, 170, 0}};
    std::vector<WxStation> reports = {WxStation{}, Report(-1, 1000), Report(1, 1001),
                                      Report(2, 1002), Report(4, 1004)};
    // Stations 3 and 5 are empty. Their copies are appended in station order after report 4, so
    // they become reports 5 and 6.
    std::vector<int32_t> index = {0, 2, 3, 0, 4, 0};
    RecordedProgress progress;
    FillMissingForecasts(reports, positions, index, progress);
    ASSERT_EQ(reports.size(), 7u);
    // Across the date line the short way: 179.5 is 1 degree from -179.5, 9.5 from 170.
    EXPECT_EQ(index[3], 5);
    // 1002 is the label of BBBB's report.
    EXPECT_FLOAT_EQ(reports[5].Qnh, 1002);
    EXPECT_EQ(reports[5].StationIndex, 3);
    EXPECT_EQ(index[5], 6);
    EXPECT_FLOAT_EQ(reports[6].Qnh, 1001);
    EXPECT_EQ(progress.statuses.back(), "All weather station filled !");
    EXPECT_EQ(progress.events, (std::vector<std::string>{"start Substituting WX ...", "reset"}));
}

TEST(FillForecasts, WithoutAReportingStationReportOneIsCopied) {
    const std::vector<StationPosition> positions = {
        {}, {"AAAA", 10, 10, 0}, {"BBBB", 20, 20, 1000}};
    // The only report belongs to no station, so no distance can be measured and report 1 serves
    // both.
    std::vector<WxStation> reports = {WxStation{}, Report(-1, 990)};
    std::vector<int32_t> index = {0, 0, 0};
    RecordedProgress progress;
    FillMissingForecasts(reports, positions, index, progress);
    EXPECT_EQ(index, (std::vector<int32_t>{0, 2, 3}));
    EXPECT_FLOAT_EQ(reports[3].Qnh, 990);
    EXPECT_EQ(reports[3].StationIndex, 2);
    EXPECT_FLOAT_EQ(reports[3].Temps[1].Altitude, 1000);  // moved to the station
}

TEST(FillForecasts, WithoutAnyReportNothingIsFilled) {
    const std::vector<StationPosition> positions = {{}, {"AAAA", 10, 10, 0}};
    std::vector<WxStation> reports(1);
    std::vector<int32_t> index = {0, 0};
    RecordedProgress progress;
    FillMissingForecasts(reports, positions, index, progress);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(index, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(progress.statuses,
              (std::vector<std::string>{"No weather reports: no weather station filled !"}));
    // With nothing to copy the gauge is never started, so there is no reset either.
    EXPECT_TRUE(progress.events.empty());
}

TEST(FillForecasts, ProgressEveryHundredStations) {
    std::vector<StationPosition> positions(250);
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = {"S" + std::to_string(i), static_cast<float>(i % 80), 0, 0};
    std::vector<WxStation> reports = {WxStation{}, Report(1, 1000)};
    std::vector<int32_t> index(250, 0);
    // Station 1 has its own report, so the first one examined is 2. Steps then come at 2, 102 and
    // 202 of 250: 0.8, 40.8 and 80.8 percent.
    index[1] = 1;
    RecordedProgress progress;
    FillMissingForecasts(reports, positions, index, progress);
    EXPECT_EQ(progress.steps,
              (std::vector<float>{100.0f * 2 / 250, 100.0f * 102 / 250, 100.0f * 202 / 250}));
    EXPECT_EQ(progress.statuses[0], "Checking weather station S2");
    EXPECT_EQ(progress.statuses[2], "Checking weather station S202");
}

TEST(FillForecasts, GridSearchFindsWhatThePlainSearchFinds) {
    // A fixed seed repeats the same stations and queries, so a failure can be reproduced.
    std::mt19937 rng(29);
    std::uniform_real_distribution<float> lat(-89, 89), lon(-180, 180);
    std::uniform_int_distribution<int> coarse(-18, 18);
    std::vector<StationPosition> positions(1);
    std::vector<WxStation> reports(1);
    for (int i = 1; i <= 400; ++i) {
        // Half the stations on a coarse lattice, so equal distances occur.
        const bool lattice = i % 2 == 0;
        positions.push_back({"X", lattice ? coarse(rng) * 5.0f : lat(rng),
                             lattice ? coarse(rng) * 10.0f : lon(rng), 0});
        // Every third station has no report, which makes report and station numbers drift apart
        // and exposes a search that returns the wrong one of the two.
        if (i % 3 != 0) reports.push_back(Report(i, 1000));
    }
    // This report has no position, so the grid and the scan must both cope with it.
    reports.push_back(Report(-1, 1000));
    // Slot 0 is not a report and is left out of the count.
    const int32_t count = static_cast<int32_t>(reports.size()) - 1;
    const ReportGrid grid(reports, count, positions);
    for (int q = 0; q < 2000; ++q) {
        const bool lattice = q % 2 == 0;
        const float qlat = lattice ? coarse(rng) * 5.0f : lat(rng);
        // The extra 5 puts the query midway between lattice longitudes: 15 is as far from 10 as
        // from 20. It can also reach 185, past the date line.
        const float qlon = lattice ? coarse(rng) * 10.0f + 5 : lon(rng);
        // Report numbers are compared, not distances, so both searches must settle a tie in the
        // same way.
        ASSERT_EQ(grid.Nearest(qlon, qlat),
                  NearestReportPlain(qlon, qlat, reports, count, positions))
            << qlon << " " << qlat;
    }
}

TEST(FillForecasts, PositionsBeyondThePolesStillFindAReport) {
    // Found by fuzzing: a latitude of 2.5e10 overflowed the grid's cell number.
    const std::vector<StationPosition> positions = {
        {}, {"AAAA", 2.5205e10f, 10, 0}, {"BBBB", -3e12f, 1e9f, 0}, {"CCCC", 80, 10, 0}};
    const std::vector<WxStation> reports = {WxStation{}, Report(3, 1), Report(1, 2)};
    const ReportGrid grid(reports, 2, positions);
    EXPECT_EQ(grid.Nearest(10, 1e20f), NearestReportPlain(10, 1e20f, reports, 2, positions));
    // Report 1 belongs to CCCC at latitude 80, one degree away, and must be found despite the
    // extreme position of the other.
    EXPECT_EQ(grid.Nearest(10, 79), 1);
}

TEST(FillForecasts, NearestStationAlongTheRhumbLine) {
    const std::vector<StationPosition> positions = {{}, {"AAAA", 0, 179, 0}, {"BBBB", 0, 170, 0}};
    const std::vector<WxStation> reports = {WxStation{}, Report(-1, 1), Report(2, 2), Report(1, 3)};
    // Goes in as the greatest distance accepted and comes back as the distance found, so it must
    // start large.
    float distance = 200000000;
    EXPECT_EQ(NearestWxStation(distance, -179, 0, reports, positions), 3);
    // From -179 to 179 is 2 degrees across the date line, about 222261 m.
    EXPECT_NEAR(distance, 2 * 111130.5556, 200);
    float tight = 1000;
    // Nothing lies within 1000 m, so the result is 0 and the limit stays unchanged.
    EXPECT_EQ(NearestWxStation(tight, -179, 0, reports, positions), 0);
    EXPECT_FLOAT_EQ(tight, 1000);
}

}  // namespace
}  // namespace vp
