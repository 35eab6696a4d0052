// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_area_page.h"

#include <gtest/gtest.h>

#include "core/start/program_settings.h"
#include "core/start/settings_file.h"
#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// A plan of n areas; area i is marked by its QNH 1000 + i.
struct PlanRig {
    std::vector<AreaWeather> areas;
    // The working copy of the selected area. Like areas, it is declared before the page, because
    // members are built in that order and the page is constructed from both and works on them in
    // place.
    AreaWeather weather;
    WeatherAreaPage page;

    // Showing the list selects the departure and loads it into weather, so a test starts with
    // entry 0 selected and a QNH of 1000.
    explicit PlanRig(int n, bool airports = true)
        : areas(Areas(n)),
          page({areas, weather, Airport(airports, "Alpha", 0), Airport(airports, "Bravo", 10)}) {
        page.ShowPlanWeatherAreas();
    }
    static std::vector<AreaWeather> Areas(int n) {
        std::vector<AreaWeather> a(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            InitAreaWeather(a[static_cast<size_t>(i)], 0);
            a[static_cast<size_t>(i)].Qnh = 1000.0f + i;
        }
        return a;
    }
    static PlanAirportPoint Airport(bool set, const char* name, double lon) {
        return set ? PlanAirportPoint{"XXXX", name, 0, lon} : PlanAirportPoint{};
    }
    // Reads the stored areas alone: an edit still in the working copy does not show here until the
    // page has stored it.
    std::vector<float> Qnhs() const {
        std::vector<float> q;
        for (const auto& a : areas) q.push_back(a.Qnh);
        return q;
    }
};

TEST(WeatherAreas, DefaultPlanListAndButtons) {
    PlanRig rig(3);
    const std::vector<AreaListEntry> list{{"Departure", 0}, {"Enroute(1)", 1}, {"Arrival", 2}};
    EXPECT_EQ(rig.page.List(), list);
    EXPECT_EQ(rig.page.Selected(), 0);
    EXPECT_EQ(rig.page.Tag(), 0);
    EXPECT_EQ(rig.weather.Qnh, 1000);
    struct Case {
        int32_t index, last;
        AreaButtons buttons;  // Delete, Up, Down
    };
    // Delete needs more than three areas and an index strictly between the ends: index 1 with last
    // 2 may not go, index 1 with last 3 may. Up is off for the first area, Down for the last, and
    // index -1 turns all three off.
    for (const Case c : {Case{0, 2, {false, false, true}}, Case{1, 2, {false, true, true}},
                         Case{2, 2, {false, true, false}}, Case{1, 3, {true, true, true}},
                         Case{3, 3, {false, true, false}}, Case{-1, 3, {false, false, false}}})
        EXPECT_EQ(SetWeAreaButtons(c.index, c.last), c.buttons) << c.index << "/" << c.last;
}

TEST(WeatherAreas, EditsFollowTheWorkingCopy) {
    PlanRig rig(3);
    rig.weather.Qnh = 990;  // edited departure
    // Pick first stores the working copy in the area being left, then loads the picked one: 990
    // goes to area 0 and 1002 comes from area 2. The other order would lose the edit.
    ASSERT_TRUE(rig.page.Pick(2));
    EXPECT_EQ(rig.areas[0].Qnh, 990);
    EXPECT_EQ(rig.weather.Qnh, 1002);
    EXPECT_EQ(rig.page.Tag(), 2);
}

TEST(WeatherAreas, AddOnTheFirstEnrouteArea) {
    PlanRig rig(3);
    rig.page.Pick(1);
    rig.weather.Qnh = 995;
    // The edit is stored before the area is doubled, so 995 stands in both area 1 and the new area
    // 2. The arrival moves on to index 3 and the copy becomes the selected area.
    ASSERT_TRUE(rig.page.AddArea());
    EXPECT_EQ(rig.Qnhs(), (std::vector<float>{1000, 995, 995, 1002}));
    EXPECT_EQ(rig.page.Selected(), 2);
    EXPECT_EQ(rig.page.Tag(), 2);
    EXPECT_EQ(rig.page.List().back(), (AreaListEntry{"Arrival", 3}));
    EXPECT_EQ(rig.page.List()[2], (AreaListEntry{"Enroute(2)", 2}));
}

TEST(WeatherAreas, DeleteInAFourAreaPlan) {
    PlanRig rig(4);
    rig.page.Pick(2);
    rig.weather.Qnh = 950;  // edits of the area about to go
    // The working copy goes with its area: storing 950 after the removal would overwrite the
    // arrival, which has slid down to index 2 and is now selected and loaded.
    ASSERT_TRUE(rig.page.DeleteArea());
    EXPECT_EQ(rig.Qnhs(), (std::vector<float>{1000, 1001, 1003}));
    EXPECT_EQ(rig.page.Selected(), 2);
    EXPECT_EQ(rig.page.List()[2].Label, "Arrival");
    EXPECT_EQ(rig.weather.Qnh, 1003);
    EXPECT_FALSE(rig.page.DeleteArea());  // three areas are the least
}

