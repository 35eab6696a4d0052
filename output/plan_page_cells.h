// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing routines every section of the printed plan uses: page geometry in millimetres,
// printing at a position, fitted text cells, boxes and the font check. The page's Print moves
// the text position back to the left edge, as the sections expect.
#pragma once

#include <string>
#include <string_view>

#include "output/plan_page_inputs.h"
#include "output/plan_page_surface.h"
#include "platform/canvas.h"

namespace vp {

inline constexpr double kPageLeftMm = 15;
inline constexpr const char* kSubstituteFont = "MS Sans Serif";

// Right edge R and footer rule F of the page.
double PageRight(const Canvas& c);
double PageFooterY(const Canvas& c);

// Labels, heads and titles use the larger size, the body the smaller one.
inline double HeadPoints(int reduction) {
    return 9 - reduction;
}
inline double BodyPoints(int reduction) {
    return 8 - reduction;
}
void SetFontPoints(Canvas& c, double points);

// Prints at the current position; the position then stands at the left edge, one line down.
void PagePrint(Canvas& c, std::string_view text);
void SetPrintPosition(Canvas& c, double x, double y);

enum class CellAlign : int { Left = -1, Centre = 0, Right = 1 };

double CentredTextOffset(const Canvas& c, std::string_view text, double width);
double RightTextOffset(const Canvas& c, std::string_view text, double width);

// A text fitted into the cell from x, width wide, at y; with a left rule from y to ruleBottom.
// Returns x.
double PrintCell(Canvas& c, std::string_view text, double x, double width, double y,
                 double ruleBottom, CellAlign align, bool leftRule);
void DrawCellBox(Canvas& c, double x1, double y1, double x2, double y2);
// An airport's label ("Name (ICAO)", or "ICAO (Name)") fitted into a cell `width` wide as
// PrintCell fits it: the name is shortened, so the code that tells the airport apart stays.
std::string FitAirportLabel(const Canvas& c, const std::string& name, const std::string& icao,
                            bool icaoFirst, double width);
// A bold label from x and its plain value after it, both left-aligned in a line from top to
// bottom; the value gets `room` less the label's cell.
void PrintLabelAndValue(Canvas& c, double top, double bottom, double x, double room,
                        const std::string& label, const std::string& value, bool leftRule);

// The font when the surface knows it, else the substitute after a warning.
std::string CheckFontAvailable(const PlanSurface& surface, const std::string& name);

// Number pictures of the printed plan: at least minInt digits before the point, decimals
// between minDec and maxDec (rounded half away from zero), "-" for negatives.
std::string PlanNumber(double value, int minInt, int minDec = 0, int maxDec = 0);
// Whole degrees, three digits and the degree sign ("045°").
std::string PlanDegrees(double value);

}  // namespace vp
