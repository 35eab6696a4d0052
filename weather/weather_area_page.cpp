// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_area_page.h"

#include <algorithm>
#include <utility>

#include "platform/busy_work.h"
#include "weather/station_conversion.h"

namespace vp {

std::string TemplateExistsQuestion(const std::string& name) {
    return "Template '" + name + "' already exists !\r\nDo you want to replace this template ?";
}

// Row and area index match in the finished list, and AddArea relies on that. A lastArea of -1
// gives no rows, 0 gives only the departure, and 2 gives Departure, Enroute(1) and Arrival with
// area 2.
std::vector<AreaListEntry> FillWeatherAreaList(int32_t lastArea) {
    std::vector<AreaListEntry> list;
    if (lastArea < 0) return list;
    list.push_back({"Departure", 0});
    for (int32_t i = 1; i < lastArea; ++i)
        list.push_back({"Enroute(" + std::to_string(i) + ")", i});
    if (lastArea > 0) list.push_back({"Arrival", lastArea});
    return list;
}

// With k = 1 and n = 3 all three values are true. With k = 1 and n = 2 the first turns false,
// because it needs n above 2 as well as a k strictly between the ends.
AreaButtons SetWeAreaButtons(int32_t k, int32_t n) {
    if (k < 0) return {};
    return {n > 2 && k > 0 && k<n, k> 0, k < n};
}

PlanWeatherInput WeatherAreaPage::Input() const {
    return {plan_.Departure, plan_.Destination, plan_.Areas};
}

int32_t WeatherAreaPage::SelectedArea() const {
    if (selected_ < 0 || static_cast<size_t>(selected_) >= list_.size()) return -1;
    return list_[static_cast<size_t>(selected_)].Area;
}

// Without a selected area the lookup is skipped, so lon and lat keep the values the caller gave
// them.
bool WeatherAreaPage::SelectedAreaPosition(int32_t simulator, float& lon, float& lat) const {
    const int32_t area = SelectedArea();
    return area >= 0 && WeatherAreaPosition(lon, lat, Input(), area, nullptr, simulator);
}

// Rebuilds the rows only. selected_ and tag_ still hold their old numbers, so a caller that
// changed the areas has to set both itself.
void WeatherAreaPage::Refill() {
    list_ = FillWeatherAreaList(LastArea());
}

// tag_ is the index of the area whose edits plan_.Weather holds. At -1 nothing is written, which
// is how other methods discard a working copy.
void WeatherAreaPage::StoreWorkingCopy() {
    if (tag_ >= 0 && tag_ <= LastArea()) plan_.Areas[static_cast<size_t>(tag_)] = plan_.Weather;
}

void WeatherAreaPage::ShowPlanWeatherAreas() {
    Refill();
    // Cleared before Pick, which stores the working copy first and would otherwise write old edits
    // into the areas now being shown.
    tag_ = -1;
    selected_ = -1;
    Pick(0);
}

bool WeatherAreaPage::Pick(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list_.size()) return false;
    selected_ = index;
    // Must run while tag_ still names the area being left; after the next line the edits would
    // land in the newly picked area.
    StoreWorkingCopy();
    tag_ = list_[static_cast<size_t>(index)].Area;
    plan_.Weather = plan_.Areas[static_cast<size_t>(tag_)];
    return true;
}

bool WeatherAreaPage::AddArea() {
    const int32_t k = selected_, i = SelectedArea();
    if (i < 0) return false;
    // The edits go back first so that the duplicate inserted below carries them. The copy then
    // equals the working copy, which is why tag_ can move to it without a reload. Adding at area 1
    // of 0 to 2 puts the copy at 2 and moves the old arrival to 3.
    StoreWorkingCopy();
    plan_.Areas.insert(plan_.Areas.begin() + i + 1, plan_.Areas[static_cast<size_t>(i)]);
    Refill();
    selected_ = k + 1;
    tag_ = k + 1;
    return true;
}

