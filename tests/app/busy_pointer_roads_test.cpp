// SPDX-License-Identifier: GPL-3.0-or-later
// The busy pointer of long work, from the menus and buttons of the whole program: each command
// turns it on through the one helper while it works and the default pointer is back at the end;
// a message box shown in the middle of long work waits under the default pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/ui/busy_pointer.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/testsupport/pointer_at_messages.h"
#include "weather/ui/forecasts_window.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

class BusyPointerRoads : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        std::string error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        std::ostringstream report;
        ASSERT_TRUE(fixtures::WriteDemoWeather(fs::path(VP_TEST_DATA_DIR) / ".." / "..",
                                               home.path(), sim.path(), report, &error))
            << error;
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        SetMessageService(&boxes);
    }
    void TearDown() override {
        SetMessageService(&messages);
        DemoProgramTest::TearDown();
    }

    FWeatherCast& Forecasts() {
        if (auto* open = main->findChild<FWeatherCast*>(); open && open->isVisible()) return *open;
        main->RunMenuItem("MnuExtrasWeather");
        auto* window = main->findChild<FWeatherCast*>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    void ClickInForecasts(const char* name) {
        auto* button = Forecasts().findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    testing::PointerAtMessages boxes;
};

// Sees the work happen (a window shown, rows added to a list) and notes whether the busy pointer
// showed each time.
class Witness : public QObject {
  public:
    void Saw() {
        ++sightings;
        if (!BusyPointerShown()) ++sightingsNotBusy;
    }
    // Shows of a window of type W.
    template <typename W>
    void WatchShows() {
        qApp->installEventFilter(this);
        shows_ = [](QObject* o) { return dynamic_cast<W*>(o) != nullptr; };
    }
    void WatchRows(QAbstractItemModel* model) {
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { Saw(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && shows_ && shows_(o)) Saw();
        return false;
    }

    int sightings = 0;
    int sightingsNotBusy = 0;

  private:
    std::function<bool(QObject*)> shows_;
};

struct BusyCommand {
    const char* what;
    std::function<void()> run;
    std::function<void(Witness&)> watch;  // none: the pointer's calls are counted only
};

TEST_F(BusyPointerRoads, LongCommandsShowTheBusyPointerAndEndOnTheDefault) {
    const auto menu = [this](const char* item) {
        return [this, item] { main->RunMenuItem(item); };
    };
    const auto click = [this](const char* name) {
        return [this, name] { ClickInForecasts(name); };
    };
    const auto stationRows = [this](Witness& w) {
        w.WatchRows(Forecasts().findChild<QListWidget*>("L_FS2kWxFile")->model());
    };
    const auto fileRows = [this](Witness& w) {
        w.WatchRows(Forecasts().findChild<QComboBox*>("CB_FS2kWX")->model());
    };
    const BusyCommand commands[] = {
        {"File > New Flightplan", menu("MnuFileNewAdv"),
         [](Witness& w) { w.WatchShows<FAdventure>(); }},
        {"File > New SID Chart", menu("MnuFileNewSID"), nullptr},
        {"View > Center DateLine", menu("MnuViewCenter"), nullptr},
        {"View > Center DateLine again", menu("MnuViewCenter"), nullptr},
        {"Weather > Fill Missing Forecasts", menu("MnuExtrasWeatherFillMissing"), nullptr},
        {"Weather > Build Winds Aloft", menu("MnuExtrasWeatherWIndsAloft"), nullptr},
        {"Weather > Write", menu("MnuExtrasWeatherWrite"), nullptr},
        {"Weather Forcasts: Fill missing Forecasts", click("C_FillWXStations"), nullptr},
        {"Weather Forcasts: Build Winds Aloft", click("CB_BuildWindsAloft"), nullptr},
        {"Weather Forcasts: Reload WX File List", click("C_WxRefresh"), fileRows},
        {"Weather Forcasts: Reload Weather", click("C_STXRefresh"), stationRows},
        {"Weather Forcasts: stations on the map only", click("CHK_WXOnMap"), stationRows},
        {"Weather Forcasts: all stations", click("CHK_WXOnMap"), stationRows},
    };
    for (const BusyCommand& c : commands) {
        SCOPED_TRACE(c.what);
        Witness witness;
        if (c.watch) c.watch(witness);
        const BusyPointerCalls before = BusyPointerCallCount();
        c.run();
        QApplication::processEvents();
        const BusyPointerCalls after = BusyPointerCallCount();
        EXPECT_GT(after.On, before.On) << "never busy";
        EXPECT_EQ(after.On - before.On, after.Off - before.Off) << "left busy";
        if (c.watch) {
            EXPECT_GT(witness.sightings, 0) << "the work was not seen";
            EXPECT_EQ(witness.sightingsNotBusy, 0) << "the work was seen under the default pointer";
        }
        EXPECT_FALSE(BusyPointerShown());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // A box a command showed waited under the default pointer.
    for (const Qt::CursorShape shape : boxes.pointers) EXPECT_EQ(shape, Qt::ArrowCursor);
}

TEST_F(BusyPointerRoads, AMessageInTheMiddleOfLongWorkWaitsUnderTheDefaultPointer) {
    // The chosen weather file cut short under the open list: reading it again reports it
    // damaged while the reading is busy.
    Forecasts();
    const fs::path file =
        sim.path() / "Pilots" / (wiring->Weather.State().CurrentWxFileName + ".WX");
    ASSERT_TRUE(fs::exists(file)) << file;
    fs::resize_file(file, fs::file_size(file) - 7);
    boxes.Clear();
    const BusyPointerCalls before = BusyPointerCallCount();
    ClickInForecasts("C_STXRefresh");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("Invalid"), std::string::npos) << boxes.shown()[0].text;
    EXPECT_TRUE(boxes.inBusyWork.back());
    EXPECT_EQ(boxes.pointers.back(), Qt::ArrowCursor);
    EXPECT_GT(BusyPointerCallCount().On, before.On);
    // The reading goes on under the busy pointer after the box and ends on the default.
    EXPECT_FALSE(BusyPointerShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vp
