// SPDX-License-Identifier: GPL-3.0-or-later
// The font families the program names on its pages and maps ("Arial", "MS Sans Serif",
// "Arial Narrow", "Courier New") and the installed fonts that answer them where the machine has
// no font of that name. The set-up script installs the Liberation fonts, made with the widths of
// the Windows fonts, so text laid out in twips for Arial fits as it was designed.
#pragma once

#include <vector>

namespace vp {

struct FontAnswer {
    const char* Family;                // the name the program asks for
    std::vector<const char*> Answers;  // installed families that stand in, best first
};

// The table of stand-ins.
const std::vector<FontAnswer>& FontAnswers();
// Tells Qt the stand-ins; a family present on the machine is still used itself.
void InstallFontAnswers();

}  // namespace vp
