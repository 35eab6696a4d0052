// SPDX-License-Identifier: GPL-3.0-or-later
// A window's frame is moved inside the screen's available area and shrunk to it, never below
// its smallest size.
#include "platform/ui/screen_fit.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

TEST(ScreenFit, FramesArePulledInsideTheAvailableArea) {
    const QRect available(0, 30, 1600, 970);  // a panel along the top
    const struct {
        const char* name;
        QRect frame;
        QSize minimum;
        QRect expected;
    } rows[] = {
        {"inside stays", {100, 100, 400, 300}, {0, 0}, {100, 100, 400, 300}},
        {"off the right edge", {1300, 100, 714, 400}, {0, 0}, {886, 100, 714, 400}},
        {"widened off the edge", {1300, 100, 977, 400}, {0, 0}, {623, 100, 977, 400}},
        {"above the panel", {200, 0, 400, 300}, {0, 0}, {200, 30, 400, 300}},
        {"stored far off", {5000, 4000, 800, 600}, {0, 0}, {800, 400, 800, 600}},
        {"larger than the screen", {400, 330, 2000, 1200}, {0, 0}, {0, 30, 1600, 970}},
        {"cannot shrink enough", {400, 330, 2000, 1200}, {1700, 100}, {0, 30, 1700, 970}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FitFrameInside(r.frame, available, r.minimum), r.expected);
    }
}

}  // namespace
}  // namespace vp
