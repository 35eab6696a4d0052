// SPDX-License-Identifier: GPL-3.0-or-later
// Great-circle distances and courses between real airports, against values computed apart
// with the haversine and atan2 bearing formulas on a sphere of radius 6367311.808277038 m.
#include <gtest/gtest.h>

#include "core/geo/geodesy.h"

namespace vp {
namespace {

struct AirportPair {
    const char* from;
    float lon1, lat1;
    const char* to;
    float lon2, lat2;
    double distance;     // metres
    double course;       // initial true course
    double finalCourse;  // course of travel on arrival
};

const AirportPair kPairs[] = {
    {"KJFK", -73.7789f, 40.6398f, "EGLL", -0.4619f, 51.4706f, 5536439.9, 51.352, 107.937},
    {"YSSY", 151.1772f, -33.9461f, "KLAX", -118.4081f, 33.9425f, 12054121.4, 61.000, 60.996},
    {"EDDF", 8.5706f, 50.0333f, "WSSS", 103.9944f, 1.3502f, 10273329.6, 84.972, 140.205},
    {"SBGR", -46.4731f, -23.4356f, "FAOR", 28.246f, -26.1392f, 7434920.5, 109.703, 74.196},
    {"RJAA", 140.3864f, 35.7647f, "KSFO", -122.375f, 37.6189f, 8222761.4, 54.833, 123.130},
    {"LFPG", 2.5479f, 49.0097f, "EDDM", 11.7861f, 48.3538f, 681311.6, 92.652, 99.597},
    {"KSEA", -122.3088f, 47.4502f, "KMIA", -80.2906f, 25.7959f, 4376744.2, 108.230, 134.490},
};

TEST(GeoGreatCircleReference, AirportPairs) {
    for (const auto& p : kPairs) {
        SCOPED_TRACE(std::string(p.from) + "-" + p.to);
        // The distance comes back as a Single (GeoShortLegs holds these pairs to a metre).
        EXPECT_NEAR(GreatCircleDistance(p.lon1, p.lat1, p.lon2, p.lat2), p.distance, 10.0);
        float final = 0, distance = 0;
        const float course =
            GreatCircleCourseDistance(final, distance, p.lon1, p.lat1, p.lon2, p.lat2);
        EXPECT_NEAR(distance, p.distance, 10.0);
        EXPECT_NEAR(course, p.course, 0.01);
        EXPECT_NEAR(final, p.finalCourse, 0.01);
    }
}

TEST(GeoGreatCircleReference, ReverseDirection) {
    for (const auto& p : kPairs) {
        SCOPED_TRACE(std::string(p.to) + "-" + p.from);
        float final = 0;
        const float course = GreatCircleCourse(final, p.lon2, p.lat2, p.lon1, p.lat1);
        // Flying back starts opposite to the arrival course and arrives opposite to the start.
        EXPECT_NEAR(course, Normalize360(static_cast<float>(p.finalCourse + 180)), 0.01);
        EXPECT_NEAR(final, Normalize360(static_cast<float>(p.course + 180)), 0.01);
    }
}

TEST(GeoGreatCircleReference, DestinationLandsOnTheOtherAirport) {
    for (const auto& p : kPairs) {
        SCOPED_TRACE(std::string(p.from) + "-" + p.to);
        float lon = 0, lat = 0;
        GreatCircleDestination(lon, lat, p.lon1, p.lat1, static_cast<float>(p.course),
                               static_cast<float>(p.distance));
        EXPECT_NEAR(lat, p.lat2, 0.01);
        EXPECT_NEAR(lon, p.lon2, 0.01);
    }
}

}  // namespace
}  // namespace vp
