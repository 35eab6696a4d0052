// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/own_plan_format.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "charts/chart_upkeep.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "core/units/length_units.h"
#include "core/units/weather_units.h"
#include "output/plan_file_text.h"
#include "platform/paths.h"
#include "weather/standard_atmosphere.h"
#include "weather/weather_layers.h"

namespace vp {

namespace {

// Writes the program's own plan format: airports, a weather block per area, then the waypoint rows
// in fixed columns. WriteOwnFlightPlan prepares the folder and stores what OwnFlightPlanText
// assembles. FormatOwnWaypointLine is also used for the EFIS sections, so a change to its columns
// changes both files. The field helpers return blanks or zeros of full width where a value is
// missing, which keeps the columns in line.
std::string LayerFeet(int16_t metres) {
    return Picture(std::max<int16_t>(metres, 0) * double(kMetresToFeetSingle), 1);
}

std::string NavaidField(const PlanWaypoint& row, const PlanNavaidList& navaids) {
    if (row.Nav1 == 0) return std::string(9, ' ');
    // The sign of Nav1 is ignored here: -3 reads entry 3. Widening first keeps the lowest 32-bit
    // value from overflowing, and an index past the list gives the F field.
    const long long index = std::llabs(static_cast<long long>(row.Nav1));
    if (index >= static_cast<long long>(navaids.size())) return "F" + std::string(8, ' ');
    const PlanNavaid& n = navaids[static_cast<size_t>(index)];
    const std::string freq = PadToWidth(Picture(n.Freq, 3, 2, 2), 6);
    if (n.Kind == 8) return "N  " + freq;
    // Kind 4 is left out of both ranges and falls through to the F field.
    if ((n.Kind >= 0 && n.Kind <= 3) || (n.Kind >= 5 && n.Kind <= 7)) return "VA " + freq;
    return "F" + std::string(8, ' ');
}

std::string AltitudeField(const PlanWaypoint& row) {
    if (row.AltitudeType <= 0) return "00000  ";
    // Types 2 and 3 get plus and minus; other positive types get a blank, so the field keeps its
    // seven characters.
    const char mark = row.AltitudeType == 2 ? '+' : row.AltitudeType == 3 ? '-' : ' ';
    return PadToWidth(Picture(row.ConstraintAltitude * double(kMetresToFeetSingle), 5), 5) + mark +
           " ";
}

std::string WeatherHead(size_t i, size_t count) {
    // Tested first, so a single area is headed as the departure. Three areas give Departure,
    // EnRoute(1) and Destination.
    if (i == 0) return "; Departure";
    if (i + 1 == count) return "; Destination";
    return "; EnRoute(" + std::to_string(i) + ")";
}

}  // namespace

std::string FormatFrequency(float frequency) {
    // Written as a negation so that a NaN also ends here, along with zero and negative values.
    if (!(frequency > 0)) return "000.00";
    // Hundredths first, so .995 and above carry into the whole part.
    const double cents = std::min(std::round(double(frequency) * 100), 9.2e16);
    // The cap above keeps this cast in range. 113.996 has become 11400 by now and prints as
    // 114.00.
    const long long c = static_cast<long long>(cents);
    return std::to_string(c / 100) + "." + FormatWhole(c % 100, 2);
}

std::string FormatLatitudeField(const PlanWaypoint& row) {
    // Cutting from the right aligns the decimals: 47.458330 gets one leading blank.
    return RightChars("      " + Picture(row.Lat, 1, 6, 6), 10);
}

std::string FormatLongitudeField(const PlanWaypoint& row) {
    // One character wider than the latitude, as -122.300000 needs eleven.
    return RightChars("      " + Picture(row.Lon, 1, 6, 6), 11);
}

int FormatOwnWaypointLine(std::string& text, const PlanWaypointList& rows,
                          const PlanNavaidList& navaids, size_t index) {
    const PlanWaypoint& row = rows[index];
    // Text is appended and never cleared, so a caller can put its own column in front, as
    // OwnFlightPlanText does with the name.
    text += PadToWidth(row.Ident, 9) + FormatLatitudeField(row) + FormatLongitudeField(row) + " ";
    text += AltitudeField(row) + "000 " + NavaidField(row, navaids) + " ";
    text += row.FlyOver != 0 ? "F" : " ";
    // The airway column exists for en-route rows alone, so lines of other sections are shorter.
    if (row.PlanSection == 3) text += " " + PadToWidth(row.Airway, 6);
    text += kCrLf;
    // One line per call, which CollectSectionLines adds up for the section head.
    return 1;
}

void WriteWeatherBlock(std::string& text, const AreaWeather& area, float cruiseFt,
                       float surfaceDirection) {
    // The conversion changes the record in place, so it works on a copy and the plan keeps its
    // values.
    AreaWeather w = area;
    ConvertWeatherRecord(w, kWeatherModelFs98);
    // A direction of -400 or less, such as the -500 from OwnFlightPlanText, leaves the surface
    // wind alone. Otherwise it fills in a missing direction and raises the speed to at least 5.
    if (surfaceDirection > -400) {
        if (w.WindPresent[kSurfaceWind] < 1)
            w.WindDirection[kSurfaceWind] =
                static_cast<int16_t>(RoundHalfEven(Normalize360(surfaceDirection)));
        w.WindSpeed[kSurfaceWind] = std::max<int16_t>(w.WindSpeed[kSurfaceWind], 5);
    }
    for (int n = 1; n <= kWindLayers; ++n) {
        const size_t l = static_cast<size_t>(kWindLayers - n);
        AddLine(text, std::to_string(n) + ", " + LayerFeet(w.WindBase[l]) + ", " +
                          LayerFeet(w.WindTop[l]) + "," +
                          (w.WindLevelCode[l] >= 10 ? "gusty," : "steady,") +
                          Picture(Normalize360(w.WindDirection[l]), 1) + " , " +
                          Picture(std::max<int16_t>(w.WindSpeed[l], 0), 1) + " , " +
                          (w.WindTurbulence[l] > 70 ? "1" : "0"));
    }
    // Cloud index 2 is written first, then index 0; index 1 has no line.
    const size_t cloudLayers[] = {2, 0};
    for (int n = 1; n <= 2; ++n) {
        const size_t l = cloudLayers[n - 1];
        AddLine(text, std::to_string(n) + ", " + LayerFeet(w.CloudBase[l]) + ", " +
                          LayerFeet(w.CloudTop[l]) + ",userdefined," +
                          CloudCoverText(w.CloudCover[l]) + ", " +
                          (w.CloudTurbulence[l] > 70 ? "1, " : "0, ") + "0, " +
                          (w.CloudIcing[l] != 0 ? "1" : "0"));
    }
    for (int c = 1; c <= 4; ++c) {
        // Four heights from the ground to cruise in equal steps: for 30000 ft they are 0, 10000,
        // 20000 and 30000. A cruise altitude that is not finite gives 0 for all four.
        const float h = std::isfinite(cruiseFt) ? cruiseFt / 3 * float(c - 1) : 0;
        const double t = TemperatureAtAltitude(w.Temperature, h);
        AddLine(text, std::to_string(c) + ", " + Picture(RoundHalfEven(h), 1) + ", " +
                          Picture(t, 1, 1, 1) + ", -10");
    }
    AddLine(text, Picture(w.Visibility, 1));
    double inHg = MbToInHg(w.Qnh);
    // The negated test also catches NaN, and the upper bound keeps the cast below in range.
    if (!(inHg > 0) || inHg > 1e6) inHg = 0;
    const long long whole = static_cast<long long>(inHg);
    // The hundredths are cut, not rounded: 29.925 prints as 29.92.
    const long long hundredths = static_cast<long long>((inHg - double(whole)) * 100);
    AddLine(text, std::to_string(whole) + "." + FormatWhole(hundredths, 2) + ", 1");
}

std::string OwnFlightPlanText(const PlanFileData& data) {
    const FlightPlan& plan = data.Plan;
    const bool icaoFirst = data.Targets.IcaoFirst;
    std::string t;
    AddLine(t, ";Flightplan Generated by ");
    AddLine(t);
    AddLine(t, "From: " + FormatAirportName(plan.Route.Departure.Name, plan.Route.Departure.Icao,
                                            icaoFirst));
    AddLine(t, "To: " + FormatAirportName(plan.Route.Destination.Name, plan.Route.Destination.Icao,
                                          icaoFirst));
    AddLine(t);
    AddLine(t, ";Weather");
    const size_t areas = plan.WeatherAreas.size();
    AddLine(t, LooseNumber(static_cast<long long>(areas)));
    AddLine(t);
    const float cruiseFt = plan.Route.CruiseAltitude * kMetresToFeetSingle;
    for (size_t i = 0; i < areas; ++i) {
        AddLine(t, WeatherHead(i, areas));
        WriteWeatherBlock(t, plan.WeatherAreas[i], cruiseFt, -500);
        AddLine(t);
    }
    AddLine(t, ";Waypoints");
    // The count leaves out row 0. The cast comes before the subtraction, so an empty list gives -1
    // and not a huge unsigned number.
    AddLine(t, std::to_string(static_cast<long long>(data.Rows.size()) - 1));
    AddLine(t);
    for (size_t i = 0; i < data.Rows.size(); ++i) {
        t += PadToWidth(data.Rows[i].Name, 25);
        FormatOwnWaypointLine(t, data.Rows, data.Navaids, i);
    }
    AddLine(t);
    AddLine(t, ";End of FlightPlan");
    return t;
}

bool WriteOwnFlightPlan(const PlanFileData& data) {
    const std::string& name = data.Targets.OwnFileName;
    // An empty name means that no own file is wanted, which counts as success.
    if (name.empty()) return true;
    const std::string folder = JoinProgramPath(data.Targets.HomeFolder, "FlightPlans");
    // With an error code the directory call does not throw; the code is not read, and the result
    // comes from the file write.
    std::error_code ec;
    if (!data.Targets.HomeFolder.empty())
        std::filesystem::create_directories(NativePath(folder), ec);
    return WritePlanTextFile(folder, name + ".ovp", OwnFlightPlanText(data), kOwnPlanTarget);
}

}  // namespace vp
