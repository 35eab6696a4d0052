// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a printed text to a width.
#pragma once

#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace vp {

// The text cut from the right until it is no wider than width (surface units); one character
// always stays, so a title never vanishes.
std::string FitTextToWidth(const Canvas& surface, std::string_view text, double width);

}  // namespace vp
