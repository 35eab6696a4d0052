// SPDX-License-Identifier: GPL-3.0-or-later
// The name of the user running the program, as printed charts sign it.
#pragma once

#include <string>

namespace vp {

// The account's full name, else its login; empty when neither is known.
std::string AccountUserName();

}  // namespace vp