TEST(WeatherAreas, DownOnTheDeparture) {
    PlanRig rig(3);
    rig.weather.Qnh = 980;  // not stored by the move: it moves with its area
    // The move swaps the stored areas 0 and 1, and selection and tag follow to index 1. The 980
    // stays in the working copy, so the stored list still shows 1000 there until Pick(0) stores
    // the edit at the tag.
    ASSERT_TRUE(rig.page.MoveWeatherArea(+1));
    EXPECT_EQ(rig.Qnhs(), (std::vector<float>{1001, 1000, 1002}));
    EXPECT_EQ(rig.page.Selected(), 1);
    EXPECT_EQ(rig.page.Tag(), 1);
    rig.page.Pick(0);
    EXPECT_EQ(rig.Qnhs(), (std::vector<float>{1001, 980, 1002}));
    EXPECT_FALSE(rig.page.MoveWeatherArea(-1));
}

TEST(WeatherAreas, TemplateReplaceAsksFirstAndCancelChangesNothing) {
    testing::TempFolder folder;
    const auto file = folder.path() / "FlpTpl.dat";
    // Slot 0 holds no template of the user: the first one added gets index 1, which leaves 0 free
    // as the result for nothing added.
    std::vector<WeatherTemplate> templates(1);
    AreaWeather w;
    InitAreaWeather(w, 0);
    int writes = 0;
    const auto write = [&] {
        ++writes;
        std::string bytes;
        for (const auto& t : templates) bytes += t.Name + "=" + std::to_string(t.Weather.Qnh) + ";";
        folder.Write("FlpTpl.dat", bytes);
        return true;
    };
    EXPECT_EQ(AddWeatherTemplate(templates, "Storm", w, nullptr, write), 1);
    const std::string before = testing::ReadText(file);
    std::vector<std::string> asked;
    AreaWeather other = w;
    other.Qnh = 970;
    // The name is taken, so the question comes first; the answer false gives 0 before the list or
    // the file is touched.
    EXPECT_EQ(AddWeatherTemplate(
                  templates, "Storm", other,
                  [&](const std::string& q) {
                      asked.push_back(q);
                      return false;
                  },
                  write),
              0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              "Template 'Storm' already exists !\r\nDo you want to replace this template ?");
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(testing::ReadText(file), before);
    EXPECT_EQ(templates[1].Weather.Qnh, w.Qnh);

    EXPECT_EQ(AddWeatherTemplate(templates, "storm", other, nullptr, write), 2);  // case matters
    EXPECT_EQ(AddWeatherTemplate(
                  templates, "Storm", other, [](const std::string&) { return true; }, write),
              1);
    EXPECT_EQ(templates[1].Weather.Qnh, 970);
    EXPECT_EQ(FillWeatherTemplateCombo(templates),
              (std::vector<TemplateEntry>{{"Storm", 1}, {"storm", 2}}));
    // Deleting index 1 moves the later templates down, so storm goes from 2 to 1, and an index
    // kept from before the call no longer names the same template.
    ASSERT_TRUE(DeleteWeatherTemplate(templates, 1, write));
    EXPECT_EQ(templates[1].Name, "storm");
    AreaWeather applied;
    EXPECT_EQ(ApplyWeatherTemplate(templates, 0, applied),
              "please select a Weather Template first !");
    EXPECT_EQ(ApplyWeatherTemplate(templates, 1, applied), "");
    EXPECT_EQ(applied.Qnh, 970);
    EXPECT_EQ(TemplateButtonStates("x", false, 0), (TemplateButtons{true, false, false}));
    EXPECT_EQ(TemplateButtonStates("x", true, 1), (TemplateButtons{true, true, true}));
    EXPECT_EQ(TemplateButtonStates("", true, 0), (TemplateButtons{false, false, false}));
}

// A template file that cannot be written keeps the list as the file holds it: an added, a
// replaced and a deleted template all come back as they were, and nothing claims success.
TEST(WeatherAreas, TemplatesTheFileCouldNotTakeAreNotKept) {
    AreaWeather w;
    InitAreaWeather(w, 0);
    AreaWeather other = w;
    other.Qnh = 970;
    std::vector<WeatherTemplate> templates(1);
    bool diskFull = false;
    const auto write = [&] { return !diskFull; };
    ASSERT_EQ(AddWeatherTemplate(templates, "Storm", w, nullptr, write), 1);
    ASSERT_EQ(AddWeatherTemplate(templates, "Fog", w, nullptr, write), 2);
    const auto before = FillWeatherTemplateCombo(templates);
    diskFull = true;
    EXPECT_EQ(AddWeatherTemplate(templates, "Foehn", other, nullptr, write), 0);
    EXPECT_EQ(FillWeatherTemplateCombo(templates), before);
    EXPECT_EQ(AddWeatherTemplate(
                  templates, "Storm", other, [](const std::string&) { return true; }, write),
              0);
    EXPECT_EQ(templates[1].Weather.Qnh, w.Qnh);
    // The failed delete leaves the template at index 1, not at the end: the size is still 3, the
    // unused slot and two templates, with Storm the first of them.
    EXPECT_FALSE(DeleteWeatherTemplate(templates, 1, write));
    EXPECT_EQ(FillWeatherTemplateCombo(templates), before);
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[1].Name, "Storm");
}

