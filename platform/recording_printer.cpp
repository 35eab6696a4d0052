// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recording_printer.h"

#include <cmath>
#include <utility>

namespace vp {

// Plays a print job in memory: BeginDocument opens a canvas, NewPage and EndDocument copy it into
// the kept pages, and AbortDocument drops both. The open canvas is what marks a job in progress,
// so NewPage and EndDocument fail without one. A failure reason set beforehand makes its step
// refuse, and an empty one lets it succeed.
RecordingPrinter::RecordingPrinter(double printableWidthCm, double printableHeightCm,
                                   std::string name, double twipsPerPixel, int borderPixels)
    : wCm_(printableWidthCm),
      hCm_(printableHeightCm),
      name_(std::move(name)),
      tpp_(twipsPerPixel),
      border_(borderPixels) {}

bool RecordingPrinter::SetOrientation(PaperOrientation o, std::string& error) {
    if (!orientationError_.empty()) {
        error = orientationError_;
        return false;
    }
    orientation_ = o;
    return true;
}

// The given size is the portrait one; landscape turns the sheet.
double RecordingPrinter::PrintableWidthTwips() const {
    return (orientation_ == PaperOrientation::Landscape ? hCm_ : wCm_) * kTwipsPerCm;
}
double RecordingPrinter::PrintableHeightTwips() const {
    return (orientation_ == PaperOrientation::Landscape ? wCm_ : hCm_) * kTwipsPerCm;
}

Canvas* RecordingPrinter::BeginDocument(std::string& error) {
    // Cleared before the failure check, so a refused job does not show the pages of the one
    // before.
    pages_.clear();
    if (!beginError_.empty()) {
        error = beginError_;
        return nullptr;
    }
    const int w = static_cast<int>(std::lround(PrintableWidthTwips() / tpp_));
    const int h = static_cast<int>(std::lround(PrintableHeightTwips() / tpp_));
    current_ = std::make_unique<RecordingCanvas>(w, h, tpp_, true, border_);
    if (perPoint_) current_->SetTextFollowsPointSize();
    return current_.get();
}

// Drawing goes on on the same surface object, as on a real printer; the finished page is kept.
void RecordingPrinter::KeepPage() {
    // The copy is taken before the figures are cleared; settings and current position carry over
    // to the next page.
    pages_.push_back(std::make_unique<RecordingCanvas>(*current_));
    current_->ClearFigures();
}

bool RecordingPrinter::NewPage(std::string& error) {
    if (!current_) {
        error = "No print job is open.";
        return false;
    }
    KeepPage();
    return true;
}

bool RecordingPrinter::EndDocument(std::string& error) {
    if (!current_) {
        error = "No print job is open.";
        return false;
    }
    // The last page is kept here, so a job with two NewPage calls ends with three pages.
    KeepPage();
    current_.reset();
    // The job is already closed at this point, so a failed end also leaves InDocument false.
    if (!endError_.empty()) {
        error = endError_;
        pages_.clear();
        return false;
    }
    ++completed_;
    return true;
}

void RecordingPrinter::AbortDocument() {
    current_.reset();
    pages_.clear();
}

bool RecordingPrinter::RunSetupDialog(std::string& error) {
    ++setupCalls_;
    if (!setupError_.empty()) {
        error = setupError_;
        return false;
    }
    return true;
}

}  // namespace vp
