// SPDX-License-Identifier: GPL-3.0-or-later
// Small hand-made airports and runways for the merge tests (positions near latitude 0, where
// a degree of longitude and of latitude are both 111130.56 m on the flat projection).
#pragma once

#include <string>

#include "core/records/scenery_records.h"

namespace vp::testfix {

inline constexpr double kM = 111130.55555555556;  // metres per degree

// An airport centred at (lon, lat) with a square box of the given diagonal in metres.
inline AirportRecord SquareAirport(double lon, double lat, double diagonalMetres,
                                   int16_t source = 16) {
    AirportRecord a;
    const double half = diagonalMetres / (2 * 1.4142135623730951) / kM;
    a.Box = {static_cast<float>(lon - half), static_cast<float>(lat + half),
             static_cast<float>(lon + half), static_cast<float>(lat - half)};
    a.Lat = lat;
    a.Lon = lon;
    a.MergeCount = 1;
    a.Source = source;
    return a;
}

inline RunwayRecord Runway(double lon, double lat, float heading, int16_t source,
                           std::string d0 = "09", std::string d1 = "27") {
    RunwayRecord r;
    r.Lon = lon;
    r.Lat = lat;
    r.Heading = heading;
    r.Source = source;
    r.Length = 1500;
    r.Width = 130;
    r.Designator = {std::move(d0), std::move(d1)};
    return r;
}

}  // namespace vp::testfix