bool WeatherAreaPage::DeleteArea() {
    const int32_t k = selected_, i = SelectedArea();
    if (i < 0 || !Buttons().Delete) return false;
    plan_.Areas.erase(plan_.Areas.begin() + i);
    tag_ = -1;  // the edits of the deleted area go with it
    Refill();
    selected_ = -1;
    // The area that followed the deleted one now sits at row k: deleting 1 of 0 to 3 selects what
    // was area 2.
    Pick(k);
    return true;
}

// Swaps the selected area with the one step rows away and refuses to go past either end. The
// working copy is not stored first, so the swapped entry may lack the latest edits until the next
// store writes them at the new index.
bool WeatherAreaPage::MoveWeatherArea(int step) {
    const int32_t k = selected_, i = SelectedArea();
    if (i < 0 || k + step < 0 || static_cast<size_t>(k + step) >= list_.size()) return false;
    const int32_t j = list_[static_cast<size_t>(k + step)].Area;
    std::swap(plan_.Areas[static_cast<size_t>(i)], plan_.Areas[static_cast<size_t>(j)]);
    Refill();
    selected_ = k + step;
    tag_ = i + step;  // the working copy goes with its area
    return true;
}

// Fills only the working copy; the area itself changes at the next StoreWorkingCopy. Report index
// 0 is refused like a missing selection. The returned text is the warning, empty when the transfer
// was done.
std::string WeatherAreaPage::LoadReportIntoArea(const WeatherTransferContext& c) {
    const int32_t r = c.State.SelectedWxStation;
    if (r < 1 || static_cast<size_t>(r) >= c.State.WxStations.size() || SelectedArea() < 0)
        return kSelectAreaAndReport;
    StationToAreaWeather(plan_.Weather, c.State.WxStations[static_cast<size_t>(r)],
                         c.DefWeatherType);
    return "";
}

std::string WeatherAreaPage::LoadReportsIntoAllAreas(const WeatherTransferContext& c) {
    if (!plan_.Departure.IsSet() || !plan_.Destination.IsSet()) return kCouldNotReadFsWeather;
    BusyWork busy;
    // An area for which no report is found is skipped below and keeps its weather, so pending
    // edits have to be in the areas before the loop. The reload after the loop also stops the next
    // store from overwriting the new weather with the old copy.
    StoreWorkingCopy();
    const PlanWeatherInput input = Input();
    for (int32_t i = 0; i <= LastArea(); ++i) {
        const int32_t r = AreaWeatherReportIndex(input, i, c.State, c.Simulator);
        if (r < 1 || static_cast<size_t>(r) >= c.State.WxStations.size()) continue;
        StationToAreaWeather(plan_.Areas[static_cast<size_t>(i)],
                             c.State.WxStations[static_cast<size_t>(r)], c.DefWeatherType);
    }
    // The edited area shows what it was just filled with.
    if (tag_ >= 0 && tag_ <= LastArea()) plan_.Weather = plan_.Areas[static_cast<size_t>(tag_)];
    return "";
}

std::string WeatherAreaPage::CopyAreaToReports(const WeatherTransferContext& c, bool areaMaking) {
    const int32_t i = SelectedArea();
    if (c.State.SelectedWxStation <= 0 || i < 0) return kSelectAreaAndReport;
    return WriteWxWeather(c, i, i, areaMaking, c.State.SelectedWxStation);
}

// The -1 stands for no chosen report, which makes WriteWxWeather insist on both airports being
// set.
std::string WeatherAreaPage::CopyAllAreasToReports(const WeatherTransferContext& c,
                                                   bool areaMaking) {
    return WriteWxWeather(c, 0, LastArea(), areaMaking, -1);
}

std::string WeatherAreaPage::WriteWxWeather(const WeatherTransferContext& c, int32_t first,
                                            int32_t last, bool areaMaking, int32_t selectedReport) {
    // Writing one area into a chosen report without area making is the only case that can do
    // without a departure and destination.
    if ((selectedReport < 0 || areaMaking) &&
        (!plan_.Departure.IsSet() || !plan_.Destination.IsSet()))
        return kCouldNotWriteFsWeather;
    BusyWork busy;
    StoreWorkingCopy();
    const PlanWeatherFill fill = FillStationsFromPlan(Input(), c.State, first, last, areaMaking,
                                                      c.Simulator, selectedReport, c.ReportTime);
    // Without area making every area would go into one report: there must be a chosen one.
    if (fill == PlanWeatherFill::NoSelectedReport) return kSelectAreaAndReport;
    // Stores and reloads the selected area; with nothing selected, Pick returns false and changes
    // nothing.
    Pick(selected_);
    return "";
}

