// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/layer_editing.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/text/text_formats.h"

namespace vp {
namespace {

// Checks that the layer editor keeps the AreaWeather record and the gauge models shown for it in
// step. A test makes a record here, hands it to a LayerEditor that writes into that same object,
// fills the gauges with ShowWeatherRecord() where needed, then switches, slides or drags and reads
// both sides. The record holds heights in metres while the profile pointers count flight levels,
// so expected values pass through FlightLevelToMetres(). The model number is written after
// InitAreaWeather(), so the record carries the one asked for whatever the initialiser left.
AreaWeather NewEditedArea(int32_t model) {
    AreaWeather a;
    InitAreaWeather(a, model);
    a.WeatherModel = model;
    return a;
}

TEST(LayerEditing, CloudLayersSwitchedOnInAnEmptyModelZeroArea) {
    AreaWeather a = NewEditedArea(0);
    LayerEditor e(a, false);
    e.ShowWeatherRecord();
    e.SetCloudLayer(1, true);
    EXPECT_EQ(a.CloudType[1], 10);  // CumuloNimbus
    EXPECT_EQ(a.CloudCover[1], 10);
    EXPECT_EQ(a.CloudTurbulence[1], 146);
    EXPECT_EQ(a.CloudBase[1], 4904);
    EXPECT_EQ(a.CloudTop[1], 10154);
    // The cover gauge of a CumuloNimbus is narrowed to 9 to 11, with the stored 10 in its middle.
    EXPECT_EQ(e.Cover[1].ScaleMin, 9);
    EXPECT_EQ(e.Cover[1].ScaleMax, 11);
    // Switching a layer on also selects it.
    EXPECT_EQ(e.SelectedCloudLayer, 1);
    e.SetCloudLayer(0, true);
    EXPECT_EQ(a.CloudType[0], 11);  // userdefined
    EXPECT_TRUE(e.Cover[0].Enabled);
    // Off is stored as cloud type 0, and the layer's gauges are disabled and lose their captions.
    e.SetCloudLayer(0, false);
    EXPECT_EQ(a.CloudType[0], 0);
    EXPECT_FALSE(e.Cover[0].Enabled);
    EXPECT_EQ(e.Turbulence[0].Captions[1], "");
}

TEST(LayerEditing, WindLayersSwitchedOnGetTheirDefaultBand) {
    struct Case {
        int layer;
        int16_t baseFL, topFL;
        // The gauge keeps halves while the record holds whole numbers, halves going to the even
        // one: 32.5 is shown and 32 stored.
        double gauge;
        int16_t stored;
    };
    for (const Case c :
         {Case{0, 320, 460, 32.5, 32}, Case{1, 180, 320, 25, 25}, Case{3, 0, 40, 10, 10}}) {
        // A new record for each case, since a neighbouring layer would limit the band: layers 0
        // and 1 meet at FL 320.
        AreaWeather a = NewEditedArea(0);
        LayerEditor e(a, false);
        e.ShowWeatherRecord();
        e.SetWindLayer(c.layer, true);
        EXPECT_EQ(a.WindPresent[c.layer], 1) << c.layer;
        EXPECT_EQ(a.WindBase[c.layer], FlightLevelToMetres(c.baseFL)) << c.layer;
        EXPECT_EQ(a.WindTop[c.layer], FlightLevelToMetres(c.topFL)) << c.layer;
        EXPECT_EQ(e.WindVelocity[c.layer].Value(), c.gauge) << c.layer;
        EXPECT_EQ(a.WindSpeed[c.layer], c.stored) << c.layer;
        EXPECT_EQ(a.WindDirection[c.layer], 180) << c.layer;
        EXPECT_EQ(e.DirectionLabel[c.layer], "180") << c.layer;
    }
}

TEST(LayerEditing, AWindLayerShownAgainStaysPresentAndKeepsItsBand) {
    AreaWeather a = NewEditedArea(0);
    LayerEditor e(a, false);
    e.ShowWeatherRecord();
    e.SetWindLayer(0, true);
    // Moved off the default FL 460, so a repeated show that applied the default band again would
    // be noticed.
    a.WindTop[0] = FlightLevelToMetres(400);
    a.WindPresent[0] = 2;  // a count left above 1 must not keep growing
    for (int i = 0; i < 3; ++i) e.ShowWeatherRecord();
    EXPECT_EQ(a.WindPresent[0], 1);
    EXPECT_EQ(a.WindTop[0], FlightLevelToMetres(400));
    e.SetWindLayer(0, false);
    // An absent wind layer is marked by base -100 and speed -1. Zero could not mark it, as the
    // default band of layer 3 starts at FL 0.
    EXPECT_EQ(a.WindBase[0], -100);
    EXPECT_EQ(a.WindSpeed[0], -1);
}

TEST(LayerEditing, StormConditions) {
    AreaWeather a = NewEditedArea(0);
    LayerEditor e(a, false);
    e.ShowWeatherRecord();
    e.SetWindLayer(3, true);
    EXPECT_EQ(e.WindVelocity[3].ScaleMax, 40);
    e.SetStormy(3, true);
    EXPECT_EQ(e.WindVelocity[3].ScaleMax, 199);
    EXPECT_EQ(e.WindVelocity[3].Captions[4], "199");
    // SetValue() moves only the gauge; WindSpeedChanged() hands the speed to the record. The value
    // 60 fits only while the stormy scale reaches 199.
    e.WindVelocity[3].SetValue(60);
    e.WindSpeedChanged(3, 60);
    EXPECT_EQ(a.WindSpeed[3], 60);
    e.SetStormy(3, false);
    // Leaving storm conditions cuts the gauge and the record alike to the normal limit, 60
    // becoming 40.
    EXPECT_EQ(e.WindVelocity[3].ScaleMax, 40);
    EXPECT_EQ(a.WindSpeed[3], 40);
    EXPECT_EQ(e.WindVelocity[3].Value(), 40);
}

TEST(LayerEditing, WindTopStopsAtTheNextBaseAndAtTheTop) {
    AreaWeather a = NewEditedArea(0);
    LayerEditor e(a, false);
    e.ShowWeatherRecord();
    e.SetWindLayer(0, true);  // FL320..460
    e.SetWindLayer(1, true);  // FL180..320
    e.ProfileSlide(5, 400);   // the middle layer's top
    // The upper layer's base at FL 320 is the ceiling, so the drag to 400 leaves the top where it
    // was.
    EXPECT_EQ(a.WindTop[1], FlightLevelToMetres(320));
    // The layer is already on; the call selects it again. Pointer 5 is the top of the selected
    // wind layer, so the next slide moves layer 0.
    e.SetWindLayer(0, true);
    e.ProfileSlide(5, 480);
    // With no layer above, the end of the scale is the limit: 480 is cut to 463.
    EXPECT_EQ(a.WindTop[0], FlightLevelToMetres(463));
    EXPECT_EQ(e.Profile.Pointers[5].Value, 463);
}

TEST(LayerEditing, StratusKeepsTheLayerInModelOneAndMovesItInModelZero) {
    for (const int32_t model : {kWeatherModelFs2000, kWeatherModelFs98}) {
        AreaWeather a = NewEditedArea(model);
        LayerEditor e(a, false);
        e.ShowWeatherRecord();
        e.SetCloudLayer(2, true);
        // Values set by hand, so that defaults written by the type change can be told from a layer
        // left alone.
        a.CloudBase[2] = 1200;
        a.CloudTop[2] = 1500;
        a.CloudCover[2] = 3;
        a.CloudTurbulence[2] = 20;
        const AreaWeather before = a;
        e.PickCloudType(2, 8);  // Stratus
        EXPECT_EQ(a.CloudType[2], 8);
        // All three values must survive to count as kept; in the other model a change in any one
        // of them is enough.
        const bool kept = a.CloudBase[2] == before.CloudBase[2] &&
                          a.CloudTop[2] == before.CloudTop[2] &&
                          a.CloudCover[2] == before.CloudCover[2];
        EXPECT_EQ(kept, model == kWeatherModelFs2000) << model;
    }
}

TEST(LayerEditing, VisibilityEnds) {
    // The scale runs from position 0, at 300 ft, to 1000, at 150 miles. The flag picks metric
    // captions: 300 ft are 91.44 m, and 150 miles about 241 km.
    EXPECT_EQ(VisibilityCaption(VisibilityPositionMiles(0), true), "91 m");
    EXPECT_EQ(VisibilityCaption(VisibilityPositionMiles(0), false), "1/8 SM");
    EXPECT_EQ(VisibilityCaption(VisibilityPositionMiles(1000), true), "241 km");
    EXPECT_EQ(VisibilityCaption(VisibilityPositionMiles(1000), false), "150 SM");
    EXPECT_NEAR(VisibilityPositionMiles(1000), 150, 1e-3);
    EXPECT_EQ(VisibilityMilesPosition(150), 1000);
    // 0.01 mile is about 53 ft, below the scale's lower end, so the position is held at 0. A
    // visibility of zero gives the same.
    EXPECT_EQ(VisibilityMilesPosition(0.01f), 0);  // below 300 ft
    EXPECT_EQ(VisibilityMilesPosition(0), 0);
    AreaWeather a = NewEditedArea(0);
    a.Visibility = 0.01f;
    LayerEditor e(a, false);
    e.SetWeControlDefs();
    e.ShowWeatherRecord();
    EXPECT_EQ(e.Visibility.Value(), 0);
    EXPECT_EQ(e.Visibility.Captions[0], "1/8 SM");
    // The argument is a position on the scale, not miles: 1000 stores 150.
    e.VisibilityChanged(1000);
    EXPECT_NEAR(a.Visibility, 150, 1e-3);
}

TEST(LayerEditing, GustShearColours) {
    struct Case {
        float gust, shear;
        Colour colour;
    };
    // Neither value raises the level alone: shear 90 with gust 10 stays low, and so does gust 20
    // with shear 10, while 20 with 20 reaches the middle.
    for (const Case c : {Case{10, 90, kLevelLow}, Case{20, 10, kLevelLow},
                         Case{20, 20, kLevelMiddle}, Case{30, 50, kLevelHigh}}) {
        AreaWeather a = NewEditedArea(0);
        LayerEditor e(a, false);
        e.GustChanged(c.gust);
        e.ShearChanged(c.shear);
        // Both gauges carry the one joint level, so a change to either value has to recolour the
        // two.
        EXPECT_EQ(e.Gusts.Bands[0].Color, c.colour) << c.gust << "/" << c.shear;
        EXPECT_EQ(e.Shear.Bands[0].Color, c.colour) << c.gust << "/" << c.shear;
    }
}

TEST(LayerEditing, IcingStaysOff) {
    AreaWeather iced = NewEditedArea(0);
    AreaWeather plain = NewEditedArea(0);
    for (AreaWeather* a : {&iced, &plain}) {
        a->CloudType[2] = 8;
        a->CloudBase[2] = 600;
        a->CloudTop[2] = 900;
    }
    iced.CloudIcing[2] = 2;
    plain.CloudIcing[2] = 0;
    // The editor stays bound to this object; assigning another record to it changes the contents
    // under the same editor.
    AreaWeather edited = iced;
    LayerEditor e(edited, false);
    e.ShowWeatherRecord();
    EXPECT_TRUE(e.IcingBox[2]);
    // Going from an iced record to a plain one must clear the tick without writing the old icing
    // into the new record.
    edited = plain;
    e.ShowWeatherRecord();
    EXPECT_FALSE(e.IcingBox[2]);
    EXPECT_EQ(edited.CloudIcing[2], 0);
    struct Case {
        int16_t before;
        bool on;
        int16_t after;
    };
    // Switching off negates the value, which keeps its strength for switching on again: 3 becomes
    // -3 and back. A stored 0 has no strength to restore, so on gives 2.
    for (const Case c :
         {Case{0, true, 2}, Case{0, false, 0}, Case{3, false, -3}, Case{-3, true, 3}}) {
        edited.CloudIcing[2] = c.before;
        e.SetIcing(2, c.on);
        EXPECT_EQ(edited.CloudIcing[2], c.after) << c.before << c.on;
    }
}

TEST(LayerEditing, CompassAngleAndDirection) {
    struct Case {
        float direction, angle;
    };
    // The angle is 270 minus the direction, brought into 0 to 360: 180 gives 90, and 0 gives 270.
    for (const Case c : {Case{180, 90}, Case{270, 0}, Case{0, 270}, Case{90, 180}}) {
        EXPECT_FLOAT_EQ(CompassAngleOfDirection(c.direction), c.angle) << c.direction;
        EXPECT_EQ(DirectionOfCompassAngle(c.angle), static_cast<int16_t>(c.direction));
    }
    // Offsets from the centre with y growing downwards, as on screen. The result is signed:
    // straight below gives -90, not 270.
    EXPECT_FLOAT_EQ(CompassMouseAngle(10, 0), 0);
    EXPECT_FLOAT_EQ(CompassMouseAngle(0, -10), 90);  // above the centre
    EXPECT_FLOAT_EQ(CompassMouseAngle(-10, 0), 180);
    EXPECT_FLOAT_EQ(CompassMouseAngle(0, 10), -90);

    AreaWeather a = NewEditedArea(0);
    LayerEditor e(a, false);
    e.ShowWeatherRecord();
    e.SetWindLayer(0, true);  // from 180: the arrow points up (90)
    e.CompassMouseDown(0, 0, -10);
    // The mouse goes from angle 90 to 0 and the arrow with it; 270 - 0 then stores direction 270.
    e.CompassMouseMove(0, 10, 0);  // a quarter turn clockwise
    EXPECT_FLOAT_EQ(e.CompassAngle[0], 0);
    EXPECT_EQ(a.WindDirection[0], 270);
    EXPECT_EQ(e.DirectionLabel[0], "270");
}

TEST(LayerEditing, GaugePointerHeight) {
    EXPECT_FLOAT_EQ(GaugePointerHeight(0), 0.96f);
    EXPECT_FLOAT_EQ(GaugePointerHeight(463), 0.06f);
    // Linear, and falling as the level rises: halfway up the scale is 0.96 - 0.90 / 2 = 0.51.
    EXPECT_FLOAT_EQ(GaugePointerHeight(231.5f), 0.51f);
}

// While a pointer is held its gauge shows the value; the area takes it when it is let go.
TEST(LayerEditing, SlidesShowTheValueAndChangesStoreIt) {
    AreaWeather a = NewEditedArea(0);
    LayerEditor e(a, false);
    e.ShowWeatherRecord();
    e.SetCloudLayer(2, true);
    e.SetWindLayer(0, true);
    // Taken after the layers are switched on, because that step itself writes defaults into the
    // record.
    const AreaWeather before = a;

    e.CoverSlide(2, 7.6);
    EXPECT_EQ(e.Cover[2].Value(), 8);
    EXPECT_EQ(e.Cover[2].Bands.at(0).Stop, 8);
    EXPECT_EQ(e.Cover[2].Captions.at(3), CloudCoverText(8));
    e.TurbulenceSlide(2, 200);
    EXPECT_EQ(e.Turbulence[2].Bands.at(0).Color, kLevelHigh);
    // Turbulence colours the cover gauge's band too, so one slide repaints two gauges.
    EXPECT_EQ(e.Cover[2].Bands.at(0).Color, kLevelHigh);
    e.WindSpeedSlide(0, 97.5);
    // The wind gauge shows the half; rounding comes only with the store below.
    EXPECT_EQ(e.WindVelocity[0].Bands.at(0).Stop, 97.5);
    e.WindTurbulenceSlide(0, 120);
    EXPECT_EQ(e.WindVelocity[0].Bands.at(0).Color, kLevelMiddle);
    EXPECT_EQ(e.WindTurbulence[0].Bands.at(0).Color, kLevelMiddle);
    e.VisibilitySlide(1000);
    EXPECT_EQ(e.Visibility.Captions.at(3), "150 SM");
    EXPECT_EQ(a.CloudCover[2], before.CloudCover[2]);
    EXPECT_EQ(a.CloudTurbulence[2], before.CloudTurbulence[2]);
    EXPECT_EQ(a.WindSpeed[0], before.WindSpeed[0]);
    EXPECT_EQ(a.WindTurbulence[0], before.WindTurbulence[0]);
    EXPECT_EQ(a.Visibility, before.Visibility);

    e.CoverChanged(2, 7.6);
    e.TurbulenceChanged(2, 200);
    e.WindSpeedChanged(0, 97.5);
    e.WindTurbulenceChanged(0, 120);
    e.VisibilityChanged(1000);
    EXPECT_EQ(a.CloudCover[2], 8);
    EXPECT_EQ(a.CloudTurbulence[2], 200);
    EXPECT_EQ(a.WindSpeed[0], 98);  // halves to even
    EXPECT_EQ(a.WindTurbulence[0], 120);
    EXPECT_FLOAT_EQ(a.Visibility, VisibilityPositionMiles(1000));
}

// The lower layer from 1500 to 3000 m under a thunderstorm from 3000 to 9000 m.
void LowerUnderStorm(AreaWeather& a) {
    a.CloudType[1] = 10;
    a.CloudBase[1] = 3000;
    a.CloudTop[1] = 9000;
    a.CloudCover[1] = 9;
    a.CloudType[2] = 11;
    a.CloudBase[2] = 1500;
    // Equal to the storm's base, which puts pointers 1 and 3 at one height.
    a.CloudTop[2] = 3000;
    a.CloudCover[2] = 4;
}

// Profile pointers at one height: a drag up or down takes the first the limit rules let move
// that way, the selected layer's before the middle layer's.
TEST(LayerEditing, ProfilePointerToDragIsOneThatCanMoveThatWay) {
    struct Case {
        const char* name;
        int32_t model;
        void (*shape)(AreaWeather&);
        std::vector<int> pointers;
        // Direction is +1 for up and -1 for down; an expected -1 means that no pointer can move.
        int direction, expected;
    };
    const auto flatLower = [](AreaWeather& a) {
        a.CloudType[2] = 11;
        a.CloudBase[2] = a.CloudTop[2] = 3000;
        a.CloudCover[2] = 4;
    };
    // The upper wind layer on its floor, FL 10, with nothing below.
    const auto flatWindOnTheFloor = [](AreaWeather& a) {
        a.WindPresent[0] = 1;
        a.WindBase[0] = a.WindTop[0] = FlightLevelToMetres(10);
        a.WindSpeed[0] = 20;
    };
    // Pointers 0 and 3 are the lower cloud layer's base and top, 1 the storm's base, 2 and 5 the
    // wind layer's base and top. In model 1 the touching cloud layers block each other, so each
    // pointer can only move away from the other layer.
    const Case cases[] = {
        {"model 1: down takes the lower top", 1, LowerUnderStorm, {1, 3}, -1, 3},
        {"model 1: up takes the thunderstorm base", 1, LowerUnderStorm, {1, 3}, +1, 1},
        {"model 0: both can go, the lower layer's first", 0, LowerUnderStorm, {1, 3}, +1, 3},
        {"flat cloud layer: up takes its top", 1, flatLower, {0, 3}, +1, 3},
        {"flat cloud layer: down takes its base", 1, flatLower, {0, 3}, -1, 0},
        {"flat wind layer: up takes its top", 0, flatWindOnTheFloor, {2, 5}, +1, 5},
        {"flat wind layer on its floor: none goes down", 0, flatWindOnTheFloor, {2, 5}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaWeather a = NewEditedArea(c.model);
        c.shape(a);
        LayerEditor e(a, false);
        e.ShowWeatherRecord();
        // The choice matters only between pointers at one height, so a case whose pointers differ
        // stops the test here.
        for (size_t i = 1; i < c.pointers.size(); ++i)
            ASSERT_EQ(e.Profile.Pointers.at(c.pointers[i]).Value,
                      e.Profile.Pointers.at(c.pointers[0]).Value);
        const AreaWeather before = a;
        EXPECT_EQ(e.ProfilePointerToDrag(c.pointers, c.direction), c.expected);
        EXPECT_TRUE(a == before);  // only tried, nothing stored
    }
}

}  // namespace
}  // namespace vp
