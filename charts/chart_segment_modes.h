// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a segment into an intercept (types 2 and 6) or a DME arc (type 3), or showing one,
// in the "Segment Type" frame of a design window: labels, spin pairs and the fly-over box.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_combos.h"
#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "platform/canvas.h"

namespace vp {

inline constexpr const char* kNoInterceptNavaidWarning =
    "There is no interceptable Navaid assigned to this Segment !\r\n"
    "Please use the 'Navaids' Tab to select\r\n"
    "a Navaid with CDI or Localizer capability.";
inline constexpr const char* kNoDmeNavaidWarning =
    "There is no DME assigned to this Segment !\r\n"
    "Please use the 'Navaids' Tab to select\r\n"
    "a Navaid with DME capability or an Intersection.";

struct FrameLabel {
    std::string Caption;
    Colour Back = 0;
};

// The controls of the frame as the operations leave them; the design windows copy them over.
struct SegmentTypeFrame {
    SpinPairState InterceptCourse;  // SP_Icpt
    SpinPairState InterceptRadial;  // SP_IcptRad
    FrameLabel CourseLabel;         // L_Icpt
    FrameLabel RadialLabel;         // L_IcptRad
    FrameLabel NavaidLabel;         // L_SegTypNav
    bool FlyOverEnabled = true;     // CHK_FlyOverWP1
    bool FlyOverChecked = false;
    Colour ButtonFace = MakeColour(240, 240, 240);
    Colour Window = MakeColour(255, 255, 255);
};

// enable false clears the intercept display. With assign, the segment becomes an intercept of
// the navaid that gives its radial (a new intercept first flies straight on); without such a
// navaid the warning is shown, the segment becomes type 1 and the result is false.
bool SetInterceptSegment(SegmentTypeFrame& frame, Chart& chart, const GridRowList& rowIndex,
                         int32_t row, int32_t segment, int32_t newType, bool enable, bool assign,
                         const ChartEnv& env);

// The intercept radial the frame shows: the to-fix's radial from the segment's navaid, or the
// radial set for a fix on the navaid, with the variation the settings name for that navaid.
std::string InterceptRadialText(const Chart& chart, const ChartSegment& s, const ChartEnv& env);

// The same for a DME arc around the navaid that gives the segment's distance.
bool SetDmeArcSegment(SegmentTypeFrame& frame, Chart& chart, int32_t segment, bool enable,
                      bool assign);

}  // namespace vp
