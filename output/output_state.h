// SPDX-License-Identifier: GPL-3.0-or-later
// What the print dialog holds and other parts read also while it is closed (title, choice,
// orientation, colour fill), and the font reduction of the flight-plan pages set by the last
// paper check. One owned object instead of a hidden dialog.
#pragma once

#include <string>

#include "platform/printer.h"

namespace vp {

enum class PrintChoice { CurrentChart, Flightplan };

struct PrintDialogModel {
    std::string Title;
    PrintChoice Choice = PrintChoice::CurrentChart;
    PaperOrientation Orientation = PaperOrientation::Landscape;
    bool UseColour = false;
    bool ColourEnabled = true;
};

struct OutputState {
    PrintDialogModel Dialog;
    // 1 when the last checked printable width was 17 cm or less (smaller plan fonts).
    int PrintFontReduction = 0;
};

}  // namespace vp
