// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/ui/weather_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "platform/message_service.h"
#include "platform/system_beep.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/gauge_control.h"
#include "platform/ui/widget_names.h"
#include "tests/weather/weather_page_rig.h"
#include "tools/testsupport/qt_app.h"
#include "weather/area_weather_text.h"
#include "weather/cloud_options.h"

namespace vp {
namespace {

// A three-area plan between two set airports; the departure has the upper wind layer.
struct PageRig : testing::WeatherPageRig {
    // Filled by the callback the constructor hands to Open, as longitude then latitude; one entry
    // for each time the page asks for the map to be centred.
    std::vector<std::pair<float, float>> centred;

    // The area is filled before Open, because Open ends by picking the departure and the page then
    // shows what areas[0] holds at that moment. From there on the tests read and edit `weather`,
    // the working copy of the picked area, and not `areas`.
    PageRig() : WeatherPageRig(3) {
        areas[0].WindPresent[0] = 1;
        areas[0].WindBase[0] = FlightLevelToMetres(320);
        areas[0].WindTop[0] = FlightLevelToMetres(400);
        areas[0].WindSpeed[0] = 50;
        // The callback keeps the rig's own address, so a PageRig must stay where it was built: a
        // copied or moved one would go on filling the old object's list.
        Open({0, 0, 900, 700}, [this](float lon, float lat) { centred.push_back({lon, lat}); });
    }
};

TEST(WeatherPage, ShowsTheDepartureFirst) {
    PageRig rig;
    auto* list = rig.Child<QListWidget>("LB_WeArea");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Enroute(1)");
    EXPECT_EQ(list->currentRow(), 0);
    // Only areas[0] was given this top; finding it in `weather` shows that picking the row copied
    // the area across.
    EXPECT_EQ(rig.weather.WindTop[0], FlightLevelToMetres(400));
    EXPECT_EQ(rig.Child<QLabel>("L_WindDir(0)")->text(), "180");
}

TEST(WeatherPage, DraggingAProfilePointerStoresTheLimitedValue) {
    PageRig rig;
    auto* profile = rig.Child<GaugeControl>("LG_Weather");
    ASSERT_NE(profile, nullptr);
    // Pointers 2 and 5 stand for the base and the top of the selected wind layer, so the checks on
    // index 0 below hold only while layer 0 is the selected one.
    ASSERT_EQ(rig.page->Editor().SelectedWindLayer, 0);
    // Wind pointers are grabbed and moved on the wind side, the right of the gauge.
    const auto windSide = [&](double fl) {
        // Three quarters of the width is well inside the wind half; only the height depends on the
        // flight level.
        return QPoint(profile->width() * 3 / 4, profile->PointOf(fl).y());
    };
    const QPoint top = windSide(profile->Model().Pointers[5].Value);
    QTest::mousePress(profile, Qt::LeftButton, {}, top);
    // Dragged up to the gauge's top edge, beyond the scale's end.
    const QPoint above(profile->width() * 3 / 4, 0);
    QTest::mouseMove(profile, above);
    QTest::mouseRelease(profile, Qt::LeftButton, {}, above);
    // The mouse ended above the scale, yet the stored top is flight level 463, the limit, and not
    // a value worked out from the mouse position.
    EXPECT_EQ(rig.weather.WindTop[0], FlightLevelToMetres(463));
    // The base cannot go above the top.
    const QPoint base = windSide(profile->Model().Pointers[2].Value);
    // Pointer 2 may now travel up to 463, where the first drag left the top, so no lower stop of
    // its own holds the base back and it can end level with the top.
    profile->Model().Pointers[2].Stop = 463;
    QTest::mousePress(profile, Qt::LeftButton, {}, base);
    QTest::mouseMove(profile, above);
    QTest::mouseRelease(profile, Qt::LeftButton, {}, above);
    EXPECT_EQ(rig.weather.WindBase[0], rig.weather.WindTop[0]);
}

TEST(WeatherPage, DraggingTheCompassChangesTheDirectionLabel) {
    PageRig rig;
    auto* compass = rig.Child<WindCompass>("P_WindDir(0)");
    ASSERT_NE(compass, nullptr);
    const QPoint centre(compass->width() / 2, compass->height() / 2);
    // Up is 180 and not 0: the arrow points where the wind blows to, while the number says where
    // it comes from. The move to the right below is a quarter turn clockwise, 180 + 90 = 270.
    QTest::mousePress(compass, Qt::LeftButton, {}, centre + QPoint(0, -20));  // the arrow: up
    // In a Qt move event the button argument is NoButton and the held buttons stand in the next
    // one; the left button there is what makes this move a drag. sendEvent delivers it before
    // returning, so label and value can be read at once, with the button still down.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(20, 0)),
                     compass->mapToGlobal(QPointF(centre + QPoint(20, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(compass, &move);
    EXPECT_EQ(rig.Child<QLabel>("L_WindDir(0)")->text(), "270");
    EXPECT_EQ(rig.weather.WindDirection[0], 270);
}

TEST(WeatherPage, SwitchingTheWeatherModelConvertsTheArea) {
    PageRig rig;
    rig.page->Editor().SetCloudLayer(1, true);  // a model-0 thunderstorm, cover 10
    ASSERT_EQ(rig.weather.CloudCover[1], 10);
    rig.Child<QRadioButton>("OPT_WeTypeFs(1)")->click();
    EXPECT_EQ(rig.weather.WeatherModel, 1);
    EXPECT_EQ(rig.weather.CloudCover[1], 4);  // 10 x 3 - 26
    EXPECT_TRUE(rig.Child<QRadioButton>("OPT_WeTypeFs(1)")->isChecked());
    rig.Child<QRadioButton>("OPT_WeTypeFs(0)")->click();
    EXPECT_EQ(rig.weather.WeatherModel, 0);
    // The round trip must lose nothing here: 4 came from 10 x 3 - 26, and (4 + 26) / 3 is 10
    // again.
    EXPECT_EQ(rig.weather.CloudCover[1], 10);
}

TEST(WeatherPage, EditsAreStoredWhenAnotherAreaIsPicked) {
    PageRig rig;
    // Changed in the working copy alone. Leaving the row is what writes it back, so a test has to
    // pick another row before it looks for an edit in `areas`.
    rig.weather.Qnh = 990;
    rig.Child<QListWidget>("LB_WeArea")->setCurrentRow(2);
    EXPECT_EQ(rig.areas[0].Qnh, 990);
    EXPECT_EQ(rig.page->Areas().Tag(), 2);
}

TEST(WeatherPage, EveryCloudTypeOptionPicksItsTypeAndTheMiddleOnesFollowTheModel) {
    PageRig rig;
    // Model 1 comes first because the rig opens in model 0; this way both passes begin with a real
    // change of model.
    for (int32_t model : {1, 0}) {
        rig.Child<QRadioButton>(Indexed("OPT_WeTypeFs", model))->click();
        for (int i = 0; i < kCloudLayers; ++i) {
            // isVisibleTo() is false for a widget with a hidden parent below the page, and tab
            // pages that are not in front are hidden, so the layer's tab is brought forward before
            // its options are checked.
            rig.Child<QTabWidget>("Tab_Weather")->setCurrentIndex(i);
            // The layers start absent and are switched off again at the end of each pass, so this
            // click always ticks the box. Indexes run in steps of 20 per layer: 0, 20 and 40 for
            // layers 0, 1 and 2.
            rig.Child<QCheckBox>(Indexed("CHK_CloudLayerAvail", i * 20))->click();
            for (const CloudOption& o : CloudOptionsOf(i)) {
                SCOPED_TRACE(std::string(o.Caption) + " model " + std::to_string(model));
                auto* button = rig.Child<QRadioButton>(Indexed("O_Clouds", o.Index));
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text(), o.Caption);
                EXPECT_EQ(button->isVisibleTo(rig.page.get()), o.Type != 0);
                if (o.Type == 0) continue;
                EXPECT_EQ(button->isEnabled(), !o.ModelOneOnly || model == 1);
                // click() does nothing on a disabled button, so the type would stay that of the
                // option before it.
                if (!button->isEnabled()) continue;
                button->click();
                EXPECT_EQ(rig.weather.CloudType[i], o.Type);
                EXPECT_TRUE(button->isChecked());
            }
            rig.Child<QCheckBox>(Indexed("CHK_CloudLayerAvail", i * 20))->click();
            EXPECT_EQ(rig.weather.CloudType[i], 0);
            // An exclusive group of radio buttons keeps one of them checked, so the hidden type-0
            // option takes the check when the layer goes and none of the visible types looks
            // chosen.
            EXPECT_TRUE(rig.Child<QRadioButton>(Indexed("O_Clouds", i * 20))->isChecked());
        }
    }
}

TEST(WeatherPage, ALayersFrameShowsOnlyWhileItsBoxIsTicked) {
    PageRig rig;
    auto* tabs = rig.Child<QTabWidget>("Tab_Weather");
    // The box is clicked twice, so each layer is left as it was found; the checks after the loops
    // rely on the departure's upper wind still being present.
    const auto check = [&](const QString& box, const QString& frame, int tab) {
        SCOPED_TRACE(frame.toStdString());
        tabs->setCurrentIndex(tab);
        auto* b = rig.Child<QCheckBox>(box);
        auto* f = rig.Child<QFrame>(frame);
        // A failed ASSERT leaves only this lambda and not the test, so the remaining layers are
        // still checked.
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(f->isVisible(), b->isChecked());
        b->click();
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(f->isVisible(), b->isChecked());
        b->click();
        EXPECT_EQ(f->isVisible(), b->isChecked());
    };
    for (int i = 0; i < kCloudLayers; ++i)
        check(Indexed("CHK_CloudLayerAvail", i * 20), Indexed("F_Clouds", i * 20), i);
    // The wind tabs follow the cloud tabs, hence wind layer k on tab kCloudLayers + k.
    for (int k = 0; k < kWindLayers; ++k)
        check(Indexed("CHK_WindLayerAvail", k), Indexed("F_winds", k), kCloudLayers + k);
    // The departure's upper wind is present: its frame is shown, the absent middle one not.
    tabs->setCurrentIndex(kCloudLayers);
    EXPECT_TRUE(rig.Child<QFrame>("F_winds(0)")->isVisible());
    EXPECT_FALSE(rig.Child<QFrame>("F_winds(1)")->isVisibleTo(rig.page.get()));
}

TEST(WeatherPage, SteadyAndGustyShowEachAreasLevelCode) {
    PageRig rig;
    // Changed after Open, which is enough because the page reads an area from `areas` when its row
    // is picked. The level codes 1 and 11 are also the indexes in the two buttons' names.
    rig.areas[1].WindPresent[0] = 1;
    rig.areas[1].WindLevelCode[0] = 11;  // gusty
    auto* steady = rig.Child<QRadioButton>("O_WindStdyGust(1)");
    auto* gusty = rig.Child<QRadioButton>("O_WindStdyGust(11)");
    EXPECT_TRUE(steady->isChecked());
    rig.Child<QListWidget>("LB_WeArea")->setCurrentRow(1);
    EXPECT_TRUE(gusty->isChecked());
    steady->click();
    EXPECT_EQ(rig.weather.WindLevelCode[0], 1);
    gusty->click();
    // One step that stores area 1 and loads the departure. Setting the buttons for the departure
    // must not write its steady code into the area just left, which has to keep 11.
    rig.Child<QListWidget>("LB_WeArea")->setCurrentRow(0);
    EXPECT_EQ(rig.areas[1].WindLevelCode[0], 11);
    EXPECT_TRUE(steady->isChecked());  // the departure stays steady
}

TEST(WeatherPage, DoubleClickOnAnAreaCentresTheMapOnIt) {
    PageRig rig;
    auto* list = rig.Child<QListWidget>("LB_WeArea");
    list->setCurrentRow(1);
    // The signal is sent directly and carries the current item, so a row has to be current first.
    emit list->itemDoubleClicked(list->currentItem());
    ASSERT_EQ(rig.centred.size(), 1u);
    float lon = 0, lat = 0;
    ASSERT_TRUE(rig.page->Areas().SelectedAreaPosition(kSimFs98, lon, lat));
    EXPECT_FLOAT_EQ(rig.centred[0].first, lon);
    EXPECT_FLOAT_EQ(rig.centred[0].second, lat);
    EXPECT_NEAR(lon, 5, 0.1);  // half-way from 0 to 10 degrees east
    // Without the plan's airports the area has no position: a beep, the map stays.
    int beeps = 0;
    SetSystemBeepHandler([&beeps] { ++beeps; });
    rig.page->SetPlanAirports({}, {});
    emit list->itemDoubleClicked(list->currentItem());
    // The handler refers to the local `beeps`, so it is taken off before the test ends; nothing
    // between the two calls may return early.
    SetSystemBeepHandler(nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(rig.centred.size(), 1u);
}

TEST(WeatherPage, ATypedTemplateNameStaysOutOfTheListUntilItIsAdded) {
    testing::WeatherPageRig rig(3);
    rig.templates.push_back({"Alps", {}});
    rig.Open({0, 0, 900, 700});
    auto* box = rig.Child<QComboBox>("CB_WeTemplate");
    ASSERT_NE(box, nullptr);
    // The rig starts with one template at index 0, which the box leaves out: two templates in the
    // vector, one row in the list.
    ASSERT_EQ(box->count(), 1);
    QTest::keyClicks(box->lineEdit(), "MyTemplate");
    // Return is the critical key: by default an editable QComboBox adds the typed text to its list
    // at that point, which would make the count 2.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(box->findText("MyTemplate"), -1);
    EXPECT_EQ(box->currentText(), "MyTemplate");
    // A name to add, no template to apply or delete.
    EXPECT_TRUE(rig.Child<QPushButton>("C_WeTemplAdd")->isEnabled());
    EXPECT_FALSE(rig.Child<QPushButton>("C_WeTemplUse")->isEnabled());
    EXPECT_FALSE(rig.Child<QPushButton>("C_WeTemplDelete")->isEnabled());
}

// Names that differ only in case are different templates: the box keeps the name as typed,
// and Add makes a template of its own without asking to replace the other.
TEST(WeatherPage, ATemplateNameDifferingOnlyInCaseIsANewTemplate) {
    testing::WeatherPageRig rig(3);
    rig.templates.push_back({"MyTemplate", {}});
    // A mark to tell later whether this template was overwritten.
    rig.templates[1].Weather.Temperature = 30;
    rig.Open({0, 0, 900, 700});
    auto* box = rig.Child<QComboBox>("CB_WeTemplate");
    auto* add = rig.Child<QPushButton>("C_WeTemplAdd");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(box->count(), 1);
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), "mytemplate");
    // Qt's combo box completes without regard to case by default, so the text is checked after
    // typing and again after Return, the two moments when the listed "MyTemplate" could take its
    // place.
    EXPECT_EQ(box->currentText(), "mytemplate");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "mytemplate");
    QTest::mouseClick(add, Qt::LeftButton);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(rig.messages.shown().empty()) << rig.messages.shown().front().text;
    ASSERT_EQ(rig.templates.size(), 3u);
    EXPECT_EQ(rig.templates[1].Name, "MyTemplate");
    EXPECT_EQ(rig.templates[1].Weather.Temperature, 30);
    EXPECT_EQ(rig.templates[2].Name, "mytemplate");
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), "mytemplate");
    // An item's data is the template's index in the vector, not its row: the new one is in row 1
    // with data 2, since index 0 is not listed.
    EXPECT_EQ(box->currentData().toInt(), 2);