// Reports 1 global, 2 departure, 3 destination of a situation.
WeatherState Situation() {
    WeatherState s;
    s.StationPositions = {{}, {"DEPT"}, {"DEST"}};
    s.StationNameIndex = {0, 0, 0};
    // Reports are numbered from 1: station 1 has report 2, which is WxStations[1], and station 2
    // has report 3.
    s.StationWxIndex = {0, 2, 3};
    for (const int32_t station : {-1, 1, 2}) {
        WxStation r;
        r.StationIndex = station;
        // The QNH tells the reports apart: 1019 for the global one, 1021 for the departure and
        // 1022 for the destination.
        r.Qnh = 1020.0f + static_cast<float>(station);
        s.WxStations.push_back(r);
    }
    return s;
}

TEST(WeatherAreas, TransfersWarnAndChangeNothing) {
    struct Case {
        const char* what;
        bool airports;
        int32_t simulator;
        int32_t selected;
        bool areaMaking;
        bool all;
        const char* warning;
    };
    const Case cases[] = {
        {"---> without a report", true, kSimFs98, 0, true, false,
         "Please select Weather Area and FS Weather Report first"},
        {"==> without airports, Make Area off", false, kSimFs98, 2, false, true,
         "Could not write Flight Simulator Weather !\r\n\r\nPlease select Destination and "
         "Departure Airport first."},
        {"==> FS2000, Make Area off", true, kSimFs2000, 2, false, true,
         "Please select Weather Area and FS Weather Report first"},
    };
    for (const Case& c : cases) {
        PlanRig rig(3, c.airports);
        WeatherState state = Situation();
        state.SelectedWxStation = c.selected;
        const WeatherState before = state;
        const WeatherTransferContext ctx{state, c.simulator, 0, 0};
        const std::string warning = c.all ? rig.page.CopyAllAreasToReports(ctx, c.areaMaking)
                                          : rig.page.CopyAreaToReports(ctx, c.areaMaking);
        EXPECT_EQ(warning, c.warning) << c.what;
        EXPECT_TRUE(state.WxStations == before.WxStations) << c.what;
    }
}

TEST(WeatherAreas, ReportsIntoAreasAndBack) {
    PlanRig rig(3);
    WeatherState state = Situation();
    // The context refers to state rather than copying it, so the SelectedWxStation set further
    // down is seen without building a new context.
    const WeatherTransferContext ctx{state, kSimFs98, 0, 0};
    EXPECT_EQ(rig.page.LoadReportIntoArea(ctx),
              "Please select Weather Area and FS Weather Report first");
    rig.weather.Qnh = 960;
    // The departure takes its report's 1021, the enroute area the global 1019 and the arrival
    // 1022. The edit of 960 is overwritten, not stored.
    EXPECT_EQ(rig.page.LoadReportsIntoAllAreas(ctx), "");
    EXPECT_EQ(rig.Qnhs(), (std::vector<float>{1021, 1019, 1022}));
    EXPECT_EQ(rig.weather.Qnh, 1021);  // the edited departure shows its new weather

    // Selections count from 1, so 3 means WxStations[2] with its 1022; it is loaded into the
    // working copy of the departure, which is still selected.
    state.SelectedWxStation = 3;
    EXPECT_EQ(rig.page.LoadReportIntoArea(ctx), "");
    EXPECT_EQ(rig.weather.Qnh, 1022);
    EXPECT_EQ(rig.page.CopyAreaToReports(ctx, false), "");
    EXPECT_EQ(state.WxStations[2].Qnh, 1022);  // the departure's report

    PlanRig noAirports(3, false);
    EXPECT_EQ(noAirports.page.LoadReportsIntoAllAreas(ctx),
              "Could not read FS2000 Weather !\r\n\r\nPlease select Destination and Departure "
              "Airport first.");
}

TEST(WeatherAreas, MakeAreaSurvivesARestart) {
    testing::TempFolder home;
    for (const bool on : {false, true}) {
        CoreState core;
        core.HomeFolder = home.str();
        SetMakeAreaSetting(core, on);
        CoreState fresh;
        fresh.HomeFolder = home.str();
        // Starts from the opposite value, so the check passes only if loading really took the
        // setting from the folder. Both rounds share that folder, so the second must also replace
        // what the first wrote.
        fresh.Settings.FlightPlanner.WriteWeatherArea2FS2K = on ? 0 : 1;
        LoadFlightPlannerSettings(fresh);
        EXPECT_EQ(fresh.Settings.FlightPlanner.WriteWeatherArea2FS2K, on ? 1 : 0);
    }
}

}  // namespace
}  // namespace vp
