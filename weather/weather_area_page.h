// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the weather page's upper frame over the plan's weather areas: the area list,
// the working copy of the edited area (`Weather`) and the index it belongs to (the list's
// Tag), adding, deleting and moving areas, the weather templates, and the transfers between
// the areas and the simulator's station reports. The plan comes in as its areas, its working
// copy and its two airports; the window shows what these functions leave.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "weather/area_weather.h"
#include "weather/plan_weather.h"
#include "weather/weather_state.h"

namespace vp {

inline constexpr const char* kSelectAreaAndReport =
    "Please select Weather Area and FS Weather Report first";
inline constexpr const char* kCouldNotReadFsWeather =
    "Could not read FS2000 Weather !\r\n\r\nPlease select Destination and Departure Airport "
    "first.";
inline constexpr const char* kCouldNotWriteFsWeather =
    "Could not write Flight Simulator Weather !\r\n\r\nPlease select Destination and Departure "
    "Airport first.";
inline constexpr const char* kSelectTemplateFirst = "please select a Weather Template first !";

// "Template '<name>' already exists !" CR LF "Do you want to replace this template ?"
std::string TemplateExistsQuestion(const std::string& name);

struct AreaListEntry {
    std::string Label;  // "Departure", "Enroute(i)", "Arrival"
    int32_t Area = 0;   // ItemData
    bool operator==(const AreaListEntry&) const = default;
};
// Labels belong to positions: moving or inserting areas never changes them.
std::vector<AreaListEntry> FillWeatherAreaList(int32_t lastArea);

struct AreaButtons {
    bool Delete = false, Up = false, Down = false;
    bool operator==(const AreaButtons&) const = default;
};
// Delete only for en-route areas while more than three exist; Up except on the first entry,
// Down except on the last.
AreaButtons SetWeAreaButtons(int32_t index, int32_t lastArea);

// The plan's weather as the page sees it.
struct PlanWeatherRef {
    std::vector<AreaWeather>& Areas;  // 0 departure .. n destination
    AreaWeather& Weather;             // the working copy
    PlanAirportPoint Departure, Destination;
};

// What the simulator side of a transfer needs.
struct WeatherTransferContext {
    WeatherState& State;
    int32_t Simulator = 0;
    int32_t DefWeatherType = 0;
    int32_t ReportTime = 0;
};

class WeatherAreaPage {
  public:
    explicit WeatherAreaPage(PlanWeatherRef plan) : plan_(std::move(plan)) {}

    int32_t LastArea() const { return static_cast<int32_t>(plan_.Areas.size()) - 1; }
    const std::vector<AreaListEntry>& List() const { return list_; }
    int32_t Selected() const { return selected_; }  // list index, -1 none
    int32_t Tag() const { return tag_; }            // area of the working copy, -1 none
    AreaButtons Buttons() const { return SetWeAreaButtons(selected_, LastArea()); }
    PlanWeatherInput Input() const;
    // The plan's airports as they are now (charts may have changed them since).
    void SetAirports(PlanAirportPoint departure, PlanAirportPoint destination) {
        plan_.Departure = std::move(departure);
        plan_.Destination = std::move(destination);
    }

    // ShowPlanWeatherAreas: the list filled, no working copy, the departure picked.
    void ShowPlanWeatherAreas();
    // LB_WeArea_Click on list index: the working copy is stored into its area and the picked
    // area becomes the working copy. False when nothing is selected.
    bool Pick(int32_t index);
    // The working copy back into its area (leaving the page, before a save or a transfer).
    void StoreWorkingCopy();

    // LB_WeArea_DblClick: where the selected area lies (the airports are not copied into the
    // reports). False without a selection or without the plan's airports.
    bool SelectedAreaPosition(int32_t simulator, float& lon, float& lat) const;

    // A copy of the selected area after it, selected. False without a selection.
    bool AddArea();
    // The selected en-route area removed, its edits discarded; the entry at its place picked.
    bool DeleteArea();
    // Swaps the selected area with its neighbour (step -1 up, +1 down); the working copy moves
    // with its area.
    bool MoveWeatherArea(int step);

    // "<----": the selected report into the working copy. A warning, or empty when done.
    std::string LoadReportIntoArea(const WeatherTransferContext& c);
    // "<==": every area with a position from its report, and the working copy reloaded from its
    // freshly filled area.
    std::string LoadReportsIntoAllAreas(const WeatherTransferContext& c);
    // "--->" and "==>": areas into the reports (WriteWxWeather). areaMaking: CHK_WriteArea.
    std::string CopyAreaToReports(const WeatherTransferContext& c, bool areaMaking);
    std::string CopyAllAreasToReports(const WeatherTransferContext& c, bool areaMaking);
    std::string WriteWxWeather(const WeatherTransferContext& c, int32_t first, int32_t last,
                               bool areaMaking, int32_t selectedReport);

  private:
    int32_t SelectedArea() const;
    void Refill();

    PlanWeatherRef plan_;
    std::vector<AreaListEntry> list_;
    int32_t selected_ = -1;
    int32_t tag_ = -1;
};

// ---- Templates (index from 1; 0 means none) ----
// C_WeTemplAdd: an existing name (case-sensitive) is replaced only when confirm says so; a
// new one is appended. write rewrites the template file (false when it could not, having said
// so); returns the template's index, 0 when cancelled or not stored, the list then as it was.
int32_t AddWeatherTemplate(std::vector<WeatherTemplate>& templates, const std::string& name,
                           const AreaWeather& weather,
                           const std::function<bool(const std::string& question)>& confirm,
                           const std::function<bool()>& write);
// C_WeTemplDelete: the last template moves into the gap. False for an index out of range, or
// when the file could not be written (the list then as it was).
bool DeleteWeatherTemplate(std::vector<WeatherTemplate>& templates, int32_t index,
                           const std::function<bool()>& write);
// Apply: the template's weather (its model included) into the working copy; a warning or "".
std::string ApplyWeatherTemplate(const std::vector<WeatherTemplate>& templates, int32_t index,
                                 AreaWeather& weather);

// The template combo's entries in name order with their indices (ItemData).
struct TemplateEntry {
    std::string Name;
    int32_t Index = 0;
    bool operator==(const TemplateEntry&) const = default;
};
std::vector<TemplateEntry> FillWeatherTemplateCombo(const std::vector<WeatherTemplate>& templates);

struct TemplateButtons {
    bool Add = false, Apply = false, Delete = false;
    bool operator==(const TemplateButtons&) const = default;
};
// Typing (picked false) or picking an entry with the given ItemData (0 none).
TemplateButtons TemplateButtonStates(const std::string& text, bool picked, int32_t itemData);

}  // namespace vp

namespace vp {
struct CoreState;
// CHK_WriteArea: the box's state into the setting "WriteWeatherArea2FS2K", written at once.
void SetMakeAreaSetting(CoreState& core, bool on);
}  // namespace vp
