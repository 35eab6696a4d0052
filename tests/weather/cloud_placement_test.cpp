// SPDX-License-Identifier: GPL-3.0-or-later
// Where a cloud layer lands when the user switches it on and picks a type, beside every mix of
// other present layers, and that no writer puts a cloud base below the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "weather/cloud_options.h"
#include "weather/layer_editing.h"
#include "weather/situation_file.h"
#include "weather/station_conversion.h"
#include "weather/weather_text.h"
#include "weather/wx_file.h"

namespace vp {
namespace {

AreaWeather NewArea(int32_t model) {
    AreaWeather a;
    InitAreaWeather(a, model);
    a.WeatherModel = model;
    return a;
}

// The types a layer offers in a model (its hidden "none" left out).
std::vector<int32_t> OfferedTypes(int layer, int32_t model) {
    std::vector<int32_t> types;
    for (const CloudOption& o : CloudOptionsOf(layer))
        if (o.Type > 0 && CloudOptionEnabled(o, model)) types.push_back(o.Type);
    return types;
}

// A layer switched on by its box and given a type by its option, as the page does.
void SwitchOn(LayerEditor& e, int layer, int32_t type) {
    e.SetCloudLayer(layer, true);
    e.PickCloudType(layer, type);
}

TEST(CloudPlacement, EveryTypeStartsAtItsLowestBaseOrAboveBesideEveryMixOfLayers) {
    int checked = 0;
    for (int32_t model : {kWeatherModelFs98, kWeatherModelFs2000}) {
        for (int layer = 0; layer < kCloudLayers; ++layer) {
            const int a = (layer + 1) % kCloudLayers, b = (layer + 2) % kCloudLayers;
            // Each other layer absent (0) or present with each type it offers.
            std::vector<int32_t> withA = OfferedTypes(a, model), withB = OfferedTypes(b, model);
            withA.insert(withA.begin(), 0);
            withB.insert(withB.begin(), 0);
            for (int32_t type : OfferedTypes(layer, model))
                for (int32_t ta : withA)
                    for (int32_t tb : withB) {
                        AreaWeather w = NewArea(model);
                        LayerEditor e(w, true);
                        e.ShowWeatherRecord();
                        if (ta > 0) SwitchOn(e, a, ta);
                        if (tb > 0) SwitchOn(e, b, tb);
                        SwitchOn(e, layer, type);
                        SCOPED_TRACE("model " + std::to_string(model) + " layer " +
                                     std::to_string(layer) + " type " + std::to_string(type) +
                                     " beside " + std::to_string(ta) + "/" + std::to_string(tb));
                        CloudLayerLimits l{};
                        GetCloudTypeLimits(type, layer, l, false, model);
                        ASSERT_EQ(w.CloudType[layer], type);
                        EXPECT_GE(w.CloudBase[layer], std::max<int16_t>(l.MinBase, 0));
                        EXPECT_GT(w.CloudTop[layer], w.CloudBase[layer]);
                        ++checked;
                    }
        }
    }
    EXPECT_GT(checked, 500);
}

// The fault a new user met: a lower layer switched on in the FS2000 model started at -48 m.
TEST(CloudPlacement, ALowerLayerSwitchedOnInTheFs2000ModelStartsAtItsLowestBase) {
    AreaWeather w = NewArea(kWeatherModelFs2000);
    LayerEditor e(w, true);
    e.ShowWeatherRecord();
    e.SetCloudLayer(2, true);
    EXPECT_EQ(w.CloudType[2], 11);
    EXPECT_EQ(w.CloudBase[2], 100);  // the middle of FL 3..450 less a quarter of 14213 m: -48
    EXPECT_EQ(w.CloudTop[2], 7058);  // the same middle plus that quarter
    WxStation report;
    AreaWeatherToStation(report, w, ReportTime(1, 12, 0));
    const std::string text = StationReportText(report, true);
    EXPECT_NE(text.find("003"), std::string::npos) << text;  // 100 m is FL 3
    EXPECT_EQ(text.find("-0"), std::string::npos) << text;
}

// A record stored before the placement was mended: its lower layer below the ground.
AreaWeather UnderGround() {
    AreaWeather w = NewArea(kWeatherModelFs2000);
    w.CloudType[2] = 11;
    w.CloudBase[2] = -48;
    w.CloudTop[2] = 7058;
    w.CloudCover[2] = 4;
    return w;
}

TEST(CloudPlacement, NoWriterPutsACloudBaseBelowTheGround) {
    const AreaWeather w = UnderGround();
    WxStation report;
    report.StationIndex = 3;
    AreaWeatherToStation(report, w, ReportTime(1, 12, 0));
    ASSERT_EQ(report.CloudCount, 1);
    EXPECT_EQ(report.Clouds[1].Base, 0);
    EXPECT_EQ(report.Clouds[1].Top, 7058);

    // The report text and the FS2000 weather file, also for a report that holds such a base.
    report.Clouds[1].Base = -48;
    const std::string text = StationReportText(report, true);
    const std::string group = CloudCoverCode(report.Clouds[1].Cover) + "000";
    EXPECT_NE(text.find(group), std::string::npos) << text;
    EXPECT_EQ(text.find(CloudCoverCode(report.Clouds[1].Cover) + "-"), std::string::npos) << text;
    const WxParseResult back = ParseWxBytes(WxFileBytes({WxStation{}, report}));
    ASSERT_EQ(back.Reports.size(), 2u);
    ASSERT_EQ(back.Reports[1].Clouds.size(), 2u);
    EXPECT_EQ(back.Reports[1].Clouds[1].Base, 0);
    EXPECT_EQ(back.Reports[1].Clouds[1].Top, 7058);

    // The FS98 situation's weather block: slot 1 holds the lower layer as top, base.
    SituationWeatherBlock block{};
    SituationCloudDetails details{};
    AreaWeatherToSituation(block, details, w);
    EXPECT_EQ(block[wxword::kCloudSlot + 4 * 1], 7058);
    EXPECT_EQ(block[wxword::kCloudSlot + 4 * 1 + 1], 0);
}

}  // namespace
}  // namespace vp
