// SPDX-License-Identifier: GPL-3.0-or-later
// A printer that prints on recording canvases, one per page, so that print paths can be
// checked for what they put on which page. Its printable area and name are given.
#pragma once

#include <memory>
#include <vector>

#include "platform/printer.h"
#include "platform/recording_canvas.h"

namespace vp {

class RecordingPrinter : public Printer {
  public:
    // Printable area in centimetres, at twipsPerPixel, with a margin of borderPixels.
    RecordingPrinter(double printableWidthCm, double printableHeightCm,
                     std::string name = "Test Printer", double twipsPerPixel = 15.0,
                     int borderPixels = 20);

    // An empty name stands for a system without printers.
    std::vector<std::string> PrinterNames() const override {
        return name_.empty() ? std::vector<std::string>{} : std::vector<std::string>{name_};
    }
    std::string DeviceName() const override { return name_; }
    PaperOrientation Orientation() const override { return orientation_; }
    bool SetOrientation(PaperOrientation o, std::string& error) override;
    double PageWidthTwips() const override { return PrintableWidthTwips() + BorderTwips(); }
    double PageHeightTwips() const override { return PrintableHeightTwips() + BorderTwips(); }
    double PrintableWidthTwips() const override;
    double PrintableHeightTwips() const override;
    std::vector<std::string> Fonts() const override { return fonts_; }
    Canvas* BeginDocument(std::string& error) override;
    bool NewPage(std::string& error) override;
    bool EndDocument(std::string& error) override;
    void AbortDocument() override;
    bool InDocument() const { return current_ != nullptr; }
    bool RunSetupDialog(std::string& error) override;

    // Scripting: fonts offered, a failing orientation, set-up or end of job.
    void SetFonts(std::vector<std::string> f) { fonts_ = std::move(f); }
    void FailOrientation(std::string reason) { orientationError_ = std::move(reason); }
    void FailSetup(std::string reason) { setupError_ = std::move(reason); }
    void FailEnd(std::string reason) { endError_ = std::move(reason); }
    void FailBegin(std::string reason) { beginError_ = std::move(reason); }
    // Pages measure text by the font size (RecordingCanvas::SetTextFollowsPointSize).
    void SetTextFollowsPointSize() { perPoint_ = true; }

    // Finished pages of the last job (kept after it ended), and how many jobs were completed.
    const std::vector<std::unique_ptr<RecordingCanvas>>& Pages() const { return pages_; }
    int CompletedDocuments() const { return completed_; }
    int SetupCalls() const { return setupCalls_; }

  private:
    double BorderTwips() const { return border_ * tpp_; }
    void KeepPage();

    double wCm_, hCm_;
    std::string name_;
    double tpp_;
    int border_;
    PaperOrientation orientation_ = PaperOrientation::Portrait;
    std::vector<std::string> fonts_{"Arial", "MS Sans Serif"};
    std::string orientationError_, setupError_, endError_, beginError_;
    bool perPoint_ = false;
    std::vector<std::unique_ptr<RecordingCanvas>> pages_;
    std::unique_ptr<RecordingCanvas> current_;
    int completed_ = 0;
    int setupCalls_ = 0;
};

}  // namespace vp
