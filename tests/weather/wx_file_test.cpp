// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/wx_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/weatherfixtures/weather_fixtures.h"

namespace vp {
namespace {

using fixtures::HandReport;

// Checks reading and writing of the binary weather files. HandReport fixtures are turned into
// bytes, ParseWxBytes or ReadWxFile makes WxStation reports of them, and WxFileBytes or
// WriteWxFile turns those back into bytes for comparison. Parsed lists start at index 1, for
// reports as well as for the layers inside them, so sizes are one more than what was stored.
// Damaged input keeps the reports read before the damage. The counts in a fixture are set apart
// from its layers, which lets a test write a count that does not match the data.
HandReport FirstReport() {
    HandReport r;
    r.AloftCount = 1;
    r.SurfaceCount = 1;
    r.CloudCount = 1;
    r.TempCount = 1;
    r.Time = 345 + 65536 * 20;
    r.StationIndex = 7;
    r.Carried1 = 99;
    // The surface layer comes first, then the layers aloft; the two counts above must add up to
    // the entries here. Nearly all values differ from their neighbours, so a field read from the
    // wrong place shows up.
    r.Winds = {{600, 12, 0, 250, 0, 1, 2}, {3000, 30, 35, 270, 0, 3, 0}};
    r.Visibility = {16093.44f, 0, 0};
    r.Clouds = {{10, 900, 9000, 30, 6, 0, 2, 1, 0, 3, 1}};
    r.Temps = {{0, 21.5f, 3, 15.5f}};
    r.Carried2 = 4;
    r.Qnh = 1009.5f;
    r.SurfaceTemp = 15;
    return r;
}

// The small counterpart to FirstReport: a global report, marked by station index -1, with one
// surface wind and no clouds or temperature layers. Placed behind another report, it shows whether
// the reader stopped at the right byte.
HandReport SecondReport() {
    HandReport r;
    r.AloftCount = 0;
    r.SurfaceCount = 1;
    r.StationIndex = -1;
    r.Winds = {{0, 5, 0, 90}};
    r.Visibility = {8000, 0, 0};
    r.Qnh = 1020;
    r.SurfaceTemp = 10;
    return r;
}

TEST(WxFile, TwoReportsReadAsStated) {
    const auto parsed = ParseWxBytes(fixtures::WxBytes({FirstReport(), SecondReport()}));
    ASSERT_FALSE(parsed.Damaged);
    // Two stored reports give three entries because slot 0 is a filler; the same holds for the
    // layer lists below.
    ASSERT_EQ(parsed.Reports.size(), 3u);
    const WxStation& a = parsed.Reports[1];
    EXPECT_EQ(a.AloftCount, 1);
    EXPECT_EQ(a.SurfaceCount, 1);
    EXPECT_EQ(a.Time, 345 + 65536 * 20);
    EXPECT_EQ(a.StationIndex, 7);
    EXPECT_EQ(a.Carried1, 99);
    ASSERT_EQ(a.Winds.size(), 3u);
    EXPECT_FLOAT_EQ(a.Winds[1].Altitude, 600);
    EXPECT_FLOAT_EQ(a.Winds[1].Direction, 250);
    EXPECT_EQ(a.Winds[1].WindShear, 2);
    EXPECT_FLOAT_EQ(a.Winds[2].Gust, 35);
    EXPECT_EQ(a.Winds[2].Turbulence, 3);
    ASSERT_EQ(a.Clouds.size(), 2u);
    EXPECT_EQ(a.Clouds[1].CloudType, 10);
    EXPECT_FLOAT_EQ(a.Clouds[1].Top, 9000);
    EXPECT_EQ(a.Clouds[1].Cover, 6);
    EXPECT_EQ(a.Clouds[1].PrecipRate, 3);
    EXPECT_EQ(a.Clouds[1].Icing, 1);
    ASSERT_EQ(a.Temps.size(), 2u);
    EXPECT_FLOAT_EQ(a.Temps[1].DewPoint, 15.5f);
    EXPECT_FLOAT_EQ(a.Visibility.Visibility, 16093.44f);
    EXPECT_EQ(a.Carried2, 4);
    EXPECT_FLOAT_EQ(a.Qnh, 1009.5f);
    const WxStation& b = parsed.Reports[2];
    EXPECT_EQ(b.StationIndex, -1);
    EXPECT_EQ(b.Winds.size(), 2u);
    EXPECT_FLOAT_EQ(b.Winds[1].Speed, 5);
    EXPECT_EQ(b.CloudCount, 0);
    EXPECT_FLOAT_EQ(b.SurfaceTemp, 10);
}

TEST(WxFile, SurfaceCountThreeSkipsItsExtraBytesAndIsWrittenWithout) {
    HandReport stored = FirstReport();
    stored.SurfaceCount = 3;
    // These 24 bytes have to be stepped over exactly. A skip of the wrong length would shift what
    // follows, which the visibility and the pressure of the second report would reveal.
    stored.ExtraSurface.assign(24, 0xEE);
    const auto parsed = ParseWxBytes(fixtures::WxBytes({stored, SecondReport()}));
    ASSERT_FALSE(parsed.Damaged);
    ASSERT_EQ(parsed.Reports.size(), 3u);
    EXPECT_EQ(parsed.Reports[1].SurfaceCount, 1);
    EXPECT_EQ(parsed.Reports[1].Winds.size(), 3u);  // AloftCount + 1 layers
    EXPECT_FLOAT_EQ(parsed.Reports[1].Visibility.Visibility, 16093.44f);
    EXPECT_FLOAT_EQ(parsed.Reports[2].Qnh, 1020);

    // The reader has already set the count to 1 and dropped the extra bytes, so writing gives the
    // bytes of a plain report and not those that were read.
    HandReport held = FirstReport();  // SurfaceCount 1, no extra bytes
    EXPECT_EQ(WxFileBytes(parsed.Reports), fixtures::WxBytes({held, SecondReport()}));
}

TEST(WxFile, SurfaceCountZeroIsAReportWithoutSurfaceLayer) {
    HandReport r = SecondReport();
    r.SurfaceCount = 0;
    r.AloftCount = 1;
    r.Winds = {{5000, 40, 0, 300}};
    const auto parsed = ParseWxBytes(fixtures::WxBytes({r}));
    ASSERT_FALSE(parsed.Damaged);
    ASSERT_EQ(parsed.Reports.size(), 2u);
    EXPECT_EQ(parsed.Reports[1].SurfaceCount, 0);
    // With no surface layer, the wind aloft moves up to index 1, where other reports hold the
    // surface wind. Code must look at SurfaceCount before it takes Winds[1] for the surface.
    ASSERT_EQ(parsed.Reports[1].Winds.size(), 2u);
    EXPECT_FLOAT_EQ(parsed.Reports[1].Winds[1].Altitude, 5000);
    EXPECT_EQ(WxFileBytes(parsed.Reports), fixtures::WxBytes({r}));
}

TEST(WxFile, TruncatedTailWarnsAndKeepsEarlierReports) {
    ScopedScriptedMessages messages;
    testing::TempFolder folder;
    auto bytes = fixtures::WxBytes({FirstReport(), SecondReport()});
    // Cutting 5 bytes off the end breaks only the second report, so the first must survive.
    bytes.resize(bytes.size() - 5);
    const auto path = folder.Write("Pilots/Stormy.WX", std::string(bytes.begin(), bytes.end()));
    std::vector<WxStation> reports(1);
    std::string current = "Old";
    // A damaged file still counts as read: the call returns true, the list is replaced and the
    // current name changes. Only the warning tells the user that something was skipped.
    ASSERT_TRUE(ReadWxFile(path, "Stormy", reports, current));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].StationIndex, 7);
    EXPECT_EQ(current, "Stormy");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Invalid weather file 'Stormy.WX' !\r\n\r\nRemainder of file has been skipped."
              "\r\n\r\nPlease remove this file from the .\\Pilots directory.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
}

