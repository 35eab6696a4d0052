// SPDX-License-Identifier: GPL-3.0-or-later
// The rows "3) Waypoints" prints held against the test's own sums from the plan's rows: each
// printed row ("NN NAME", then its course and its length) flies the leg from the row before, the
// rhumb line for a straight leg and the great circle for a great-circle one, its course magnetic
// with the grid's variation at the row.
#pragma once

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "core/charts/chart_codes.h"
#include "core/magvar/mag_var.h"
#include "flightplan/plan_rows.h"
#include "tools/planfixtures/flown_leg.h"

namespace vp::testing {

struct PrintedRows {
    std::string differs;  // a line for each row printed otherwise than flown
    size_t checked = 0;   // the rows found printed
};

inline PrintedRows PrintedRowsAgainstTheirLegs(const std::vector<std::string>& texts,
                                               const PlanWaypointList& rows,
                                               const MagVarGrid& grid) {
    const std::regex rowLine("([0-9]{2}) .*");
    PrintedRows out;
    for (size_t t = 0; t + 2 < texts.size(); ++t) {
        std::smatch m;
        if (!std::regex_match(texts[t], m, rowLine)) continue;
        const size_t i = std::stoul(m[1]);
        if (i == 0 || i >= rows.size()) continue;
        const PlanWaypoint& from = rows[i - 1];
        const PlanWaypoint& to = rows[i];
        const bool great = to.SegmentType == kSegmentGreatCircle;
        const double trueCourse =
            great ? planfix::GreatCircleEndCourse(from.Lon, from.Lat, to.Lon, to.Lat)
                  : planfix::RhumbLineCourse(from.Lon, from.Lat, to.Lon, to.Lat);
        const double nm = great ? planfix::GreatCircleNm(from.Lon, from.Lat, to.Lon, to.Lat)
                                : planfix::RhumbLineNm(from.Lon, from.Lat, to.Lon, to.Lat);
        const double variation = MagVarAt(grid, to.Lon, to.Lat, kNoMagVar);
        char course[16], length[16];
        std::snprintf(course, sizeof course, "%03ld\xB0",
                      std::lround(std::fmod(trueCourse + variation + 360, 360.0)) % 360);
        std::snprintf(length, sizeof length, "%5.1f", nm);
        const double off =
            std::fabs(std::remainder(to.MagInCourse - trueCourse - variation, 360.0));
        if (texts[t + 1] != course || texts[t + 2] != length || off >= 0.05)
            out.differs += texts[t] + ": printed " + texts[t + 1] + " " + texts[t + 2] +
                           ", the row's course " + std::to_string(to.MagInCourse) + "; flown " +
                           course + " " + length + "\n";
        ++out.checked;
    }
    return out;
}

}  // namespace vp::testing
