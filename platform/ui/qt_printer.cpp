// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_printer.h"

#include <QFile>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/file_chooser.h"

namespace vp {

namespace {
// PDF output needs no printer resolution; 300 dpi keeps hairlines fine and files small.
constexpr int kPdfDpi = 300;
constexpr double kFallbackMarginMm = 5.0;
const char* const kStandInFamilies[] = {"Arial", "MS Sans Serif"};

double Twips(double mm) {
    return mm * kTwipsPerMm;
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
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer_.setPrinterName(def.isNull() ? QPrinterInfo::availablePrinterNames().first()
                                             : def.printerName());
        return;
    }
    pdf_ = true;
    printer_.setResolution(kPdfDpi);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setPageMargins(
        QMarginsF(kFallbackMarginMm, kFallbackMarginMm, kFallbackMarginMm, kFallbackMarginMm),
        QPageLayout::Millimeter);
}

QtPrinter::QtPrinter(const PdfPrinterTarget& t) : pdf_(true), fixedPath_(true), path_(t.Path) {
    printer_.setResolution(kPdfDpi);
    const double mm = t.MarginCm * 10.0;
    printer_.setPageSize(
        QPageSize(QSizeF(t.PrintableWidthCm * 10.0 + 2 * mm, t.PrintableHeightCm * 10.0 + 2 * mm),
                  QPageSize::Millimeter, "Custom", QPageSize::ExactMatch));
    printer_.setPageOrientation(QPageLayout::Portrait);
    printer_.setPageMargins(QMarginsF(mm, mm, mm, mm), QPageLayout::Millimeter);
}

QtPrinter::~QtPrinter() {
    AbortDocument();
}

std::vector<std::string> QtPrinter::PrinterNames() const {
    if (pdf_) return {kPdfPrinterName};
    std::vector<std::string> out;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
    return out;
}

std::string QtPrinter::DeviceName() const {
    return pdf_ ? kPdfPrinterName : printer_.printerName().toStdString();
}

PaperOrientation QtPrinter::Orientation() const {
    return printer_.pageLayout().orientation() == QPageLayout::Landscape
               ? PaperOrientation::Landscape
               : PaperOrientation::Portrait;
}

bool QtPrinter::SetOrientation(PaperOrientation o, std::string& error) {
    const auto q =
        o == PaperOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!printer_.setPageOrientation(q)) {
        error = "The printer does not accept this orientation.";
        return false;
    }
    return true;
}

double QtPrinter::PageWidthTwips() const {
    return Twips(printer_.pageLayout().fullRect(QPageLayout::Millimeter).width());
}
double QtPrinter::PageHeightTwips() const {
    return Twips(printer_.pageLayout().fullRect(QPageLayout::Millimeter).height());
}
double QtPrinter::PrintableWidthTwips() const {
    return Twips(printer_.pageLayout().paintRect(QPageLayout::Millimeter).width());
}
double QtPrinter::PrintableHeightTwips() const {
    return Twips(printer_.pageLayout().paintRect(QPageLayout::Millimeter).height());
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
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(partPath_.string()));
}

Canvas* QtPrinter::BeginDocument(std::string& error) {
    AbortDocument();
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
                error = "No file was chosen for the PDF printer.";
                return nullptr;
            }
        }
        UsePdfOutput(target);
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
    const int border = std::max(0, printer_.paperRect(QPrinter::DevicePixel).toRect().width() -
                                       printer_.pageRect(QPrinter::DevicePixel).toRect().width());
    canvas_ = std::make_unique<DeviceCanvas>(&printer_, true, border);
    // Opens the painter, so that even an empty job gives a whole document.
    canvas_->Cls();
    if (printer_.printerState() == QPrinter::Error) {
        error = "The printer output could not be opened.";
        AbortDocument();
        return nullptr;
    }
    return canvas_.get();
}

bool QtPrinter::NewPage(std::string& error) {
    if (!canvas_ || !printer_.newPage()) {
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
    const bool failed = printer_.printerState() == QPrinter::Error;
    if (!pdf_) {
        if (failed) error = "The printer reported an error.";
        return !failed;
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
    printer_.abort();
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
    QPrintDialog dialog(&printer_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.exec();  // Cancel keeps the printer as it was
    return true;
}

}  // namespace vp
