// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_page_cells.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_upkeep.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "platform/message_service.h"
#include "platform/text_fit.h"

namespace vp {

namespace {
// Turns cell coordinates into lines and text on a canvas and formats the numbers that go into
// them. PrintCell is the centre: it fits the text, places it by alignment and prints it through
// PagePrint, and PrintLabelAndValue builds on it. Text is measured in the canvas's current font,
// so callers set size and weight before they print or measure. The plan and airplane accessors
// supply the data the sections read.
constexpr double kCellPadMm = 1.5;
constexpr double kCellTopMm = 0.5;
}  // namespace

bool PlanPrintFinished(const PlanPageState& s) {
    switch (s.Section) {
        case kPrintNotStarted:
        case kPrintFlightInfo:
        case kPrintDeparture:
        case kPrintWaypoints:
        case kPrintDestination:
        case kPrintAllDrawn:
            return false;
        // Besides kPrintFinished this catches 1, which has no section of its own, and negative
        // numbers.
        default:
            return true;
    }
}

// Without a plan set, callers get a shared empty state, so they can read through the reference
// without a null test.
const PlanState& PlanPageInputs::P() const {
    static const PlanState kEmpty;
    return Plans ? *Plans : kEmpty;
}

const AirplaneData& PlanPageInputs::Airplane() const {
    const PlanState& p = P();
    return p.GeneratedAirplane ? *p.GeneratedAirplane : p.CurrentPlan.Airplane;
}

// Leaves a 10 mm margin: a scale from 0 with a width of 210 puts the edge at 200.
double PageRight(const Canvas& c) {
    return c.ScaleLeft() + c.ScaleWidth() - 10;
}

double PageFooterY(const Canvas& c) {
    return c.ScaleTop() + c.ScaleHeight() - 15 - 7;
}

// Changes a copy of the current font, so its name and weight survive a change of size.
void SetFontPoints(Canvas& c, double points) {
    FontSpec f = c.Font();
    f.sizePoints = points;
    c.SetFont(f);
}

void PagePrint(Canvas& c, std::string_view text) {
    c.Print(text);
    c.SetCurrentX(c.ScaleLeft());
}

void SetPrintPosition(Canvas& c, double x, double y) {
    c.SetCurrentX(x);
    c.SetCurrentY(y);
}

double CentredTextOffset(const Canvas& c, std::string_view text, double width) {
    return (width - c.TextWidth(text)) / 2;
}

double RightTextOffset(const Canvas& c, std::string_view text, double width) {
    return (width - kCellPadMm) - c.TextWidth(text);
}

// Fitting to the width less the padding keeps each alignment inside the cell. In a cell 20 wide, a
// text 10 wide starts at 1.5 when left-aligned, at 5 when centred and at 8.5 when right-aligned.
double PrintCell(Canvas& c, std::string_view text, double x, double width, double y,
                 double ruleBottom, CellAlign align, bool leftRule) {
    if (leftRule) c.Line(x, y, x, ruleBottom);
    const std::string t = FitTextToWidth(c, text, width - kCellPadMm);
    switch (align) {
        case CellAlign::Left:
            SetPrintPosition(c, x + kCellPadMm, y + kCellTopMm);
            break;
        case CellAlign::Centre:
            SetPrintPosition(c, x + CentredTextOffset(c, t, width), y + kCellTopMm);
            break;
        case CellAlign::Right:
            SetPrintPosition(c, x + RightTextOffset(c, t, width), y + kCellTopMm);
            break;
    }
    PagePrint(c, t);
    return x;
}

std::string FitAirportLabel(const Canvas& c, const std::string& name, const std::string& icao,
                            bool icaoFirst, double width) {
    std::string shown = name;
    std::string label = FormatAirportName(shown, icao, icaoFirst);
    // Drops one character at a time, with any blanks then left at the end, and rebuilds the label
    // until it fits. An empty name ends the loop even if the code alone is still too wide.
    while (!shown.empty() && std::fabs(c.TextWidth(label)) > width - kCellPadMm) {
        shown.pop_back();
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        label = FormatAirportName(shown, icao, icaoFirst);
    }
    return label;
}

void DrawCellBox(Canvas& c, double x1, double y1, double x2, double y2) {
    c.Line(x1, y1, x2, y1);
    c.Line(x2, y1, x2, y2);
    c.Line(x2, y2, x1, y2);
    c.Line(x1, y2, x1, y1);
}

void PrintLabelAndValue(Canvas& c, double top, double bottom, double x, double room,
                        const std::string& label, const std::string& value, bool leftRule) {
    c.SetFontBold(true);
    // Measured in bold, as the label is printed. The added padding is what PrintCell takes off
    // again, so the label's cell is just wide enough for it.
    const double w = c.TextWidth(label) + kCellPadMm;
    PrintCell(c, label, x, w, top, bottom, CellAlign::Left, leftRule);
    c.SetFontBold(false);
    PrintCell(c, value, x + w, room - w, top, bottom, CellAlign::Left, false);
}

std::string CheckFontAvailable(const PlanSurface& surface, const std::string& name) {
    const std::vector<std::string> fonts = surface.Fonts();
    // The name must match exactly, including case. The substitute itself is not looked up in the
    // list.
    if (std::find(fonts.begin(), fonts.end(), name) != fonts.end()) return name;
    ShowMessage("Font '" + name + "' nor found ! Substituting '" + kSubstituteFont + "'",
                MsgButtons::Ok, MsgIcon::Warning);
    return kSubstituteFont;
}

std::string PlanNumber(double value, int minInt, int minDec, int maxDec) {
    const std::string digits = FormatDecimal(value, minInt, minDec, maxDec);
    // A value that rounds to zero loses its sign: -0.3 without decimals prints as "0", not "-0".
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + digits;
}

std::string PlanDegrees(double value) {
    return PlanNumber(value, 3) + kDegreeSign;
}

}  // namespace vp
