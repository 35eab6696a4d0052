// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>

#include "platform/file_chooser.h"
#include "platform/message_service.h"
#include "platform/print_queue.h"

namespace vp {

namespace {
// PDF output needs no printer resolution; 300 dpi keeps hairlines fine and files small.
constexpr int kPdfDpi = 300;
constexpr double kFallbackMarginMm = 5.0;
const char* const kStandInFamilies[] = {"Arial", "MS Sans Serif"};

double Twips(double mm) {
    return mm * kTwipsPerMm;
}

// Where Qt's print engine for the print server keeps the server's own choices of the system's
// print dialog (pages per sheet, banners, ...): names and values in turn (its PPK_CupsOptions).
const auto kServerChoicesKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

const char* Sides(QPrinter::DuplexMode mode, bool portrait) {
    switch (mode) {
        case QPrinter::DuplexNone:
            return "one-sided";
        case QPrinter::DuplexLongSide:
            return "two-sided-long-edge";
        case QPrinter::DuplexShortSide:
            return "two-sided-short-edge";
        case QPrinter::DuplexAuto:
            break;
    }
    return portrait ? "two-sided-long-edge" : "two-sided-short-edge";
}

// The job's options as the print server takes them with its file: the paper, copies, sides
// and orientation set up, and the server's own choices.
std::vector<PrintJobOption> JobOptions(QPrinter& p) {
    const QPageLayout layout = p.pageLayout();
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    std::vector<PrintJobOption> out{{"media", layout.pageSize().key().toStdString()},
                                    {"sides", Sides(p.duplex(), portrait)}};
    if (p.copyCount() > 1) {
        out.push_back({"copies", std::to_string(p.copyCount())});
        if (p.collateCopies()) out.push_back({"Collate", "True"});
    }
    if (!portrait) out.push_back({"landscape", ""});
    const QStringList server = p.printEngine()->property(kServerChoicesKey).toStringList();
    for (qsizetype i = 0; i + 1 < server.size(); i += 2)
        out.push_back({server[i].toStdString(), server[i + 1].toStdString()});
    return out;
}

// The queue of a printer Qt names "queue/instance".
std::string QueueOf(const QString& printerName) {
    return printerName.section(u'/', 0, 0).toStdString();
}

bool TakesJobs(const QString& printerName) {
    return QueueRefusal(QueueOf(printerName)).empty();
}
}  // namespace

std::vector<std::string> InstalledFontFamilies() {
    std::vector<std::string> out;
    for (const QString& f : QFontDatabase::families()) out.push_back(f.toStdString());
    if (out.empty()) return out;
    for (const char* name : kStandInFamilies)
        if (std::find(out.begin(), out.end(), name) == out.end()) out.emplace_back(name);
    return out;
}

QtPrinter::QtPrinter() {
    LookForPrinters();
}

QtPrinter::QtPrinter(const PdfPrinterTarget& t) : pdf_(true), fixedPath_(true), path_(t.Path) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    names_ = {kPdfPrinterName};
    printer_->setResolution(kPdfDpi);
    const double mm = t.MarginCm * 10.0;
    printer_->setPageSize(
        QPageSize(QSizeF(t.PrintableWidthCm * 10.0 + 2 * mm, t.PrintableHeightCm * 10.0 + 2 * mm),
                  QPageSize::Millimeter, "Custom", QPageSize::ExactMatch));
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setPageMargins(QMarginsF(mm, mm, mm, mm), QPageLayout::Millimeter);
}

void QtPrinter::LookForPrinters() {
    LookForPrinters(NoneTakesJobs::FirstListed);
}

void QtPrinter::LookForPrintersAfterFailure() {
    LookForPrinters(NoneTakesJobs::PdfPrinter);
}

void QtPrinter::LookForPrintersBeforeJob() {
    if (pdf_) LookForPrinters(NoneTakesJobs::PdfPrinter);
}

void QtPrinter::LookForPrinters(NoneTakesJobs none) {
    if (fixedPath_ || canvas_) return;
    // The paper turned for a print stays turned on the printer that takes it over.
    const QPageLayout::Orientation turned =
        printer_ ? printer_->pageLayout().orientation() : QPageLayout::Portrait;
    UseListedPrinter(none);
    printer_->setPageOrientation(turned);
}

