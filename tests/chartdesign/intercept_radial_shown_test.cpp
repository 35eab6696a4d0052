// SPDX-License-Identifier: GPL-3.0-or-later
// The intercept radial the Waypoint tab shows for a fix off its navaid: the rhumb course from
// the navaid to the fix made magnetic with the variation the general options name (the VOR's
// own with "Use Variation of VORs for Radials", else the grid's at the fix), rounded to the
// nearest degree. Legs all round Kloten's VOR, whose own variation lies east while the grid's
// lies west, on both settings; on several legs rounding down would show a degree less.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "chartdesign/design_spins.h"
#include "charts/chart_segment_modes.h"
#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "design_rig.h"

namespace vp {
namespace {

constexpr float kGridVariation = 1.7f;      // West
constexpr float kKlotenVariation = -2.35f;  // East, as the VOR gives it
constexpr double kNmMetres = 1852;

// True bearings of the fix from Kloten.
const double kLegBearings[] = {10.2, 45.0, 100.5, 133.3, 200.9, 247.6, 300.1, 318.8};

std::string ThreeDigits(double course) {
    const long whole = std::lround(std::fmod(std::fmod(course, 360.0) + 360.0, 360.0)) % 360;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03ld", whole);
    return digits;
}

TEST(InterceptRadialShown, IsTheRhumbCourseFromTheNavaidWithTheVariationTheSettingNames) {
    for (const int32_t own : {0, 1}) {
        SCOPED_TRACE(own != 0 ? "the VOR's own variation" : "the grid's variation");
        DesignRig rig(kChartSid, kGridVariation);
        rig.Show(1, 3);
        ChartEnv env = rig.world.Env();
        env.UseVorMagVar = own;
        rig.W().TakeEnv(env);
        ChartSegment& s = rig.SegOfRow(3);
        // The navaid the main leg's second fix is tied to.
        const int32_t klo =
            rig.C().Segments[static_cast<size_t>(rig.C().Legs[1].Segments[2])].Navaid[0];
        ASSERT_GT(klo, 0);
        ChartNavaid& n = rig.C().Navaids[static_cast<size_t>(klo)];
        ASSERT_EQ(n.Ident, "KLO");
        ASSERT_EQ(n.Kind, kNavVorDme);
        n.MagVar = kKlotenVariation;
        s.SegmentType = kSegmentIntercept;
        s.RefNavaid = klo;
        s.InterceptCourse = 90;
        s.InterceptRadial = 0;
        int roundedUp = 0;
        for (const double bearing : kLegBearings) {
            SCOPED_TRACE(bearing);
            GeoPoint at{};
            RhumbDestination(at, n.Lon, n.Lat, static_cast<float>(9 * kNmMetres),
                             static_cast<float>(bearing));
            ChartWaypoint& fix = rig.FixOfRow(3);
            fix.Lon = at.Lon;
            fix.Lat = at.Lat;
            const double variation =
                own != 0 ? n.MagVar : MagVarAt(*rig.world.Grid, fix.Lon, fix.Lat, kNoMagVar);
            const double radial = RhumbCourse(n.Lon, n.Lat, fix.Lon, fix.Lat) + variation;
            const std::string expected = ThreeDigits(radial);
            if (expected != ThreeDigits(std::floor(radial))) ++roundedUp;
            // Shown as the row is selected and as the segment's type is shown again.
            ShowInterceptRadial(rig.W(), 3);
            EXPECT_EQ(rig.W().Controls().SegType.RadialLabel.Caption, expected)
                << "radial " << radial;
            SegmentTypeFrame& frame = rig.W().Controls().SegType;
            ASSERT_TRUE(SetInterceptSegment(frame, rig.C(), rig.W().RowIndex(), 3,
                                            SegmentOfRow(rig.C(), rig.W().RowIndex(), 3),
                                            kSegmentIntercept, true, false, env));
            EXPECT_EQ(frame.RadialLabel.Caption, expected) << "radial " << radial;
        }
        // The legs tell rounding to the nearest degree from rounding down.
        EXPECT_GE(roundedUp, 3);
    }
}

}  // namespace
}  // namespace vp