// Returns the template's index, or 0 when the user declined or the write failed. Index 0 can mean
// this because templates start at 1; the search skips entry 0 too.
int32_t AddWeatherTemplate(std::vector<WeatherTemplate>& templates, const std::string& name,
                           const AreaWeather& weather,
                           const std::function<bool(const std::string&)>& confirm,
                           const std::function<bool()>& write) {
    int32_t index = 0;
    for (size_t i = 1; i < templates.size(); ++i)
        if (templates[i].Name == name) index = static_cast<int32_t>(i);
    if (index > 0) {
        // A missing confirm callback counts as a refusal, so an existing template is never
        // replaced unasked.
        if (!confirm || !confirm(TemplateExistsQuestion(name))) return 0;
    }
    // A template the file could not take is not kept: the list stays as the file holds it.
    std::vector<WeatherTemplate> before = templates;
    if (index == 0) {
        // An empty list first gets a filler entry 0, so the first template lands at index 1.
        if (templates.empty()) templates.resize(1);
        templates.emplace_back();
        index = static_cast<int32_t>(templates.size()) - 1;
    }
    templates[static_cast<size_t>(index)] = {name, weather};
    if (write && !write()) {
        templates = std::move(before);
        return 0;
    }
    return index;
}

bool DeleteWeatherTemplate(std::vector<WeatherTemplate>& templates, int32_t d,
                           const std::function<bool()>& write) {
    const int32_t last = static_cast<int32_t>(templates.size()) - 1;
    if (d < 1 || d > last) return false;
    std::vector<WeatherTemplate> before = templates;
    // The last template fills the gap instead of the rest moving down: deleting 1 from A, B, C at
    // 1 to 3 leaves C at 1 and B at 2. Only the moved template's index changes, and a failed write
    // restores the old list.
    if (d != last) templates[static_cast<size_t>(d)] = templates.back();
    templates.pop_back();
    if (write && !write()) {
        templates = std::move(before);
        return false;
    }
    return true;
}

// An index below 1 or past the end returns the warning and leaves weather untouched.
std::string ApplyWeatherTemplate(const std::vector<WeatherTemplate>& templates, int32_t index,
                                 AreaWeather& weather) {
    if (index < 1 || static_cast<size_t>(index) >= templates.size()) return kSelectTemplateFirst;
    weather = templates[static_cast<size_t>(index)].Weather;
    return "";
}

std::vector<TemplateEntry> FillWeatherTemplateCombo(const std::vector<WeatherTemplate>& templates) {
    std::vector<TemplateEntry> entries;
    for (size_t i = 1; i < templates.size(); ++i)
        entries.push_back({templates[i].Name, static_cast<int32_t>(i)});
    // Only the entries are sorted; each keeps its index into the unsorted template list, so a
    // picked row must be resolved through that number and not its position. Equal names stay in
    // list order.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const TemplateEntry& a, const TemplateEntry& b) { return a.Name < b.Name; });
    return entries;
}

// Typed text alone enables just the first button. The other two need a picked entry whose item
// data is a real template index, above 0.
TemplateButtons TemplateButtonStates(const std::string& text, bool picked, int32_t itemData) {
    const bool chosen = picked && itemData > 0;
    return {!text.empty(), chosen, chosen};
}

}  // namespace vp

#include "core/start/program_settings.h"
#include "core/start/settings_file.h"

namespace vp {
void SetMakeAreaSetting(CoreState& core, bool on) {
    // Set before the save, which receives nothing but core and so has to find the new value there.
    core.Settings.FlightPlanner.WriteWeatherArea2FS2K = on ? 1 : 0;
    SaveWriteWeatherArea2FS2K(core);
}
}  // namespace vp