void QtPrinter::UseListedPrinter(NoneTakesJobs none) {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // The one in use (the pilot's set-up holds), the system's default, the first listed: the
    // first of them that takes jobs, else the first of them there is.
    QStringList order;
    if (printer_ && !pdf_) order.push_back(printer_->printerName());
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (!def.isNull()) order.push_back(def.printerName());
    order += names;
    order.removeIf([&names](const QString& n) { return !names.contains(n); });
    const auto taking = std::find_if(order.begin(), order.end(), TakesJobs);
    if (names.isEmpty() || (taking == order.end() && none == NoneTakesJobs::PdfPrinter)) {
        if (!printer_ || !pdf_) UsePdfPrinter();
        return;
    }
    names_.clear();
    for (const QString& n : names) names_.push_back(n.toStdString());
    const QString chosen = taking != order.end() ? *taking : order.first();
    if (printer_ && !pdf_ && printer_->printerName() == chosen) return;
    UseSystemPrinter(chosen);
}

void QtPrinter::UsePdfPrinter() {
    pdf_ = true;
    names_ = {kPdfPrinterName};
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(kPdfDpi);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageMargins(
        QMarginsF(kFallbackMarginMm, kFallbackMarginMm, kFallbackMarginMm, kFallbackMarginMm),
        QPageLayout::Millimeter);
}

void QtPrinter::UseSystemPrinter(const QString& name) {
    pdf_ = false;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPrinterName(name);
    // Gone again since the list was asked for: Qt fell back to writing PDF.
    if (printer_->printerName() != name) UsePdfPrinter();
}

QtPrinter::~QtPrinter() {
    AbortDocument();
}

std::vector<std::string> QtPrinter::PrinterNames() const {
    return names_;
}

std::string QtPrinter::DeviceName() const {
    return pdf_ ? kPdfPrinterName : printer_->printerName().toStdString();
}

PaperOrientation QtPrinter::Orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape
               ? PaperOrientation::Landscape
               : PaperOrientation::Portrait;
}

bool QtPrinter::SetOrientation(PaperOrientation o, std::string& error) {
    const auto q =
        o == PaperOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!printer_->setPageOrientation(q)) {
        error = "The printer does not accept this orientation.";
        return false;
    }
    return true;
}

double QtPrinter::PageWidthTwips() const {
    return Twips(printer_->pageLayout().fullRect(QPageLayout::Millimeter).width());
}
double QtPrinter::PageHeightTwips() const {
    return Twips(printer_->pageLayout().fullRect(QPageLayout::Millimeter).height());
}
double QtPrinter::PrintableWidthTwips() const {
    return Twips(printer_->pageLayout().paintRect(QPageLayout::Millimeter).width());
}
double QtPrinter::PrintableHeightTwips() const {
    return Twips(printer_->pageLayout().paintRect(QPageLayout::Millimeter).height());
}

std::vector<std::string> QtPrinter::Fonts() const {
    return InstalledFontFamilies();
}

void QtPrinter::UsePdfOutput(const std::filesystem::path& path) {
    path_ = path;
    // Written under a temporary name and renamed when the job ends, so a failed job leaves
    // no half file.
    partPath_ = path;
    partPath_ += ".part";
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(partPath_.string()));
}

