// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_page_surface.h"

#include "platform/canvas_scale.h"
#include "platform/message_service.h"
#include "platform/message_text.h"

namespace vp {

// Gives flight-plan pages one canvas, whether a printer or a picture is behind it. With a printer,
// canvas_ is null until Page begins a job and again after EndDocument or Abort; a picture keeps
// its canvas throughout. font_ carries the font from one job to the next.
std::vector<std::string> PlanSurface::Fonts() const {
    return printer_ ? printer_->Fonts() : screenFonts_;
}

Canvas* PlanSurface::Page(std::string& error) {
    if (canvas_) return canvas_;
    canvas_ = printer_->BeginDocument(error);
    if (!canvas_) return nullptr;
    ScaleToMillimetres(*canvas_);
    canvas_->SetFont(font_);
    return canvas_;
}

void PlanSurface::SetFont(const FontSpec& font) {
    font_ = font;
    if (canvas_) canvas_->SetFont(font);
}

bool PlanSurface::NewPage(std::string& error) {
    return printer_ && printer_->NewPage(error);
}

bool PlanSurface::EndDocument(std::string& error) {
    if (!printer_) return true;
    // Sections change the font directly on the canvas, so it is read back before the canvas is
    // dropped; Page then starts the next job with it.
    if (canvas_) font_ = canvas_->Font();
    canvas_ = nullptr;
    return printer_->EndDocument(error);
}

void PlanSurface::Abort() {
    if (!printer_) return;
    if (canvas_) font_ = canvas_->Font();
    canvas_ = nullptr;
    printer_->AbortDocument();
}

void ReportPrintFailure(const std::string& device, const std::string& reason) {
    if (reason.empty()) return;
    ShowMessage(
        "Could not print on " + MessageText(device) + " !\r\n\r\nReason: " + MessageText(reason),
        MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace vp
