// SPDX-License-Identifier: GPL-3.0-or-later
// The busy pointer of long work, from the menus, buttons and dialogs of the whole program: each
// command turns it on through the one helper, its work is seen while the pointer is busy (a
// window shown, a list filled, or what the work changes looked at as the pointer turns on and
// off), and the default pointer is back at the end; a message box shown in the middle of long
// work waits under the default pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_wiring.h"
#include "chartdesign/ui/design_window_base.h"
#include "chartdesign/ui/design_windows.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_codes.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "output/ui/print_dialog.h"
#include "platform/message_service.h"
#include "platform/ui/busy_pointer.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/quick_finder_window.h"
#include "scenery/ui/surface_editor_window.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/pointer_at_messages.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/tree_items.h"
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

    // Runs start; each modal window it opens is handed to act.
    static void RunWithModalWindows(const std::function<void()>& start,
                                    std::function<void(QWidget&)> act) {
        testing::ModalWindowScript script;
        script.onWindow = std::move(act);
        script.Start();
        start();
        script.Stop();
    }
    static QModelIndex FolderIndex(FolderPicker& picker, const fs::path& folder) {
        auto* model = dynamic_cast<QFileSystemModel*>(picker.Tree->model());
        return model ? model->index(QString::fromStdString(folder.string())) : QModelIndex();
    }
    static constexpr const char* kPlanToDelete = "Busy Delete";

    testing::PointerAtMessages boxes;
};

// Sees the work happen (a window shown, rows added to a list, or what the work changes looked
// at as the pointer turns on and as that "on" ends) and notes whether the busy pointer showed
// each time.
class Witness : public QObject {
  public:
    ~Witness() override {
        if (look_) SetBusyPointerWatch(nullptr);
    }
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
    // What the work changes: different at the end of an "on" than at its start means the work
    // ran while the pointer was busy (work done outside any "on" is not seen).
    void WatchState(std::function<std::string()> look) {
        look_ = std::move(look);
        SetBusyPointerWatch([this](bool busy) {
            if (busy) {
                atOn_.push_back(look_());
                return;
            }
            if (atOn_.empty()) return;
            if (look_() != atOn_.back()) Saw();
            atOn_.pop_back();
        });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && shows_ && shows_(o)) Saw();
        return false;
    }

    int sightings = 0;
    int sightingsNotBusy = 0;

  private:
    std::function<bool(QObject*)> shows_;
    std::function<std::string()> look_;
    std::vector<std::string> atOn_;  // the look at each "on" not yet ended
};

struct BusyCommand {
    const char* what;
    std::function<void()> run;
    std::function<void(Witness&)> watch;
    std::function<void()> prepare = nullptr;  // before the pointer's calls are counted
};

