// Plain file names from free text: the characters a file system gives a meaning to replaced.
// The one rule for every name the program makes from a text, whether it comes from the user
// (export file names) or from outside (names carried by an imported package).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vp {

// Characters no file name may hold (\ / : * ? " < > | and control characters) become "_",
// trailing dots and blanks become "_", and a device name (CON, NUL, COM1 ...) gets a "_".
// Every other character, 8-bit ones too, is kept.
std::string ReplaceFileNameChars(const std::string& text);

}  // namespace vp
