// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/planfixtures/flown_plan_checks.h"

#include <cmath>
#include <cstdio>

#include "core/charts/chart_codes.h"
#include "tools/planfixtures/flown_leg.h"

namespace vp::planfix {

namespace {

// Recomputes climb rates, turns and leg lengths from finished plan rows and returns the deviations
// as text. LegsBeyondTheRates relies on the altitudes, leg lengths and ground speeds stored in the
// rows, whereas VectorsBeyondTheirRules measures courses and lengths again from the positions. The
// slack constants keep rounding from being reported.
constexpr double kFeetPerMetre = 3.28084;
constexpr double kRateSlack = 1.001;
constexpr double kTurnSlackDeg = 0.5;
constexpr double kSameLengthNm = 0.01;

bool OnItsRestriction(const PlanWaypoint& r) {
    return (r.AltitudeType == kAltitudeAt || r.AltitudeType == kAltitudeAtOrAbove) &&
           std::fabs(r.Altitude - r.ConstraintAltitude) < 1;
}

double CourseBetween(const PlanWaypoint& a, const PlanWaypoint& b) {
    return RhumbLineCourse(a.Lon, a.Lat, b.Lon, b.Lat);
}

// The remainder takes the shorter way round, so courses 350 and 10 are 20 degrees apart, and the
// result stays between 0 and 180.
double TurnBetween(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

// The format must take a size_t, a string and a double, in that order.
std::string Line(const char* format, size_t row, const std::string& ident, double value) {
    char line[160];
    std::snprintf(line, sizeof line, format, row, ident.c_str(), value);
    return line;
}

}  // namespace

std::string LegsBeyondTheRates(const PlanWaypointList& rows, const AirplaneData& plane) {
    std::string found;
    for (size_t i = 1; i < rows.size(); ++i) {
        const PlanWaypoint& r = rows[i];
        if (OnItsRestriction(r) || OnItsRestriction(rows[i - 1])) continue;
        const double minutes = r.LegNm / r.GS * 60;
        const double feetPerMinute = (r.Altitude - rows[i - 1].Altitude) * kFeetPerMetre / minutes;
        if (feetPerMinute > plane.ClimbRate * 1000 * kRateSlack ||
            feetPerMinute < -plane.DescentRate * 1000 * kRateSlack)
            found += Line("row %02zu %s: %.0f ft/min\n", i, r.Ident, feetPerMinute);
    }
    return found;
}

std::string VectorsBeyondTheirRules(const PlanWaypointList& rows, size_t first, size_t last,
                                    double segNm, double maxTurn) {
    // The first turn needs the row two before first, and the last one needs a row after last. Text
    // is returned here so that an impossible range does not pass as a correct one.
    if (first < 2 || last < first || last + 1 >= rows.size()) return "no vectors between rows\n";
    std::string found;
    int longer = 0;
    // The turn measured in each round is at row i - 1, so the loop runs one row past last to
    // include the turn out of the final vector.
    for (size_t i = first; i <= last + 1; ++i) {
        const double turn = TurnBetween(CourseBetween(rows[i - 2], rows[i - 1]),
                                        CourseBetween(rows[i - 1], rows[i]));
        if (turn > maxTurn + kTurnSlackDeg)
            found += Line("row %02zu %s: turned %.1f degrees\n", i - 1, rows[i - 1].Ident, turn);
        if (i > last) continue;
        const double nm = RhumbLineNm(rows[i - 1].Lon, rows[i - 1].Lat, rows[i].Lon, rows[i].Lat);
        // The count rises only for legs off the set length, shorter or longer, so the first such
        // leg is accepted wherever it lies and the following ones are reported.
        if (std::fabs(nm - segNm) > kSameLengthNm && ++longer > 1)
            found += Line("row %02zu %s: a second leg of %.2f NM\n", i, rows[i].Ident, nm);
    }
    return found;
}

}  // namespace vp::planfix