TEST(WxFile, EmptyFileGivesNoReportAndNoMessage) {
    ScopedScriptedMessages messages;
    testing::TempFolder folder;
    const auto path = folder.Write("Pilots/Empty.WX", "");
    // The three old entries must go, leaving only the filler slot. An empty file is valid and not
    // damaged, hence no message.
    std::vector<WxStation> reports(3);
    std::string current;
    ASSERT_TRUE(ReadWxFile(path, "Empty", reports, current));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(current, "Empty");
    EXPECT_TRUE(messages.shown().empty());
}

TEST(WxFile, CountsOutsideTheBytesStopTheReadWithoutAllocating) {
    // The largest 32-bit value also catches careless arithmetic: adding one to it or multiplying
    // it by a layer size overflows, so a count has to be checked against the bytes left before it
    // is used.
    const int32_t kHuge = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t aloft, surface, clouds, temps;
    };
    // Each case spoils one count, once with -1 and once with the huge value, and leaves the others
    // valid. The good report in front must be kept, which makes two entries with the filler.
    for (const Case c :
         {Case{-1, 1, 0, 0}, Case{kHuge, 1, 0, 0}, Case{0, -1, 0, 0}, Case{0, kHuge, 0, 0},
          Case{0, 1, -1, 0}, Case{0, 1, kHuge, 0}, Case{0, 1, 0, -1}, Case{0, 1, 0, kHuge}}) {
        HandReport bad = SecondReport();
        bad.AloftCount = c.aloft;
        bad.SurfaceCount = c.surface;
        bad.CloudCount = c.clouds;
        bad.TempCount = c.temps;
        const auto parsed = ParseWxBytes(fixtures::WxBytes({SecondReport(), bad}));
        EXPECT_TRUE(parsed.Damaged) << c.aloft << " " << c.surface << " " << c.clouds;
        EXPECT_EQ(parsed.Reports.size(), 2u);
    }
}

