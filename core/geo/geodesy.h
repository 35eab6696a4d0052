// SPDX-License-Identifier: GPL-3.0-or-later
// Rhumb-line and great-circle geodesy on the program's sphere, the flat course and distance
// used for nearby objects, and the angle helpers. Positions are passed longitude first, then
// latitude, in degrees; courses are true degrees; distances are metres. Values the stored
// files and displays depend on are rounded to single precision at the same steps as always.
#pragma once

#include <array>
#include <cstdint>

#include "core/records/scenery_records.h"
#include "core/units/angle_units.h"
#include "core/units/length_units.h"

namespace vp {

inline constexpr double kEarthRadius = 6367311.808277038;  // metres
inline constexpr double kEarthCircumference = 40007000.0;  // metres
inline constexpr double kHalfCircumference = 20003500.0;   // metres

// A point record: two Singles, longitude then latitude.
struct GeoPoint {
    float Lon = 0, Lat = 0;
};

// Rhumb lines. Across the date line both course and distance take the shorter way.
float RhumbCourse(float lon1, float lat1, float lon2, float lat2);
float RhumbDistance(float lon1, float lat1, float lon2, float lat2);
// Always returns 1. The reached longitude is wrapped into the map's longitude range.
int RhumbDestination(GeoPoint& out, double lon, double lat, double distance, double course);

// Great circles.
float GreatCircleAngle(float lon1, float lat1, float lon2, float lat2);  // radians
float GreatCircleDistance(float lon1, float lat1, float lon2, float lat2);
// Returns the initial course; writes the course of travel at point 2 and the distance.
float GreatCircleCourseDistance(float& finalCourse, float& distance, float lon1, float lat1,
                                float lon2, float lat2);
float GreatCircleCourse(float& finalCourse, float lon1, float lat1, float lon2, float lat2);
void GreatCircleDestination(float& lon, float& lat, float lon1, float lat1, float course,
                            float distance);
// R * ArcSin(sin a * sin b): distance of a point from a great circle (angles in radians).
float CrossTrackDistance(float a, float b);

// Crossing of two course lines (flat, longitudes scaled by the mean latitude). 1 when found,
// 0 with the point (0, 0) when the courses are nearly parallel.
int16_t IntersectCourses(GeoPoint& out, float lon1, float lat1, float course1, float lon2,
                         float lat2, float course2);
// Points where the course line through (lineLon, lineLat) meets the circle of radius metres
// around the centre: returns 0, 1 or 2. With the line point on the centre, the first point is
// the one at the radius along the course.
int IntersectCourseWithArc(std::array<GeoPoint, 2>& out, double centreLon, double centreLat,
                           double radius, double lineLon, double lineLat, double course);

// Flat helpers.
float CourseOfRect(const ViewRect& r);  // from (X1, Y1) to (X2, Y2), 0 <= c < 360
float CourseBetween(float lon1, float lat1, float lon2, float lat2);
float FlatDistance(float lon1, float lat1, float lon2, float lat2);
float ManhattanDistance(float x1, float y1, float x2, float y2);
void SwapPoints(float& x1, float& y1, float& x2, float& y2);

// Angle and range helpers.
float Normalize360(float angle);           // 0 <= a < 360
float NegateAngle180(float angle);         // -angle within -180..180; NegateAngle180(a - b) = b - a
float WrapModulo(float value, int16_t n);  // 0 <= v < n
float MaxOf(float a, float b);             // on a tie the second argument
// Arc cosine and sine in radians; outside -1 < x < 1 they give the limit values 0 / pi and
// pi/2 / -pi/2 for the matching sign.
float ArcCos(double x);
float ArcSin(double x);

// The map's longitude range: -180..180, or 0..360 while the map is centred on the date line.
// The program's state owns the mode (View > Center DateLine); while a DateLineModeSource lives,
// WrapLonForView reads that flag. With none (or the last one gone) the range is -180..180.
class DateLineModeSource {
  public:
    explicit DateLineModeSource(const bool& dateLineMode);
    ~DateLineModeSource();
    DateLineModeSource(const DateLineModeSource&) = delete;
    DateLineModeSource& operator=(const DateLineModeSource&) = delete;

  private:
    const bool* mode_;
};
double WrapLonForView(double lon);

}  // namespace vp
