// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vp {
namespace {

// The ICAO standard atmosphere (sea level, 11,000 m, 20,000 m) with the program's lapse of
// 0.001982 degrees per foot: 11,000 m is 36,089.2388 ft, just below the tropopause, so it is
// -56.529 degrees there and the tropopause itself steps 0.03 degrees to -56.5.
TEST(Atmosphere, StandardAtmosphereTable) {
    struct Row {
        double ft;
        double celsius, hPa, soundKt;
    };
    const Row rows[] = {
        {0, 15.0, 1013.25, 661.48},
        {36089.2388, -56.529, 226.32, 573.53},
        {36089.24, -56.5, 226.32, 573.57},
        {65616.7979, -56.5, 54.75, 573.57},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ft);
        const double t = TemperatureAtAltitude(15, r.ft);
        EXPECT_NEAR(t, r.celsius, 0.005);
        EXPECT_NEAR(PressureAtAltitude(1013.25, r.ft), r.hPa, 0.02);
        EXPECT_NEAR(SpeedOfSound(t), r.soundKt, 0.05);
    }
}

TEST(Atmosphere, GoldenValues) {
    EXPECT_NEAR(TemperatureAtAltitude(15, 10000), -4.82, 1e-9);
    EXPECT_EQ(TemperatureAtAltitude(40, 36089.24), -56.5);  // whatever the day
    EXPECT_EQ(TemperatureAtAltitude(-10, 50000), -56.5);
    EXPECT_NEAR(SeaLevelTemperature(-56.5, 40000), 15.02887368, 1e-9);
    EXPECT_NEAR(SeaLevelTemperature(-4.82, 10000), 15.0, 1e-9);
    EXPECT_NEAR(PressureAtAltitude(29.92, 10000), 20.576, 0.001);
    EXPECT_NEAR(PressureAtAltitude(1013, 40000), 187.49, 0.01);
    EXPECT_NEAR(SpeedOfSound(15), 661.479, 0.001);
    EXPECT_TRUE(std::isnan(SpeedOfSound(-300)));  // below absolute zero: no speed
}

TEST(Atmosphere, UnitConversions) {
    EXPECT_NEAR(MbToInHg(1013), 29.92, 0.005);
    EXPECT_NEAR(InHgToMb(29.92), 1013.0, 0.005);
    EXPECT_NEAR(CelsiusToFahrenheit(15), 59.0, 1e-5);
    EXPECT_NEAR(FahrenheitToCelsius(-40), -40.0, 1e-5);
}

// Reference values from the standard compressible-flow relations (impact pressure from Mach,
// calibrated airspeed from impact pressure with a0 = 661.4788 kt, TAS = Mach x the speed of
// sound of the static temperature), computed independently in double precision with the ICAO
// lapse of 0.0019812 degrees per foot.
TEST(AirspeedConversions, AgainstTheCompressibleFlowRelations) {
    struct Row {
        double ft;
        double machOf250, iasOfMach074;
    };
    const Row rows[] = {
        {0, 0.37794, 489.494},
        {10000, 0.45227, 413.743},
        {35000, 0.74120, 249.558},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ft);
        EXPECT_NEAR(IasToMach(250, r.ft, 15, 29.92), r.machOf250, 0.0005);
        EXPECT_NEAR(MachToIas(0.74, r.ft, 15), r.iasOfMach074, 0.05);
    }
}

TEST(AirspeedConversions, TrueAirspeeds) {
    // At sea level in the standard atmosphere true and indicated speeds are equal.
    EXPECT_NEAR(IasToTas(250, 0, 15, 29.92), 250.0, 0.01);
    EXPECT_NEAR(IasToTas(250, 0, 15, 1013.25), 250.0, 0.01);  // the pressure unit cancels
    EXPECT_NEAR(TasToIas(420, 0, 15), 420.0, 0.01);
    // FL350, standard day: 250 kt IAS is 427.24 kt TAS, Mach 0.74 is 426.55 kt TAS.
    EXPECT_NEAR(IasToTas(250, 35000, 15, 29.92), 427.24, 0.1);
    EXPECT_NEAR(TasToIas(426.55, 35000, 15), MachToIas(0.74, 35000, 15), 0.1);
    // Deviations from the standard day at FL350 (sea-level temperatures 15 + dev).
    const struct { double dev, tas; } days[] = {{-20, 407.247}, {15, 441.642}, {30, 455.588}};
    for (const auto& d : days) EXPECT_NEAR(IasToTas(250, 35000, 15 + d.dev, 29.92), d.tas, 0.1);
}

TEST(AirspeedConversions, TrueAndIndicatedAreEachOthersInverse) {
    for (double ft : {0.0, 5000.0, 10000.0, 25000.0, 36089.24, 45000.0, 60000.0}) {
        for (double ias : {60.0, 140.0, 250.0, 320.0, 480.0, 700.0}) {
            SCOPED_TRACE(::testing::Message() << ft << " ft, " << ias << " kt");
            EXPECT_NEAR(TasToIas(IasToTas(ias, ft, 15, 29.92), ft, 15), ias, 0.01);
            EXPECT_NEAR(MachToIas(IasToMach(ias, ft, 15, 29.92), ft, 15), ias, 0.01);
        }
    }
}

TEST(AirspeedConversions, SupersonicUsesThePitotShockRelation) {
    // Mach 2.0 at FL550 behind the normal shock of the pitot: 478.96 kt, where the subsonic
    // formula would give 566.4 kt.
    EXPECT_NEAR(MachToIas(2.0, 55000, 15), 478.96, 0.1);
    EXPECT_NEAR(IasToMach(478.96, 55000, 15, 29.92), 2.0, 0.001);
    // Continuous through Mach 1.
    EXPECT_NEAR(MachToIas(0.9999, 30000, 15), MachToIas(1.0001, 30000, 15), 0.1);
}

// Speeds the supersonic search cannot reach give no number rather than the bound where the
// search stopped (693,610,816 kt for 3e9 kt true at sea level); ordinary fast ones still do.
TEST(AirspeedConversions, SpeedsBeyondTheSearchGiveNoNumber) {
    struct Case {
        double kt;
        bool number;
    };
    for (const Case& c : {Case{3e9, false}, Case{1e20, false}, Case{3300, true}, Case{6e8, true}}) {
        SCOPED_TRACE(c.kt);
        EXPECT_EQ(std::isfinite(TasToIas(c.kt, 0, 15)), c.number);
        EXPECT_EQ(std::isfinite(IasToTas(c.kt, 0, 15, 29.92)), c.number);
        EXPECT_EQ(std::isfinite(IasToMach(c.kt, 0, 15, 29.92)), c.number);
        EXPECT_EQ(std::isfinite(MachToIas(c.kt / kSeaLevelSpeedOfSoundKt, 0, 15)), c.number);
    }
}

}  // namespace
}  // namespace vp
