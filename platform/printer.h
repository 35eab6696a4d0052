// SPDX-License-Identifier: GPL-3.0-or-later
// The printer the program prints on: the list of printers, the current one's name, paper
// orientation, page and printable size, installed fonts, the job (begin, new page, end) and the
// set-up dialog whose choice holds for the rest of the run. Plain C++: the window side gives
// the real one, tests a double.
// Its names and reasons are texts of the system (UTF-8: "Büro-Drucker", a PDF file's path): they
// enter a message through MessageText and a box through FromSystemText, never as stored text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace vp {

// Numbered as the print dialog's orientation choices.
enum class PaperOrientation : int { Portrait = 1, Landscape = 2 };

class Printer {
  public:
    virtual ~Printer() = default;

    // Asks the system which printers are there now (each print does, before it looks at the
    // names): printers that came or went since the last look are followed.
    virtual void LookForPrinters() {}
    // After a print that failed (its message said why): as LookForPrinters, but where no
    // printer of the system takes jobs, the PDF printer stands in for the next print rather than
    // a printer that would refuse it again.
    virtual void LookForPrintersAfterFailure() { LookForPrinters(); }
    // Before a job: the PDF printer, which stands in while the system lists no printer or none
    // of them takes jobs, gives way to a printer of the system that takes jobs (a print server
    // started again, a printer resumed). A printer of the system stays, also one gone since it
    // was chosen: its job says so.
    virtual void LookForPrintersBeforeJob() {}
    // True when the printer in use is the program's own PDF printer, there because the system
    // lists none or none of them takes jobs: it has no set-up dialog.
    virtual bool IsPdfPrinter() const { return false; }
    // Names of the printers the program may print on, as the last look found them; empty when
    // there are none.
    virtual std::vector<std::string> PrinterNames() const = 0;
    virtual std::string DeviceName() const = 0;

    virtual PaperOrientation Orientation() const = 0;
    // False with the reason when the printer refuses the orientation.
    virtual bool SetOrientation(PaperOrientation o, std::string& error) = 0;

    // Whole sheet and the printable area on it, in twips, for the current orientation.
    virtual double PageWidthTwips() const = 0;
    virtual double PageHeightTwips() const = 0;
    virtual double PrintableWidthTwips() const = 0;
    virtual double PrintableHeightTwips() const = 0;

    // Dots per inch the printer lays its pages out at; 0 when it does not say.
    virtual double ResolutionDpi() const { return 0; }
    // Font families the printer can print with.
    virtual std::vector<std::string> Fonts() const = 0;

    // Starts a job and gives the surface of its first page, or null with the reason; null with
    // no reason when the pilot cancelled the job (the PDF printer's file chooser), which ends
    // the print without a word. The surface stays valid until EndDocument or AbortDocument.
    virtual Canvas* BeginDocument(std::string& error) = 0;
    virtual bool NewPage(std::string& error) = 0;
    // Finishes the job; false with the reason when it could not be written (nothing is left
    // behind then).
    virtual bool EndDocument(std::string& error) = 0;
    virtual void AbortDocument() = 0;

    // The system's set-up dialog; its choice becomes the printer used from then on. Cancel is
    // no error; false with the reason when the dialog could not be shown.
    virtual bool RunSetupDialog(std::string& error) = 0;
};

// Printable width and height in centimetres.
inline double PrintableWidthCm(const Printer& p) {
    return p.PrintableWidthTwips() / kTwipsPerCm;
}
inline double PrintableHeightCm(const Printer& p) {
    return p.PrintableHeightTwips() / kTwipsPerCm;
}

}  // namespace vp
