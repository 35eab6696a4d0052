// SPDX-License-Identifier: GPL-3.0-or-later
// The printer on top of QPrinter, QPrinterInfo and QPrintDialog, drawing through DeviceCanvas.
// A system printer's job is written into a file of its own and handed to the print server's
// queue when it ends, so that a queue that takes no jobs, and a job the server refuses, are
// reported with the server's reason. When the system lists no printer, or a print was refused
// and none of them takes jobs, the program still has one: a PDF printer that writes to a file
// the user chooses when a job begins. Each print looks again, so a print server stopped or
// started while the program runs is followed.
#pragma once

#include <QPrinter>
#include <filesystem>
#include <memory>

#include "platform/printer.h"
#include "platform/ui/painter_canvas.h"

class QTemporaryFile;

namespace vp {

inline constexpr const char* kPdfPrinterName = "PDF";

// A PDF printer with a fixed file and printable area, for tests and benchmarks.
struct PdfPrinterTarget {
    std::filesystem::path Path;
    double PrintableWidthCm = 19.0;
    double PrintableHeightCm = 27.7;
    double MarginCm = 0.5;
};

class QtPrinter : public Printer {
  public:
    // The system's default printer, else the PDF printer (file chosen with FileChoosers()).
    QtPrinter();
    explicit QtPrinter(const PdfPrinterTarget& target);
    ~QtPrinter() override;

    // The printer in use stays while the system lists it and it takes jobs (the pilot's set-up
    // holds); else the system's default printer, else the first listed, the first of them that
    // takes jobs (a queue paused or rejecting gives way to one that prints); the PDF printer
    // when the system lists none. A job under way keeps its printer.
    void LookForPrinters() override;
    void LookForPrintersAfterFailure() override;
    void LookForPrintersBeforeJob() override;
    std::vector<std::string> PrinterNames() const override;
    std::string DeviceName() const override;
    PaperOrientation Orientation() const override;
    bool SetOrientation(PaperOrientation o, std::string& error) override;
    double PageWidthTwips() const override;
    double PageHeightTwips() const override;
    double PrintableWidthTwips() const override;
    double PrintableHeightTwips() const override;
    double ResolutionDpi() const override { return printer_->resolution(); }
    std::vector<std::string> Fonts() const override;
    Canvas* BeginDocument(std::string& error) override;
    bool NewPage(std::string& error) override;
    bool EndDocument(std::string& error) override;
    void AbortDocument() override;
    // A document begun and not yet ended or aborted.
    bool InDocument() const { return canvas_ != nullptr; }
    bool RunSetupDialog(std::string& error) override;

    bool IsPdfPrinter() const override { return pdf_; }

  private:
    // Where none of the system's printers takes jobs: the first of them (its job says why it
    // does not print), or the PDF printer.
    enum class NoneTakesJobs { FirstListed, PdfPrinter };
    void LookForPrinters(NoneTakesJobs none);
    void UseListedPrinter(NoneTakesJobs none);
    void UsePdfPrinter();
    void UseSystemPrinter(const QString& name);
    void UsePdfOutput(const std::filesystem::path& path);
    // The job of a system printer: its file begun when the queue takes jobs, handed over at
    // the end, and gone either way.
    bool BeginQueueJob(std::string& error);
    bool HandOverQueueJob(std::string& error);
    void EndQueueJob();

    // Made anew when the program changes between a system printer and the PDF printer.
    std::unique_ptr<QPrinter> printer_;
    std::vector<std::string> names_;
    bool pdf_ = false;
    bool fixedPath_ = false;
    std::filesystem::path path_, partPath_;
    std::unique_ptr<QTemporaryFile> jobFile_;
    std::unique_ptr<DeviceCanvas> canvas_;
};

// The font families of the system; "Arial" and "MS Sans Serif" are answered by the installed
// sans-serif family that stands in for them.
std::vector<std::string> InstalledFontFamilies();

}  // namespace vp
