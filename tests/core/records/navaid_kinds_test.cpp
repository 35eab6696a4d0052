// SPDX-License-Identifier: GPL-3.0-or-later
// The navaid kind reading from the stored flags, as the map and the charts show it.
#include "core/records/navaid_kinds.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

TEST(NavaidKinds, VorBearingAndDmeFromFlags) {
    struct Case {
        int16_t flags;
        bool bearing;
        bool dme;
    } cases[] = {
        {0, true, false}, {1, true, true}, {8, true, false}, {9, false, true}, {10, false, false}};
    for (const auto& c : cases) {
        VorRecord v;
        v.Flags = c.flags;
        EXPECT_EQ(VorHasBearing(v), c.bearing) << c.flags;
        EXPECT_EQ(VorHasDme(v), c.dme) << c.flags;
    }
}

TEST(NavaidKinds, IlsKindText) {
    struct Case {
        int16_t flags;
        float glideSlope;
        const char* text;
    } cases[] = {{64, 3.0f, "ILS"}, {65, 3.0f, "ILS/DME"}, {64, 0.0f, "LOC"},
                 {0, 3.0f, "LOC"},  {1, 0.0f, "LOC/DME"},  {1 + 64 + 2, 2.5f, "ILS/DME"}};
    for (const auto& c : cases) {
        IlsRecord ils;
        ils.Flags = c.flags;
        ils.GlideSlope = c.glideSlope;
        EXPECT_EQ(IlsKindText(ils), c.text) << c.flags << " " << c.glideSlope;
    }
}

}  // namespace
}  // namespace vp
