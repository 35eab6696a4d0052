// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window's frame as the weather page widens it and a narrow page narrows it
// again: the side toward the nearer screen edge stays, the window stays on the screen, and
// narrowing brings back the frame it was widened from.
#include <gtest/gtest.h>

#include "flightplan/ui/plan_window_placement.h"

namespace vp {
namespace {

const QRect kScreen(0, 0, 1024, 768);

struct WidthCase {
    const char* name;
    QRect frame;
    int width;
    QRect expected;
};

TEST(PlanWindowFrameAtWidth, KeepsTheSideTowardTheNearerEdge) {
    const WidthCase cases[] = {
        {"at the right edge grows left", {544, 30, 480, 680}, 820, {204, 30, 820, 680}},
        {"at the left edge grows right", {0, 30, 480, 680}, 820, {0, 30, 820, 680}},
        {"right of the centre keeps its right side", {500, 30, 480, 680}, 820, {160, 30, 820, 680}},
        {"left of the centre keeps its left side", {20, 30, 480, 680}, 820, {20, 30, 820, 680}},
        {"pushed back inside the screen", {300, 30, 480, 680}, 820, {0, 30, 820, 680}},
        {"no wider than the screen", {544, 30, 480, 680}, 1200, {0, 30, 1024, 680}},
        {"narrowed at the right edge", {204, 30, 820, 680}, 480, {544, 30, 480, 680}},
    };
    for (const WidthCase& c : cases)
        EXPECT_EQ(FrameAtWidth(c.frame, c.width, kScreen), c.expected) << c.name;
}

TEST(PlanWindowFrameAtWidth, NarrowingBringsBackTheFrameItWasWidenedFrom) {
    PlanWindowPlacement placement;
    // Its centre right of the screen's: widened to the left and pushed inside at the left
    // edge, where narrowing by the same rule would leave it.
    const QRect narrow(300, 30, 480, 680);
    const QRect wide = placement.Widened(narrow, 820, kScreen);
    EXPECT_EQ(wide, QRect(0, 30, 820, 680));
    EXPECT_EQ(placement.Narrowed(wide, 480, kScreen), narrow);
    // Moved by the pilot while wide: narrowed where it stands now.
    const QRect moved = wide.translated(100, 0);
    EXPECT_EQ(placement.Narrowed(moved, 480, kScreen), QRect(100, 30, 480, 680));
}

}  // namespace
}  // namespace vp
