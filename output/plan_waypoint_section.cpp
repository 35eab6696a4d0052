// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_waypoint_section.h"

#include <cmath>

#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/text/text_formats.h"
#include "core/units/length_units.h"
#include "core/units/weather_units.h"
#include "flightplan/atmosphere.h"
#include "flightplan/plan_row_texts.h"
#include "flightplan/plan_weather.h"
#include "output/plan_airport_section.h"
#include "output/plan_page_cells.h"
#include "platform/text_fit.h"

namespace vp {

namespace {

// Draws the plan rows as boxes down the page and continues on later pages from the row index kept
// in the page state. For each row, WaypointRowCells makes the texts of the column line and
// WaypointRemarks the lines below it; PrintWaypointRow draws the former, for the heads as well.
// Column texts are tied to kNumberColumns by position: column i shows text i + 2, after the name
// and an optional second text. PrintWaypointsSection decides which rows fit and records where to
// resume.
constexpr size_t kNameCut = 74;

struct NumberColumn {
    const char* Head;
    double ExtraMm;  // added to the common column width
    CellAlign Align;
};
// The one extra width, 2 mm, is also the 2 taken off x0 in PrintWaypointRow; change both together
// or the columns no longer end at the right edge. The blanks after AR move that right-aligned head
// to the left.
constexpr std::array<NumberColumn, 10> kNumberColumns{{{"CRS", 0, CellAlign::Centre},
                                                       {"DIST", 0, CellAlign::Right},
                                                       {"AR   ", 2, CellAlign::Right},
                                                       {"ALT", 0, CellAlign::Right},
                                                       {"FPM", 0, CellAlign::Right},
                                                       {"IAS", 0, CellAlign::Right},
                                                       {"E-GS", 0, CellAlign::Right},
                                                       {"ETE", 0, CellAlign::Centre},
                                                       {"ETA", 0, CellAlign::Centre},
                                                       {"Fuel", 0, CellAlign::Right}}};

// Restriction kinds of a plan row.
enum : int32_t { kRestrictAt = 1, kRestrictAtOrAbove = 2, kRestrictAtOrBelow = 3 };

// Always measured in the plain body font, whatever is set, so that heads and rows get the same
// columns. The caller's font is put back afterwards.
double ColumnWidth(Canvas& c, int reduction) {
    const FontSpec saved = c.Font();
    SetFontPoints(c, BodyPoints(reduction));
    c.SetFontBold(false);
    const double w = c.TextWidth("888 NM") + 1.5;
    c.SetFont(saved);
    return w;
}

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A course in whole degrees, 0..359, halves to even as the design window shows courses: a
// course that rounds to north is 000, as the course column prints north.
int32_t WholeDegrees(float course) {
    return RoundHalfEven(Normalize360(course)) % 360;
}

std::string CourseDegrees(float course) {
    return PlanDegrees(WholeDegrees(course));
}

// A leg's distance in the five characters of its column: in tenths below 1000 NM, in whole miles
// from there, so that a long leg keeps its thousands rather than losing them to the cut.
std::string LegDistance(double nm) {
    // 12.34 becomes "12.3" and is padded to " 12.3". 1234.5 would need six characters in tenths,
    // so it prints as " 1235".
    const std::string tenths = PlanNumber(nm, 1, 1, 1);
    return RightChars("     " + (tenths.size() <= 5 ? tenths : PlanNumber(nm, 1)), 5);
}

// Each part has at least two digits and the first has no upper limit: 125 and 7 give "125:07".
std::string Clock(long long whole, long long part) {
    return PlanNumber(static_cast<double>(whole), 2) + ":" +
           PlanNumber(static_cast<double>(part), 2);
}

// Below the ShowMachAboveFL level the speed stays in knots; with 250, Mach starts at 25,000 ft.
// The conversion uses the weather at the row's own position and altitude.
std::string IasText(const PlanWaypoint& row, const PlanPageInputs& in) {
    const double ft = row.Altitude * kMetresToFeet;
    if (ft < in.Settings.ShowMachAboveFL * 100.0) return PlanNumber(row.IAS, 1);
    PointWeather w;
    GetWeatherAtPoint(w, row.Lon, row.Lat, row.Altitude, in.P().CurrentPlan);
    return PlanNumber(IasToMach(row.IAS, ft, w.Temperature, MbToInHg(w.Qnh)), 1, 2, 2);
}

}  // namespace

// Appends to what the text already holds, after a comma, so several entries can share one line. A
// negative course leaves out the OUTCRS part. A result can read "STDBY RIGHTHAND HOLDING OUTCRS
// 090°".
void FormatHoldingText(std::string& text, const std::string& label, int32_t present, int32_t kind,
                       int32_t turn, float course) {
    if (present == 0) return;
    if (!text.empty()) text += ", ";
    text += kind == 1 ? "STDBY" : "EXEC";
    text += turn != 0 ? " RIGHTHAND " : " LEFTHAND ";
    text += label;
    if (course >= 0) text += " OUTCRS " + CourseDegrees(course);
}

// Adding the variation turns the true course into a magnetic one, and the sum is wrapped: 350 plus
// 15 gives 5.
int32_t HoldingOutboundCourse(const PlanWaypoint& row) {
    // The stored course is the true inbound course plus 180.
    return WholeDegrees(row.HoldCourse + row.MagVar);
}

// A negative stored course means none. It is passed on as -1 because wrapping it would yield a
// valid-looking course, and FormatHoldingText would then print it.
int32_t ProcTurnOutboundCourse(const PlanWaypoint& row) {
    return row.ProcTurnMagOutCourse < 0 ? -1 : WholeDegrees(row.ProcTurnMagOutCourse);
}

// The sign after the altitude tells the kind: "=" at, "-" at or below, "+" at or above. Blanks are
// trimmed first so that the sign stands right after the altitude.
std::string RestrictionText(const PlanWaypoint& row, size_t i, size_t last) {
    if (row.AltitudeType == 0) return "";
    const std::string alt = Trimmed(FormatAltitude(
        row.ConstraintAltitude * static_cast<float>(kMetresToFeet), row.AltitudeKind, -1));
    switch (row.AltitudeType) {
        case kRestrictAt:
            return alt + "=";
        case kRestrictAtOrBelow:
            return alt + "-";
        case kRestrictAtOrAbove:
            // An at-or-above limit under one metre says nothing and is left blank, except on row 1
            // when that is also the last row.
            if (row.ConstraintAltitude >= 1 || (i == 1 && i == last)) return alt + "+";
            return "";
        default:
            return alt;
    }
}

// The index must be that of an existing row. Text 1 stays empty, and cells that don't apply stay
// empty too: the first row has no leg behind it, and a row without ground speed shows no distance,
// speeds or leg time.
WaypointRowTexts WaypointRowCells(const PlanPageInputs& in, size_t i) {
    const PlanWaypointList& rows = in.P().PlanWaypoints;
    const PlanWaypoint& row = rows[i];
    const bool moving = i > 0 && row.GS != 0;
    WaypointRowTexts t;
    // The cut counts the row number and its blank as well as the name.
    t[0] = LeftChars(PlanNumber(static_cast<double>(i), 2) + " " + row.FullName,
                     static_cast<int>(kNameCut));
    t[2] = CourseDegrees(row.MagInCourse);
    if (moving) t[3] = LegDistance(row.LegNm);
    if (i > 0) t[4] = RestrictionText(row, i, rows.size() - 1);
    t[5] = FormatAltitude(row.Altitude * static_cast<float>(kMetresToFeet), row.AltitudeKind, 0);
    if (i > 0 && row.VerticalSpeed != 0) t[6] = PlanNumber(row.VerticalSpeed, 1);
    if (moving) {
        t[7] = IasText(row, in);
        t[8] = PlanNumber(row.GS, 1);
        const long long s = std::llrint(row.LegTime);
        // The two clock columns use different units. The leg time is minutes and seconds, so 754 s
        // prints as 12:34; the time in text 10 is hours and minutes, so 5400 s prints as 01:30.
        t[9] = Clock(s / 60, s % 60);
    }
    if (row.LegTimeToDest > 0) {
        const long long m = std::llrint(row.LegTimeToDest / 60.0);
        t[10] = Clock(m / 60, m % 60);
    }
    t[11] = PlanNumber(row.FuelToDest, 1);
    return t;
}

WaypointRemarkTexts WaypointRemarks(const PlanPageInputs& in, size_t i) {
    const PlanWaypointList& rows = in.P().PlanWaypoints;
    const PlanWaypoint& row = rows[i];
    WaypointRemarkTexts out;
    out.Heading = HeadingModeName(row.HeadingMode);
    if (row.FlyOver != 0) out.Heading += " 0VF";
    // A procedure name takes precedence; the airway shows only when there is none.
    if (!row.Procedure.empty())
        out.Heading += "[" + row.Procedure + "]   ";
    else if (!row.Airway.empty())
        out.Heading += "[" + row.Airway + "]   ";

    const std::string reference =
        FormatNavaidReference(row.Nav1, row.Nav1Value, row.Nav2, row.Nav2Value, in.P().PlanNavaids);
    // The position is given in the first form that applies: a course to intercept, a navaid
    // reference, or plain coordinates.
    if (row.HeadingMode >= 100)
        out.Position = " Crs " + CourseDegrees(row.InterceptCourse + row.MagVar) +
                       " to intercept " + reference;
    else if (row.NavaidValid != 0)
        out.Position = " " + reference;
    else
        out.Position = " " + FormatLon(row.Lon, 0, in.Settings.DegreesAndMinutes) + "  " +
                       FormatLat(row.Lat, 0, in.Settings.DegreesAndMinutes);

    if (row.TocTodNm >= 0 && row.AtcFreqIndex < 22) {
        std::string prefix = "TOC at ";
        // The previous row tells climb from descent: if it was as high or higher, the point is a
        // top of descent. A result can read "TOD: D12.3 NM from ABC".
        if (i > 0) prefix = rows[i - 1].Altitude >= row.Altitude ? "TOD:" : "TOC:";
        out.Remarks = prefix + " D" + PlanNumber(row.TocTodNm, 1, 1, 1) + " NM from " + row.Ident;
    }
    FormatHoldingText(out.Remarks, "HOLDING", row.Hold, row.HoldKind, row.HoldTurn,
                      static_cast<float>(HoldingOutboundCourse(row)));
    FormatHoldingText(out.Remarks, "PROCTURN", row.ProcTurn, row.ProcTurnKind, row.ProcTurnSide,
                      static_cast<float>(ProcTurnOutboundCourse(row)));
    return out;
}

// Name and second text are always bold in the head size; only the number columns change to plain
// body text for a plan row. The font is left as the last step set it, so callers set their own
// afterwards.
void PrintWaypointRow(Canvas& c, double top, double bottom, const WaypointRowTexts& texts,
                      bool head, int reduction) {
    const double col = ColumnWidth(c, reduction);
    const double right = PageRight(c);
    const double x0 = right - 10 * col - 2;
    c.SetFontBold(true);
    SetFontPoints(c, HeadPoints(reduction));
    // The cell starts at 15 mm and is x0 - 18 wide, so it ends 3 mm before the first number
    // column.
    PrintCell(c, texts[0], kPageLeftMm, x0 - 18, top, bottom, CellAlign::Left, false);
    if (!texts[1].empty()) {
        const double w = c.TextWidth(texts[1]) + 3;
        PrintCell(c, texts[1], x0 - w, w, top, bottom, CellAlign::Left, false);
    }
    if (!head) {
        c.SetFontBold(false);
        SetFontPoints(c, BodyPoints(reduction));
    }
    double x = x0;
    for (size_t i = 0; i < kNumberColumns.size(); ++i) {
        const double w = col + kNumberColumns[i].ExtraMm;
        PrintCell(c, texts[i + 2], x, w, top, bottom, kNumberColumns[i].Align, true);
        x += w;
    }
    c.SetDrawStyle(head ? DrawStyle::Solid : DrawStyle::Dot);
    c.Line(x0, bottom, right, bottom);
    // Back to solid, or the boxes drawn next would be dotted.
    c.SetDrawStyle(DrawStyle::Solid);
}

// Returns true when the page is full and false when the rows are done and the next section may
// follow on the same page.
bool PrintWaypointsSection(Canvas& c, double limit, const PlanPageInputs& in, PlanPageState& st) {
    const int r = in.FontReduction;
    const double right = PageRight(c);
    SetFontPoints(c, BodyPoints(r));
    const double t = c.TextHeight("1");
    SetFontPoints(c, HeadPoints(r));
    const double t9 = c.TextHeight("1");
    const double titleH = c.TextHeight(kWaypointsTitle);
    const double y = c.CurrentY() + 5;
    const double top0 = y + titleH + (st.Item == 0 ? titleH / 2 : 0);
    const double top1 = top0 + t9 + 1;
    // Nothing is drawn and the state is unchanged, so the next page starts at the same row. The 15
    // mm also leave room for a first row: with t = 3.5 its test below asks for 9.5 mm, so a page
    // that gets the heads gets a row too.
    if (top1 + 15 >= limit) return true;

    SetPrintPosition(c, kPageLeftMm, y);
    if (st.Item == 0) {
        c.SetFontBold(true);
        PagePrint(c, kWaypointsTitle);
        c.SetFontBold(false);
    } else {
        PagePrint(c, std::string(" ... ") + kWaypointsTitle + " continued");
    }
    DrawCellBox(c, kPageLeftMm, top0, right, top1);
    WaypointRowTexts heads;
    heads[0] = "Waypoint Name";
    for (size_t i = 0; i < kNumberColumns.size(); ++i) heads[i + 2] = kNumberColumns[i].Head;
    PrintWaypointRow(c, top0, top1, heads, true, r);
    c.SetFontBold(true);
    SetFontPoints(c, HeadPoints(r));
    // Measured in bold head size, as the row number is printed. With the 15 mm page edge and the
    // 1.5 mm padding, n + 16.5 puts the lower lines right under the waypoint's name.
    const double n = c.TextWidth("01 ");

    SetFontPoints(c, BodyPoints(r));
    c.SetFontBold(false);
    const PlanWaypointList& rows = in.P().PlanWaypoints;
    size_t i = static_cast<size_t>(std::max(st.Item, 0));
    double y0 = top1;
    bool first = true;
    while (i < rows.size()) {
        const double b1 = y0 + t + 1;
        // Stopping here leaves i at the first row not drawn, which becomes the place to resume.
        if (first ? !(b1 + t + 1.5 < limit) : !(b1 + t + 2 < limit)) break;
        PrintWaypointRow(c, y0 + 0.5, b1 + 0.5, WaypointRowCells(in, i), false, r);
        const WaypointRemarkTexts remarks = WaypointRemarks(in, i);
        c.SetFontBold(true);
        SetFontPoints(c, BodyPoints(r));
        const std::string heading = FitTextToWidth(c, remarks.Heading, right - 35);
        SetPrintPosition(c, n + 16.5, b1 + 1.5);
        PagePrint(c, heading);
        const double hw = c.TextWidth(heading);
        // PagePrint has moved to the next line, so the position is set again at the same height, 1
        // mm after the heading. The width that remains ends 0.5 mm before the right edge.
        SetPrintPosition(c, hw + n + 17.5, b1 + 1.5);
        PagePrint(c, FitTextToWidth(c, remarks.Position, right - 18 - hw - n));
        double bottom = b1 + t + 1.5;
        if (!remarks.Remarks.empty()) {
            SetPrintPosition(c, n + 16.5, b1 + t + 1.5);
            PagePrint(c, FitTextToWidth(c, remarks.Remarks, right - 18 - n));
            // A remarks line makes the row taller by one text height and half a millimetre.
            bottom = b1 + 2 * t + 2;
        }
        c.SetFontBold(false);
        // The box comes last because its height depends on whether there were remarks; its bottom
        // is the top of the next row.
        DrawCellBox(c, kPageLeftMm, y0, right, bottom);
        y0 = bottom;
        first = false;
        ++i;
    }
    // A plan without rows gets here at once, with only the title and heads drawn.
    if (i >= rows.size()) {
        // The next section starts below the last row's box (its lines end at its top corner).
        SetPrintPosition(c, kPageLeftMm, y0);
        st.Section = kPrintDestination;
        return false;
    }
    // If rows 0 to 11 fitted, Item becomes 12, and the next page opens with the "continued" title
    // and row 12.
    st.Item = static_cast<int32_t>(i);
    const double x = c.ScaleWidth() - 10 - c.TextWidth(kContinuedOnNextPage);
    // Below the last row's box (the box lines end at its top corner).
    SetPrintPosition(c, x, y0 + 1.5);
    PagePrint(c, kContinuedOnNextPage);
    return true;
}

}  // namespace vp
