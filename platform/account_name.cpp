// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/account_name.h"

#include <cstdlib>
#include <vector>

#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#endif

namespace vp {

// Finds account names in the system's user database and falls back step by step. The user's own
// name is the full name, then the login, then the environment, then empty; another account's is
// its login or else its number.
std::string AccountUserName() {
#if !defined(_WIN32)
    if (const passwd* pw = getpwuid(getuid())) {
        // The full name is the first comma-separated field of the account's comment.
        std::string full = pw->pw_gecos ? pw->pw_gecos : "";
        // Without a comma find gives npos and the whole text stays; "Ann Lee,Room 5" becomes "Ann
        // Lee".
        full = full.substr(0, full.find(','));
        if (!full.empty()) return full;
        if (pw->pw_name && *pw->pw_name) return pw->pw_name;
    }
#endif
    for (const char* var : {"USER", "USERNAME"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return {};
}

std::string AccountLoginOf(uid_t account) {
#if !defined(_WIN32)
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // An unknown id also returns 0 but leaves found null. The name points into buffer, so it is
    // copied out on return.
    if (::getpwuid_r(account, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return found->pw_name;
#endif
    return std::to_string(account);
}

}  // namespace vp
