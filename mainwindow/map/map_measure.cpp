// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_measure.h"

#include "core/geo/geodesy.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"

namespace vp {

namespace {
// Composes the status text for a measured line from its rhumb distance and course, adding the
// great circle's values when the line is long enough. The unit is chosen once, from the rhumb
// distance, and used for both distances so that they can be compared.
constexpr float kNmUnitsFrom = 5000;  // metres: below, feet or metres

struct Unit {
    double factor;
    const char* name;
};

// Exactly 5000 m already counts as the larger unit.
Unit UnitFor(float metres, bool shift) {
    if (metres < kNmUnitsFrom) return shift ? Unit{1, "m"} : Unit{kMetresToFeet, "ft"};
    return shift ? Unit{0.001, "km"} : Unit{kMetresToNm, "NM"};
}

std::string Distance(double metres, const Unit& u) {
    return FormatDecimal(metres * u.factor, 1, 0, 0) + " " + u.name;
}

std::string Course(float degrees) {
    return FormatDecimal(degrees, 3, 0, 0) + kDegreeSign;
}
}  // namespace

std::string ShowMeasureText(const ViewRect& line, int shift, const MagVarGrid& grid) {
    const float d = RhumbDistance(line.X1, line.Y1, line.X2, line.Y2);
    float course = RhumbCourse(line.X1, line.Y1, line.X2, line.Y2);
    const Unit unit = UnitFor(d, (shift & kShiftKey) != 0);
    const bool ctrl = (shift & kCtrlKey) != 0;
    const float none = kNoMagVar;
    const float varA = MagVarAt(grid, line.X1, line.Y1, none);
    const float varB = MagVarAt(grid, line.X2, line.Y2, none);
    std::string textA, textB, textMean;
    if (ctrl) {
        textA = " (" + FormatMagVar(varA) + ")";
        textB = " (" + FormatMagVar(varB) + ")";
        textMean = " (" + FormatMagVar((varA + varB) / 2) + ")";
    } else {
        // The mean variation of both ends is added to the true course and wrapped: 350 with
        // variations 12 and 16 becomes 364, hence 4.
        course = Normalize360(course + (varA + varB) / 2);
    }
    std::string greatCircle;
    if (d * kMetresToNm >= kGreatCircleFromNm) {
        float finalCourse = 0, g = 0;
        float initial =
            GreatCircleCourseDistance(finalCourse, g, line.X1, line.Y1, line.X2, line.Y2);
        // The great circle's course changes along the way, so each end takes its own variation
        // instead of the mean.
        if (!ctrl) {
            initial = Normalize360(initial + varA);
            finalCourse = Normalize360(finalCourse + varB);
        }
        greatCircle = " --> Great circle " + Distance(g, unit) + ", " + Course(initial) + textA +
                      " to " + Course(finalCourse) + textB;
    }
    return Distance(d, unit) + ", " + Course(course) + textMean + greatCircle;
}

}  // namespace vp
