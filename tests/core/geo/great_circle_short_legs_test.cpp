// SPDX-License-Identifier: GPL-3.0-or-later
// Great-circle distances and courses of short procedure legs and of airport pairs, against
// values computed apart (scripts/great_circle_reference.py: double-precision haversine distance
// and atan2 courses on the sphere of radius 6367311.808277038 m, for the same single-precision
// positions the program is given).
#include <gtest/gtest.h>

#include <cmath>

#include "core/geo/geodesy.h"

namespace vp {
namespace {

struct Leg {
    float lon1, lat1, lon2, lat2;
    double distance;     // metres
    double course;       // initial true course
    double finalCourse;  // course of travel on arrival
};

constexpr double kMetreTolerance = 1.0;
constexpr double kCourseTolerance = 0.01;

// Legs of 0.5, 1, 2, 5, 10 and 100 NM due north, east, south and west (east and west along the
// great circle that starts at course 90 or 270) from longitude 8.5 at latitudes 0, 47 and 70.
const Leg kShortLegs[] = {
    {8.5f, 0.0f, 8.5f, 0.00833254214f, 926.000, 0.000000, 0.000000},              // 0.5 NM N at 0
    {8.5f, 0.0f, 8.50833225f, 0.0f, 925.968, 90.000000, 90.000000},               // 0.5 NM E at 0
    {8.5f, 0.0f, 8.5f, -0.00833254214f, 926.000, 180.000000, 180.000000},         // 0.5 NM S at 0
    {8.5f, 0.0f, 8.49166775f, 0.0f, 925.968, 270.000000, 270.000000},             // 0.5 NM W at 0
    {8.5f, 0.0f, 8.5f, 0.0166650843f, 1852.000, 0.000000, 0.000000},              // 1 NM N at 0
    {8.5f, 0.0f, 8.51666546f, 0.0f, 1852.042, 90.000000, 90.000000},              // 1 NM E at 0
    {8.5f, 0.0f, 8.5f, -0.0166650843f, 1852.000, 180.000000, 180.000000},         // 1 NM S at 0
    {8.5f, 0.0f, 8.48333454f, 0.0f, 1852.042, 270.000000, 270.000000},            // 1 NM W at 0
    {8.5f, 0.0f, 8.5f, 0.0333301686f, 3704.000, 0.000000, 0.000000},              // 2 NM N at 0
    {8.5f, 0.0f, 8.53332996f, 0.0f, 3703.977, 90.000000, 90.000000},              // 2 NM E at 0
    {8.5f, 0.0f, 8.5f, -0.0333301686f, 3704.000, 180.000000, 180.000000},         // 2 NM S at 0
    {8.5f, 0.0f, 8.46667004f, 0.0f, 3703.977, 270.000000, 270.000000},            // 2 NM W at 0
    {8.5f, 0.0f, 8.5f, 0.0833254158f, 9260.000, 0.000000, 0.000000},              // 5 NM N at 0
    {8.5f, 0.0f, 8.58332539f, 0.0f, 9259.996, 90.000000, 90.000000},              // 5 NM E at 0
    {8.5f, 0.0f, 8.5f, -0.0833254158f, 9260.000, 180.000000, 180.000000},         // 5 NM S at 0
    {8.5f, 0.0f, 8.41667461f, 0.0f, 9259.996, 270.000000, 270.000000},            // 5 NM W at 0
    {8.5f, 0.0f, 8.5f, 0.166650832f, 18520.000, 0.000000, 0.000000},              // 10 NM N at 0
    {8.5f, 0.0f, 8.66665077f, 0.0f, 18519.993, 90.000000, 90.000000},             // 10 NM E at 0
    {8.5f, 0.0f, 8.5f, -0.166650832f, 18520.000, 180.000000, 180.000000},         // 10 NM S at 0
    {8.5f, 0.0f, 8.33334923f, 0.0f, 18519.993, 270.000000, 270.000000},           // 10 NM W at 0
    {8.5f, 0.0f, 8.5f, 1.66650832f, 185199.995, 0.000000, 0.000000},              // 100 NM N at 0
    {8.5f, 0.0f, 10.1665087f, 0.0f, 185200.035, 90.000000, 90.000000},            // 100 NM E at 0
    {8.5f, 0.0f, 8.5f, -1.66650832f, 185199.995, 180.000000, 180.000000},         // 100 NM S at 0
    {8.5f, 0.0f, 6.8334918f, 0.0f, 185199.982, 270.000000, 270.000000},           // 100 NM W at 0
    {8.5f, 47.0f, 8.5f, 47.0083313f, 925.862, 0.000000, 0.000000},                // 0.5 NM N at 47
    {8.5f, 47.0f, 8.51221752f, 47.0f, 925.976, 89.995532, 90.004468},             // 0.5 NM E at 47
    {8.5f, 47.0f, 8.5f, 46.9916687f, 925.862, 180.000000, 180.000000},            // 0.5 NM S at 47
    {8.5f, 47.0f, 8.48778248f, 47.0f, 925.976, 270.004468, 269.995532},           // 0.5 NM W at 47
    {8.5f, 47.0f, 8.5f, 47.0166664f, 1852.148, 0.000000, 0.000000},               // 1 NM N at 47
    {8.5f, 47.0f, 8.524436f, 46.9999962f, 1852.025, 90.004179, 90.022051},        // 1 NM E at 47
    {8.5f, 47.0f, 8.5f, 46.9833336f, 1852.148, 180.000000, 180.000000},           // 1 NM S at 47
    {8.5f, 47.0f, 8.475564f, 46.9999962f, 1852.025, 269.995821, 269.977949},      // 1 NM W at 47
    {8.5f, 47.0f, 8.5f, 47.033329f, 3703.871, 0.000000, 0.000000},                // 2 NM N at 47
    {8.5f, 47.0f, 8.54887104f, 46.9999886f, 3703.979, 90.001802, 90.037544},      // 2 NM E at 47
    {8.5f, 47.0f, 8.5f, 46.966671f, 3703.871, 180.000000, 180.000000},            // 2 NM S at 47
    {8.5f, 47.0f, 8.45112896f, 46.9999886f, 3703.979, 269.998198, 269.962456},    // 2 NM W at 47
    {8.5f, 47.0f, 8.5f, 47.0833244f, 9259.890, 0.000000, 0.000000},               // 5 NM N at 47
    {8.5f, 47.0f, 8.62217808f, 46.9999352f, 9259.989, 89.999914, 90.089269},      // 5 NM E at 47
    {8.5f, 47.0f, 8.5f, 46.9166756f, 9259.890, 180.000000, 180.000000},           // 5 NM S at 47
    {8.5f, 47.0f, 8.37782192f, 46.9999352f, 9259.989, 270.000086, 269.910731},    // 5 NM W at 47
    {8.5f, 47.0f, 8.5f, 47.1666527f, 18520.205, 0.000000, 0.000000},              // 10 NM N at 47
    {8.5f, 47.0f, 8.74435616f, 46.9997406f, 18520.022, 89.999828, 90.178538},     // 10 NM E at 47
    {8.5f, 47.0f, 8.5f, 46.8333473f, 18520.205, 180.000000, 180.000000},          // 10 NM S at 47
    {8.5f, 47.0f, 8.25564384f, 46.9997406f, 18520.022, 270.000172, 269.821462},   // 10 NM W at 47
    {8.5f, 47.0f, 8.5f, 48.6665077f, 185199.929, 0.000000, 0.000000},             // 100 NM N at 47
    {8.5f, 47.0f, 10.9427748f, 46.9740181f, 185200.007, 90.000001, 91.786282},    // 100 NM E at 47
    {8.5f, 47.0f, 8.5f, 45.3334923f, 185199.929, 180.000000, 180.000000},         // 100 NM S at 47
    {8.5f, 47.0f, 6.05722523f, 46.9740181f, 185200.007, 269.999999, 268.213718},  // 100 NM W at 47
    {8.5f, 70.0f, 8.5f, 70.0083313f, 925.862, 0.000000, 0.000000},                // 0.5 NM N at 70
    {8.5f, 70.0f, 8.52436256f, 70.0f, 925.994, 89.988553, 90.011447},             // 0.5 NM E at 70
    {8.5f, 70.0f, 8.5f, 69.9916687f, 925.862, 180.000000, 180.000000},            // 0.5 NM S at 70
    {8.5f, 70.0f, 8.47563744f, 70.0f, 925.994, 270.011447, 269.988553},           // 0.5 NM W at 70
    {8.5f, 70.0f, 8.5f, 70.0166626f, 1851.724, 0.000000, 0.000000},               // 1 NM N at 70
    {8.5f, 70.0f, 8.54872513f, 69.9999924f, 1851.988, 90.003337, 90.049124},      // 1 NM E at 70
    {8.5f, 70.0f, 8.5f, 69.9833374f, 1851.724, 180.000000, 180.000000},           // 1 NM S at 70
    {8.5f, 70.0f, 8.45127487f, 69.9999924f, 1851.988, 269.996663, 269.950876},    // 1 NM W at 70
    {8.5f, 70.0f, 8.5f, 70.0333328f, 3704.295, 0.000000, 0.000000},               // 2 NM N at 70
    {8.5f, 70.0f, 8.59745121f, 69.9999771f, 3704.015, 89.993558, 90.085133},      // 2 NM E at 70
    {8.5f, 70.0f, 8.5f, 69.9666672f, 3704.295, 180.000000, 180.000000},           // 2 NM S at 70
    {8.5f, 70.0f, 8.40254879f, 69.9999771f, 3704.015, 270.006442, 269.914867},    // 2 NM W at 70
    {8.5f, 70.0f, 8.5f, 70.0833282f, 9260.314, 0.000000, 0.000000},               // 5 NM N at 70
    {8.5f, 70.0f, 8.74362564f, 69.9998322f, 9259.990, 90.000947, 90.229880},      // 5 NM E at 70
    {8.5f, 70.0f, 8.5f, 69.9166718f, 9260.314, 180.000000, 180.000000},           // 5 NM S at 70
    {8.5f, 70.0f, 8.25637436f, 69.9998322f, 9259.990, 269.999053, 269.770120},    // 5 NM W at 70
    {8.5f, 70.0f, 8.5f, 70.1666489f, 18519.781, 0.000000, 0.000000},              // 10 NM N at 70
    {8.5f, 70.0f, 8.98724365f, 69.9993362f, 18519.982, 89.999274, 90.457133},     // 10 NM E at 70
    {8.5f, 70.0f, 8.5f, 69.8333511f, 18519.781, 180.000000, 180.000000},          // 10 NM S at 70
    {8.5f, 70.0f, 8.01275635f, 69.9993362f, 18519.982, 270.000726, 269.542867},   // 10 NM W at 70
    {8.5f, 70.0f, 8.5f, 71.6665115f, 185200.353, 0.000000, 0.000000},             // 100 NM N at 70
    {8.5f, 70.0f, 13.3622131f, 69.9335251f, 185199.962, 89.999914, 94.568256},    // 100 NM E at 70
    {8.5f, 70.0f, 8.5f, 68.3334885f, 185200.353, 180.000000, 180.000000},         // 100 NM S at 70
    {8.5f, 70.0f, 3.63778639f, 69.9335251f, 185199.980, 270.000087, 265.431744},  // 100 NM W at 70
};

struct NamedLeg {
    const char* name;
    Leg leg;
};

const NamedLeg kAirportPairs[] = {
    {"KJFK-EGLL",
     {-73.7789001f, 40.639801f, -0.461899996f, 51.4706001f, 5536439.844, 51.352493, 107.936956}},
    {"YSSY-KLAX",
     {151.1772f, -33.9460983f, -118.408096f, 33.9425011f, 12054121.627, 60.999965, 60.995597}},
    {"EDDF-WSSS",
     {8.57059956f, 50.0332985f, 103.9944f, 1.35020006f, 10273329.606, 84.972233, 140.204564}},
    {"SBGR-FAOR",
     {-46.4730988f, -23.4356003f, 28.2460003f, -26.1392002f, 7434920.427, 109.702569, 74.196279}},
    {"RJAA-KSFO",
     {140.386398f, 35.7647018f, -122.375f, 37.6189003f, 8222761.347, 54.832810, 123.130251}},
    {"LFPG-EDDM",
     {2.54789996f, 49.0097008f, 11.7861004f, 48.3538017f, 681311.608, 92.651916, 99.596971}},
    {"KSEA-KMIA",
     {-122.3088f, 47.4501991f, -80.2906036f, 25.7959003f, 4376743.870, 108.230205, 134.489655}},
    {"LSGG-LSZH",
     {6.10900021f, 46.2380981f, 8.54920006f, 47.4646988f, 230146.709, 52.798343, 54.578897}},
};

// The course is compared the short way round: 359.999 and 0.001 are 0.002 apart.
double CourseGap(double a, double b) {
    return std::fabs(NegateAngle180(static_cast<float>(a - b)));
}

void ExpectLeg(const Leg& l) {
    float final = -1, distance = -1;
    const float course = GreatCircleCourseDistance(final, distance, l.lon1, l.lat1, l.lon2, l.lat2);
    EXPECT_NEAR(distance, l.distance, kMetreTolerance);
    EXPECT_LE(CourseGap(course, l.course), kCourseTolerance) << course << " for " << l.course;
    EXPECT_LE(CourseGap(final, l.finalCourse), kCourseTolerance)
        << final << " for " << l.finalCourse;
    EXPECT_GE(course, 0.0f);
    EXPECT_LT(course, 360.0f);
    EXPECT_GE(final, 0.0f);
    EXPECT_LT(final, 360.0f);
    EXPECT_NEAR(GreatCircleDistance(l.lon1, l.lat1, l.lon2, l.lat2), l.distance, kMetreTolerance);
    EXPECT_NEAR(GreatCircleAngle(l.lon1, l.lat1, l.lon2, l.lat2) * 6367311.808277038, l.distance,
                kMetreTolerance);
}

TEST(GeoShortLegs, CardinalLegsAtThreeLatitudes) {
    for (const Leg& l : kShortLegs) {
        SCOPED_TRACE(::testing::Message() << "from (" << l.lon1 << ", " << l.lat1 << ") to ("
                                          << l.lon2 << ", " << l.lat2 << ")");
        ExpectLeg(l);
    }
}

TEST(GeoShortLegs, AirportPairs) {
    for (const NamedLeg& p : kAirportPairs) {
        SCOPED_TRACE(p.name);
        ExpectLeg(p.leg);
    }
}

TEST(GeoShortLegs, DueNorthIsZeroNotThreeSixty) {
    // Towards the pole along the meridian: exactly 0 on leaving and on arriving.
    for (const float lat : {0.0f, 47.0f, 70.0f, 89.5f}) {
        float final = -1, distance = -1;
        EXPECT_EQ(GreatCircleCourseDistance(final, distance, 8.5f, lat, 8.5f, lat + 0.01f), 0.0f)
            << lat;
        EXPECT_EQ(final, 0.0f) << lat;
    }
}

TEST(GeoShortLegs, ReverseLegsRunOpposite) {
    for (const Leg& l : kShortLegs) {
        float final = 0, distance = 0;
        const float course =
            GreatCircleCourseDistance(final, distance, l.lon2, l.lat2, l.lon1, l.lat1);
        EXPECT_NEAR(distance, l.distance, kMetreTolerance);
        EXPECT_LE(CourseGap(course, l.finalCourse + 180), kCourseTolerance);
        EXPECT_LE(CourseGap(final, l.course + 180), kCourseTolerance);
    }
}

}  // namespace
}  // namespace vp