    // The same name in the same case is the same template: Add asks before replacing it.
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), "MyTemplate");
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    rig.messages.QueueAnswer(MsgAnswer::Cancel);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(rig.messages.shown().size(), 1u);
    EXPECT_EQ(rig.messages.shown()[0].text,
              "Template 'MyTemplate' already exists !\r\nDo you want to replace this template ?");
    EXPECT_EQ(rig.templates.size(), 3u);
    EXPECT_EQ(rig.templates[1].Weather.Temperature, 30);
}

TEST(WeatherPage, WithoutAnFs2000FolderOnlyMakeAreaIsOffAndTheReportStaysReadable) {
    PageRig rig;
    rig.page->WindowLoaded(false);
    rig.Child<QListWidget>("LB_WeArea")->setCurrentRow(1);
    EXPECT_FALSE(rig.Child<QCheckBox>("CHK_WriteArea")->isEnabled());
    auto* report = rig.Child<QPlainTextEdit>("T_FS2kMetar");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->toPlainText(), kAreaWeatherNotAvailable);
    // Disabling the box would disable its scroll bar with it and a long report could not be read
    // to its end; the box takes the page's background colour instead.
    EXPECT_TRUE(report->isEnabled());
    EXPECT_TRUE(report->verticalScrollBar()->isVisible());
    EXPECT_TRUE(report->verticalScrollBar()->isEnabled());
    EXPECT_EQ(report->palette().color(QPalette::Active, QPalette::Base),
              rig.page->palette().color(QPalette::Active, QPalette::Window));
    const auto labels = rig.page->findChildren<QLabel*>();
    // Found by its exact text, trailing space included.
    const auto caption = std::find_if(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() == "FS Weather Report (METAR) ";
    });
    ASSERT_NE(caption, labels.end());
    EXPECT_TRUE((*caption)->isEnabled());
}

