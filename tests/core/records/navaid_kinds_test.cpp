// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records/navaid_kinds.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Checks through tables how the flags of VOR and ILS records and the kind of marker records become
// yes-or-no features, a navaid kind number and a display text. Each case sets the deciding fields
// of a fresh record and puts it through the related functions, which must agree with one another.
// In the VOR rows the number is 4, plus 1 for a bearing and plus 2 for DME.
TEST(NavaidKinds, VorFlagsGiveBearingDmeKindAndText) {
    struct Case {
        int16_t flags;
        bool bearing, dme;
        int32_t kind;
        const char* text;
    };
    // An odd positive value means DME. The bearing is present up to 8 and gone at 9 and 10, so it
    // can't be read from bit 8 alone.
    const Case cases[] = {
        {9, false, true, 6, "DME/TACAN"}, {8, true, false, 5, "VOR"},
        {3, true, true, 7, "VOR/DME"},    {10, false, false, 4, "VOR(Inop)"},
        {-1, true, false, 5, "VOR"},  // the remainder keeps the sign: no DME
        {0, true, false, 5, "VOR"},
    };
    for (const auto& c : cases) {
        VorRecord v;
        v.Flags = c.flags;
        EXPECT_EQ(VorHasBearing(v), c.bearing) << c.flags;
        EXPECT_EQ(VorHasDme(v), c.dme) << c.flags;
        EXPECT_EQ(VorNavaidKind(v), c.kind) << c.flags;
        EXPECT_EQ(VorKindText(v), c.text) << c.flags;
    }
}

TEST(NavaidKinds, IlsFlagsAndGlideSlopeGiveKindAndText) {
    struct Case {
        int16_t flags;
        float glideSlope;
        bool dme, gs;
        int32_t kind;
        const char* text;
    };
    // A glide slope needs both bit 64 and a nonzero angle: 65 with angle 0 and 1 with angle 3 both
    // end as LOC/DME. The kind is 1 for a glide slope plus 2 for DME, so 193 = 128 + 64 + 1 gives
    // 3.
    const Case cases[] = {
        {65, 3, true, true, 3, "ILS/DME"}, {65, 0, true, false, 2, "LOC/DME"},
        {64, 3, false, true, 1, "ILS"},    {1, 3, true, false, 2, "LOC/DME"},
        {128, 3, false, false, 0, "LOC"},  {193, 2.5f, true, true, 3, "ILS/DME"},
        {-127, 3, false, false, 0, "LOC"},  // -127 % 2 is -1, and bit 64 is clear
    };
    for (const auto& c : cases) {
        IlsRecord r;
        r.Flags = c.flags;
        r.GlideSlope = c.glideSlope;
        EXPECT_EQ(IlsHasDme(r), c.dme) << c.flags;
        EXPECT_EQ(IlsHasGlideSlope(r), c.gs) << c.flags;
        EXPECT_EQ(IlsNavaidKind(r), c.kind) << c.flags;
        EXPECT_EQ(IlsKindText(r), c.text) << c.flags;
    }
}

TEST(NavaidKinds, MarkerRecordKindsGiveNavaidKindTextAndIdent) {
    struct Case {
        int16_t recordKind;
        int32_t kind;
        const char* text;
        const char* ident;
    };
    // Record kinds 4 to 6 map to 13 to 15. Their neighbours 3 and 7, like 0, fall back to the
    // general marker, 12.
    const Case cases[] = {
        {4, 13, "Inner Marker", "IM"}, {5, 14, "Middle Marker", "MM"},
        {6, 15, "Outer Marker", "OM"}, {0, 12, "Marker", "MRK"},
        {3, 12, "Marker", "MRK"},      {7, 12, "Marker", "MRK"},
    };
    for (const auto& c : cases) {
        MarkerRecord m;
        m.Kind = c.recordKind;
        EXPECT_EQ(MarkerNavaidKind(m), c.kind) << c.recordKind;
        EXPECT_EQ(MarkerKindText(m), c.text) << c.recordKind;
        EXPECT_EQ(MarkerIdent(m), c.ident) << c.recordKind;
    }
}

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
        // In the last row the flags are 67: the extra bit 2 changes nothing in the text.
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
