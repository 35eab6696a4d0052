// SPDX-License-Identifier: GPL-3.0-or-later
// Runway lists of small airfields with one runway each, listed from both ends as a scenery
// file's runway-list section lists them ("FIELD LSXA - RWY 14" and "... RWY 32"), and pairs of
// neighbouring fields laid out side by side or at an angle.
#pragma once

#include <string>
#include <vector>

#include "tools/bglbuilder/bgl_runway_list.h"

namespace vp::bglbuild {

struct ListedAirfield {
    std::string Icao;
    double Lat = 0, Lon = 0;  // runway centre
    double Heading = 0;       // of the first end, degrees
    double LengthMetres = 0;
};

// "FIELD <icao> - RWY <nn>" for the end of that heading.
std::string ListedEndText(const ListedAirfield& field, double heading);

// One entry (city = the ICAO code) per field, holding the records of both runway ends.
std::vector<RunwayListEntrySpec> RunwayListOf(const std::vector<ListedAirfield>& fields);

enum class FieldLayout {
    SideBySide,  // parallel runways, the second field abeam the first
    AtAnAngle,   // the second runway turned by 70 degrees, its centre abeam the first
};

// Two fields ICAO codes first and second whose runway centres lie apartMetres from each other,
// both runways lengthMetres long, the first along heading at (lat, lon).
std::vector<ListedAirfield> NeighbourAirfields(double lat, double lon, double heading,
                                               double apartMetres, double lengthMetres,
                                               FieldLayout layout, const std::string& first,
                                               const std::string& second);

}  // namespace vp::bglbuild