// Each command: busy at least once and as often off as on, its work seen while the pointer was
// busy and never under the default pointer, and the default pointer at the end.
void RunEachCommandUnderItsWitness(const std::vector<BusyCommand>& commands) {
    for (const BusyCommand& c : commands) {
        SCOPED_TRACE(c.what);
        if (c.prepare) c.prepare();
        Witness witness;
        c.watch(witness);
        const BusyPointerCalls before = BusyPointerCallCount();
        c.run();
        QApplication::processEvents();
        const BusyPointerCalls after = BusyPointerCallCount();
        EXPECT_GT(after.On, before.On) << "never busy";
        EXPECT_EQ(after.On - before.On, after.Off - before.Off) << "left busy";
        EXPECT_GT(witness.sightings, 0) << "the work was not seen while the pointer was busy";
        EXPECT_EQ(witness.sightingsNotBusy, 0) << "the work was seen under the default pointer";
        EXPECT_FALSE(BusyPointerShown());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

std::function<void(Witness&)> Looking(std::function<std::string()> look) {
    return [look = std::move(look)](Witness& w) { w.WatchState(look); };
}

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
    const auto sidWindow = Looking([this] {
        const DesignWindowBase* sid = wiring->Designs->Window(kChartSid);
        return std::string(sid && sid->isVisible() ? "shown" : "not shown");
    });
    // The world's bounds and the navaids' longitudes: the date-line view moves both.
    const auto dateLineView = Looking([this] {
        const MainState& s = main->State();
        std::ostringstream seen;
        seen << s.View.WorldBounds.West << ' ' << s.View.WorldBounds.East;
        const auto& ndbs = s.Scenery.NdbTable;
        for (int32_t i = 1; i <= ndbs.UpperBound(); ++i) seen << ' ' << ndbs[i].Lon;
        return seen.str();
    });
    const auto stationsWithReports = Looking([this] {
        const std::vector<int32_t>& index = wiring->Weather.State().StationWxIndex;
        return std::to_string(
            std::count_if(index.begin(), index.end(), [](int32_t r) { return r > 0; }));
    });
    const auto windLayers = Looking([this] {
        size_t layers = 0;
        for (const WxStation& r : wiring->Weather.State().WxStations) layers += r.Winds.size();
        return std::to_string(layers);
    });
    const auto writtenWeather = Looking([this] {
        const fs::path file = sim.path() / "Pilots" /
                              (main->State().Core.Settings.FlightPlanner.WxOutputName + ".WX");
        std::error_code ec;
        if (!fs::exists(file, ec)) return std::string("none");
        return std::to_string(fs::file_size(file, ec)) + " " +
               std::to_string(fs::last_write_time(file, ec).time_since_epoch().count());
    });
    // The weather read again, so that filling and building have work to do.
    const auto freshWeather = [this] { wiring->Weather.Load(); };
    const auto freshWeatherInForecasts = [this] {
        Forecasts();
        wiring->Weather.Load();
    };
    RunEachCommandUnderItsWitness({
        {"File > New Flightplan", menu("MnuFileNewAdv"),
         [](Witness& w) { w.WatchShows<FAdventure>(); }},
        {"File > New SID Chart", menu("MnuFileNewSID"), sidWindow},
        {"View > Center DateLine", menu("MnuViewCenter"), dateLineView},
        {"View > Center DateLine again", menu("MnuViewCenter"), dateLineView},
        {"Weather > Fill Missing Forecasts", menu("MnuExtrasWeatherFillMissing"),
         stationsWithReports, freshWeather},
        {"Weather > Build Winds Aloft", menu("MnuExtrasWeatherWIndsAloft"), windLayers,
         freshWeather},
        {"Weather Forcasts: Fill missing Forecasts", click("C_FillWXStations"), stationsWithReports,
         freshWeatherInForecasts},
        {"Weather Forcasts: Build Winds Aloft", click("CB_BuildWindsAloft"), windLayers,
         freshWeatherInForecasts},
        // The written file is the newest: read again, it has no stations to fill.
        {"Weather > Write", menu("MnuExtrasWeatherWrite"), writtenWeather},
        {"Weather Forcasts: Reload WX File List", click("C_WxRefresh"), fileRows},
        {"Weather Forcasts: Reload Weather", click("C_STXRefresh"), stationRows},
        {"Weather Forcasts: stations on the map only", click("CHK_WXOnMap"), stationRows},
        {"Weather Forcasts: all stations", click("CHK_WXOnMap"), stationRows},
    });
    // A box a command showed waited under the default pointer.
    for (const Qt::CursorShape shape : boxes.pointers) EXPECT_EQ(shape, Qt::ArrowCursor);
}

TEST_F(BusyPointerRoads, DialogsAndSceneryWindowsShowTheBusyPointerWhileTheyWork) {
    const auto menu = [this](const char* item) {
        return [this, item] { main->RunMenuItem(item); };
    };
    const fs::path demoFolder = sim.path() / "Scenery" / "DemoWorld";
    const auto chartCount =
        Looking([this] { return std::to_string(main->State().Store.ChartCatalog.UpperBound()); });
    const auto planCount = Looking(
        [this] { return std::to_string(main->State().Store.FlightPlanCatalog.UpperBound()); });
    // The print dialog's boxes, filled by its load while it is being made.
    const auto printDialogBoxes = Looking([] {
        std::string seen;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = dynamic_cast<FPrint*>(w))
                seen += d->T_Printer()->text().toStdString() + "|" +
                        d->T_Title()->text().toStdString() + "\n";
        return seen;
    });
    const auto areaPickerBox = Looking([] {
        const SelBglForm* editor = testing::ShownWindowOf<SelBglForm>();
        return editor ? editor->CXPL->Drive->currentText().toStdString() : std::string();
    });
    const auto areaPickerFolder = Looking([] {
        const SelBglForm* editor = testing::ShownWindowOf<SelBglForm>();
        return editor ? editor->CXPL->Folder() : std::string();
    });
    const auto surfaceRows = Looking([] {
        std::string rows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = dynamic_cast<FSrfcEdit*>(w))
                for (int i = 0; i < editor->L_Srfc->count(); ++i)
                    rows += editor->L_Srfc->item(i)->text().toStdString() + "\n";
        return rows;
    });
    const auto mapPicture = Looking([this] {
        const QImage& picture = main->Map()->Canvas().ScreenImage();
        return std::to_string(
            qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes())));
    });

    const auto clickTheEnRouteChartAndDelete = [this](QWidget& w) {
        auto* dialog = dynamic_cast<FileChart*>(&w);
        if (!dialog) return;
        std::string missing;
        QTreeWidgetItem* item = testing::FindTreePath(
            dialog->TV_Main, {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName}, &missing);
        if (!item) ADD_FAILURE() << "no tree item " << missing;
        if (item) {
            testing::ChooseTreeItem(dialog->TV_Main, item);
            EXPECT_TRUE(dialog->C_Del->isEnabled());
            boxes.QueueAnswer(MsgAnswer::Yes);
            QTest::mouseClick(dialog->C_Del, Qt::LeftButton);
        }
        dialog->C_Cancel->click();
    };
    // A plan saved under a name of its own, its window closed.
    const auto savedPlan = [this] {
        main->RunMenuItem("MnuFileNewAdv");
        FAdventure* plan = wiring->PlanWindow;
        std::string missing;
        ASSERT_TRUE(plansteps::GenerateDemoPlan(*plan, &missing)) << missing;
        RunWithModalWindows([plan] { plan->C_Save->click(); },
                            [](QWidget& w) {
                                auto* dialog = dynamic_cast<FileAdv*>(&w);
                                if (!dialog) return;
                                dialog->T_AdvName->selectAll();
                                QTest::keyClicks(dialog->T_AdvName, kPlanToDelete);
                                dialog->C_Save->click();
                            });
        plan->C_Exit->click();
        ASSERT_FALSE(plan->isVisible());
    };
    const auto deleteThePlan = [this] {
        main->RunMenuItem("MnuFileOpenAdv");
        FileAdv* dialog = testing::ShownWindowOf<FileAdv>();
        ASSERT_NE(dialog, nullptr);
        std::string missing;
        QTreeWidgetItem* item = testing::FindTreePath(
            dialog->TV_Main, {"LSZH", "Departures to", "EDDM", kPlanToDelete}, &missing);
        ASSERT_NE(item, nullptr) << missing;
        testing::ChooseTreeItem(dialog->TV_Main, item);
        ASSERT_TRUE(dialog->C_Del->isEnabled());
        boxes.QueueAnswer(MsgAnswer::Yes);
        QTest::mouseClick(dialog->C_Del, Qt::LeftButton);
        dialog->C_Cancel->click();
    };
    const auto cancelPrinting = [](QWidget& w) {
        if (auto* dialog = dynamic_cast<FPrint*>(&w)) dialog->C_Cancel_Click();
    };
    // Create Area with something done in its folder picker, then Cancel.
    const auto inTheAreaPicker = [this](std::function<void(FolderPicker&)> act) {
        return [this, act] {
            RunWithModalWindows([this] { main->RunMenuItem("MnuSceneryCreateArea"); },
                                [act](QWidget& w) {
                                    auto* editor = dynamic_cast<SelBglForm*>(&w);
                                    if (!editor) return;
                                    act(*editor->CXPL);
                                    editor->C_Cancel->click();
                                });
        };
    };
    const auto folderClicked = [demoFolder](FolderPicker& picker) {
        const QModelIndex index = FolderIndex(picker, demoFolder);
        ASSERT_TRUE(index.isValid()) << demoFolder;
        picker.Tree->setFocus();
        picker.Tree->setCurrentIndex(index);
    };
    const auto rootChosen = [demoFolder](FolderPicker& picker) {
        const int root =
            picker.Drive->findText(QString::fromStdString(demoFolder.root_path().string()));
        ASSERT_GE(root, 0);
        picker.Drive->setFocus();
        picker.Drive->setCurrentIndex(root);
    };
    // The quick finder on its Select Files page with the demo's files listed.
    const auto finderOnTheDemoFiles = [this, demoFolder] {
        main->RunMenuItem("MnuSceneryBGLCoverage");
        FShowBGLCoverage* finder = testing::ShownWindowOf<FShowBGLCoverage>();
        ASSERT_NE(finder, nullptr);
        finder->TAB_Mode->setCurrentIndex(kFinderTabSelect);
        const QModelIndex index = FolderIndex(*finder->CXPL_Sel, demoFolder);
        ASSERT_TRUE(index.isValid()) << demoFolder;
        finder->CXPL_Sel->Tree->setCurrentIndex(index);
        QApplication::processEvents();
    };
    const auto fileClicked = [] {
        FShowBGLCoverage* finder = testing::ShownWindowOf<FShowBGLCoverage>();
        ASSERT_NE(finder, nullptr);
        const auto found = finder->File1->findItems("CODELSZH.BGL", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        finder->File1->scrollToItem(found[0]);
        QTest::mouseClick(finder->File1->viewport(), Qt::LeftButton, {},
                          finder->File1->visualItemRect(found[0]).center());
    };
    // Zurich's airport at 1:2000, where its ground surfaces are listed.
    const auto zurichClose = [this] {
        ASSERT_GT(demo::CentreMapOnAirport(*main, "LSZH"), 0);
        auto* scale = main->findChild<QComboBox*>("CB_Scale");
        ASSERT_NE(scale, nullptr);
        scale->lineEdit()->selectAll();
        QTest::keyClicks(scale->lineEdit(), "1:2000");
        QTest::keyClick(scale->lineEdit(), Qt::Key_Return);
    };
    const auto otherSurfaceClass = [] {
        FSrfcEdit* editor = testing::ShownWindowOf<FSrfcEdit>();
        ASSERT_NE(editor, nullptr);
        QRadioButton* option = editor->O_Len[2];
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    };

    RunEachCommandUnderItsWitness({
        // The plan is made on the chart that the next row deletes.
        {"File > Open Flightplan: Delete", deleteThePlan, planCount, savedPlan},
        {"File > Open Chart: Delete",
         [this, clickTheEnRouteChartAndDelete] {
             RunWithModalWindows([this] { main->RunMenuItem("MnuFileOpenChart"); },
                                 clickTheEnRouteChartAndDelete);
         },
         chartCount},
        {"File > Print: the dialog's load",
         [this, cancelPrinting] {
             RunWithModalWindows([this] { main->RunMenuItem("MnuFilePrint"); }, cancelPrinting);
         },
         printDialogBoxes},
        {"Scenery > Create Area: a folder clicked in the picker", inTheAreaPicker(folderClicked),
         areaPickerBox},
        {"Scenery > Create Area: a root chosen in the picker's box", inTheAreaPicker(rootChosen),
         areaPickerFolder},
        {"Scenery > Quick Finder: a file clicked", fileClicked, mapPicture, finderOnTheDemoFiles},
        {"Scenery > Edit Surfaces: the list filled", menu("MnuSceneryEditSurfaces"), surfaceRows,
         zurichClose},
        {"Scenery > Edit Surfaces: another class chosen", otherSurfaceClass, surfaceRows},
    });
    // The two delete questions came in the middle of the busy work and waited under the default
    // pointer.
    int questions = 0;
    for (size_t i = 0; i < boxes.shown().size(); ++i) {
        if (boxes.shown()[i].text.find("really want to delete") == std::string::npos) continue;
        ++questions;
        EXPECT_TRUE(boxes.inBusyWork[i]) << boxes.shown()[i].text;
        EXPECT_EQ(boxes.pointers[i], Qt::ArrowCursor) << boxes.shown()[i].text;
    }
    EXPECT_EQ(questions, 2);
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