// Reports 1 global, 2 a station half-way along the plan, 3 Zurich, each with a QNH of its own.
void ThreeReports(WeatherState& s) {
    s.StationPositions = {{}, {"AAAA", 0, 5}, {"LSZH", 47.46f, 8.55f}};
    s.StationNameIndex = {0, 0, 0};
    // Leads from a station to its report: station 1 to report 2, station 2 to report 3. It has to
    // agree with the order in which the loop below appends them.
    s.StationWxIndex = {0, 2, 3};
    // Puts an empty report in slot 0 so that the appended ones become 1, 2 and 3; this counts on a
    // state with no reports yet.
    s.WxStations.resize(1);
    for (const auto& [station, qnh] : {std::pair{-1, 1019.0f}, {1, 1021.0f}, {2, 1022.0f}}) {
        WxStation r;
        r.StationIndex = station;
        r.Qnh = qnh;
        s.WxStations.push_back(r);
    }
}

// Flight Simulator 2000: the map's pop-up sends Zurich's report while the en-route area (whose
// own report is the station half-way) is picked. "<----" puts Zurich's weather into the area,
// and the report box and the chosen report stay Zurich's, so that "--->" (Make Area off) writes
// the area back into Zurich's report and leaves the area's own report alone.
TEST(WeatherPage, AReportLoadedIntoAnAreaStaysTheOneThatIsWrittenBack) {
    PageRig rig;
    rig.core.PreferredSimulator = kSimFs2000;
    ThreeReports(rig.state);
    rig.page->EnableTransfers(true);
    rig.Child<QCheckBox>("CHK_WriteArea")->setChecked(false);
    rig.Child<QListWidget>("LB_WeArea")->setCurrentRow(1);
    // Picking the row chose the report of the station at 5 degrees east, where this area lies.
    // Loading Zurich's report below must not bring this choice back.
    ASSERT_EQ(rig.state.SelectedWxStation, 2);
    auto* report = rig.Child<QPlainTextEdit>("T_FS2kMetar");
    ASSERT_TRUE(report->toPlainText().startsWith("AAAA")) << report->toPlainText().toStdString();

    // The pop-up's work done by hand in two parts, the text in the box and the chosen report; both
    // have to name report 3.
    rig.page->ShowSentReport(PopUpReportText(rig.state, 3, false));
    rig.state.SelectedWxStation = 3;
    QTest::mouseClick(rig.Child<QPushButton>("C_WxToFm"), Qt::LeftButton);
    EXPECT_TRUE(rig.messages.shown().empty());
    EXPECT_EQ(rig.weather.Qnh, 1022);  // the area shows Zurich's weather
    EXPECT_EQ(rig.state.SelectedWxStation, 3);
    EXPECT_TRUE(report->toPlainText().startsWith("LSZH")) << report->toPlainText().toStdString();

    rig.weather.Qnh = 990;  // as the pressure gauge sets it
    QTest::mouseClick(rig.Child<QPushButton>("C_VPToWx"), Qt::LeftButton);
    EXPECT_TRUE(rig.messages.shown().empty());
    EXPECT_EQ(rig.state.WxStations[3].Qnh, 990);
    EXPECT_EQ(rig.state.WxStations[1].Qnh, 1019);
    EXPECT_EQ(rig.state.WxStations[2].Qnh, 1021);
}

