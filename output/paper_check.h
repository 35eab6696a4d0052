// SPDX-License-Identifier: GPL-3.0-or-later
// The check every print and preview path runs before it uses the printer: is the printable
// area large enough for what is printed.
#pragma once

#include <string>

#include "output/output_state.h"
#include "platform/printer.h"

namespace vp {

// Minimum printable areas in centimetres.
inline constexpr double kChartMinWidthCm = 5, kChartMinHeightCm = 5;
inline constexpr double kPlanMinWidthCm = 13, kPlanMinHeightCm = 10;
// Printable widths up to this print the plan pages in smaller fonts.
inline constexpr double kReducedFontWidthCm = 17;

// The warning for a printable area w x h (cm) below the minimum minW x minH on the printer of
// that name (as the system names it).
std::string PaperSizeWarning(const std::string& device, double w, double h, double minW,
                             double minH);

// True when the printable area is large enough, else false after the warning. Always sets
// the plan pages' font reduction.
bool CheckPrinterPaperSize(const Printer& printer, double minWidthCm, double minHeightCm,
                           OutputState& state);

}  // namespace vp
