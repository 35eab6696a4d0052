// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_info_section.h"

#include <array>
#include <cmath>

#include "charts/chart_upkeep.h"
#include "core/units/length_units.h"
#include "flightplan/atmosphere.h"
#include "flightplan/flight_plan.h"
#include "flightplan/vertical_profile.h"
#include "output/plan_page_cells.h"

namespace vp {

namespace {

// Lays out one block of the printed plan as a stack of boxes, each starting at or just below the
// bottom of the one before. PrintFlightInfoSection first checks that the whole block fits, then
// places cells from measured text heights, so a height must be measured after its font size is
// set. The trip totals come from the first plan row, the speeds and rates from the airplane data.
// SpeedRow fills one line of the speed table per call. At the end the page state and text position
// are handed on to the next section.
constexpr const char* kTitle = "1) Flight Information";
constexpr double kStandardInHg = 29.92;
constexpr double kStandardCelsius = 15;

struct Box {
    double Top, Bottom;
};

std::string Knots(double v) {
    return PlanNumber(v, 1) + " KTS";
}

// Altitude and temperature matter only for Mach, which is worked out at standard pressure and
// shown with two decimals, such as "0.78 Mach".
std::string MachOrKnots(bool mach, double speed, double ft, double celsius) {
    if (!mach) return Knots(speed);
    return PlanNumber(IasToMach(speed, ft, celsius, kStandardInHg), 1, 2, 2) + " Mach";
}

// An index outside the list gives 0 degrees, so SpeedRow can ask without checking. With no weather
// areas, last is -1 and last / 2 truncates to 0, and all three lookups still return 0.
float AreaTemperature(const FlightPlan& p, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(p.WeatherAreas.size())) return 0;
    return p.WeatherAreas[static_cast<size_t>(index)].Temperature;
}

// The cells stand in the order of speedHeads, with the line's name first, so the two lists must
// change together. h, f and e are all in feet: cruise altitude, optimal flight level and
// destination elevation.
std::array<std::string, 7> SpeedRow(const PlanPageInputs& in, bool tas) {
    const FlightPlan& p = in.P().CurrentPlan;
    const AirplaneData& a = in.Airplane();
    const double h = p.Route.CruiseAltitude * kMetresToFeet;
    const double f = a.OptimalFlightLevel * 100.0;
    const double e = p.Route.Destination.Elevation * kMetresToFeet;
    const int32_t last = static_cast<int32_t>(p.WeatherAreas.size()) - 1;
    // The middle area is found by integer division: five areas give last = 4 and index 2, four
    // areas give last = 3 and index 1.
    const float tFirst = AreaTemperature(p, 0), tMid = AreaTemperature(p, last / 2),
                tLast = AreaTemperature(p, last);
    // Both speeds derive from the stall speed: 100 knots gives an approach at 180 and a final at
    // 140.
    const double approach = a.StallSpeed * 1.75 + 5, final = a.StallSpeed * 1.35 + 5;
    if (!tas) {
        const bool mach = a.MachSpeeds == 1;
        return {"IAS/Mach",
                Knots(a.StallSpeed),
                MachOrKnots(mach, a.ClimbSpeed, h / 2, tFirst),
                MachOrKnots(mach, a.CruiseSpeed, h, tMid),
                MachOrKnots(mach, a.DescentSpeed, h / 2, tLast),
                Knots(approach),
                Knots(final)};
    }
    // The cruise speed is first converted at the optimal flight level in standard conditions.
    // ReduceAirspeed then takes it from that altitude to the planned one, using the
    // TasDepreciation setting.
    const float cruise =
        ReduceAirspeed(IasToTas(a.CruiseSpeed, f, kStandardCelsius, kStandardInHg),
                       static_cast<float>(f), static_cast<float>(h), in.Settings.TasDepreciation);
    return {"TAS",
            "---",
            Knots(IasToTas(a.ClimbSpeed, h / 2, tMid, kStandardInHg)),
            Knots(cruise),
            Knots(IasToTas(a.DescentSpeed, h / 2, tLast, kStandardInHg)),
            Knots(IasToTas(approach, e, tLast, kStandardInHg)),
            Knots(IasToTas(final, e, tLast, kStandardInHg))};
}

// Rounds to whole seconds first, then drops the seconds left over: 5025 s is 1 h and 1425 s, which
// prints as "1 h  23 min".
std::string HoursMinutes(float seconds) {
    const long long s = std::llrint(seconds);
    return PlanNumber(static_cast<double>(s / 3600), 1) + " h  " +
           PlanNumber(static_cast<double>((s % 3600) / 60), 2) + " min";
}

}  // namespace

std::string CallsignText(const FlightPlan& plan, const AirplaneData& airplane) {
    const AtcSetup& atc = plan.Atc;
    std::string s =
        IsNoCallsign(atc.Callsign) ? atc.FlightNumber : atc.Callsign + " " + atc.FlightNumber;
    if (airplane.Heavy) s += " Heavy";
    return s;
}

