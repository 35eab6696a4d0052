// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/situation_file.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/weatherfixtures/weather_fixtures.h"
#include "weather/station_conversion.h"

namespace vp {
namespace {

using Blocks = std::array<std::array<int16_t, 47>, 3>;
using Details = std::array<std::array<int16_t, 10>, 3>;

// Latitudes are held in metres at about 111130.56 to the degree: 50 x 111130.56 = 5556528.
// Longitudes have a unit of their own, which Area applies.
constexpr int32_t kMetres50 = 5556528;  // 50 degrees of latitude in metres
constexpr int32_t kMetres52 = 5778789;  // 52 degrees

// A global block: a stratus layer in slot 1, surface wind 10 kt from 270, a wind slot 0.
Blocks StatedBlocks() {
    Blocks b{};
    // All three blocks get the same words, so a test can look at any one of the reports. Words not
    // set stay 0, and cloud slots left at 0 do not count as layers.
    for (auto& w : b) {
        w[4] = 1500;      // slot 1 top
        w[5] = 1000;      // slot 1 base
        // One eighth is 8192, so this is 32768, one more than a signed word holds. It is stored as
        // a negative number and has to be read as unsigned to give 4 again.
        w[6] = 4 * 8192;  // 4 eighths
        w[18] = 0;
        // The temperature is in 1/256 degree, and the pressure below in 1/16: these two read back
        // as 20 and 1013.
        w[19] = 20 * 256;
        w[22] = 1013 * 16;
        w[24] = 9000;  // wind slot 0 top
        w[26] = 50;
        // A full circle is 65536, so 270 degrees is 49152, which wraps to 49152 - 65536 = -16384
        // in a signed word.
        w[27] = -16384;  // 270 degrees
        w[42] = 0;
        w[43] = 10;
        w[44] = 16384;  // 90 degrees
        w[46] = 1;
    }
    return b;
}

Details StatedDetails() {
    Details d{};
    for (auto& w : d) {
        w[3] = 5;    // slot 1 type
        w[4] = 1;    // icing
        w[5] = 504;  // turbulence
        // Visibility in hundredths of a mile: 2500 reads back as 25 miles.
        w[9] = 2500;
    }
    return d;
}

// Both corners get the same longitude but their own latitudes, so a test can tell whether the
// reader takes the middle of the two. The longitude is cut to a whole number of file units.
fixtures::HandArea Area(int32_t lat1, int32_t lat2, double lon, const std::string& name) {
    fixtures::HandArea a;
    a.Lat1 = lat1;
    a.Lat2 = lat2;
    a.Lon1 = a.Lon2 = static_cast<int32_t>(lon * kSituationLonUnits);
    a.Name = name;
    return a;
}

// Puts the title chunk first, then the bytes of before, the weather chunk and, if wanted, the
// cloud details. Whatever is in before stands ahead of the weather, so a walk that stumbles over
// it never gets there.
std::vector<uint8_t> Situation(bool withDetails, const std::vector<uint8_t>& before = {}) {
    fixtures::HandBytes b;
    fixtures::AppendChunk(b, 0, std::vector<uint8_t>(31, 'T'));
    b.Raw(before);
    fixtures::AppendChunk(b, kWeatherChunk,
                          fixtures::WeatherChunkData(Area(kMetres50, kMetres52, 8, "Frankfurt"),
                                                     Area(0, 0, 16, "Wien"), StatedBlocks()));
    if (withDetails)
        fixtures::AppendChunk(b, kCloudDetailChunk, fixtures::DetailChunkData(StatedDetails()));
    return b.Bytes();
}

TEST(SituationFile, ReadsTheWeatherChunksIntoStations) {
    SituationRecord record;
    ASSERT_EQ(ParseSituationBytes(Situation(true), record), SituationRead::Weather);
    WeatherState state;
    SituationToStations(record, state, 0, 0, 0);
    // Four reports but three positions: the placeholder, departure and destination appear in both,
    // while the global report has no station. That is why station 1 has report 2 further down.
    ASSERT_EQ(state.WxStations.size(), 4u);
    ASSERT_EQ(state.StationPositions.size(), 3u);
    // The second corner's latitude is metres too: the middle of 50 and 52 degrees.
    EXPECT_NEAR(state.StationPositions[1].Lat, 51, 1e-3);
    EXPECT_NEAR(state.StationPositions[1].Lon, 8, 1e-6);
    EXPECT_EQ(state.StationNames[1].Name, "Frankfurt");
    EXPECT_EQ(state.StationNameIndex, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(state.StationWxIndex, (std::vector<int32_t>{0, 2, 3}));
    const WxStation& global = state.WxStations[1];
    EXPECT_EQ(global.StationIndex, -1);
    ASSERT_EQ(global.CloudCount, 1);
    EXPECT_EQ(global.Clouds[1].CloudType, 5);
    EXPECT_EQ(global.Clouds[1].Cover, 4);
    EXPECT_EQ(global.Clouds[1].Icing, 2);
    EXPECT_EQ(global.Clouds[1].Turbulence, 2);  // 504 / 126 = 4, halved
    EXPECT_FLOAT_EQ(global.Clouds[1].Base, 1000);
    ASSERT_EQ(global.AloftCount, 1);
    // The surface wind comes first, and the layer from wind slot 0 follows as entry 2. AloftCount
    // leaves the surface wind out, so it is 1 although two winds are present.
    EXPECT_FLOAT_EQ(global.Winds[1].Speed, 10);
    EXPECT_NEAR(global.Winds[1].Direction, 90, 1e-4);
    EXPECT_FLOAT_EQ(global.Winds[1].Gust, 20);
    EXPECT_FLOAT_EQ(global.Winds[2].Altitude, 9000);
    EXPECT_NEAR(global.Winds[2].Direction, -90, 1e-4);  // 270 degrees read back as -90
    EXPECT_FLOAT_EQ(global.Temps[1].Temperature, 20);
    // The detail word 2500 means 25 miles, which the report holds in metres.
    EXPECT_FLOAT_EQ(global.Visibility.Visibility, 25 * 1609.344f);
    EXPECT_FLOAT_EQ(global.Visibility.Spare2, 3048);
    EXPECT_FLOAT_EQ(global.Qnh, 1013);
}

TEST(SituationFile, ChunkWalkCases) {
    fixtures::HandBytes unknown;
    fixtures::AppendChunk(unknown, 77, {1, 2, 3, 4, 5, 6});
    fixtures::HandBytes zeroLength;
    // The last argument replaces the length in the chunk head, which then no longer fits the four
    // bytes of data.
    fixtures::AppendChunk(zeroLength, 9, {1, 2, 3, 4}, 0);
    fixtures::HandBytes shortLength;
    fixtures::AppendChunk(shortLength, 9, {1, 2, 3, 4}, 2);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        SituationRead expected;
        int32_t cloudType;
        float visibilitySm;
    };
    // An unknown chunk is stepped over by its length. A length of 0 or 2 does not even cover the
    // four-byte head, and 0 would keep the walk on the same spot for good, so the walk ends there
    // without weather. Without the detail chunk the cloud type and visibility fall back to 11 and
    // 40 miles.
    const Case cases[] = {
        {"details", Situation(true), SituationRead::Weather, 5, 25},
        {"no chunk 133", Situation(false), SituationRead::Weather, 11, 40},
        {"unknown chunk", Situation(true, unknown.Bytes()), SituationRead::Weather, 5, 25},
        {"zero length", Situation(true, zeroLength.Bytes()), SituationRead::NoWeather, 0, 0},
        {"length below 4", Situation(true, shortLength.Bytes()), SituationRead::NoWeather, 0, 0},
    };
    for (const Case& c : cases) {
        SituationRecord record;
        ASSERT_EQ(ParseSituationBytes(c.bytes, record), c.expected) << c.name;
        if (c.expected != SituationRead::Weather) {
            // A walk that ends without weather must leave the record as new. There is nothing to
            // convert then, so the report checks are passed over.
            EXPECT_EQ(record, SituationRecord{}) << c.name;
            continue;
        }
        WxStation report;
        SituationWeatherToStation(report, record, 0, 0);
        EXPECT_EQ(report.Clouds[1].CloudType, c.cloudType) << c.name;
        EXPECT_FLOAT_EQ(report.Visibility.Visibility, c.visibilitySm * 1609.344f) << c.name;
    }
}

TEST(SituationFile, DamagedWeatherChunkIsRefusedAndChangesNothing) {
    auto truncated = Situation(false);
    // No detail chunk follows here, so the ten bytes are missing from the weather chunk itself.
    truncated.resize(truncated.size() - 10);
    fixtures::HandBytes shortChunk;
    // The head says 100 although 462 bytes of data follow: a weather chunk stated too short is
    // refused even when the bytes are there.
    fixtures::AppendChunk(shortChunk, kWeatherChunk, std::vector<uint8_t>(462, 0), 100);
    for (const auto& bytes : {truncated, shortChunk.Bytes()}) {
        // Created anew for each file, so the count of one message below belongs to this pass
        // alone.
        ScopedScriptedMessages messages;
        testing::TempFolder folder;
        const auto path =
            folder.Write("Pilots/Broken.STN", std::string(bytes.begin(), bytes.end()));
        SituationRecord record;
        // Marks the caller's record, and current is marked below. A reader that filled them before
        // it had accepted the file would wipe out these values.
        record.Lead = 42;
        std::string current = "Before";
        EXPECT_EQ(ReadSituationFile(path, "Broken", record, current), SituationRead::Refused);
        EXPECT_EQ(record.Lead, 42);
        EXPECT_EQ(current, "Before");
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_NE(messages.shown()[0].text.find("'Broken.STN'"), std::string::npos);
    }
}

TEST(SituationFile, UndefinedAreaIsUnknownBesideTheDateLine) {
    fixtures::HandArea off = Area(0, 0, 50, "Somewhere");
    // The flag alone decides: 0 and 2 both make the area undefined, although its longitude of 50
    // and its name could be read.
    off.Flag = 0;
    fixtures::HandArea two = off;
    two.Flag = 2;
    fixtures::HandBytes b;
    fixtures::AppendChunk(b, kWeatherChunk, fixtures::WeatherChunkData(off, two, StatedBlocks()));
    SituationRecord record;
    ASSERT_EQ(ParseSituationBytes(b.Bytes(), record), SituationRead::Weather);
    WeatherState state;
    SituationToStations(record, state, 0, 0, ReportTime(3, 4, 5));
    EXPECT_FLOAT_EQ(state.StationPositions[1].Lat, 0);
    // The stored longitude 50 is dropped. The two areas go to -10 and 10 on the equator, so they
    // do not fall on the same point.
    EXPECT_FLOAT_EQ(state.StationPositions[1].Lon, -10);
    EXPECT_FLOAT_EQ(state.StationPositions[2].Lon, 10);
    EXPECT_EQ(state.StationNames[1].Name, "unknown");
    EXPECT_EQ(state.StationNames[2].Name, "unknown");
    // The undefined areas get the plain weather of a new area.
    EXPECT_EQ(state.WxStations[2].Time, ReportTime(3, 4, 5));
    EXPECT_FLOAT_EQ(state.WxStations[2].Qnh, 1013);
    EXPECT_EQ(state.WxStations[2].StationIndex, 1);
}

TEST(SituationFile, DirectionAndCoverWords) {
    AreaWeather a;
    InitAreaWeather(a, 0);
    a.WindPresent[kSurfaceWind] = 2;
    a.WindDirection[kSurfaceWind] = 270;
    a.WindDirection[0] = 90;
    // Layer 0 is the high one and layer 2 the low one, with the thunderstorm between them. In the
    // block they change places: layer 0 goes to slot 0, layer 2 to slot 1 and the thunderstorm to
    // slot 2.
    a.CloudType = {2, 10, 1};
    a.CloudCover = {8, 11, 3};
    a.CloudBase = {4000, 1000, 500};
    a.CloudTop = {5000, 9000, 900};
    SituationWeatherBlock block{};
    SituationCloudDetails details{};
    AreaWeatherToSituation(block, details, a);
    EXPECT_EQ(block[wxword::kSurfaceWind + 2], -16384);
    EXPECT_EQ(block[wxword::kWindSlot + 3], 16384);
    // Eight eighths would be 8 x 8192 = 65536, which is 0 in 16 bits and would look like no cover.
    // The largest word is written instead.
    EXPECT_EQ(static_cast<uint16_t>(block[2]), 65535);   // layer 0, 8/8 (not 0)
    EXPECT_EQ(static_cast<uint16_t>(block[10]), 65535);  // thunderstorm code 11 in slot 2
    EXPECT_EQ(block[6], 3 * 8192);                       // layer 2 in slot 1
    SituationRecord record;
    record.Blocks[0] = block;
    record.Details[0] = details;
    WxStation back;
    SituationWeatherToStation(back, record, 0, 0);
    // The word is read back as signed, so 270 returns as -90, the same direction.
    EXPECT_NEAR(back.Winds[1].Direction, -90, 1e-4);
    ASSERT_EQ(back.CloudCount, 3);
    // 65535 / 8192 is 7 in whole numbers, so a plain division in the reader would lose an eighth.
    EXPECT_EQ(back.Clouds[2].Cover, 8);  // slot 0 read second: 8/8 stays 8/8
}

// Builds the global, departure and destination reports for the write tests. Both airports lie on
// the equator, so the difference in longitude alone sets the distance between them.
WeatherState ThreeReports(float depLon, float destLon) {
    WeatherState state;
    state.WxStations.resize(4);
    AreaWeather a;
    InitAreaWeather(a, 0);
    a.CloudType[2] = 4;
    a.CloudBase[2] = 800;
    a.CloudTop[2] = 1600;
    a.CloudCover[2] = 5;
    a.WindPresent[kSurfaceWind] = 2;
    a.WindSpeed[kSurfaceWind] = 12;
    a.WindDirection[kSurfaceWind] = 200;
    for (int i = 1; i <= 3; ++i) {
        // The temperatures 11, 12 and 13 tell the reports apart.
        a.Temperature = 10.0f + i;
        AreaWeatherToStation(state.WxStations[i], a, 0);
    }
    state.WxStations[1].StationIndex = -1;
    state.StationPositions = {{}, {"DEPT", 0, depLon, 0}, {"DEST", 0, destLon, 0}};
    // The code KSEA differs on purpose from DEST in the positions, so the area label shows which
    // table its code was taken from.
    state.StationNames = {{}, {"DEPT", "Here"}, {"KSEA", "Seattle"}};
    state.StationNameIndex = {0, 1, 2};
    return state;
}

TEST(SituationFile, WriteReadWriteGivesTheSameBytes) {
    testing::TempFolder folder;
    // The writer needs this file for the end of the situation; without it nothing is written.
    folder.Write("db/System/S3DE.dbf", "TAIL-BYTES");
    const auto path = folder.path() / "Pilots" / "VPWeather.STN";
    folder.MakeFolder("Pilots");
    const WeatherState state = ThreeReports(0, 20);
    std::string error;
    ASSERT_TRUE(WriteSituationWeather(path, state, "VPWeather", folder.path() / "db" / "System", 0,
                                      0, &error))
        << error;
    const auto text = testing::ReadText(path);
    const std::vector<uint8_t> first(text.begin(), text.end());
    SituationRecord record;
    ASSERT_EQ(ParseSituationBytes(first, record), SituationRead::Weather);
    const std::string tail = "TAIL-BYTES";
    // The second write starts from the parsed record alone, with the same title and tail. Equal
    // bytes mean that reading dropped nothing the writer needs.
    EXPECT_EQ(
        SituationFileBytes(record, "VPWeather", std::vector<uint8_t>(tail.begin(), tail.end())),
        first);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The destination area's name is the airport label.
    EXPECT_EQ(std::string(record.Destination.Name.data()), "Seattle (KSEA)");
    EXPECT_EQ(std::string(record.Departure.Name.data()), "Here");
}

// A weather chunk whose length says more than its known part: the record keeps the known
// part, so what is written reads back with the cloud details still there.
TEST(SituationFile, LongerChunksReadBackAsTheyWereRead) {
    for (const uint16_t extra : {1, 2, 40}) {
        fixtures::HandBytes b;
        fixtures::AppendChunk(b, 0, std::vector<uint8_t>(31, 'T'));
        auto weather = fixtures::WeatherChunkData(Area(kMetres50, kMetres52, 8, "Frankfurt"),
                                                  Area(0, 0, 16, "Wien"), StatedBlocks());
        // The stated length grows with the data. A reader that moved on by the known length would
        // land in the fill bytes and miss the detail chunk; an extra of 1 also rules out relying
        // on even lengths.
        weather.resize(weather.size() + extra, 0x55);
        fixtures::AppendChunk(b, kWeatherChunk, weather);
        auto details = fixtures::DetailChunkData(StatedDetails());
        details.resize(details.size() + extra, 0x66);
        fixtures::AppendChunk(b, kCloudDetailChunk, details);
        SituationRecord record;
        ASSERT_EQ(ParseSituationBytes(b.Bytes(), record), SituationRead::Weather) << extra;
        EXPECT_EQ(record.Details, StatedDetails()) << extra;

        const auto written = SituationFileBytes(record, "Long", {});
        SituationRecord again;
        ASSERT_EQ(ParseSituationBytes(written, again), SituationRead::Weather) << extra;
        EXPECT_EQ(again, record) << extra;
        EXPECT_EQ(again.Details[0][kDetailVisibility], 2500) << extra;
        // The record holds the known lengths, not the longer ones it read. Writing the known part
        // under the old length would send the next walk past the start of the detail chunk.
        EXPECT_EQ(again.WeatherLength, kWeatherChunkLength) << extra;
        EXPECT_EQ(again.DetailLength, kCloudDetailChunkLength) << extra;
    }
}

TEST(SituationFile, FarAirportsGiveTheLargestAreaSize) {
    testing::TempFolder folder;
    folder.Write("db/System/S3DE.dbf", "");
    const auto path = folder.path() / "Far.STN";
    // 90 degrees of longitude on the equator: about 10000 km.
    const WeatherState state = ThreeReports(0, 90);
    std::string error;
    ASSERT_TRUE(
        WriteSituationWeather(path, state, "Far", folder.path() / "db" / "System", 0, 0, &error));
    const auto text = testing::ReadText(path);
    SituationRecord record;
    ASSERT_EQ(ParseSituationBytes(std::vector<uint8_t>(text.begin(), text.end()), record),
              SituationRead::Weather);
    // The size is twice a radius, and here 555555.5625 is the upper limit: 2 x 555555.5625 =
    // 1111111.125. The distance between the airports would otherwise give far more.
    EXPECT_EQ(record.Departure.DoubleSize, 1111111);  // 2 x 555555.5625, rounded
    EXPECT_EQ(record.Destination.DoubleSize, 1111111);
    EXPECT_EQ(record.Departure.Flag, 1);
    EXPECT_EQ(record.Departure.Fixed16384, 16384);
}

TEST(SituationFile, TitleKeepsThirtyCharactersAndANul) {
    const std::string name(40, 'N');
    const auto bytes = SituationFileBytes(SituationRecord{}, name, {});
    ASSERT_GE(bytes.size(), 35u);
    // Four head bytes, 30 characters and the NUL make 35. The length counts the head too, so it is
    // also the offset of the next chunk.
    EXPECT_EQ(bytes[2], 35);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 34), std::string(30, 'N'));
    EXPECT_EQ(bytes[34], 0);
    EXPECT_EQ(bytes[35], 1);  // the next chunk starts right after
}

TEST(SituationFile, WithoutTheTailFileNothingIsWritten) {
    ScopedScriptedMessages messages;
    testing::TempFolder folder;
    // The old text shows whether the target is touched. The tail file must be looked for before
    // the target is opened, or a failed write would cost the user the existing situation.
    const auto path = folder.Write("Pilots/VPWeather.STN", "old situation");
    std::string error;
    EXPECT_FALSE(WriteSituationWeather(path, ThreeReports(0, 5), "VPWeather",
                                       folder.path() / "db" / "System", 0, 0, &error));
    EXPECT_EQ(testing::ReadText(path), "old situation");
    // The user is told exactly once, besides the false result.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "System File 'S3DE.dbf' not found !\r\n\r\nCannot generate weather situation.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
}

TEST(SituationFile, HexWordKeepsTheLow16Bits) {
    // 49152 - 65536 = -16384. Higher bits are cut off rather than limited to the range, so 65541
    // gives 5 below.
    EXPECT_EQ(HexWord(49152), -16384);
    EXPECT_EQ(HexWord(65535), -1);
    EXPECT_EQ(HexWord(65536 + 5), 5);
    EXPECT_EQ(HexWord(-1), -1);
}

}  // namespace
}  // namespace vp
