// SPDX-License-Identifier: GPL-3.0-or-later
// Printing in the main window: the printer, the output state and File > Print, which opens the
// print dialog over the map.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "output/output_state.h"
#include "output/plan_page_inputs.h"
#include "platform/printer.h"

namespace vp {

class FAdventure;
class Main;

class Printing : public QObject {
  public:
    Printing(Main& main, std::unique_ptr<Printer> printer);

    Printer& ThePrinter() { return *printer_; }
    Main& Owner() { return main_; }
    OutputState& State() { return state_; }
    // File > Print: the dialog, modal, placed over the main window.
    void OpenPrintDialog();
    // The plan window's "Preview Flightplan": the checks, then the plan preview titled for
    // the chart with the plan window open.
    void C_PreviewDirect_Click();
    // What the plan pages are drawn from, with the title given.
    PlanPageInputs PlanInputs(const std::string& title);

  private:
    void ShowPlanPreview(std::function<std::string()> title);

    Main& main_;
    std::unique_ptr<Printer> printer_;
    OutputState state_;
};

// The plan window's "Preview Flightplan" opens the plan preview, and the print dialog offers
// "Flightplan" while that window is shown with its plan page.
void ConnectPlanWindow(Printing& printing, FAdventure& planWindow);

// Installs printing with the system's printer (or the PDF printer) as a child of the window.
Printing& InstallPrinting(Main& main);

}  // namespace vp
