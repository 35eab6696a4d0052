// SPDX-License-Identifier: GPL-3.0-or-later
// Where flight-plan pages are drawn: the printer (its job begins with the first page drawn)
// or a preview picture. Both give the same canvas, so a page looks the same on paper and on
// screen; only the font list, the end of a page and the end of the job differ.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/printer.h"

namespace vp {

class PlanSurface {
  public:
    explicit PlanSurface(Printer& printer) : printer_(&printer) {}
    // A picture measured in millimetres; screenFonts are the fonts the font check searches.
    PlanSurface(Canvas& picture, std::vector<std::string> screenFonts)
        : canvas_(&picture), screenFonts_(std::move(screenFonts)) {}

    bool IsPrinter() const { return printer_ != nullptr; }
    Printer* ThePrinter() const { return printer_; }
    std::vector<std::string> Fonts() const;

    // The page to draw on. A printer without a job begins one here (scale millimetres, the
    // font set so far); null with the reason when it cannot.
    Canvas* Page(std::string& error);
    void SetFont(const FontSpec& font);
    const FontSpec& Font() const { return canvas_ ? canvas_->Font() : font_; }

    // Printer only: the next page, the end of the job (false with the reason; nothing is left
    // of a job that could not be written) and dropping the job.
    bool NewPage(std::string& error);
    bool EndDocument(std::string& error);
    void Abort();

  private:
    Printer* printer_ = nullptr;
    Canvas* canvas_ = nullptr;
    std::vector<std::string> screenFonts_;
    FontSpec font_;
};

// "Could not print on <device> !" with the reason, for a job that could not be written; the
// device's name and the reason as the printer gives them (texts of the system). A job the
// pilot cancelled (no reason) ends quietly, as Cancel does everywhere.
void ReportPrintFailure(const std::string& device, const std::string& reason);

}  // namespace vp
