// SPDX-License-Identifier: GPL-3.0-or-later
// What the design windows show about a fix as text: its automatic name, its altitude, the
// course of its segment, its radial and distance from the slot navaids, and which "fixed"
// check boxes of the navaid tab may be used.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/charts/design_state.h"
#include "platform/canvas.h"

namespace vp {

// Automatic ident, name and display name for the fix at a position of a leg.
void AutoNameFix(const Chart& chart, int32_t leg, int32_t position, ChartWaypoint& fix);

// Feet rounded to 10 ft (en-route end legs and the final approach) or 100 ft; empty without a
// restriction; with the prefix "+/", "-/" or "L/" of the restriction when asked.
std::string FormatFixAltitude(const ChartWaypoint& fix, int32_t legType, bool withPrefix);

// "090", "090 / 095", "- - -" for a course that cannot be given.
std::string FormatSegmentCourse(const Chart& chart, int32_t segment, const ChartEnv& env);

// Distance (m) and magnetic radial of the segment's to-fix from the navaid of a slot; the
// radial is -1 and the result false when the fix lies within 30 m of the navaid.
bool NavaidRadialDistance(float& distance, float& radial, const Chart& chart, int32_t segment,
                          int slot, const ChartEnv& env);
// The navaid tab's distance and radial texts of a slot ("12.3 ", "123", "N/A"; "0.0 " and "ANY"
// with false on the navaid).
bool FormatNavaidRadialDistance(std::string& distText, std::string& radialText, const Chart& chart,
                                int32_t segment, int slot, const ChartEnv& env);
// The grid's "Navaids" cell, e.g. "123°/D12.3  ABC"; fills the slot texts of the edit state.
std::string FormatFixNavaids(FixEditState& state, const Chart& chart, int32_t segment,
                             const ChartEnv& env);

// Per slot: the to-fix lies closer than 30 m to the slot's navaid.
std::array<bool, 2> FixTooCloseToNavaids(const Chart& chart, int32_t segment);

// Enabled states of the navaid tab's radial and distance lock boxes (CHK_Hdg, CHK_Dist).
struct NavaidLockBoxes {
    std::array<bool, 2> Radial{};
    std::array<bool, 2> Distance{};
    bool operator==(const NavaidLockBoxes&) const = default;
};
// radialTexts are the slots' radial labels as shown ("N/A" blocks a localizer radial lock).
NavaidLockBoxes UpdateNavaidFixLabels(const Chart& chart, int32_t segment,
                                      const std::array<bool, 2>& tooClose,
                                      const std::array<std::string, 2>& radialTexts);

// Back colour of the fix ident and name boxes: light green marks an automatic name.
inline constexpr Colour kAutomaticNameColour = MakeColour(0, 255, 0);
Colour FixTextBackColour(int16_t nameSetByUser, Colour windowBackground);

inline bool FlagIsSet(int16_t flag) {
    return flag != 0;
}

}  // namespace vp
