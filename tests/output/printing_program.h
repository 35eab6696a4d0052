// SPDX-License-Identifier: GPL-3.0-or-later
// The program with its charts and plan window on a test home, wired for printing as the program
// wires it, the map over Switzerland and Bavaria; the program's own printer (QtPrinter) is made
// when the program starts, from the printers the system lists then. The steps of a pilot who
// generates the plan LSZH - EDDM and prints through File > Print.
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <string>

#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "output/ui/chart_preview_window.h"
#include "output/ui/plan_preview_window.h"
#include "output/ui/print_dialog.h"
#include "output/ui/printing.h"
#include "platform/file_chooser.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::testing {

// A road of File > Print to the printer: what the pilot does in each window it opens (the print
// dialog, the previews); the print dialog is left with Exit.
struct PrintRoad {
    const char* Name;
    bool Plan;  // the generated flight plan, else the map chart
    void (*Act)(QWidget&);
};

// In the print dialog: the chart or the plan chosen, button pressed, then Exit.
inline void InTheDialog(QWidget& w, bool plan, QPushButton* (FPrint::*button)() const) {
    auto* d = dynamic_cast<FPrint*>(&w);
    if (!d) return;
    (plan ? d->OPT_PrintFP() : d->OPT_PrintChart())->click();
    (d->*button)()->click();
    d->C_Cancel_Click();
}

// In a preview window of type Preview: button pressed, then the window closed; false when w is
// not one.
template <class Preview>
bool InThePreview(QWidget& w, QPushButton* (Preview::*button)() const) {
    auto* p = dynamic_cast<Preview*>(&w);
    if (!p) return false;
    (p->*button)()->click();
    p->reject();
    return true;
}

// Every road on which the printer prints.
inline const PrintRoad kPrintRoads[] = {
    {"Print of the map chart in the print dialog", false,
     [](QWidget& w) { InTheDialog(w, false, &FPrint::C_Print); }},
    {"Print of the flight plan in the print dialog", true,
     [](QWidget& w) { InTheDialog(w, true, &FPrint::C_Print); }},
    {"Print in the chart's preview", false,
     [](QWidget& w) {
         if (!InThePreview(w, &FPrintPreview::C_Print)) InTheDialog(w, false, &FPrint::C_Preview);
     }},
    {"Print all Pages in the plan's preview", true,
     [](QWidget& w) {
         if (!InThePreview(w, &FPrintFP::C_PrintAll)) InTheDialog(w, true, &FPrint::C_Preview);
     }},
    {"Print current Page in the plan's preview", true,
     [](QWidget& w) {
         if (!InThePreview(w, &FPrintFP::C_PrintPage)) InTheDialog(w, true, &FPrint::C_Preview);
     }},
};

class PrintingProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(WriteTestInstallation(home.path(), sim.path(), registry, &error)) << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        // Wired as the program wires it.
        main = std::make_unique<Main>(home.str());
        window = &InstallFlightPlanWindow(*main);
        Printing& printing = InstallPrinting(*main);
        ConnectPlanWindow(printing, *window);
        ASSERT_TRUE(main->FormLoad());
        // The map shows Switzerland and Bavaria, so a new plan's tree lists the demo airports.
        ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    void TearDown() override {
        script.Stop();
        if (window) window->hide();
        main.reset();
        ClearProgramEndRequest();
    }
    // New Flightplan, the en-route chart LSZH - EDDM and the ILS 26R, Generate.
    void GenerateDemoPlan() {
        main->RunMenuItem("MnuFileNewAdv");
        std::string missing;
        ASSERT_TRUE(plansteps::GenerateDemoPlan(*window, &missing)) << "no tree entry " << missing;
    }
    // File > Print with act run on each window that opens (the print dialog, the previews);
    // act ends the print dialog.
    void FilePrint(const std::function<void(QWidget&)>& act) {
        script.onWindow = act;
        script.Start();
        main->RunMenuItem("MnuFilePrint");
        script.Stop();
    }

    TempFolder home, sim, out;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    ScopedScriptedFileChooser files;
    CurrentFolderGuard folderGuard;
    ModalWindowScript script;
    std::unique_ptr<Main> main;
    FAdventure* window = nullptr;
};

}  // namespace vp::testing
