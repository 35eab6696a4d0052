// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/bglbuilder/listed_airfields.h"

#include <cmath>

namespace vp::bglbuild {

// Describes one-runway airfields as runway-list entries and lays out pairs of neighbours.
// RunwayListOf names both ends through ListedEndText, and the fields from NeighbourAirfields can
// be passed straight to it.
std::string ListedEndText(const ListedAirfield& field, double heading) {
    // Rounds to the nearest ten degrees: 137 gives 14, while 355 gives 36, which wraps to 0 and is
    // written as 36.
    const int number = static_cast<int>(std::lround(heading / 10)) % 36;
    const std::string digits = std::to_string(number == 0 ? 36 : number);
    return "FIELD " + field.Icao + " - RWY " + (digits.size() < 2 ? "0" : "") + digits;
}

std::vector<RunwayListEntrySpec> RunwayListOf(const std::vector<ListedAirfield>& fields) {
    std::vector<RunwayListEntrySpec> entries;
    for (const ListedAirfield& f : fields) {
        // The texts must follow the order of the ends, the one the heading leaves from first. A
        // field heading 320 gets RWY 32, then RWY 14 from 500 wrapped to 140.
        const auto ends =
            RunwayListEnds(f.Lat, f.Lon, f.Heading, f.LengthMetres, ListedEndText(f, f.Heading),
                           ListedEndText(f, std::fmod(f.Heading + 180, 360)));
        entries.push_back({f.Icao, {ends[0], ends[1]}, {}});
    }
    return entries;
}

std::vector<ListedAirfield> NeighbourAirfields(double lat, double lon, double heading,
                                               double apartMetres, double lengthMetres,
                                               FieldLayout layout, const std::string& first,
                                               const std::string& second) {
    // The second centre lies abeam the first; its runway is turned at an angle or not.
    const double turn = layout == FieldLayout::AtAnAngle ? 70 : 0;
    // Abeam means to the right of the heading: for 300 the step goes along 30.
    const auto at = StepAlongCourse(lat, lon, std::fmod(heading + 90, 360), apartMetres);
    return {{first, lat, lon, heading, lengthMetres},
            {second, at[0], at[1], std::fmod(heading + turn, 360), lengthMetres}};
}

}  // namespace vp::bglbuild
