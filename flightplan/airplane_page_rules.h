// SPDX-License-Identifier: GPL-3.0-or-later
// The airplane page's rules without a window: the sixteen performance sliders (tenths, or
// Mach x 100 for the speeds in Mach mode), the runway-length spins, the plane templates and the
// cruise-level gauge's label. Showing a plane only computes what the controls show; a user's
// move stores.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/records/scenery_tables.h"
#include "flightplan/flight_plan.h"

namespace vp {

enum class PanelFormat { Whole, OneDecimal };

struct PlaneSliderRow {
    float AirplaneData::*Field;
    const char* Label;
    const char* Unit;  // empty for the speeds: the mode gives it
    int Min, Max, SmallStep, LargeStep;
    PanelFormat Format;
    int MachAltitudeFactor;  // speeds: feet per flight level of the Mach conversion; 0 others
};
inline constexpr int kPlaneSliders = 16;
extern const std::array<PlaneSliderRow, kPlaneSliders> kPlaneSliderTable;

// What one slider and its panel show.
struct PlaneSliderSetup {
    int Min = 0, Max = 0, SmallStep = 1, LargeStep = 10;
    int Value = 0;  // within Min..Max: a value beyond the slider shows at its limit
    std::string Panel;
    std::string Unit;
};
PlaneSliderSetup PlaneSlider(const AirplaneData& plane, int index);

// The user moved slider `index` to `value`: the field gets value / 10, a Mach speed the IAS of
// Mach value / 100 at its conversion altitude. Returns the panel text.
std::string StorePlaneSlider(AirplaneData& plane, int index, int value);

// Runway panels: metres shown in feet ("####0").
std::string RunwayFeetText(float metres);
// Spin k of the runway lengths (0, 1 take-off; 2, 3 landing; odd ones step ten times): the
// panel's feet plus the step, held within 0..20000, stored in metres. Returns the panel text.
std::string SpinRunwayLength(AirplaneData& plane, int spin, int stepFeet,
                             const std::string& panelText);

// The cruise-level gauge: "FL350  (35000 ft. MSL) " and the route's cruise altitude in metres.
std::string CruiseLevelLabel(double gaugeValue);
float CruiseAltitudeOfLevel(double gaugeValue);

// Writes the template file with the list as it stands; false when it could not (reported).
using TemplateWriter = std::function<bool()>;

inline constexpr const char* kSelectTemplateText = "please select a Plane Template first !";
std::string ReplaceTemplateQuestion(const std::string& name);

// Add: a new name grows the list, an existing one is replaced after its question (Cancel: no
// change). Returns the template's index, 0 when nothing changed. A failed write leaves the
// list as it was.
int AddPlaneTemplate(Table1<PlaneTemplate>& templates, const std::string& name,
                     const AirplaneData& plane, const TemplateWriter& write);
// Delete: the last template moves into place d. A failed write leaves the list as it was.
bool DeletePlaneTemplate(Table1<PlaneTemplate>& templates, int d, const TemplateWriter& write);

}  // namespace vp
