// SPDX-License-Identifier: GPL-3.0-or-later
// A report's layer list with room for two layers inside: growing past that room, copying,
// moving, resizing and the list made for a reader to fill.
#include "weather/layer_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "weather/station_records.h"

namespace vp {
namespace {

using Temps = LayerList<WxTemperatureLayer, 2>;

// Layers made here differ in altitude alone, so a list of altitudes is enough to check count and
// order.
WxTemperatureLayer Layer(float altitude) {
    return {altitude, 15, 3, 9};
}

std::vector<float> Altitudes(const Temps& list) {
    std::vector<float> out;
    for (const auto& t : list) out.push_back(t.Altitude);
    return out;
}

TEST(LayerList, GrowingPastTheInsideRoomKeepsEveryLayerInOrder) {
    // Two fills the inside room exactly, so there the extra push of the list's own layer is what
    // forces the move.
    for (int n : {1, 2, 3, 5, 9}) {
        Temps list;
        for (int k = 0; k < n; ++k) list.push_back(Layer(100.f * k));
        std::vector<float> want;
        for (int k = 0; k < n; ++k) want.push_back(100.f * k);
        EXPECT_EQ(Altitudes(list), want) << n << " layers";
        // Pushing a layer of the list itself (while it moves to a block) copies its value.
        list.push_back(list[0]);
        want.push_back(0);
        EXPECT_EQ(Altitudes(list), want) << n << " layers";
    }
}

TEST(LayerList, CopiesAreEqualAndIndependentMovesLeaveTheSourceEmpty) {
    // Two layers stay inside and four need a block, so copy and move are tried with both kinds of
    // storage.
    for (int n : {2, 4}) {
        Temps list;
        for (int k = 0; k < n; ++k) list.push_back(Layer(10.f * (k + 1)));
        Temps copy = list;
        EXPECT_EQ(copy, list);
        copy[1].Altitude = 999;
        EXPECT_FLOAT_EQ(list[1].Altitude, 20);
        Temps assigned;
        assigned = list;
        EXPECT_EQ(assigned, list);
        Temps moved = std::move(assigned);
        EXPECT_EQ(moved, list);
        // The list itself promises an empty source; C++ in general leaves a moved-from object's
        // value open.
        EXPECT_TRUE(assigned.empty());
        // Starts with three layers, past the inside room, so the move has to replace contents
        // already held in a block.
        Temps target = {Layer(1), Layer(2), Layer(3)};
        target = std::move(moved);
        EXPECT_EQ(target, list);
        EXPECT_TRUE(moved.empty());
    }
}

TEST(LayerList, ResizeClearsNewLayersAlsoAfterShrinking) {
    Temps list = {Layer(1), Layer(2), Layer(3), Layer(4)};
    list.resize(1);
    EXPECT_EQ(Altitudes(list), std::vector<float>{1});
    // Places 1 to 3 held layers before the shrink; growing again must not bring those back.
    list.resize(4);
    EXPECT_EQ(list[3], WxTemperatureLayer{});
    EXPECT_EQ(Altitudes(list), (std::vector<float>{1, 0, 0, 0}));
    list = {Layer(7)};
    EXPECT_EQ(Altitudes(list), std::vector<float>{7});
}

TEST(LayerList, AListForAReaderHasItsSizeAndAClearElementZero) {
    for (size_t n : {1, 2, 6}) {
        Temps list(n, ForOverwrite{});
        EXPECT_EQ(list.size(), n);
        EXPECT_EQ(list[0], WxTemperatureLayer{});
        // Starts at 1, as element zero is already clear. With n = 1 nothing is written, and the
        // last altitude is element zero's 0, equal to n - 1.
        for (size_t k = 1; k < n; ++k) list[k] = Layer(static_cast<float>(k));
        EXPECT_FLOAT_EQ(list[n - 1].Altitude, static_cast<float>(n - 1));
    }
}

}  // namespace
}  // namespace vp
