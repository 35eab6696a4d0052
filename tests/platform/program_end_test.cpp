// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_end.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"

namespace vp {
namespace {

TEST(ProgramEnd, ShowsErrorBoxThenRequestsEnd) {
    ScopedScriptedMessages messages;
    // The request outlives a single test, so it is cleared first; one left over would fail the
    // check made before the end is asked for.
    ClearProgramEndRequest();
    int handled = 0;
    SetProgramEndHandler([&] {
        // The message is shown before the end is asked for.
        EXPECT_EQ(messages.shown().size(), 1u);
        ++handled;
    });
    EXPECT_FALSE(ProgramEndRequested());
    EndProgramWithMessage("Fatal Error: Invalid Signature");
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_EQ(handled, 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Fatal Error: Invalid Signature");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
    // The handler holds references to this test's locals and must be removed before they go out of
    // scope, or a later end request would call into dead objects.
    SetProgramEndHandler(nullptr);
    ClearProgramEndRequest();
}

}  // namespace
}  // namespace vp
