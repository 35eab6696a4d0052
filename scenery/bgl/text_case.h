// SPDX-License-Identifier: GPL-3.0-or-later
// Upper and lower case of Windows-1252 text, as the scenery files' names are written.
#pragma once

#include <string>

namespace vp {

unsigned char UpperChar(unsigned char c);
unsigned char LowerChar(unsigned char c);
std::string UpperText(const std::string& text);

}  // namespace vp
