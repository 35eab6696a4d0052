// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/fs2000_plan.h"

#include <cmath>
#include <limits>

#include "core/geo/surface_geometry.h"
#include "core/text/number_format.h"
#include "core/units/length_units.h"
#include "core/world/intersection_search.h"
#include "output/plan_file_geometry.h"
#include "output/plan_file_text.h"

namespace vp {

namespace {

// Produces the Flight Simulator 2000 plan as text and passes it to WritePlanTextFile.
// WriteFs2000Header works out both airport points and writes the header; Fs2000PlanText then
// reuses those points for the first and last waypoints and takes the ones between from the plan
// rows. For each of these it asks the named intersection search whether a matching record lies
// close by, which changes how the ident is written. Metres are turned into feet just before
// formatting.
constexpr int32_t kIntersectionAtNavaid = 4;

int GridCell(float degrees) {
    // The limits keep the rounded value within integer range. The result is whole degrees divided
    // by ten and cut toward zero: 47.4 gives cell 4, and -3.2 gives cell 0.
    const float v = std::fmax(-1000.0f, std::fmin(1000.0f, Finite(degrees)));
    return RoundHalfEven(v) / 10;
}

std::string PointText(const GeoPoint& p) {
    return FormatLatLonDegMin(p.Lat, false) + ", " + FormatLatLonDegMin(p.Lon, true);
}

std::string AirportLine(const std::string& icao, const GeoPoint& p, const AirportRecord& airport) {
    return icao + ", " + PointText(p) + ", " +
           FormatElevation6(airport.Elevation * kMetresToFeetSingle);
}

}  // namespace

std::string FormatLatLonDegMin(float value, bool isLongitude) {
    const DegreesMinutes c = SplitDegreesMinutes(value, isLongitude);
    // Hundredths are padded to two digits, or 5 hundredths would read as five tenths.
    return std::string(c.Letter) + std::to_string(c.Degrees) + "* " + std::to_string(c.Minutes) +
           "." + FormatWhole(c.Hundredths, 2) + "'";
}

std::string FormatElevation6(float feet) {
    // Limiting before rounding keeps the value inside the integer range even for absurd
    // elevations.
    const double f = std::fmax(-2e9, std::fmin(2e9, Finite(feet)));
    return FormatWhole(RoundHalfEven(f), 6) + ".00";
}

float FindIntersectionInGrid(IntersectionRecord& found, const std::string& name, float lon,
                             float lat, const IntersectionSet& set, float limit) {
    // Starting at the limit makes it the answer when nothing closer turns up; found is then left
    // as it was.
    float best = limit;
    const int latCell = GridCell(lat), lonCell = GridCell(lon);
    // Cells beyond the poles and the date line are brought into the grid, and each band is
    // searched once.
    for (int band = ClampLatCell(latCell - 1); band <= ClampLatCell(latCell + 1); ++band) {
        // One range covers the point's own longitude cell and its neighbour on either side, so a
        // match just across a cell border is still seen.
        const auto range = BandRange(set, band, lonCell - 1, lonCell + 1);
        // Index 0 is skipped even when the range starts there.
        for (int32_t i = std::max(range.First, 1); i <= range.Last; ++i) {
            const IntersectionRecord& r = set.Records[static_cast<size_t>(i)];
            if (r.Kind != kIntersectionAtNavaid || r.Name != name) continue;
            const float d = RhumbDistance(lon, lat, r.Lon, r.Lat);
            // The strict comparison leaves out a record exactly at the limit, and of two equally
            // near ones the first stays.
            if (d < best) {
                best = d;
                found = r;
            }
        }
    }
    return best;
}

float NearestIntersectionByName(IntersectionRecord& found, const std::string& name, float lon,
                                float lat, float distance, const IntersectionSet& set) {
    return FindIntersectionInGrid(found, name, lon, lat, set, distance);
}

int32_t FindNamedIntersection(const std::string& name, float lon, float lat, float distance,
                              const IntersectionSet& set) {
    IntersectionRecord found;
    // A result equal to distance means no match, so found is read only after it has been filled.
    if (NearestIntersectionByName(found, name, lon, lat, distance, set) < distance)
        return found.Country;
    return 0;
}

GeoPoint Fs2000AirportPoint(const Table1<RunwayRecord>& runways, const AirportRecord& airport) {
    return HasRunway(runways) ? Fs2000AirportPoint(FirstRunway(runways)) : AirportCentre(airport);
}

GeoPoint Fs2000AirportPoint(const RunwayRecord& runway) {
    GeoPoint p{static_cast<float>(runway.Lon), static_cast<float>(runway.Lat)};
    // The factor is half a foot in metres, so this is half the runway less 150 ft. For 3300 ft it
    // gives 457.2 m, or 1500 ft from the centre, where the threshold is 1650 ft away. A runway
    // under 300 ft gives a negative distance.
    const double d = (double(runway.Length) - 300) * double(0.1524f);
    if (!std::isfinite(d) || d == 0) return p;
    // End 0 lies behind the centre as seen along the heading, hence the turn by 180 degrees.
    RhumbDestination(p, runway.Lon, runway.Lat, d, Normalize360(runway.Heading + 180));
    return p;
}

std::string WriteFs2000Header(GeoPoint& departure, GeoPoint& destination,
                              const PlanFileData& data) {
    const Chart& chart = data.PlanChart;
    const FlightPlan& plan = data.Plan;
    departure = Fs2000AirportPoint(chart.DepRunways, chart.DepAirport);
    destination = Fs2000AirportPoint(chart.DestRunways, chart.DestAirport);
    // Built once because the destination also serves as the alternate; alternate_name itself stays
    // empty.
    const std::string destText =
        AirportLine(plan.Route.Destination.Icao, destination, chart.DestAirport);
    std::string t;
    AddLine(t, "[flightplan]");
    AddLine(t, "title=" + chart.DepAirport.Icao + " to " + chart.DestAirport.Icao);
    AddLine(t, "description=" + chart.DepAirport.Icao + ", " + chart.DestAirport.Icao);
    AddLine(t, plan.Targets.Fs2000Ifr != 0 ? "type=IFR" : "type=VFR");
    AddLine(t, "routetype = 1");
    // The altitude is limited before rounding for the same reason as in FormatElevation6, then
    // printed as whole feet.
    const double cruise =
        std::fmax(-2e9, std::fmin(2e9, Finite(plan.Route.CruiseAltitude * kMetresToFeetSingle)));
    AddLine(t, "cruising_altitude = " + std::to_string(RoundHalfEven(cruise)));
    AddLine(t,
            "departure_id=" + AirportLine(plan.Route.Departure.Icao, departure, chart.DepAirport));
    // Without runways the plan starts at the airport itself.
    AddLine(t, "departure_position=" + (HasRunway(chart.DepRunways)
                                            ? FirstRunway(chart.DepRunways).Designator[0]
                                            : chart.DepAirport.Icao));
    AddLine(t, "destination_id=" + destText);
    AddLine(t, "alternate_id=" + destText);
    AddLine(t, "departure_name=" + chart.DepAirport.Name);
    AddLine(t, "destination_name=" + chart.DestAirport.Name);
    AddLine(t, "alternate_name=");
    return t;
}

std::string Fs2000PlanText(const PlanFileData& data) {
    GeoPoint departure, destination;
    std::string t = WriteFs2000Header(departure, destination, data);
    const Chart& chart = data.PlanChart;
    const AirplaneData& airplane = data.Plan.Airplane;
    AddLine(t, "waypoint.0=" + chart.DepAirport.Icao + ", A, " + PointText(departure) + ", " +
                   FormatElevation6(chart.DepAirport.Elevation * kMetresToFeetSingle) + ",");
    // The last row is not written as a waypoint of its own; its number goes to the destination
    // airport. With 5 rows, last is 4, rows 1 to 3 are written and the destination becomes
    // waypoint 4.
    const size_t last = data.Rows.empty() ? 0 : data.Rows.size() - 1;
    static const IntersectionSet kNoIntersections;
    // A null pointer is replaced by an empty set, so the loop can pass a reference without a
    // check.
    const IntersectionSet& set = data.Intersections ? *data.Intersections : kNoIntersections;
    for (size_t i = 1; i < last; ++i) {
        const PlanWaypoint& row = data.Rows[i];
        // This point, which may be shifted for an early turn, is what gets printed. The
        // intersection search below uses the row's own position, because a shifted point could
        // miss the record.
        const GeoPoint p = GetEarlyTurnPoint(row, airplane.TurnRate, airplane.TurnSpeed,
                                             data.Targets.EarlyTurn, 0);
        const bool named = FindNamedIntersection(row.Ident, row.Lon, row.Lat, 5000, set) > 0;
        const std::string elevation = FormatElevation6(row.Altitude * kMetresToFeetSingle);
        // One sign: a negative elevation carries its own minus.
        std::string line = "waypoint." + std::to_string(i) + "=" + (named ? "  " : "") + row.Ident +
                           ", V, " + PointText(p) + ", " + (elevation[0] == '-' ? "" : "+") +
                           elevation + ",";
        if (!row.Airway.empty()) line += " " + row.Airway;
        AddLine(t, line);
    }
    // With only the take-off row the destination still gets its own number.
    const size_t destNumber = last == 0 ? 1 : last;
    AddLine(t, "waypoint." + std::to_string(destNumber) + "=" + chart.DestAirport.Icao + ", A, " +
                   PointText(destination) + ", " +
                   FormatElevation6(chart.DestAirport.Elevation * kMetresToFeetSingle) + ",");
    return t;
}

bool WriteFs2000Plan(const PlanFileData& data) {
    // Only the value 1 asks for the file; anything else returns success without writing.
    if (data.Plan.Targets.Fs2000On != 1) return true;
    return WritePlanTextFile(data.Targets.Fs2000Folder, data.Plan.Targets.Fs2000File,
                             Fs2000PlanText(data), kFs2000Target);
}

}  // namespace vp