TEST(WxFile, WritingWhatWasReadGivesTheSameBytes) {
    testing::TempFolder folder;
    const auto original = fixtures::WxBytes({FirstReport(), SecondReport(), FirstReport()});
    const auto parsed = ParseWxBytes(original);
    const auto path = folder.path() / "Copy.WX";
    std::string error;
    ASSERT_TRUE(WriteWxFile(path, parsed.Reports, &error)) << error;
    const auto written = testing::ReadText(path);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), original);
}

// More layers than a report keeps inside itself: 7 winds, 5 clouds, 4 temperature layers.
TEST(WxFile, ManyLayersAreReadAsStatedAndWrittenBack) {
    HandReport r = SecondReport();
    r.AloftCount = 6;
    r.Winds.clear();
    // Layer k of this loop is found at index k + 1 after parsing. For k = 6 that is Winds[7] with
    // altitude 6000, speed 16, direction 206 and turbulence 6 % 5 = 1.
    for (int k = 0; k < 7; ++k)
        r.Winds.push_back({1000.f * k, 10.f + k, 0, 200.f + k, 0, k % 5, 0});
    r.CloudCount = 5;
    for (int k = 0; k < 5; ++k)
        r.Clouds.push_back({k + 1, 500.f * (k + 1), 500.f * (k + 1) + 300, 30, k + 1});
    r.TempCount = 4;
    // The last layer, k = 3, has a dew point of 5 - 39 = -34, which is the value checked at
    // Temps[4].
    for (int k = 0; k < 4; ++k) r.Temps.push_back({2000.f * k, 15.f - 13 * k, 0, 5.f - 13 * k});
    const auto bytes = fixtures::WxBytes({FirstReport(), r});
    const auto parsed = ParseWxBytes(bytes);
    ASSERT_FALSE(parsed.Damaged);
    ASSERT_EQ(parsed.Reports.size(), 3u);
    const WxStation& s = parsed.Reports[2];
    ASSERT_EQ(s.Winds.size(), 8u);
    ASSERT_EQ(s.Clouds.size(), 6u);
    ASSERT_EQ(s.Temps.size(), 5u);
    EXPECT_EQ(s.Winds[0], WxWindLayer{});
    EXPECT_EQ(s.Winds[1], (WxWindLayer{0, 10, 0, 200, 0, 0, 0}));
    EXPECT_EQ(s.Winds[7], (WxWindLayer{6000, 16, 0, 206, 0, 1, 0}));
    EXPECT_EQ(s.Clouds[5].CloudType, 5);
    EXPECT_FLOAT_EQ(s.Clouds[5].Top, 2800);
    EXPECT_EQ(s.Clouds[5].Cover, 5);
    EXPECT_FLOAT_EQ(s.Temps[4].Altitude, 6000);
    EXPECT_FLOAT_EQ(s.Temps[4].DewPoint, -34);
    EXPECT_FLOAT_EQ(s.Qnh, 1020);
    EXPECT_EQ(WxFileBytes(parsed.Reports), bytes);
}

TEST(WxFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    testing::TempFolder folder;
    const auto path = folder.Write("Pilots/VPWeather.WX", "old");
    // A folder in the way of the temporary file: the write fails even for the superuser.
    folder.MakeFolder("Pilots/VPWeather.WX.tmp/busy");
    std::string error;
    // The new bytes go to a temporary file beside the target first, so a failure there leaves the
    // old content whole. The error text must be filled in, as the return value alone gives no
    // reason.
    EXPECT_FALSE(
        WriteWxFile(path, ParseWxBytes(fixtures::WxBytes({SecondReport()})).Reports, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(testing::ReadText(path), "old");
}

}  // namespace
}  // namespace vp
