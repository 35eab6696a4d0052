// SPDX-License-Identifier: GPL-3.0-or-later
// The one form of a path shown to the pilot: program paths in this system's form.
#include "platform/shown_path.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

TEST(ShownPath, ProgramPathsInThisSystemsForm) {
    const struct {
        const char* program;
        const char* shown;
    } cases[] = {
        {"/home/pilot/sim\\Pilots", "/home/pilot/sim/Pilots"},
        {"/home/pilot/sim\\EFIS98\\FlightPlans", "/home/pilot/sim/EFIS98/FlightPlans"},
        {"/home/pilot/sim\\\\Scenery\\", "/home/pilot/sim/Scenery"},
        {"/home//pilot/", "/home/pilot"},
        {"C:\\FS2000\\Pilots", "C:/FS2000/Pilots"},
        {"Z\xFCrich\\A.PLN", "Z\xFCrich/A.PLN"},
        {"\\", "/"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(ShownPath(c.program), c.shown);
    }
}

}  // namespace
}  // namespace vp
