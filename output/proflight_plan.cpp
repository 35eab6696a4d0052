// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/proflight_plan.h"

#include <cmath>

#include "charts/chart_navaid_lookups.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/text/number_format.h"
#include "core/units/length_units.h"
#include "output/own_plan_format.h"
#include "output/plan_file_geometry.h"
#include "output/plan_file_text.h"
#include "scenery/merge/airport_match.h"

namespace vp {

namespace {

// Builds the ProFlight ATC text in memory and hands it to the plan file writer when the plan wants
// it. ProFlightPlanText joins the header, the weather, the departure airport, the row count and
// the route rows, each row followed by a whole airport block, and ends with the destination. The
// functions share no changing state: they read the same PlanFileData and return strings. Header
// and weather end their own lines, while airport blocks and rows come back open, so the caller
// closes or extends them.
constexpr float kWeatherMarginNm = 50;
// ATC channels.
constexpr int kGround = 2, kTower = 3, kDeparture = 4, kDelivery = 5, kCenter = 11;
constexpr int kArrival = 21, kDestTower = 22, kDestGround = 23;
// Airport frequency kinds.
constexpr int32_t kMulticom = 2, kUnicom = 3;

// NaN and the infinities become 0, and other values are held within 2e9 either side of 0 before
// rounding: 3e9 gives 2000000000.
long long Whole(double v) {
    return RoundHalfEven(std::fmax(-2e9, std::fmin(2e9, std::isfinite(v) ? v : 0)));
}

// The channel indexes the table directly, so it has to be one of the channel constants above or
// another index within Freq.
float AtcFreq(const PlanFileData& data, int channel) {
    return data.Plan.Atc.Freq[static_cast<size_t>(channel)];
}

// f starts at 0, so a lookup that leaves it alone yields 0, which the airport block treats as no
// frequency.
float AirportFreq(const AirportRecord& airport, int32_t kind) {
    float f = 0;
    GetAirportFrequency(f, airport, kind);
    return f;
}

// Without an environment in the data, a default-built ChartEnv answers instead.
float Variation(const PlanFileData& data, double lon, double lat) {
    static const ChartEnv kNoEnv;
    return (data.Env ? *data.Env : kNoEnv).GridVariation(float(lon), float(lat));
}

// Latitude comes first in the text, unlike the geodesy calls here, which take longitude first.
std::string Position(float lat, float lon) {
    return FormatLatLonDegMinSpaced(lat, false) + "," + FormatLatLonDegMinSpaced(lon, true);
}

// The threshold is found by going half the runway's length back against its heading, so the
// record's position counts as the middle: with heading 90 and 8000 ft, the point lies 4000 ft away
// on course 270.
std::string RunwayLine(const RunwayRecord& r, const PlanFileData& data, bool isDeparture) {
    GeoPoint threshold;
    RhumbDestination(threshold, r.Lon, r.Lat, double(r.Length) * kFeetToMetres / 2,
                     Normalize360(r.Heading - 180));
    std::string ils = "000.00,NO ILS";
    const ChartNavaid& approach = data.Plan.Route.Navaid;
    const RunwayRecord& landing = FirstRunway(data.PlanChart.DestRunways);
    ChartNavaid found;
    static const ChartEnv kNoEnv;
    // At the destination the plan's own approach aid comes before the search, provided this is the
    // chart's first landing runway and the headings lie less than 2 degrees apart. Once this
    // branch is taken the navaids are not searched, even if FormatIlsEntry has no name for the
    // aid's kind. If neither branch applies, the "NO ILS" text set above stays.
    if (!isDeparture && approach.Kind >= 0 && IsSameRunway(r, landing) &&
        std::fabs(NegateAngle180(r.Heading - landing.Heading)) < 2) {
        ils = FormatIlsEntry(approach);
    } else if (FindRunwayIls(data.PlanChart.Navaids, r, found, data.Env ? *data.Env : kNoEnv) > 0) {
        ils = FormatIlsEntry(found);
    }
    return r.Designator[0] + "," + std::to_string(Whole(r.Heading)) + "," + Picture(r.Length, 1) +
           "," + Position(threshold.Lat, threshold.Lon) + "," + ils;
}

// 5300 ft in steps of 1000 gives 5.3, then 5, then 5000; in steps of 500 it gives 10.6, then 11,
// then 5500.
int RoundToStep(double feet, double step) {
    return static_cast<int>(Whole(feet / step) * step);
}

}  // namespace

// Degrees take three digits for a longitude and two for a latitude, and minutes and hundredths two
// each, so the text keeps its width: 8 degrees, 33 minutes and 0 hundredths east become "E 008
// 33.00".
std::string FormatLatLonDegMinSpaced(float value, bool isLongitude) {
    const DegreesMinutes c = SplitDegreesMinutes(value, isLongitude);
    return std::string(c.Letter) + " " + FormatWhole(c.Degrees, isLongitude ? 3 : 2) + " " +
           FormatWhole(c.Minutes, 2) + "." + FormatWhole(c.Hundredths, 2);
}

std::string FormatVariationField(float degrees) {
    // Single precision, so 1.05 stays 1.050.
    const float thousandths = std::trunc(Finite(degrees) * 1000.0f);
    // The sign is taken from the cut value, not from the input: -0.5 gives -500 and so "-0.500",
    // while -0.0004 is cut to zero and gets no minus.
    return (thousandths < 0 ? "-" : "") + FormatDecimal(std::fabs(thousandths) / 1000.0, 1, 3, 3);
}

// A kind missing from the table, such as 4, gets the fallback, which fills the same two fields,
// frequency and name.
std::string FormatIlsEntry(const ChartNavaid& navaid) {
    static const std::pair<int32_t, const char*> kKinds[] = {
        {0, "LOC"}, {1, "ILS"}, {2, "LOC DME"}, {3, "ILS DME"}, {7, "VOR DME"}};
    for (const auto& [kind, text] : kKinds)
        if (navaid.Kind == kind) return FormatFrequency(navaid.Frequency) + "," + text;
    return "000.00,NO ILS";
}

// Entry 0 of the runway table is neither counted nor printed, so the table must hold it: a size of
// 3 prints the count 2 and then runways 1 and 2.
std::string FormatProFlightAirport(const AirportRecord& airport,
                                   const Table1<RunwayRecord>& runways, const PlanFileData& data,
                                   bool isDeparture) {
    const int towerChannel = isDeparture ? kTower : kDestTower;
    const float t = AirportFreq(airport, kFreqTower);
    const float p = AtcFreq(data, towerChannel);
    const float f = DefaultAtcFrequency(towerChannel, data.Targets.AtcDefaults);
    // The airport counts as controlled when its tower frequency equals the plan's, or when it has
    // none and the plan's differs from the default. With no tower frequency and a default of
    // 120.0, a planned 118.5 gives "Controlled" and a planned 120.0 "Uncontrolled".
    const bool uncontrolled = t != p && (p == f || t != 0);
    std::string s = airport.Icao + kCrLf + airport.Name + "-" + airport.Icao + kCrLf +
                    FormatLatLonDegMinSpaced(float(airport.Lat), false) + kCrLf +
                    FormatLatLonDegMinSpaced(float(airport.Lon), true) + kCrLf +
                    std::to_string(Whole(airport.Elevation * double(kMetresToFeetSingle))) + kCrLf +
                    (uncontrolled ? "Uncontrolled" : "Controlled") + kCrLf +
                    FormatVariationField(Variation(data, airport.Lon, airport.Lat)) + kCrLf +
                    std::to_string(static_cast<long long>(runways.size()) - 1);
    for (size_t r = 1; r < runways.size(); ++r)
        s += kCrLf + RunwayLine(runways[r], data, isDeparture);
    const float unicom = AirportFreq(airport, kUnicom), multicom = AirportFreq(airport, kMulticom);
    // Both airports print eight frequency lines in the same order. The destination has 0 in the
    // delivery and departure places, so the lines after them keep their position.
    const float frequencies[2][8] = {
        {AtcFreq(data, kDelivery), AtcFreq(data, kGround), AtcFreq(data, kTower), unicom, multicom,
         122.2f, AirportFreq(airport, kFreqApproach), AtcFreq(data, kDeparture)},
        {0, AtcFreq(data, kDestGround), AtcFreq(data, kDestTower), unicom, multicom, 122.2f,
         AtcFreq(data, kArrival), 0}};
    for (float freq : frequencies[isDeparture ? 0 : 1]) s += kCrLf + FormatFrequency(freq);
    return s;
}

std::string FormatProFlightRow(const PlanWaypoint& row, const PlanFileData& data,
                               bool useEarlyTurn) {
    std::string s = row.Ident + ",";
    // A negative Nav1 refers to the same navaid as its positive value. Widening before taking the
    // absolute value keeps the lowest 32-bit number from overflowing; 0 or an index past the table
    // prints "000.00".
    const long long nav = std::llabs(static_cast<long long>(row.Nav1));
    if (row.Nav1 == 0 || nav >= static_cast<long long>(data.Navaids.size()))
        s += "000.00,";
    else
        s += FormatFrequency(data.Navaids[static_cast<size_t>(nav)].Freq) + ",";
    GeoPoint p{row.Lon, row.Lat};
    // With an early turn the printed position is the point where the turn begins, not the fix
    // itself. The destination rows are written without it.
    if (useEarlyTurn)
        p = GetEarlyTurnPoint(row, data.Plan.Airplane.TurnRate, data.Plan.Airplane.TurnSpeed,
                              data.Targets.EarlyTurn, data.Targets.AtcLeadSeconds);
    s += Position(p.Lat, p.Lon) + ",";
    const double feet = Finite(row.Altitude * kMetresToFeetSingle);
    double shown = feet;
    // Kind 10 is shown in whole feet and kind 11 goes to Picture as it is. Other kinds are rounded
    // to 1000 ft when the row has a leg type, else to 500 ft: 5300 becomes 5000 or 5500.
    if (row.AltitudeKind == 10)
        shown = double(Whole(feet));
    else if (row.AltitudeKind != 11)
        shown = RoundToStep(feet, row.LegType != 0 ? 1000 : 500);
    s += Picture(shown, 1) + ", ";
    const bool ifr = data.Plan.Targets.ProFlightIfr == 1;
    // The row ends in a comma because the caller appends the center frequency and the course.
    s += !ifr ? "3," : row.NavaidValid != 0 ? "1," : "2,";
    return s;
}

std::string WriteProFlightHeader(const PlanFileData& data) {
    const FlightPlan& plan = data.Plan;
    const ExportTargets& t = plan.Targets;
    const Chart& chart = data.PlanChart;
    std::string s;
    AddLine(s, "Orvenstack Vantorplanner Output file for ProFlight ATC Genereration");
    AddLine(s);
    AddLine(s, t.ProFlightIfr != 0 ? "IFR" : "VFR");
    AddLine(s, LooseNumber(t.ProFlightAirline));
    AddLine(s, t.ProFlightCallsign + (plan.Airplane.Heavy != 0 ? "-" : ""));
    AddLine(s, std::to_string(t.PilotVoice));
    // The first row's time to the destination is the whole flight time, and a plan without rows
    // gives 00:00. Leftover seconds are dropped: 5459 s is 1 hour and 1859 s, printed as "01:30".
    const long long seconds = data.Rows.empty() ? 0 : Whole(data.Rows[0].TimeToDest);
    const long long hours = seconds / 3600;
    // One of the two runway needs reaching 5000 ft is enough for the "1".
    const bool longRunway = plan.Airplane.MinTakeoffRunway * kMetresToFeet >= 5000 ||
                            plan.Airplane.MinLandingRunway * kMetresToFeet >= 5000;
    AddLine(s, t.DepartureTime + "," + FormatWhole(hours, 2) + ":" +
                   FormatWhole((seconds - hours * 3600) / 60, 2) + ", " + (longRunway ? "1" : "0"));
    AddLine(s, std::to_string(t.Season));
    AddLine(s, Picture(plan.Route.CruiseAltitude * kMetresToFeetSingle, 1));
    AddLine(s, chart.DepAirport.Icao);
    AddLine(s, chart.DepAirport.Name + "-" + chart.DepAirport.Icao);
    AddLine(s, chart.DestAirport.Icao);
    AddLine(s, chart.DestAirport.Name + "-" + chart.DestAirport.Icao);
    return s;
}

std::string WriteProFlightWeather(const PlanFileData& data) {
    const Chart& chart = data.PlanChart;
    const auto& dep = chart.DepAirport;
    const auto& dest = chart.DestAirport;
    const WeatherAreaBox box =
        GetWeatherAreaBox(float(dep.Lon), float(dep.Lat), float(dest.Lon), float(dest.Lat),
                          kWeatherMarginNm, data.Targets.WorldBounds);
    std::string s;
    AddLine(s, FormatLatLonDegMinSpaced(box.North, false));
    AddLine(s, FormatLatLonDegMinSpaced(box.West, true));
    AddLine(s, FormatLatLonDegMinSpaced(box.South, false));
    AddLine(s, FormatLatLonDegMinSpaced(box.East, true));
    AddLine(s, "500,10,0,0");
    const auto& areas = data.Plan.WeatherAreas;
    // Stands in for all three blocks when the plan has no weather areas. The references below may
    // bind to it, so it must live as long as they do.
    const AreaWeather none;
    const AreaWeather& first = areas.empty() ? none : areas.front();
    // The middle index rounds down: of four areas it is index 1, of five index 2. A single area
    // serves as first, middle and last.
    const AreaWeather& middle = areas.empty() ? none : areas[(areas.size() - 1) / 2];
    const AreaWeather& last = areas.empty() ? none : areas.back();
    const float cruiseFt = data.Plan.Route.CruiseAltitude * kMetresToFeetSingle;
    // The surface wind of an airport lies along its runway's magnetic heading.
    const float depHeading =
        FirstRunway(chart.DepRunways).Heading + Variation(data, dep.Lon, dep.Lat);
    const float destHeading =
        FirstRunway(chart.DestRunways).Heading + Variation(data, dest.Lon, dest.Lat);
    AddLine(s, "=DepartureWe");
    WriteWeatherBlock(s, first, cruiseFt, depHeading);
    AddLine(s, "=EnrouteWe");
    WriteWeatherBlock(s, middle, cruiseFt, -500);
    AddLine(s, "=DestinationWe");
    WriteWeatherBlock(s, last, cruiseFt, destHeading);
    return s;
}

std::string ProFlightPlanText(const PlanFileData& data) {
    const PlanRoute& route = data.Plan.Route;
    std::string s = WriteProFlightHeader(data) + WriteProFlightWeather(data);
    // Both airport blocks are built once here, since the same text is repeated after the route
    // rows.
    const std::string d = FormatProFlightAirport(route.Departure, route.DepRunways, data, true);
    const std::string a = FormatProFlightAirport(route.Destination, route.DestRunways, data, false);
    AddLine(s, d);
    const auto& rows = data.Rows;
    // n is the last row before the first one of AltitudeKind 11. With that kind at index 5, rows 1
    // to 4 are written and the count is 5, the destination included. If no such row follows row 0,
    // n stays 0 and just the destination is written. Row 0 is never printed as a route row.
    size_t n = 0;
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].AltitudeKind == 11) {
            n = i - 1;
            break;
        }
    AddLine(s, std::to_string(n + 1));
    const float depLon = float(route.Departure.Lon), depLat = float(route.Departure.Lat);
    const float destLon = float(route.Destination.Lon), destLat = float(route.Destination.Lat);
    // A row closer to the departure than half the direct distance carries the departure's block.
    // With airports 300 NM apart, a row 140 NM out gets the departure and one at 150 NM the
    // destination.
    const float half = RhumbDistance(depLon, depLat, destLon, destLat) / 2;
    const std::string center = "1," + FormatFrequency(AtcFreq(data, kCenter)) + ",";
    for (size_t i = 1; i <= n; ++i) {
        const PlanWaypoint& row = rows[i];
        const float course =
            (row.SegmentType == 2 || row.SegmentType == 6) ? row.InterceptCourse : row.TrueInCourse;
        AddLine(s, FormatProFlightRow(row, data, i + 1 < rows.size()) + center +
                       Picture(Finite(course), 3));
        AddLine(s, RhumbDistance(depLon, depLat, row.Lon, row.Lat) < half ? d : a);
    }
    // The destination is made up as a row of its own so that it passes through the same
    // formatting. Its altitude stays in metres here, because FormatProFlightRow converts to feet.
    PlanWaypoint destination;
    destination.Ident = route.Destination.Icao;
    destination.Lat = destLat;
    destination.Lon = destLon;
    destination.Altitude = float(route.Destination.Elevation);
    // The final course runs from the last row written, or from row 0 when n is 0. An empty plan
    // starts from a default row, so rows[n] is not read.
    const PlanWaypoint from = rows.empty() ? PlanWaypoint{} : rows[n];
    const float course = RhumbCourse(from.Lon, from.Lat, destLon, destLat);
    AddLine(s, FormatProFlightRow(destination, data, false) + center + Picture(Finite(course), 3));
    AddLine(s, a);
    // The destination is written a second time, with fixed text in place of the center frequency
    // and the course.
    AddLine(s, FormatProFlightRow(destination, data, false) + "1,000.00,000");
    AddLine(s, a);
    return s;
}

bool WriteProFlightPlan(const PlanFileData& data) {
    // A plan that does not want this file counts as success, and no text is built for it.
    if (data.Plan.Targets.ProFlightOn != 1) return true;
    return WritePlanTextFile(data.Targets.ProFlightFolder, data.Plan.Targets.ProFlightFile,
                             ProFlightPlanText(data), kProFlightTarget);
}

}  // namespace vp
