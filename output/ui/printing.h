// SPDX-License-Identifier: GPL-3.0-or-later
// Printing in the main window: the printer, the output state and File > Print, which opens the
// print dialog over the map.
#pragma once

#include <QObject>
#include <memory>

#include "output/output_state.h"
#include "platform/printer.h"

namespace vp {

class Main;

class Printing : public QObject {
  public:
    Printing(Main& main, std::unique_ptr<Printer> printer);

    Printer& ThePrinter() { return *printer_; }
    OutputState& State() { return state_; }
    // File > Print: the dialog, modal, placed over the main window.
    void OpenPrintDialog();

  private:
    Main& main_;
    std::unique_ptr<Printer> printer_;
    OutputState state_;
};

// Installs printing with the system's printer (or the PDF printer) as a child of the window.
Printing& InstallPrinting(Main& main);

}  // namespace vp