bool PrintFlightInfoSection(Canvas& c, double limit, const PlanPageInputs& in, PlanPageState& st) {
    const int r = in.FontReduction;
    const FlightPlan& plan = in.P().CurrentPlan;
    const PlanWaypointList& rows = in.P().PlanWaypoints;
    // Stands in for the first row when the plan has none, so the totals print from a default row
    // instead of reading an empty list.
    static const PlanWaypoint kNoRow;
    const PlanWaypoint& takeOff = rows.empty() ? kNoRow : rows.front();
    const double right = PageRight(c), x = kPageLeftMm;

    SetFontPoints(c, HeadPoints(r));
    const double t9 = c.TextHeight(kTitle);
    // The block takes 11 mm plus 5.5 title lines and 3 body lines. With t9 = 4 and t8 = 3.5 that
    // is 43.5 mm, against the 52 mm asked for here. Testing before the first print is what keeps a
    // page without room untouched.
    if (c.CurrentY() + 20 + 8 * t9 >= limit) {
        st.Section = kPrintFinished;
        return true;
    }
    const double y = c.CurrentY() + 5;
    SetPrintPosition(c, x, y);
    c.SetFontBold(true);
    PagePrint(c, kTitle);
    c.SetFontBold(false);

    // Airports.
    const Box airports{y + 1.5 * t9, y + 1.5 * t9 + t9 + 1};
    const double half = (right - x) / 2;
    const bool icao = in.Settings.IcaoFirst;
    const AirportRecord &dep = plan.Route.Departure, &dest = plan.Route.Destination;
    PrintLabelAndValue(c, airports.Top, airports.Bottom, x, half,
                       "Dept:", FormatAirportName(dep.Name, dep.Icao, icao), false);
    PrintLabelAndValue(c, airports.Top, airports.Bottom, x + half, half,
                       "Dest:", FormatAirportName(dest.Name, dest.Icao, icao), true);
    DrawCellBox(c, x, airports.Top, right, airports.Bottom);

    // Call sign and totals.
    SetFontPoints(c, BodyPoints(r));
    // A seventh of the width is the grid for the lower boxes: the call sign takes three columns
    // and each total one, and the speed table uses all seven.
    const double col = (right - x) / 7;
    const Box figures{airports.Bottom, airports.Bottom + 2 * t9 + 1};
    c.SetFontBold(true);
    PrintCell(c, "Callsign", x, 3 * col, figures.Top, figures.Bottom, CellAlign::Left, false);
    const char* heads[] = {"Distance", "Est. Time", "Cruise Alt.", "Fuel"};
    for (int i = 0; i < 4; ++i)
        PrintCell(c, heads[i], x + (3 + i) * col, col, figures.Top, figures.Bottom,
                  CellAlign::Centre, true);
    const double valueY = figures.Top + t9;
    PrintCell(c, CallsignText(plan, in.Airplane()), x, 3 * col, valueY, valueY, CellAlign::Left,
              false);
    c.SetFontBold(false);
    // Adding 50 before the integer division rounds to the nearest hundred feet: 34,960 becomes
    // 35,010 and prints as FL350.
    const long long cruiseFl = std::llrint(plan.Route.CruiseAltitude * kMetresToFeet + 50) / 100;
    const std::string values[] = {PlanNumber(takeOff.RemainingNm, 1, 1, 1) + " NM",
                                  HoursMinutes(takeOff.TimeToDest),
                                  "FL" + PlanNumber(static_cast<double>(cruiseFl), 1),
                                  PlanNumber(takeOff.FuelToDest, 1) + " Lbs"};
    for (int i = 0; i < 4; ++i)
        PrintCell(c, values[i], x + (3 + i) * col, col, valueY, valueY, CellAlign::Centre, false);
    DrawCellBox(c, x, figures.Top, right, figures.Bottom);

    // Airplane.
    SetFontPoints(c, HeadPoints(r));
    const AirplaneData& a = in.Airplane();
    const Box plane{figures.Bottom + 1.5, figures.Bottom + 1.5 + t9 + 0.5};
    PrintLabelAndValue(c, plane.Top, plane.Bottom, x, 3 * col, "Airplane:", a.Name, false);
    // Rates are held in thousands of feet per minute, so 2.5 prints as 2500 FPM.
    PrintLabelAndValue(c, plane.Top, plane.Bottom, x + 3 * col, 2 * col,
                       "Climb Rate:", PlanNumber(a.ClimbRate * 1000.0, 1) + " FPM", true);
    PrintLabelAndValue(c, plane.Top, plane.Bottom, x + 5 * col, 2 * col,
                       "Descent Rate:", PlanNumber(a.DescentRate * 1000.0, 1) + " FPM", true);
    DrawCellBox(c, x, plane.Top, right, plane.Bottom);

    // Speeds.
    SetFontPoints(c, BodyPoints(r));
    // Measured again because the body font is now set; the table's lines are spaced by this
    // height, not by t9.
    const double t8 = c.TextHeight(kTitle);
    const Box speeds{plane.Bottom, plane.Bottom + 3 * t8 + 2};
    const char* speedHeads[] = {"Speeds",  "Stall",    "Climb",   "Cruise",
                                "Descent", "Approach", "On Final"};
    c.SetFontBold(true);
    for (int i = 0; i < 7; ++i)
        PrintCell(c, speedHeads[i], x + i * col, col, speeds.Top, speeds.Bottom, CellAlign::Centre,
                  i > 0);
    c.SetFontBold(false);
    for (int line = 0; line < 2; ++line) {
        const double ly = speeds.Top + (line + 1) * t8;
        const std::array<std::string, 7> cells = SpeedRow(in, line == 1);
        for (int i = 0; i < 7; ++i)
            PrintCell(c, cells[static_cast<size_t>(i)], x + i * col, col, ly, speeds.Bottom,
                      CellAlign::Centre, true);
    }
    DrawCellBox(c, x, speeds.Top, right, speeds.Bottom);
    // The box's last stroke ends at its top left corner, so the position is set below the table
    // for whatever is drawn next.
    SetPrintPosition(c, x, speeds.Bottom);
    c.SetFontBold(false);
    st.Section = kPrintDeparture;
    return false;
}

}  // namespace vp
