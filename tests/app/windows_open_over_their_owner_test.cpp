// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes and questions, shown as the pilot sees them (the Qt message
// service), on roads from the menus: each box opens with its frame centred on the frame of the
// window that asked (the plan window, the chart and plan file dialogs, the main window, a design
// window) and inside the screen, never in the screen's corner over the main window's menus.
//
// CTest runs it on a screen of 1024 x 768 and one of 1600 x 1000 (the offscreen platform's
// screens in tests/data/screens, a usual desktop's frame assumed); by hand:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/1024x768.json \
//       build/tests/test_app --gtest_filter='*OverThe*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_codes.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "packages/ui/export_flight_package_window.h"
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/window_frame.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/munich_design_charts.h"
#include "tools/designsteps/design_steps.h"
#include "tools/testsupport/file_dialog_typing.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/program_message_boxes.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/tree_clicks.h"
#include "tools/testsupport/tree_items.h"
#include "tools/testsupport/window_fit.h"
#include "weather/ui/forecasts_window.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// The name a road saves its plan under.
constexpr const char* kPlanName = "Boxed Plan";

// How far a box's centre may lie from its owner's (rounding of odd sizes).
constexpr int kCentreSlack = 3;

// A box as it showed, with the frame of the window expected to have asked.
struct BoxSeen {
    std::string text;
    QRect box, owner, available;
};

