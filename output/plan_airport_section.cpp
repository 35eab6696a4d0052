// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_airport_section.h"

#include <array>

#include "charts/chart_navaid_lookups.h"
#include "charts/chart_upkeep.h"
#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "core/units/length_units.h"
#include "core/world/world_data.h"
#include "output/plan_page_cells.h"

namespace vp {

namespace {

// Draws one airport section of the printed plan, resumable over several pages. PrintAirportSection
// picks the airport and its runway table; PrintAirportDetails draws the title and boxes once, then
// as many runway lines as fit. PlanPageState::Item carries the progress: 0 means nothing is drawn
// yet, a higher value is the next runway index. A true result asks for a new page and another call
// with the same state. Nothing here sets Item back to 0, so a following section needs that done
// first, or it would print as continued.
constexpr int kClearanceSlot = 5;
constexpr double kRunwayLeft = 20;

// Slots and Heads run in parallel: Heads[i] captions the value of Atc.Freq[Slots[i]].
struct FrequencyColumns {
    std::array<int, 4> Slots;
    std::array<const char*, 4> Heads;
};
// The heads are the plan window's captions of those frequency slots.
constexpr FrequencyColumns kDepartureColumns{{1, 2, 3, 4},
                                             {"Ramp", "Ground", "Tower", "Departure"}};
constexpr FrequencyColumns kDestinationColumns{{21, 22, 23, 24},
                                               {"Arrival", "Tower", "Ground", "Ramp"}};

struct RunwayColumn {
    const char* Head;
    double Units;  // of the table's twelfth
    CellAlign Align;
};
// The units add up to 12 (1 + 2 + 2 + 1 + 4.7 + 1.3), the divisor in PrintRunwayLine, so the
// columns fill the box exactly. The order must match the texts RunwayTexts returns.
constexpr std::array<RunwayColumn, 6> kRunwayColumns{{{"RWY", 1, CellAlign::Centre},
                                                      {"Extent", 2, CellAlign::Centre},
                                                      {"Surface", 2, CellAlign::Centre},
                                                      {"Hdg", 1, CellAlign::Centre},
                                                      {"ILS", 4.7, CellAlign::Left},
                                                      {"Freq", 1.3, CellAlign::Centre}}};

std::string AtisFrequencies(const AirportRecord& a) {
    std::string s;
    // Entry 0 is skipped, and the second bound keeps the index within the slots even when
    // FreqCount is larger.
    for (int32_t i = 1; i <= a.FreqCount && i < kAirportFrequencySlots; ++i) {
        const AirportFrequency& f = a.Freq[static_cast<size_t>(i)];
        if (f.Kind != kFreqAtis) continue;
        if (!s.empty()) s += " ";
        s += FormatComFrequency(f.Mhz, -1, 0);
    }
    return s;
}

// Frequency and position boxes of an airport section that starts on this page.
void PrintAirportBoxes(Canvas& c, double t, const std::string& title, const AirportRecord& airport,
                       const FrequencyColumns& columns, const PlanPageInputs& in) {
    const double x = kPageLeftMm, right = PageRight(c);
    const int r = in.FontReduction;
    c.SetFontBold(true);
    PagePrint(c, title);
    SetFontPoints(c, BodyPoints(r));
    c.SetFontBold(false);

    // Eighths of the width: two each for the airport and ATIS, one for each of the four
    // frequencies.
    const double col = (right - x) / 8;
    const double top = c.CurrentY() + 1.5, bottom = top + 2 * t + 1;
    c.SetFontBold(true);
    PrintCell(c, "Airport", x, 2 * col, top, bottom, CellAlign::Left, false);
    PrintCell(c, "ATIS", x + 2 * col, 2 * col, top, bottom, CellAlign::Left, true);
    for (int i = 0; i < 4; ++i)
        PrintCell(c, columns.Heads[static_cast<size_t>(i)], x + (4 + i) * col, col, top, bottom,
                  CellAlign::Centre, true);
    c.SetFontBold(false);
    // Depends on the cursor the caption cells leave, so the captions must be printed first.
    const double valueY = c.CurrentY() - 0.5;
    PrintCell(c, FitAirportLabel(c, airport.Name, airport.Icao, in.Settings.IcaoFirst, 2 * col), x,
              2 * col, valueY, valueY, CellAlign::Left, false);
    PrintCell(c, AtisFrequencies(airport), x + 2 * col, 2 * col, valueY, valueY, CellAlign::Left,
              false);
    const FlightPlan& plan = in.P().CurrentPlan;
    for (int i = 0; i < 4; ++i) {
        const int slot = columns.Slots[static_cast<size_t>(i)];
        PrintCell(c, FormatDecimal(plan.Atc.Freq[static_cast<size_t>(slot)], 3, 2, 2),
                  x + (4 + i) * col, col, valueY, valueY, CellAlign::Centre, false);
    }
    DrawCellBox(c, x, top, right, bottom);

    const double pTop = bottom, pBottom = bottom + t + 1;
    const float lon = static_cast<float>(airport.Lon), lat = static_cast<float>(airport.Lat);
    const bool dm = in.Settings.DegreesAndMinutes;
    PrintLabelAndValue(
        c, pTop, pBottom, x, 4 * col,
        "Location: ", FormatLon(airport.Lon, 0, dm) + "   " + FormatLat(airport.Lat, 0, dm), false);
    PrintLabelAndValue(c, pTop, pBottom, x + 4 * col, 2 * col,
                       "Elevation: ", PlanNumber(airport.Elevation * kMetresToFeet, 1) + " MSL",
                       true);
    PrintLabelAndValue(c, pTop, pBottom, x + 6 * col, 2 * col,
                       "Magvar: ", FormatMagVar(in.Env.GridVariation(lon, lat)), true);
    DrawCellBox(c, x, pTop, right, pBottom);
    c.SetFontBold(false);
    // The runway table's head starts at this position, so the cursor must end at the lower edge of
    // the second box.
    SetPrintPosition(c, x, pBottom);
}

std::string SurfaceName(const PlanPageInputs& in, int32_t surface) {
    // Without world tables, or with an index outside the table, the cell stays empty.
    if (!in.Env.World || surface < 0 ||
        surface >= static_cast<int32_t>(std::tuple_size_v<RunwaySurfaceTable>))
        return "";
    return in.Env.World->RunwaySurfaces[static_cast<size_t>(surface)].Name;
}

// Extent takes threshold 0 off the length, so 3000 with a threshold of 300 counts as 2700. Heading
// plus variation is brought back into the circle: 355 + 8 = 363 becomes 3. hasIls tells the caller
// whether an ILS was found, which decides if the Freq cell is printed.
std::array<std::string, 6> RunwayTexts(const RunwayRecord& rw, const PlanPageInputs& in,
                                       bool& hasIls) {
    ChartNavaid ils;
    hasIls = FindRunwayIls(in.P().PlanChart.Navaids, rw, ils, in.Env) > 0;
    const float variation =
        in.Env.GridVariation(static_cast<float>(rw.Lon), static_cast<float>(rw.Lat));
    return {rw.Designator[0],
            PlanNumber(rw.Length - rw.Threshold[0], 1) + " * " + PlanNumber(rw.Width, 1),
            SurfaceName(in, rw.Surface),
            PlanDegrees(Normalize360(rw.Heading + variation)),
            hasIls ? ils.KindText + " " + ils.Ident + " " + ils.Name : "",
            hasIls ? FormatDecimal(ils.Frequency, 3, 1, 2) : ""};
}

// One line of the runway table (the head when texts are the heads) in a box from top.
double PrintRunwayLine(Canvas& c, double top, double t, const std::array<std::string, 6>& texts,
                       bool withFreq) {
    const double right = PageRight(c), unit = (right - kRunwayLeft) / 12;
    const double bottom = top + t + 1;
    double x = kRunwayLeft;
    for (size_t i = 0; i < kRunwayColumns.size(); ++i) {
        const RunwayColumn& col = kRunwayColumns[i];
        const double w = col.Units * unit;
        // Only the last cell can be left out; the box still spans the full width.
        if (i + 1 < kRunwayColumns.size() || withFreq)
            PrintCell(c, texts[i], x, w, top, bottom, col.Align, i > 0);
        x += w;
    }
    DrawCellBox(c, kRunwayLeft, top, right, bottom);
    return bottom;
}

}  // namespace

std::string DepartureTitleWithClearance(const std::string& title, const PlanPageInputs& in) {
    const float clearance = in.P().CurrentPlan.Atc.Freq[kClearanceSlot];
    // An exact comparison: the clearance is named only when the slot differs from its configured
    // default.
    if (clearance == DefaultAtcFrequency(kClearanceSlot, in.Settings.AtcDefaults)) return title;
    return title + "  -  contact Clearance at " +
           FormatComFrequency(clearance, 0, in.Settings.Use025Spacing);
}

bool PrintAirportSection(Canvas& c, double limit, const std::string& title, AirportKind kind,
                         const PlanPageInputs& in, PlanPageState& st) {
    const PlanRoute& route = in.P().CurrentPlan.Route;
    const std::string full = title + " Information";
    // kind is not passed on: PrintAirportDetails recognises the departure by the title's leading
    // "2".
    if (kind == AirportKind::Dept)
        return PrintAirportDetails(c, limit, full, route.Departure, route.DepRunways, in, st);
    return PrintAirportDetails(c, limit, full, route.Destination, route.DestRunways, in, st);
}

bool PrintAirportDetails(Canvas& c, double limit, const std::string& fullTitle,
                         const AirportRecord& airport, const Table1<RunwayRecord>& runways,
                         const PlanPageInputs& in, PlanPageState& st) {
    const int r = in.FontReduction;
    SetFontPoints(c, BodyPoints(r));
    // Measured in the body font, before the switch to the head font, because the boxes and table
    // lines are sized from it.
    const double t = c.TextHeight(fullTitle);
    const double need = t + 5 + (st.Item == 0 ? t / 2 : 0) + 4 + 4 * t;
    // Returns before anything is drawn and with Item unchanged, so the next page starts at the
    // same place. With t = 4 the section needs 31 at its start and 29 when continued.
    if (c.CurrentY() + need >= limit) return true;

    c.SetFontBold(false);
    SetFontPoints(c, HeadPoints(r));
    SetPrintPosition(c, kPageLeftMm, c.CurrentY() + 5);
    const bool continued = st.Item > 0;
    if (!continued) {
        const bool departure = fullTitle.rfind("2", 0) == 0;
        const std::string title =
            departure ? DepartureTitleWithClearance(fullTitle, in) : fullTitle;
        PrintAirportBoxes(c, t, title, airport, departure ? kDepartureColumns : kDestinationColumns,
                          in);
        // Runways count from 1; a value above 0 also keeps the boxes from being drawn again on the
        // next page.
        st.Item = 1;
    } else {
        SetPrintPosition(c, 21, c.CurrentY());
        PagePrint(c, fullTitle + " ... " + " continued");
    }

    SetFontPoints(c, BodyPoints(r));
    std::array<std::string, 6> heads;
    for (size_t i = 0; i < heads.size(); ++i) heads[i] = kRunwayColumns[i].Head;
    c.SetFontBold(true);
    double bottom = PrintRunwayLine(c, c.CurrentY(), t, heads, true);
    c.SetFontBold(false);
    const int32_t last = runways.UpperBound();
    int32_t i = st.Item;
    bool first = true;
    while (i <= last) {
        // A line takes t + 1 and the continuation note below it another 1.5 + t, hence the reserve
        // of 2 * t + 3. The first line of a call gets a looser test, as Item moves forward only
        // when a line is drawn. With t = 4 and limit 270, the first line fits down to bottom =
        // 266, later ones to 259.
        if (first ? t + bottom > limit : 2 * t + bottom + 3 > limit) break;
        bool hasIls = false;
        const std::array<std::string, 6> texts =
            RunwayTexts(runways[static_cast<size_t>(i)], in, hasIls);
        bottom = PrintRunwayLine(c, bottom, t, texts, hasIls);
        first = false;
        ++i;
    }
    SetPrintPosition(c, kPageLeftMm, bottom);
    // Also reached with no runways at all, where only the table head is printed.
    if (i > last) return false;
    st.Item = i;
    const double x = c.ScaleWidth() - 10 - c.TextWidth(kContinuedOnNextPage);
    SetPrintPosition(c, x, bottom + 1.5);
    PagePrint(c, kContinuedOnNextPage);
    return true;
}

}  // namespace vp
