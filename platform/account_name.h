// SPDX-License-Identifier: GPL-3.0-or-later
// The name of the user running the program, as printed charts sign it, and the names of
// other accounts.
#pragma once

#include <sys/types.h>

#include <string>

namespace vp {

// The account's full name, else its login; empty when neither is known.
std::string AccountUserName();

// The login of the account with this id ("daemon"); its number where it has none.
std::string AccountLoginOf(uid_t account);

}  // namespace vp