class MessageBoxesOverTheirOwner : public testing::DemoPlanProgram {
  protected:
    // The frame the pilot sees around a window: a maximised one fills the screen's available
    // area, its title bar over its body.
    static QRect FrameAsSeen(const QWidget& window) {
        if (window.isMaximized()) return window.screen()->availableGeometry();
        return SeenFrameGeometry(&window);
    }
    // The window maximised as the pilot's double click on its title bar does: the desktop puts
    // its body below the title bar it keeps.
    static bool Maximise(QWidget& window) {
        window.showMaximized();
        if (!testing::RunEventsUntil([&] { return window.isMaximized(); })) return false;
        window.setGeometry(
            window.screen()->availableGeometry().adjusted(0, kUsualWindowFrame.top(), 0, 0));
        QApplication::processEvents();
        return window.isMaximized();
    }
    // A design window of the kind with its Munich chart, moved to the screen's upper left so
    // that it is centred elsewhere than every other window.
    DesignWindowBase* DesignWindowWithChart(int kind) {
        main->RunMenuItem(testing::MunichChartOf(kind)->item);
        QApplication::processEvents();
        DesignWindowBase* w = wiring->Designs->Window(kind);
        if (!w || !w->isVisible() || !testing::ChooseMunichChart(*w, kind)) return nullptr;
        const QRect available = w->screen()->availableGeometry();
        SetFrameGeometry(w, QRect(available.topLeft(), SeenFrameGeometry(w).size()));
        QApplication::processEvents();
        return w;
    }
    // Runs go with the program's own message boxes; each box is recorded with the frame of the
    // window owner() names while it shows and answered with answer; other modal windows are
    // handed to act.
    std::vector<BoxSeen> Boxes(const std::function<void()>& go,
                               const std::function<const QWidget*()>& owner,
                               QMessageBox::StandardButton answer,
                               const std::function<void(QWidget&)>& act = {}) {
        std::vector<BoxSeen> seen;
        testing::RunWithMessageBoxes(
            go,
            [&](QMessageBox& box) {
                const QWidget* o = owner();
                seen.push_back({box.text().toStdString(), SeenFrameGeometry(&box),
                                o && o->isVisible() ? FrameAsSeen(*o) : QRect(),
                                box.screen()->availableGeometry()});
                testing::Answer(box, answer);
            },
            act);
        return seen;
    }
    // The pilot's click on a button: its window becomes the active one first, as a click does.
    static void Click(QPushButton* button) {
        button->window()->activateWindow();
        QApplication::processEvents();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void ActivateMain() {
        main->activateWindow();
        QApplication::processEvents();
    }
    // The map on the view's box.
    void ViewOn(ViewRect box) {
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    // In File > Open Chart, the demo's en-route chart LSZH - EDDM clicked in the tree; then,
    // inside the dialog, then runs.
    static std::function<void(QWidget&)> OnTheEnRouteChart(
        const std::function<void(FileChart&)>& then) {
        return [then](QWidget& w) {
            auto* dialog = dynamic_cast<FileChart*>(&w);
            if (!dialog) return;
            std::string missing;
            QTreeWidgetItem* chart = testing::FindTreePath(
                dialog->TV_Main, {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName},
                &missing);
            if (!chart) {
                ADD_FAILURE() << "no tree entry " << missing;
                return dialog->C_Cancel->click();
            }
            testing::ClickTreeItem(dialog->TV_Main, chart);
            then(*dialog);
        };
    }

    static void ExpectCentredInside(const std::vector<BoxSeen>& boxes, size_t count) {
        ASSERT_EQ(boxes.size(), count);
        for (const BoxSeen& b : boxes) {
            SCOPED_TRACE(b.text + " box " + testing::RectText(b.box) + " owner " +
                         testing::RectText(b.owner));
            ASSERT_FALSE(b.owner.isNull()) << "the asking window is not shown";
            EXPECT_TRUE(b.available.contains(b.box))
                << "beyond the screen " << testing::RectText(b.available);
            // Centred on the owner, along each direction the screen's edge did not stop it.
            const QPoint off = b.box.center() - b.owner.center();
            if (b.box.left() > b.available.left() && b.box.right() < b.available.right())
                EXPECT_LE(std::abs(off.x()), kCentreSlack);
            if (b.box.top() > b.available.top() && b.box.bottom() < b.available.bottom())
                EXPECT_LE(std::abs(off.y()), kCentreSlack);
            EXPECT_GT(b.box.top(), b.available.top()) << "over the main window's menus";
        }
    }
};

TEST_F(MessageBoxesOverTheirOwner, ThePlanWindowsExitQuestion) {
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure* plan = wiring->PlanWindow;
    const auto boxes =
        Boxes([&] { Click(plan->C_Exit); }, [plan] { return plan; }, QMessageBox::No);
    ExpectCentredInside(boxes, 1);
    EXPECT_FALSE(plan->isVisible());
}

TEST_F(MessageBoxesOverTheirOwner, OpenChartsDeleteQuestion) {
    ActivateMain();
    const auto boxes = Boxes([&] { main->RunMenuItem("MnuFileOpenChart"); },
                             [] { return testing::ShownWindowOf<FileChart>(); }, QMessageBox::No,
                             OnTheEnRouteChart([](FileChart& dialog) {
                                 Click(dialog.C_Del);
                                 dialog.C_Cancel->click();
                             }));
    ExpectCentredInside(boxes, 1);
}

TEST_F(MessageBoxesOverTheirOwner, OpenFlightplansDeleteQuestion) {
    // A generated plan saved under a name, its window closed.
    FAdventure& plan = NewPlan();
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
    SaveThePlanAs(plan, kPlanName);
    messages.QueueAnswer(MsgAnswer::No);
    plan.C_Exit->click();
    ASSERT_FALSE(plan.isVisible());

    // File > Open Flightplan, the plan clicked, Delete.
    ActivateMain();
    main->RunMenuItem("MnuFileOpenAdv");
    FileAdv* dialog = testing::ShownWindowOf<FileAdv>();
    ASSERT_NE(dialog, nullptr);
    QTreeWidgetItem* item = testing::FindTreePath(
        dialog->TV_Main, {"LSZH", "Departures to", "EDDM", kPlanName}, &missing);
    ASSERT_NE(item, nullptr) << missing;
    testing::ClickTreeItem(dialog->TV_Main, item);
    const auto boxes =
        Boxes([&] { Click(dialog->C_Del); }, [dialog] { return dialog; }, QMessageBox::No);
    ExpectCentredInside(boxes, 1);
    dialog->close();
}

TEST_F(MessageBoxesOverTheirOwner, NoItemsFoundForTheArea) {
    // Open sea: no airport, no chart.
    ViewOn({-40.0f, 30.0f, -38.0f, 31.0f});
    ActivateMain();
    const auto boxes = Boxes([&] { main->RunMenuItem("MnuFileOpenChart"); },
                             [this] { return main.get(); }, QMessageBox::Ok);
    ExpectCentredInside(boxes, 1);
}

TEST_F(MessageBoxesOverTheirOwner, DifferentAirportsForANewEnRouteChart) {
    // Zurich airport alone.
    ViewOn({8.53f, 47.44f, 8.58f, 47.49f});
    ActivateMain();
    const auto boxes = Boxes([&] { main->RunMenuItem("MnuFileNewEnRoute"); },
                             [this] { return main.get(); }, QMessageBox::Ok);
    ExpectCentredInside(boxes, 1);
}

TEST_F(MessageBoxesOverTheirOwner, ADesignWindowsSaveQuestion) {
    // A new SID of Frankfurt with a fix put onto the Taunus VORTAC: a chart with a change.
    ViewOn({8.0f, 49.6f, 9.2f, 50.4f});
    ActivateMain();
    main->RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(wiring->Designs->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    auto* airports = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(airports, nullptr);
    const int frankfurt = airports->findText("EDDF", Qt::MatchContains);
    ASSERT_GE(frankfurt, 0);
    airports->setCurrentIndex(frankfurt);
    emit airports->activated(frankfurt);
    const int32_t tau =
        designsteps::ChartNavaidByIdent(main->State().Design.ChartDesigns[kChartSid], "TAU");
    ASSERT_GT(tau, 0);
    ASSERT_TRUE(designsteps::InsertFixOnNavaid(*sid, 1, tau));
    QApplication::processEvents();
    auto* exit = sid->findChild<QPushButton*>("CB_Exit");
    ASSERT_NE(exit, nullptr);
    const auto boxes = Boxes([&] { Click(exit); }, [sid] { return sid; }, QMessageBox::No);
    ExpectCentredInside(boxes, 1);
    EXPECT_FALSE(sid->isVisible());
}

TEST_F(MessageBoxesOverTheirOwner, BoxesOverAMaximisedWindow) {
    // The plan window's exit question and the main window's "No items found".
    {
        SCOPED_TRACE("the plan window maximised");
        ASSERT_TRUE(NewPlanWithChart());
        FAdventure* plan = wiring->PlanWindow;
        ASSERT_TRUE(Maximise(*plan));
        const auto boxes =
            Boxes([&] { Click(plan->C_Exit); }, [plan] { return plan; }, QMessageBox::No);
        ExpectCentredInside(boxes, 1);
    }
    {
        SCOPED_TRACE("the main window maximised");
        ASSERT_TRUE(Maximise(*main));
        ViewOn({-40.0f, 30.0f, -38.0f, 31.0f});
        ActivateMain();
        const auto boxes = Boxes([&] { main->RunMenuItem("MnuFileOpenChart"); },
                                 [this] { return main.get(); }, QMessageBox::Ok);
        ExpectCentredInside(boxes, 1);
    }
}

TEST_F(MessageBoxesOverTheirOwner, FileExitAsksTheSidsSaveQuestionOverTheSid) {
    DesignWindowBase* sid = DesignWindowWithChart(kChartSid);
    ASSERT_NE(sid, nullptr);
    ActivateMain();
    // Cancel: the program stays.
    const auto boxes = Boxes([&] { main->RunMenuItem("MnuFileExit"); }, [sid] { return sid; },
                             QMessageBox::Cancel);
    ExpectCentredInside(boxes, 1);
    EXPECT_TRUE(sid->isVisible());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MessageBoxesOverTheirOwner, FileExitAsksThePlansSaveQuestionOverThePlanWindow) {
    // The plan window behind the maximised main window, which the pilot left active.
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure* plan = wiring->PlanWindow;
    ASSERT_TRUE(Maximise(*main));
    ActivateMain();
    ASSERT_TRUE(testing::RunEventsUntil([&] { return main->isActiveWindow(); }));
    // Cancel: the program and the plan window stay.
    const auto boxes = Boxes([&] { main->RunMenuItem("MnuFileExit"); }, [plan] { return plan; },
                             QMessageBox::Cancel);
    ExpectCentredInside(boxes, 1);
    EXPECT_TRUE(plan->isVisible());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MessageBoxesOverTheirOwner, TheSaveQuestionOfADesignWindowClosedFromBehindIsOverIt) {
    DesignWindowBase* sid = DesignWindowWithChart(kChartSid);
    ASSERT_NE(sid, nullptr);
    DesignWindowBase* star = DesignWindowWithChart(kChartStar);
    ASSERT_NE(star, nullptr);
    // The STAR in front, at the screen's lower right.
    const QRect available = star->screen()->availableGeometry();
    const QSize size = SeenFrameGeometry(star).size();
    SetFrameGeometry(star,
                     QRect(available.bottomRight() - QPoint(size.width(), size.height()), size));
    star->activateWindow();
    ASSERT_TRUE(testing::RunEventsUntil([&] { return star->isActiveWindow(); }));
    // The window manager's close on the SID in the back.
    const auto boxes = Boxes([&] { sid->close(); }, [sid] { return sid; }, QMessageBox::No);
    ExpectCentredInside(boxes, 1);
    EXPECT_FALSE(sid->isVisible());
}

TEST_F(MessageBoxesOverTheirOwner, AFileChooserOpensOverTheWindowThatAsks) {
    // The program's chooser as the program makes it, owned by the main window.
    testing::ScopedOwnFileDialogs ownDialogs;
    QtFileChooser chooser(main.get());
    SetFileChooser(&chooser);
    // Extras > Export with the en-route chart on its list, at the screen's lower right; Export.
    main->RunMenuItem("MnuExtrasExport");
    QApplication::processEvents();
    FExport* exporting = testing::ShownWindowOf<FExport>();
    ASSERT_NE(exporting, nullptr);
    exporting->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    std::string missing;
    QTreeWidgetItem* chart =
        testing::FindTreePath(exporting->findChild<QTreeWidget*>("TV_Charts"),
                              {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName}, &missing);
    ASSERT_NE(chart, nullptr) << missing;
    chart->treeWidget()->setCurrentItem(chart);
    exporting->findChild<QPushButton*>("C_ExpCharts")->click();
    const QRect available = exporting->screen()->availableGeometry();
    const QSize size = SeenFrameGeometry(exporting).size();
    SetFrameGeometry(exporting,
                     QRect(available.bottomRight() - QPoint(size.width(), size.height()), size));
    QRect chooserFrame, ownerFrame;
    testing::ModalWindowScript script;
    script.onWindow = [&](QWidget& w) {
        auto* dialog = qobject_cast<QFileDialog*>(&w);
        if (!dialog) return;
        chooserFrame = SeenFrameGeometry(dialog);
        ownerFrame = FrameAsSeen(*exporting);
        dialog->reject();
    };
    script.Start();
    Click(exporting->findChild<QPushButton*>("C_Export"));
    script.Stop();
    exporting->close();
    ASSERT_FALSE(chooserFrame.isNull()) << "no chooser opened";
    ExpectCentredInside({{"chooser", chooserFrame, ownerFrame, available}}, 1);
}

// Extras > Weather, the simulator's weather files changed by change behind the window's back,
// then Reload Weather: the forecasts window's box about the chosen file, which begins with text.
class WeatherFileBoxesOverTheForecasts : public MessageBoxesOverTheirOwner {
  protected:
    void ExpectTheBoxOverTheForecasts(const std::function<void(const fs::path&)>& change,
                                      const std::string& text) {
        ActivateMain();
        main->RunMenuItem("MnuExtrasWeather");
        QApplication::processEvents();
        FWeatherCast* forecasts = testing::ShownWindowOf<FWeatherCast>();
        ASSERT_NE(forecasts, nullptr);
        int files = 0;
        for (const auto& e : fs::directory_iterator(sim.path() / "Pilots"))
            if (e.path().extension() == ".WX") change(e.path()), ++files;
        ASSERT_GT(files, 0);
        auto* reload = forecasts->findChild<QPushButton*>("C_STXRefresh");
        ASSERT_NE(reload, nullptr);
        const auto boxes =
            Boxes([&] { Click(reload); }, [forecasts] { return forecasts; }, QMessageBox::Ok);
        ASSERT_NO_FATAL_FAILURE(ExpectCentredInside(boxes, 1));
        EXPECT_EQ(boxes[0].text.rfind(text, 0), 0u) << boxes[0].text;
    }
};

TEST_F(WeatherFileBoxesOverTheForecasts, AWeatherFileNoLongerThere) {
    ExpectTheBoxOverTheForecasts([](const fs::path& file) { fs::remove(file); }, "WX-File ");
}

TEST_F(WeatherFileBoxesOverTheForecasts, AnInvalidWeatherFile) {
    ExpectTheBoxOverTheForecasts(
        [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 3); },
        "Invalid weather file '");
}

}  // namespace
}  // namespace vp
