// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/airplane_page_rules.h"

#include <algorithm>
#include <cmath>

#include "core/store/number_text.h"
#include "core/text/number_format.h"
#include "core/units/length_units.h"
#include "flightplan/atmosphere.h"
#include "platform/message_service.h"

namespace vp {

// Turns airplane performance values into slider positions and panel texts and stores the user's
// moves back, with further rules for runway lengths, cruise levels and plane templates. Each table
// row ties one slider to a field through a member pointer, so PlaneSlider and StorePlaneSlider
// share one path and differ only for speeds in Mach mode. Positions are tenths of the field's
// unit, or hundredths of Mach, while speeds stay stored as IAS in both modes. Template changes are
// made in memory first and undone when the write fails.
const std::array<PlaneSliderRow, kPlaneSliders> kPlaneSliderTable{{
    {&AirplaneData::V1, " V1 Speed", " KTS IAS", 300, 2500, 10, 100, PanelFormat::Whole, 0},
    {&AirplaneData::V2, " V2 Speed", " KTS IAS", 300, 2500, 10, 100, PanelFormat::Whole, 0},
    {&AirplaneData::Vr, "Vr Speed", " KTS IAS", 30, 2500, 10, 100, PanelFormat::Whole, 0},
    {&AirplaneData::ClimbSpeed, " Climb Speed", "", 300, 6000, 10, 100, PanelFormat::Whole, 50},
    {&AirplaneData::ClimbRate, " Climb Rate", "1000 FPM", 1, 60, 1, 10, PanelFormat::OneDecimal, 0},
    {&AirplaneData::ClimbFuel, "Fuel Rate", " Lbs Min", 10, 9990, 10, 100, PanelFormat::Whole, 0},
    {&AirplaneData::CruiseSpeed, " Cruise Speed", "", 300, 6000, 10, 100, PanelFormat::Whole, 100},
    // From FL1: a level of 0 would divide by zero in the profile.
    {&AirplaneData::OptimalFlightLevel, "Optimal Cruise Alt.", "FL", 10, 7000, 10, 50,
     PanelFormat::Whole, 0},
    {&AirplaneData::CruiseFuel, "Fuel Rate", " Lbs Min", 10, 9990, 10, 100, PanelFormat::Whole, 0},
    {&AirplaneData::DescentSpeed, " Desc. Speed", "", 300, 6000, 10, 100, PanelFormat::Whole, 50},
    {&AirplaneData::DescentRate, "  Desc. Rate", "1000 FPM", 1, 60, 1, 10, PanelFormat::OneDecimal,
     0},
    {&AirplaneData::DescentFuel, "Fuel Rate", " Lbs Min", 10, 9990, 10, 100, PanelFormat::Whole, 0},
    {&AirplaneData::StallSpeed, "Stall Speed", " KTS IAS", 300, 2500, 10, 100, PanelFormat::Whole,
     0},
    {&AirplaneData::CockpitHeight, "Cockpit Alt.", "Feet", 0, 600, 10, 50, PanelFormat::Whole, 0},
    {&AirplaneData::TurnRate, "Turn Rate ", "  Deg. Sec", 0, 100, 1, 10, PanelFormat::OneDecimal,
     0},
    {&AirplaneData::TurnSpeed, "at Turn Speed", " KTS TAS", 300, 3000, 10, 100, PanelFormat::Whole,
     0},
}};

namespace {

constexpr int kMaxRunwayFeet = 20000;
constexpr double kSeaLevelCelsius = 15;
constexpr double kSeaLevelInches = 29.92;
constexpr int kKnotsTopSpeed = 600;  // knots above which the slider grows with the speed
constexpr const char* kKnotsUnit = " KTS IAS";
constexpr const char* kMachUnit = " Mach IAS";
// Mach limits in slider units, hundredths: Mach 0.40 to 4.00.
constexpr int kMachMin = 40;
constexpr int kMachMax = 400;

// Takes the value in the field's own unit, not in slider tenths.
std::string PanelText(PanelFormat format, double value) {
    if (format == PanelFormat::OneDecimal) return FormatDecimal(value, 1, 1, 1);
    return FormatWhole(std::llround(value));
}

// "#.00": no leading zero below 1.
std::string MachText(double mach) {
    std::string text = FormatDecimal(mach, 1, 2, 2);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    return text;
}

// Both conditions are needed: the mode is set for the whole plane, but only rows with an altitude
// factor are speeds that can be shown as Mach.
bool IsMachSpeed(const AirplaneData& plane, const PlaneSliderRow& row) {
    return plane.MachSpeeds != 0 && row.MachAltitudeFactor != 0;
}

// At an optimal level of 350 the cruise factor of 100 gives 35000 feet; the climb and descent
// factor of 50 gives 17500, half the cruise altitude.
double ConversionFeet(const AirplaneData& plane, const PlaneSliderRow& row) {
    return static_cast<double>(plane.OptimalFlightLevel) * row.MachAltitudeFactor;
}

// An index out of range gets the nearest row, so -1 acts on the first slider and 16 on the last.
const PlaneSliderRow& Row(int index) {
    return kPlaneSliderTable[static_cast<size_t>(std::clamp(index, 0, kPlaneSliders - 1))];
}

}  // namespace

PlaneSliderSetup PlaneSlider(const AirplaneData& plane, int index) {
    const PlaneSliderRow& row = Row(index);
    const double field = plane.*row.Field;
    PlaneSliderSetup s{row.Min, row.Max, row.SmallStep, row.LargeStep, 0, "", row.Unit};
    if (IsMachSpeed(plane, row)) {
        const double mach =
            IasToMach(field, ConversionFeet(plane, row), kSeaLevelCelsius, kSeaLevelInches);
        // A speed below Mach 0.40 lowers the minimum to itself, so Mach 0.32 gives a slider from
        // 32 and is shown unchanged. The maximum is fixed, so faster values show as 4.00.
        s.Min = std::min(kMachMin, static_cast<int>(std::lround(mach * 100)));
        s.Max = kMachMax;
        s.SmallStep = 1;
        s.LargeStep = 10;
        s.Value = std::clamp(static_cast<int>(std::lround(mach * 100)), s.Min, s.Max);
        // Made from the clamped position rather than from mach, so the panel and the slider agree.
        s.Panel = MachText(s.Value / 100.0);
        s.Unit = kMachUnit;
        return s;
    }
    if (row.MachAltitudeFactor != 0) {
        s.Unit = kKnotsUnit;
        // Speeds stored in Mach mode can exceed the knots slider. At 650 knots the maximum becomes
        // 6500, so the speed is shown in full instead of being cut to 600.
        if (field > kKnotsTopSpeed) s.Max = static_cast<int>(std::lround(field * 10));
    }
    s.Value = std::clamp(static_cast<int>(std::lround(field * 10)), s.Min, s.Max);
    s.Panel = PanelText(row.Format, s.Value / 10.0);
    return s;
}

// Must be called in the mode in which the slider was set up, since value has a different scale in
// each. It is not clamped here; the slider's own limits are relied on.
std::string StorePlaneSlider(AirplaneData& plane, int index, int value) {
    const PlaneSliderRow& row = Row(index);
    if (IsMachSpeed(plane, row)) {
        const double mach = value / 100.0;
        // Only the IAS is kept, so a later change of the optimal flight level changes the Mach
        // number PlaneSlider shows for the same stored speed.
        plane.*row.Field = MachToIas(mach, ConversionFeet(plane, row), kSeaLevelCelsius);
        return MachText(mach);
    }
    plane.*row.Field = static_cast<float>(value / 10.0);
    // The panel may round what the field keeps: 2505 stores 250.5, and a Whole panel shows 251.
    return PanelText(row.Format, value / 10.0);
}

std::string RunwayFeetText(float metres) {
    return FormatWhole(std::llround(metres * kMetresToFeet));
}

std::string SpinRunwayLength(AirplaneData& plane, int spin, int stepFeet,
                             const std::string& panelText) {
    double feet = 0;
    // Counts from the feet on the panel, not from the stored metres, so repeated steps do not
    // gather conversion errors. Text that is not a number counts as 0.
    if (!ParseNumberText(panelText, &feet)) feet = 0;
    // With stepFeet 100, spin 1 turns 4950 into 5950; from 19500 it stops at 20000. A negative
    // stepFeet counts down to 0.
    const int step = spin % 2 == 1 ? stepFeet * 10 : stepFeet;
    const int newFeet = std::clamp(static_cast<int>(std::lround(feet)) + step, 0, kMaxRunwayFeet);
    const auto metres = static_cast<float>(newFeet * kFeetToMetres);
    // Spins 0 and 1 halve to 0 for take-off; 2 and 3 halve to 1 for landing.
    if (spin / 2 == 0)
        plane.MinTakeoffRunway = metres;
    else
        plane.MinLandingRunway = metres;
    return FormatWhole(newFeet, 3);
}

std::string CruiseLevelLabel(double gaugeValue) {
    const long long level = std::llround(gaugeValue);
    return "FL" + FormatWhole(level) + "  (" + FormatWhole(level * 100) + " ft. MSL) ";
}

float CruiseAltitudeOfLevel(double gaugeValue) {
    return static_cast<float>(static_cast<double>(std::llround(gaugeValue)) * 100 * kFeetToMetres);
}

std::string ReplaceTemplateQuestion(const std::string& name) {
    return "Template '" + name + "' already exists !\r\nDo you want to replace this template ?";
}

int AddPlaneTemplate(Table1<PlaneTemplate>& templates, const std::string& name,
                     const AirplaneData& plane, const TemplateWriter& write) {
    int replace = 0;
    // Templates count from 1, which leaves 0 free to mean that no name matched. Names are compared
    // exactly, including case.
    for (int i = 1; i <= templates.UpperBound(); ++i) {
        if (templates[static_cast<size_t>(i)].Name != name) continue;
        if (ShowMessage(ReplaceTemplateQuestion(name), MsgButtons::OkCancel, MsgIcon::Question) !=
            MsgAnswer::Ok)
            return 0;
        replace = i;
    }
    // Copied after the question, so Cancel returns before anything is copied or changed.
    const Table1<PlaneTemplate> before = templates;
    if (replace == 0) {
        templates.push_back({});
        replace = templates.UpperBound();
    }
    templates[static_cast<size_t>(replace)] = PlaneTemplate{name, plane};
    // The writer takes no arguments and must reach the list itself, so the change has to be in
    // place before the call. With an empty writer the change stays in memory and counts as done.
    if (write && !write()) {
        templates = before;
        return 0;
    }
    return replace;
}

// Does not keep the order: deleting 2 of 5 puts template 5 in place 2 and leaves four. An index
// the caller still holds may afterwards name another template or none.
bool DeletePlaneTemplate(Table1<PlaneTemplate>& templates, int d, const TemplateWriter& write) {
    if (d < 1 || d > templates.UpperBound()) return false;
    const Table1<PlaneTemplate> before = templates;
    // The last template has nothing to move into its place and is only removed.
    if (d != templates.UpperBound()) templates[static_cast<size_t>(d)] = templates.back();
    templates.pop_back();
    if (write && !write()) {
        templates = before;
        return false;
    }
    return true;
}

}  // namespace vp
