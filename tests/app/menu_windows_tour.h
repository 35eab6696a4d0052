// SPDX-License-Identifier: GPL-3.0-or-later
// A tour of every top-level window and dialog the menus reach on the demo world, wired as the
// program wires them: each is looked at as it opens, on every page of every tab folder, and
// what a suite looks for there (Problems) is reported per window and page.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include "app/program_wiring.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "output/ui/chart_preview_window.h"
#include "output/ui/plan_preview_window.h"
#include "output/ui/print_dialog.h"
#include "packages/ui/export_flight_package_window.h"
#include "platform/file_chooser.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/quick_finder_window.h"
#include "scenery/ui/scan_progress_window.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/program_hook_trace.h"
#include "tools/demo/demo_install.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/testsupport/window_fit.h"

namespace vp {

inline const std::filesystem::path kTourRepo =
    std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";

class MenuWindowsTour : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(
            demo::WriteDemoInstallation(kTourRepo, home.path(), sim.path(), registry, &error))
            << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        ASSERT_TRUE(demo::InstallHelpPages(kTourRepo, home.path(), &error)) << error;
        // The demo simulator's weather files, as ./run.sh installs them: the weather window
        // lists them and the stations of the newest one.
        std::ostringstream report;
        ASSERT_TRUE(fixtures::WriteDemoWeather(kTourRepo, home.path(), sim.path(), report, &error))
            << error;
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(hookTrace.Load(*main, *wiring));
        // No browser on this desktop: help shows in the program's own window.
        main->SetDesktopHelpOpener([](const std::filesystem::path&) { return false; });
        // The scan of the demo area shows its progress window: looked at while it reads the
        // first file, and with each text its label panels show while the scan merges (when no
        // window events run, so no window can grow for a longer text).
        bool lookedAtScan = false;
        QTimer duringScan;
        duringScan.setInterval(0);
        QObject::connect(&duringScan, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<ScanProgressWindow*>(w);
                if (lookedAtScan || !progress || !progress->isVisible() ||
                    !progress->PNL_Fname->text().contains(" (1 of "))
                    continue;
                lookedAtScan = true;
                Look(*progress);
                LookAtScanLabels(*progress);
            }
        });
        duringScan.start();
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
        duringScan.stop();
        EXPECT_TRUE(lookedAtScan) << "no progress window while the demo area was scanned";
        ShowDemoView();
    }
    // The map shows Switzerland and Bavaria, so a new plan's tree lists the demo airports.
    void ShowDemoView() {
        ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    void TearDown() override {
        script.Stop();
        hookTrace.Check();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible()) w->hide();
        wiring.reset();
        main.reset();
        ClearProgramEndRequest();
    }

    // The window's problems, on every page of its tab folders.
    void Look(QWidget& w) {
        QApplication::processEvents();
        const std::string title = w.windowTitle().toStdString();
        opened.push_back(title);
        Note(title, Problems(w));
        LookAtTabs(w, w, title);
    }
    // Every page of the tab folders shown inside scope, and the folders each page shows.
    void LookAtTabs(QWidget& window, QWidget& scope, const std::string& where) {
        for (QTabWidget* tabs : scope.findChildren<QTabWidget*>()) {
            if (tabs->window() != &window || !tabs->isVisible()) continue;
            // A folder inside another one is looked at from that one's page.
            QWidget* outer = tabs->parentWidget();
            while (outer && outer != &scope && !qobject_cast<QTabWidget*>(outer))
                outer = outer->parentWidget();
            if (outer != &scope) continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                const std::string page = where + " / " + tabs->tabText(i).toStdString();
                if (i != was) Note(page, Problems(window));
                LookAtTabs(window, *tabs->widget(i), page);
            }
            tabs->setCurrentIndex(was);
        }
    }
    // The progress window with each text of its label panels, looked at without letting window
    // events run.
    void LookAtScanLabels(ScanProgressWindow& progress) {
        const QString shown1 = progress.PNL_Lab1->text(), shown2 = progress.PNL_Lab2->text();
        for (const char* text : kScanLabelTexts) {
            progress.PNL_Lab1->setText(text);
            progress.PNL_Lab2->setText(text);
            Note(progress.windowTitle().toStdString() + " / labels \"" + text + "\"",
                 Problems(progress));
        }
        progress.PNL_Lab1->setText(shown1);
        progress.PNL_Lab2->setText(shown2);
    }
    void Note(const std::string& where, const std::vector<std::string>& found) {
        for (const std::string& p : found) ADD_FAILURE() << where << ": " << p;
    }
    // A preview, maximised and at its normal size (where a desktop does not maximise it).
    void LookAtPreview(QWidget& preview, QLabel* page) {
        LookAtPage(preview, page);
        preview.setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        Look(preview);
        LookAtPage(preview, page);
    }
    // What a tour looks for in each window and on each page of its tab folders.
    virtual std::vector<std::string> Problems(QWidget& w) = 0;
    // A preview's page picture, once maximised and once at its normal size.
    virtual void LookAtPage(QWidget& preview, QLabel* page) {
        (void)preview;
        (void)page;
    }
    static void Close(QWidget& w) {
        if (auto* d = qobject_cast<QDialog*>(&w))
            d->reject();
        else
            w.close();
    }
    std::set<QWidget*> Shown() const {
        std::set<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown.insert(w);
        return shown;
    }
    // Runs a menu item: every modal window it opens is looked at, handed to inside and closed;
    // every other window it opens is looked at and handed to inside, and closed unless kept.
    // Windows that inside opens are looked at and closed as well.
    void Open(const std::string& item, const std::function<void(QWidget&)>& inside = {},
              bool keep = false) {
        SCOPED_TRACE(item);
        const std::set<QWidget*> before = Shown();
        script.onWindow = [&](QWidget& w) {
            Look(w);
            if (inside) inside(w);
            Close(w);
        };
        script.Start();
        main->RunMenuItem(item);
        std::set<QWidget*> opened = Shown();
        for (QWidget* w : opened) {
            if (before.count(w)) continue;
            Look(*w);
            if (inside) inside(*w);
        }
        for (QWidget* w : Shown()) {
            if (before.count(w) || opened.count(w)) continue;
            Look(*w);
            Close(*w);
        }
        script.Stop();
        if (keep) return;
        for (QWidget* w : opened)
            if (!before.count(w) && w->isVisible()) Close(*w);
    }
    // The airport (or runway) of a design window's list whose entry holds icao (else its first
    // one), chosen as a user does.
    static void ChooseAirport(QWidget& window, const char* combo, const char* icao) {
        auto* list = window.findChild<QComboBox*>(combo);
        if (!list || list->count() == 0) return;
        const int i = std::max(0, list->findText(icao, Qt::MatchContains));
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    // Clicks a button of an open window; the modal windows it leads to are handed to onWindow
    // alone, the menu item's own script waiting meanwhile (else it could close them first).
    void ClickWithInnerScript(QPushButton* button, const std::function<void(QWidget&)>& onWindow) {
        testing::ModalWindowScript inner;
        inner.onWindow = onWindow;
        const bool paused = script.paused;
        script.paused = true;
        inner.Start();
        button->click();
        inner.Stop();
        script.paused = paused;
    }
    // Opens the modal windows a button of an open window leads to, looked at and closed.
    void Press(QPushButton* button) {
        if (!button || !button->isEnabled()) return;
        ClickWithInnerScript(button, [&](QWidget& w) {
            Look(w);
            Close(w);
        });
    }
    // New Flightplan with the demo charts LSZH - EDDM taken from the route tree and generated;
    // the plan window stays open.
    FAdventure& NewDemoPlan() {
        FAdventure& plan = *wiring->PlanWindow;
        Open("MnuFileNewAdv", {}, true);
        std::string missing;
        EXPECT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << "no tree entry " << missing;
        return plan;
    }
    // The open plan saved as name through the plan window's Save As, its dialog looked at.
    void SavePlanAs(FAdventure& plan, const QString& name) {
        testing::ModalWindowScript saving;
        saving.onWindow = [&](QWidget& w) {
            Look(w);
            if (auto* box = w.findChild<QLineEdit*>()) box->setText(name);
            for (QPushButton* b : w.findChildren<QPushButton*>())
                if (b->text() == "&Save" && b->isVisible() && b->isEnabled()) b->click();
            if (w.isVisible()) Close(w);
        };
        saving.Start();
        plan.C_SaveAs->click();
        saving.Stop();
    }
    // Extras > Export kept open, every airport of both trees added to its list.
    FExport* ExportWindowWithEverything() {
        Open("MnuExtrasExport", {}, true);
        auto* w = testing::ShownWindowOf<FExport>();
        if (!w) return nullptr;
        auto* tabs = w->findChild<QTabWidget*>("SSTab1");
        for (int tab : {0, 1}) {
            tabs->setCurrentIndex(tab);
            PackageTree& tree = tab == 0 ? w->PlanTree() : w->ChartTree();
            const auto airports = tree.Tree.Children(kTreeTop);
            for (TreeNodeId airport : airports) {
                tree.Tree.Select(airport);
                w->findChild<QPushButton*>(tab == 0 ? "C_ExpFPs" : "C_ExpCharts")->click();
            }
        }
        QApplication::processEvents();
        return w;
    }
    // Everything the demo offers exported into a flight package at path; the export window is
    // handed to look with its list filled first.
    void ExportEverything(const std::filesystem::path& path,
                          const std::function<void(QWidget&)>& look = {}) {
        FExport* w = ExportWindowWithEverything();
        ASSERT_NE(w, nullptr);
        if (look) look(*w);
        files.QueuePath(path);
        w->findChild<QPushButton*>("C_Export")->click();
        if (w->isVisible()) Close(*w);
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    // Scenery > Export of the demo area into a scenery package at path; the export window is
    // handed to look with the area chosen first.
    void ExportDemoArea(const std::filesystem::path& path,
                        const std::function<void(QWidget&)>& look = {}) {
        Open("MnuSceneryExport", [&](QWidget& w) {
            auto* areas = w.findChild<QListWidget*>("L_Exp");
            if (!areas || areas->count() == 0) return;
            areas->item(0)->setSelected(true);
            if (look) look(w);
            files.QueuePath(path);
            w.findChild<QPushButton*>("C_Export")->click();
        });
        ASSERT_TRUE(std::filesystem::exists(path));
    }

    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    ScopedScriptedFileChooser files;
    testing::CurrentFolderGuard folderGuard;
    testing::ModalWindowScript script;
    std::unique_ptr<Main> main;
    std::unique_ptr<ProgramWiring> wiring;
    testing::ProgramHookTrace hookTrace;
    std::vector<std::string> opened;
    // The tour chooses the approach window's runway, so its rows and their boxes are looked at.
    bool approachRows = false;
    // The tour also opens the windows that show what a pilot chose (TourFilled).
    bool filledWindows = false;

    // The windows that show what a pilot chose, each looked at filled: Scenery > Export with the
    // demo area chosen, Scenery > Import with the package it wrote, Extras > Export with every
    // plan and chart on its list, Extras > Import with the package it wrote, the quick finder
    // with the demo folder's files chosen and Create Area with the folder's files added.
    void TourFilled() {
        const std::filesystem::path packages = home.path() / "ExportImport";
        const std::filesystem::path area = packages / "Scenery Area.sca";
        ASSERT_NO_FATAL_FAILURE(ExportDemoArea(area, [&](QWidget& w) { Look(w); }));
        files.QueuePath(area);
        Open("MnuSceneryImport");
        const std::filesystem::path flight = packages / "Flight Package.fpk";
        ASSERT_NO_FATAL_FAILURE(ExportEverything(flight, [&](QWidget& w) { Look(w); }));
        files.QueuePath(flight);
        Open("MnuExtrasImport");
        const std::filesystem::path demoFolder = sim.path() / "Scenery" / "DemoWorld";
        Open("MnuSceneryBGLCoverage", [&](QWidget& w) {
            auto* finder = dynamic_cast<FShowBGLCoverage*>(&w);
            if (!finder) return;
            finder->TAB_Mode->setCurrentIndex(kFinderTabSelect);
            ASSERT_NO_FATAL_FAILURE(testing::ChooseFolder(*finder->CXPL_Sel, demoFolder));
            ASSERT_GT(finder->File1->count(), 0);
            finder->File1->selectAll();
            finder->C_Add->click();
            Look(w);
        });
        Open("MnuSceneryCreateArea", [&](QWidget& w) {
            auto* editor = dynamic_cast<SelBglForm*>(&w);
            if (!editor) return;
            ASSERT_NO_FATAL_FAILURE(testing::AddDirectoryOf(*editor, demoFolder));
            ASSERT_GT(editor->L_SelBgl->count(), 0);
            editor->L_SelBgl->setCurrentRow(0);
            Look(w);
        });
    }

    // Every window the menus reach, looked at as it opens.
    void Tour() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        std::cout << "screen " << testing::RectText(screen) << "\n";
        Look(*main);

        // The list of aeronautical information with the details of its first entry.
        Open("MnuExtrasShow", [](QWidget& w) {
            if (auto* list = w.findChild<QTreeView*>()) {
                list->setCurrentIndex(list->model()->index(0, 0));
                if (auto* details = w.findChild<QPushButton*>("C_Details")) details->click();
            }
        });
        // Windows of the Scenery, View, Weather, Extras and Help menus.
        for (const char* item :
             {"MnuSceneryLoadArea", "MnuSceneryAddArea", "MnuSceneryBGLCoverage",
              "MnuSceneryCreateArea", "MnuSceneryEditArea", "MnuSceneryDelArea",
              "MnuSceneryEditSurfaces", "MnuSceneryExport", "MnuSceneryImport", "MnuViewVisuals",
              "MnuExtrasWeather", "MnuExtrasOptionsVarious", "MnuExtrasOptionsFltPln",
              "MnuExtrasOptionsColor", "MnuExtrasExport", "MnuExtrasImport", "MnuHelpInfo",
              "MnuHelpContents", "MnuFileOpenChart"})
            Open(item);

        // The four chart design windows with their leg dialogs, and Save Chart As. The SID
        // departs from Munich, whose runways carry the longest airport name of the demo.
        for (const char* item :
             {"MnuFileNewSID", "MnuFileNewSTAR", "MnuFileNewApp", "MnuFileNewEnRoute"}) {
            const bool sid = std::string(item) == "MnuFileNewSID";
            Open(
                item,
                [&](QWidget& w) {
                    ChooseAirport(w, "CB_ApDept", sid ? "EDDM" : "LSZH");
                    ChooseAirport(w, "CB_ApDest", "EDDM");
                    ChooseAirport(w, "CB_Ap", "EDDM");
                    // The approach window's rows (its ID and Waypoint Name) come with a runway.
                    if (approachRows) ChooseAirport(w, "CB_Rwy", "26R");
                    Look(w);
                    for (const char* button :
                         {"CB_NewLeg", "CB_LegProp", "CB_NewIAF", "CB_AppName"})
                        Press(w.findChild<QPushButton*>(button));
                },
                true);
            Open("MnuFileSaveAs");
        }
        // The approach window's runway took the map to Munich.
        ShowDemoView();

        // The chart preview from File > Print.
        Open("MnuFilePrint", [&](QWidget& w) {
            if (auto* print = dynamic_cast<FPrint*>(&w))
                ClickWithInnerScript(print->C_Preview(), [&](QWidget& preview) {
                    Look(preview);
                    if (auto* p = dynamic_cast<FPrintPreview*>(&preview))
                        LookAtPreview(preview, p->P_Page());
                    Close(preview);
                });
        });

        // A plan LSZH - EDDM generated in the flight-plan window, every tab looked at, then its
        // preview from File > Print.
        FAdventure& plan = *wiring->PlanWindow;
        Open(
            "MnuFileNewAdv",
            [&](QWidget&) {
                std::string missing;
                EXPECT_TRUE(plansteps::GenerateDemoPlan(plan, &missing))
                    << "no tree entry " << missing;
            },
            true);
        ASSERT_TRUE(plan.isVisible());
        Look(plan);
        // The plan saved under a name through the plan window's Save As, then File > Open
        // Flightplan lists it.
        SavePlanAs(plan, "Fit Test");
        Open("MnuFileOpenAdv");
        Open("MnuFilePrint", [&](QWidget& w) {
            if (auto* print = dynamic_cast<FPrint*>(&w)) {
                print->OPT_PrintFP()->click();
                ClickWithInnerScript(print->C_Preview(), [&](QWidget& preview) {
                    Look(preview);
                    if (auto* p = dynamic_cast<FPrintFP*>(&preview))
                        LookAtPreview(preview, p->P_FP());
                    Close(preview);
                });
            }
        });

        if (filledWindows) TourFilled();

        std::cout << "opened:";
        for (const std::string& t : opened) std::cout << " \"" << t << "\"";
        std::cout << "\n";
    }
};

}  // namespace vp
