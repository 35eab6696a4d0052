// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/shell/main_layout.h"
#include "mainwindow/shell/map_picture.h"

namespace vp {
namespace {

TEST(MainLayout, GaugeAndPaneKeepTheirSmallestSizes) {
    // 11000 twips wide: the gauge takes what the strip leaves.
    MainClientLayout l = LayoutMainClient(11000, 6000, 8565, 408, 285);
    EXPECT_DOUBLE_EQ(l.Gauge.Left, 8565);
    EXPECT_DOUBLE_EQ(l.Gauge.Width, 11000 - 8565);
    EXPECT_DOUBLE_EQ(l.Gauge.Height, 408);
    EXPECT_DOUBLE_EQ(l.MapPane.Top, 408 + 30);
    EXPECT_DOUBLE_EQ(l.MapPane.Width, 11000);
    EXPECT_DOUBLE_EQ(l.MapPane.Height, 6000 - 408 - 285 - 30);
    // Less than 1000 twips left: the gauge stays 1000 wide; the pane never below 100 x 100.
    l = LayoutMainClient(9000, 500, 8565, 408, 285);
    EXPECT_DOUBLE_EQ(l.Gauge.Width, 1000);
    EXPECT_DOUBLE_EQ(l.MapPane.Height, 100);
    l = LayoutMainClient(50, 500, 8565, 408, 285);
    EXPECT_DOUBLE_EQ(l.MapPane.Width, 100);
}

TEST(MainLayout, SmallerOfToolbarAndComboIsCentredOnTheLarger) {
    // Toolbar 390 high, combo 315: the toolbar's top moves so both centres meet
    // (30 + 157.5 - 195 - 60 / 4 = -22.5).
    ToolbarStripLayout l = AlignToolbarStrip({1200, 0, 9000, 390}, 7000, {30, 30, 1032, 315}, 60);
    EXPECT_DOUBLE_EQ(l.Combo.Top, 0 + 195 - 157.5 - 15);
    EXPECT_DOUBLE_EQ(l.Toolbar.Top, 0);
    EXPECT_DOUBLE_EQ(l.Toolbar.Width, 7000);
    EXPECT_DOUBLE_EQ(l.StripWidth, 7000 + 1200 + 30 + 60);
    EXPECT_DOUBLE_EQ(l.StripHeight, std::max(2 * 22.5 + 315 + 30, 0.0 + 390 + 30));
    // A toolbar lower than the combo is centred on it.
    l = AlignToolbarStrip({1200, 0, 9000, 300}, 7000, {30, 30, 1032, 315}, 0);
    EXPECT_DOUBLE_EQ(l.Toolbar.Top, 30 + 157.5 - 150);
    EXPECT_DOUBLE_EQ(l.Combo.Top, 30);
}

// Decodes the run-length lines of a PCX picture (test's own reading of the format).
std::vector<uint8_t> DecodePcxPlanes(const std::vector<uint8_t>& file, size_t expected) {
    std::vector<uint8_t> out;
    for (size_t i = 128; i < file.size() && out.size() < expected;) {
        const uint8_t b = file[i++];
        if ((b & 0xC0) == 0xC0) {
            const int n = b & 0x3F;
            out.insert(out.end(), static_cast<size_t>(n), file.at(i++));
        } else {
            out.push_back(b);
        }
    }
    return out;
}

TEST(MapPicture, PcxHoldsThePixelsPlaneByPlane) {
    // 3 x 2 pixels: a long red run, a pixel whose value needs a count byte.
    const std::vector<uint8_t> rgb = {255, 0, 0, 255, 0, 0, 255, 0,  0,
                                      200, 1, 2, 0,   0, 0, 10,  20, 30};
    const std::vector<uint8_t> pcx = EncodePcx24(3, 2, rgb);
    ASSERT_GT(pcx.size(), 128u);
    EXPECT_EQ(pcx[0], 10);
    EXPECT_EQ(pcx[1], 5);
    EXPECT_EQ(pcx[2], 1);
    EXPECT_EQ(pcx[3], 8);
    EXPECT_EQ(pcx[8] + 256 * pcx[9], 2);    // width - 1
    EXPECT_EQ(pcx[10] + 256 * pcx[11], 1);  // height - 1
    EXPECT_EQ(pcx[65], 3);
    const int bytesPerLine = pcx[66] + 256 * pcx[67];
    EXPECT_EQ(bytesPerLine, 4);  // even
    const auto planes = DecodePcxPlanes(pcx, 2 * 3 * 4);
    const std::vector<uint8_t> expected = {
        255, 255, 255, 0, 0, 0, 0,  0, 0, 0, 0,  0,  // row 1: R, G, B planes
        200, 0,   10,  0, 1, 0, 20, 0, 2, 0, 30, 0,  // row 2
    };
    EXPECT_EQ(planes, expected);
    EXPECT_TRUE(EncodePcx24(3, 2, std::vector<uint8_t>(5)).empty());
}

}  // namespace
}  // namespace vp
