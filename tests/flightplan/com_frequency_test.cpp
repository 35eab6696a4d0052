// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/com_frequency.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Expected texts worked out by hand in single precision: the rest is the fraction of a tenth
// left after the tenths, e.g. 118.975 is stored as 118.974998..., tenths 9, rest 0.74998.
struct ComCase {
    float mhz;
    const char* spacing025;
    const char* spacing050;
};

constexpr ComCase kComCases[] = {
    {118.0f, "118.00", "118.00"},    // rest 0
    {119.1f, "119.10", "119.10"},    // 119.099998: rest 0.99998, a full tenth added
    {122.95f, "122.95", "122.95"},   // rest 0.49997
    {118.025f, "118.02", "118.05"},  // rest 0.25002: above 0.25, not above 0.375
    {118.075f, "118.07", "118.05"},  // rest 0.74997
    {118.975f, "118.97", "118.95"},  // rest 0.74998
    {121.99f, "122.00", "122.00"},   // rest 0.89998: reaches the next megahertz
    {118.125f, "118.12", "118.10"},  // rest exactly 0.25
    {118.05f, "118.05", "118.05"},   // rest 0.50003
    {123.7f, "123.70", "123.70"},    // 123.699997: rest 0.99997
};

TEST(ComFrequency, ChannelTextsInBothSpacings) {
    for (const auto& c : kComCases) {
        EXPECT_EQ(FormatComFrequency(c.mhz, 0, -1), c.spacing025) << c.mhz;
        EXPECT_EQ(FormatComFrequency(c.mhz, 0, 0), c.spacing050) << c.mhz;
    }
}

TEST(ComFrequency, ForceSelectsQuarterSpacingWhateverTheSetting) {
    EXPECT_EQ(FormatComFrequency(118.025f, 1, 0), "118.02");
    EXPECT_EQ(FormatComFrequency(118.975f, -1, 0), "118.97");
}

TEST(ComFrequency, DefaultFrequencyOfASlot) {
    AtcComDefaults none;
    EXPECT_EQ(DefaultAtcFrequency(11, none), 123.7f);
    EXPECT_EQ(DefaultAtcFrequency(24, none), 130.2f);
    EXPECT_EQ(DefaultAtcFrequency(1, none), 118.7f);
    AtcComDefaults stored{{3, "121.5"}, {4, "tower"}, {5, " 119.25 "}, {6, "1,5"}};
    EXPECT_EQ(DefaultAtcFrequency(3, stored), 121.5f);
    EXPECT_EQ(DefaultAtcFrequency(4, stored), 120.2f);  // not numeric: 4 x 0.5 + 118.2
    EXPECT_EQ(DefaultAtcFrequency(5, stored), 119.25f);
    EXPECT_EQ(DefaultAtcFrequency(6, stored), 121.2f);
}

TEST(ComFrequency, AirportFrequencyOfAKind) {
    AirportRecord apt;
    apt.FreqCount = 3;
    apt.Freq[1] = {kFreqAtis, 127.3f};
    apt.Freq[2] = {kFreqTower, 118.1f};
    apt.Freq[3] = {kFreqTower, 119.7f};
    apt.Freq[4] = {kFreqGround, 121.9f};  // beyond FreqCount
    float f = 0;
    GetAirportFrequency(f, apt, kFreqTower);
    EXPECT_EQ(f, 118.1f);
    f = 1;
    GetAirportFrequency(f, apt, kFreqGround);
    EXPECT_EQ(f, 1);
    GetAirportFrequency(f, apt, kFreqAtis);
    EXPECT_EQ(f, 127.3f);
}

TEST(ComFrequency, DamagedFrequencyCountStaysInsideTheTable) {
    AirportRecord apt;
    apt.FreqCount = 5000;
    apt.Freq[20] = {kFreqCenter, 132.6f};
    float f = 0;
    GetAirportFrequency(f, apt, kFreqCenter);
    EXPECT_EQ(f, 132.6f);
    GetAirportFrequency(f, apt, kFreqDeparture);
    EXPECT_EQ(f, 132.6f);
}

}  // namespace
}  // namespace vp
