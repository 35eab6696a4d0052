// Plain file names from free text: the characters a file system gives a meaning to replaced.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vp {

// Each \ / : * ? " < > | replaced by "_"; every other character kept.
std::string ReplaceFileNameChars(const std::string& text);

}  // namespace vp
