// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's ProFlight airline list reads as the flight-plan window reads it.
#include "tools/demostore/demo_airlines.h"

#include <gtest/gtest.h>

#include "flightplan/export_target_rules.h"
#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

TEST(DemoAirlines, ListReadsWithoutWarningAndKeepsAnExistingFile) {
    // Put in place before the list is read, so that a warning raised by the read is recorded and
    // the shown() check can see it.
    ScopedScriptedMessages messages;
    testing::TempFolder home;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoProFlightAirlines(home.path(), &error)) << error;
    const auto list = ReadProFlightAirlines(home.str());
    EXPECT_TRUE(messages.shown().empty());
    // The "(None)" row stands at index 0 ahead of the five airlines, so an airline's index matches
    // its number, as rows 1 and 5 show.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].Text, "(None)");
    EXPECT_EQ(list[1].Text, "Alpine Shuttle");
    EXPECT_EQ(list[1].Number, 1);
    EXPECT_EQ(list[5].Number, 5);

    // A one-line file takes the place of the demo list. The second write has to report success and
    // still leave it alone: 2 is this line plus the "(None)" row, while a rewritten demo list
    // would give 6.
    home.Write("db/System/ProFlightAirlines.txt", "\"Own\",9\r\n");
    ASSERT_TRUE(demo::WriteDemoProFlightAirlines(home.path(), &error));
    EXPECT_EQ(ReadProFlightAirlines(home.str()).size(), 2u);
}

}  // namespace
}  // namespace vp