Canvas* QtPrinter::BeginDocument(std::string& error) {
    AbortDocument();
    // A print server that answers again takes this job, wherever the print began.
    LookForPrintersBeforeJob();
    if (pdf_) {
        std::filesystem::path target = path_;
        if (!fixedPath_) {
            FileChoice c;
            c.Title = "Print to PDF file";
            c.FileName = "Vantorplanner.pdf";
            c.Filter = "PDF files (*.pdf)|*.pdf";
            c.DefaultExtension = "pdf";
            target = FileChoosers().Choose(c);
            if (target.empty()) {
                error.clear();  // Cancel: the pilot ends the print
                return nullptr;
            }
        }
        UsePdfOutput(target);
    } else if (!BeginQueueJob(error)) {
        return nullptr;
    }
    if (pdf_) {
        // An unwritable file is reported before anything is drawn.
        QFile probe(QString::fromStdString(partPath_.string()));
        if (!probe.open(QIODevice::WriteOnly)) {
            error = "The PDF file " + path_.string() +
                    " could not be written: " + probe.errorString().toStdString();
            return nullptr;
        }
    }
    const int border = std::max(0, printer_->paperRect(QPrinter::DevicePixel).toRect().width() -
                                       printer_->pageRect(QPrinter::DevicePixel).toRect().width());
    canvas_ = std::make_unique<DeviceCanvas>(printer_.get(), true, border);
    // Opens the painter, so that even an empty job gives a whole document.
    canvas_->Cls();
    if (printer_->printerState() == QPrinter::Error) {
        error = "The printer output could not be opened.";
        AbortDocument();
        return nullptr;
    }
    return canvas_.get();
}

bool QtPrinter::BeginQueueJob(std::string& error) {
    const std::string queue = QueueOf(printer_->printerName());
    error = QueueRefusal(queue);
    if (!error.empty()) {
        // Where no printer takes jobs, the next print writes a PDF file (the failure's look
        // offers the PDF printer): the words say so.
        const QStringList names = QPrinterInfo::availablePrinterNames();
        if (std::none_of(names.begin(), names.end(), TakesJobs))
            error = QueueRefusal(queue, PrintAgain::IntoAPdfFile);
        return false;
    }
    // No ".pdf" at its end: QPrinter stays the system printer's and only writes the file.
    jobFile_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/vantorplanner-job-XXXXXX");
    if (!jobFile_->open()) {
        error = "The print job could not be written: " + jobFile_->errorString().toStdString();
        jobFile_.reset();
        return false;
    }
    printer_->setOutputFileName(jobFile_->fileName());
    return true;
}

bool QtPrinter::HandOverQueueJob(std::string& error) {
    const QString title = printer_->docName().isEmpty() ? kProgramTitle : printer_->docName();
    const bool handed =
        HandJobToQueue(QueueOf(printer_->printerName()), jobFile_->fileName().toStdString(),
                       title.toStdString(), JobOptions(*printer_), error);
    EndQueueJob();
    return handed;
}

void QtPrinter::EndQueueJob() {
    if (!jobFile_) return;
    printer_->setOutputFileName({});
    jobFile_.reset();
}

bool QtPrinter::NewPage(std::string& error) {
    if (!canvas_ || !printer_->newPage()) {
        error = "The printer could not start a new page.";
        return false;
    }
    return true;
}

bool QtPrinter::EndDocument(std::string& error) {
    if (!canvas_) {
        error = "No print job is open.";
        return false;
    }
    canvas_->Flush();
    canvas_.reset();
    const bool failed = printer_->printerState() == QPrinter::Error;
    if (!pdf_) {
        if (!failed) return HandOverQueueJob(error);
        EndQueueJob();
        error = "The printer reported an error.";
        return false;
    }
    std::error_code ec;
    if (failed || !std::filesystem::exists(partPath_, ec)) {
        std::filesystem::remove(partPath_, ec);
        error = "The PDF file " + path_.string() + " could not be written.";
        return false;
    }
    std::filesystem::rename(partPath_, path_, ec);
    if (ec) {
        std::filesystem::remove(partPath_, ec);
        error = "The PDF file " + path_.string() + " could not be written.";
        return false;
    }
    return true;
}

void QtPrinter::AbortDocument() {
    if (!canvas_) return;
    canvas_->Flush();
    canvas_.reset();
    printer_->abort();
    EndQueueJob();
    if (pdf_ && !partPath_.empty()) {
        std::error_code ec;
        std::filesystem::remove(partPath_, ec);
    }
}

bool QtPrinter::RunSetupDialog(std::string& error) {
    if (pdf_) {
        error = "No printer is installed.";
        return false;
    }
    QPrintDialog dialog(printer_.get());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.exec();  // Cancel keeps the printer as it was
    return true;
}

}  // namespace vp
