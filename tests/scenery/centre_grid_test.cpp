// SPDX-License-Identifier: GPL-3.0-or-later
// The candidates a duplicate search gets: the records filed in the cells around a point, on
// the earth and far off it.
#include "scenery/merge/centre_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vp {
namespace {

struct NearCase {
    const char* name;
    double lon, lat;
    std::vector<int32_t> ids;  // sorted
};
void PrintTo(const NearCase& c, std::ostream* os) {
    *os << c.name;
}

class CentreGridNear : public ::testing::TestWithParam<NearCase> {};

TEST_P(CentreGridNear, IdsOfTheCellsAround) {
    CentreGrid grid(0.25);
    grid.Insert(1, 8.55, 50.03);
    grid.Insert(2, 9.05, 50.03);  // the next column but one: near 1 only from between them
    grid.Insert(3, 1e6, 0);       // far off the earth
    grid.Insert(4, -16384.1, 0);  // just beyond the columns kept as bits
    grid.Insert(5, 16383.9, 0);   // the last of them
    grid.Insert(6, 8.55, 50.03);
    grid.Remove(6, 8.55, 50.03);
    std::vector<int32_t> near;
    grid.Near(GetParam().lon, GetParam().lat, near);
    std::sort(near.begin(), near.end());
    EXPECT_EQ(near, GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Cases, CentreGridNear,
                         ::testing::Values(NearCase{"at_one", 8.55, 50.03, {1}},
                                           NearCase{"between", 8.80, 50.03, {1, 2}},
                                           NearCase{"column_apart", 9.60, 50.03, {}},
                                           NearCase{"row_apart", 8.55, 50.6, {}},
                                           NearCase{"far_off", 1e6 + 0.2, 0.1, {3}},
                                           NearCase{"beside_far_off", 1e6 + 1, 0, {}},
                                           NearCase{"beyond_the_bits", -16384.3, 0, {4}},
                                           NearCase{"last_bit", 16384.1, 0, {5}},
                                           NearCase{"not_a_number", std::nan(""), 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vp
