// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/area_weather.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vp {
namespace {

// Pins down the 132-byte stored form of an AreaWeather, the values a new area starts with and the
// upgrade of a record of weather model 1. The byte helpers decode little-endian values straight
// from the written record, so a writer and reader that share a wrong offset cannot agree
// unnoticed. Numbered() supplies the record for the layout tests, which check the raw bytes first
// and only then read the record back whole.
int16_t I16At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}
int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is made unsigned before the shift, as 128 or more moved up 24 bits does not fit
    // a signed int. The -7.25 below has such a byte, 0xC0.
    return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                (static_cast<uint32_t>(b[at + 3]) << 24));
}
float F32At(const std::vector<uint8_t>& b, size_t at) {
    uint32_t bits = static_cast<uint32_t>(I32At(b, at));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Every cell gets its own value so a field at a wrong offset shows.
AreaWeather Numbered() {
    AreaWeather a;
    a.WeatherModel = 1;
    a.Spare = 50.5f;
    // The 18 cloud cells take 100 to 117 and the 32 wind cells 118 to 149.
    int16_t v = 100;
    for (auto* cells : {&a.CloudType, &a.CloudBase, &a.CloudTop, &a.CloudCover, &a.CloudTurbulence,
                        &a.CloudIcing})
        for (auto& c : *cells) c = v++;
    for (auto* cells : {&a.WindPresent, &a.WindGust, &a.WindBase, &a.WindTop, &a.WindSpeed,
                        &a.WindDirection, &a.WindTurbulence, &a.WindLevelCode})
        for (auto& c : *cells) c = v++;
    a.Visibility = 12.5f;
    a.PrecipType = 2;
    a.PrecipRate = 3;
    a.Temperature = -7.25f;
    a.Qnh = 998.5f;
    a.WindShear = 30;
    a.SurfaceGust = 17;
    return a;
}

TEST(AreaWeather, EveryFieldAtItsOffset) {
    RecordWriter w;
    WriteRecord(w, Numbered());
    const auto& b = w.Bytes();
    ASSERT_EQ(b.size(), 132u);
    EXPECT_EQ(I32At(b, 0), 1);
    EXPECT_EQ(F32At(b, 4), 50.5f);
    // Cloud cells from offset 8, wind cells from 44, two bytes each, numbered from 100.
    const size_t cellOffsets[] = {8, 14, 20, 26, 32, 38};
    // Counts in the order in which Numbered() fills the arrays, so both lists must keep the same
    // order. CloudTop[1] is 107 and lies at 20 + 2 = 22.
    int16_t v = 100;
    for (size_t start : cellOffsets)
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(I16At(b, start + 2 * i), v++) << start;
    const size_t windOffsets[] = {44, 52, 60, 68, 76, 84, 92, 100};
    for (size_t start : windOffsets)
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(I16At(b, start + 2 * i), v++) << start;
    EXPECT_EQ(F32At(b, 108), 12.5f);
    EXPECT_EQ(I16At(b, 112), 2);
    EXPECT_EQ(I16At(b, 114), 3);
    EXPECT_EQ(F32At(b, 116), -7.25f);
    EXPECT_EQ(F32At(b, 120), 998.5f);
    EXPECT_EQ(F32At(b, 124), 30);
    EXPECT_EQ(F32At(b, 128), 17);

    RecordReader r(b);
    AreaWeather back;
    ReadRecord(r, back);
    EXPECT_EQ(back, Numbered());
}

TEST(AreaWeather, TruncatedRecordIsAnError) {
    RecordWriter w;
    WriteRecord(w, Numbered());
    // One byte short, so only the last float, at 128, is incomplete.
    std::vector<uint8_t> cut(w.Bytes().begin(), w.Bytes().begin() + 131);
    RecordReader r(cut);
    AreaWeather a;
    EXPECT_THROW(ReadRecord(r, a), RecordReadError);
}

TEST(AreaWeather, NewAreaDefaults) {
    AreaWeather a;
    // Set beforehand to show that InitAreaWeather does not touch the cover.
    a.CloudCover = {3, 4, 5};
    InitAreaWeather(a, 0);
    EXPECT_EQ(a.WeatherModel, 0);
    EXPECT_EQ(a.Spare, 50);
    EXPECT_EQ(a.Visibility, 40);
    EXPECT_EQ(a.Temperature, 15);
    EXPECT_EQ(a.Qnh, 1013);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.CloudType[i], 0);
        EXPECT_EQ(a.CloudBase[i], -1);
        EXPECT_EQ(a.CloudTop[i], -1);
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(a.WindPresent[k], 0);
        EXPECT_EQ(a.WindSpeed[k], -1);
        EXPECT_EQ(a.WindDirection[k], 180);
        EXPECT_EQ(a.WindLevelCode[k], k + 1);
    }
    EXPECT_EQ(a.CloudCover[1], 4);  // left as it was
}

TEST(AreaWeather, UpgradeOfOldWeather) {
    AreaWeather a;
    InitAreaWeather(a, 1);
    a.WindGust = {0, 5, 0, 35};
    a.PrecipType = 1;
    a.PrecipRate = 4;
    UpgradeAreaWeather(a);
    // Any gust present becomes 20, whether it was 5 or 35, and none stays 0.
    EXPECT_EQ(a.WindGust, (std::array<int16_t, 4>{0, 20, 0, 20}));
    EXPECT_EQ(a.WeatherModel, 0);
    EXPECT_EQ(a.PrecipType, 0);
    EXPECT_EQ(a.PrecipRate, 0);
}

}  // namespace
}  // namespace vp