// "<==" fills every area under the busy pointer and ends on the default one.
TEST(WeatherPage, LoadingEveryAreaShowsTheBusyPointer) {
    PageRig rig;
    ThreeReports(rig.state);
    rig.page->EnableTransfers(true);
    InstallBusyPointer();
    std::vector<std::vector<float>> filledWhenBusyEnded;
    // Notes every area's QNH each time the busy state ends. Were it to end after the first area,
    // the first note would still show the others' starting values.
    SetBusyPointerWatch([&](bool busy) {
        if (busy) return;
        std::vector<float> qnhs;
        for (const AreaWeather& a : rig.areas) qnhs.push_back(a.Qnh);
        filledWhenBusyEnded.push_back(qnhs);
    });
    // The calls are compared as differences, so earlier uses of the busy pointer do not count; as
    // many Off as On calls means none is left open.
    const BusyPointerCalls before = BusyPointerCallCount();
    QTest::mouseClick(rig.Child<QPushButton>("C_WxToFmAll"), Qt::LeftButton);
    SetBusyPointerWatch(nullptr);
    const BusyPointerCalls after = BusyPointerCallCount();
    EXPECT_GT(after.On, before.On);
    EXPECT_EQ(after.On - before.On, after.Off - before.Off);
    ASSERT_FALSE(filledWhenBusyEnded.empty());
    // Departure, en-route area and destination hold the QNH of reports 2, 1 and 3, in that order.
    EXPECT_EQ(filledWhenBusyEnded.front(), (std::vector<float>{1021, 1019, 1022}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The compass picture: a black disc with its lit ring and letters; the olive arrow only for a
// present layer.
TEST(WeatherPage, TheCompassDrawsItsRoseAndTheArrowOfAPresentLayer) {
    PageRig rig;
    const auto colours = [&](int k) {
        auto* compass = rig.Child<WindCompass>(Indexed("P_WindDir", k));
        // grab() renders a widget even when its tab is not in front, so layer 1 needs no change of
        // tab.
        const QImage image = compass->grab().toImage();
        struct Count {
            int black = 0, white = 0, olive = 0;
        } n;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() < 20 && c.green() < 20 && c.blue() < 20) ++n.black;
                if (c.red() > 240 && c.green() > 240 && c.blue() > 240) ++n.white;
                // Red and green from 117 to 139 with almost no blue. A grey edge pixel of the ring
                // has as much blue as red and is not counted, which is why exactly 0 can be asked
                // for without an arrow.
                if (std::abs(c.red() - 128) < 12 && std::abs(c.green() - 128) < 12 && c.blue() < 12)
                    ++n.olive;
            }
        return n;
    };
    const auto on = colours(0), off = colours(1);
    // A lower bound than for the absent layer, as the arrow covers part of the black disc.
    EXPECT_GT(on.black, 500);
    EXPECT_GT(off.black, 1000);
    EXPECT_GT(off.white, 40);  // the lit ring, the cross and the letters
    EXPECT_GT(on.olive, 100);
    EXPECT_EQ(off.olive, 0);
}

}  // namespace
}  // namespace vp
