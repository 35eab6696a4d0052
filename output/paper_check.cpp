// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/paper_check.h"

#include <cstdio>

#include "platform/message_service.h"
#include "platform/message_text.h"

namespace vp {

namespace {
// Compares the printer's printable area with a minimum and, when either side is short, shows a
// warning that names both sizes in centimetres and inches. CheckPrinterPaperSize sets the font
// reduction before that test, so the state is updated on failure too.
constexpr double kInchesPerCm = 0.4;  // as the warning has always rounded it
constexpr const char* kBreak = "\r\n";
constexpr const char* kIndent = "      ";

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// "W cm (I \") wide and H cm (J \") high"
std::string Size(double w, double h) {
    // A 13 x 10 area reads 13.00 cm (5.20 ") wide and 10.00 cm (4.00 ") high.
    return Number(w) + " cm (" + Number(w * kInchesPerCm) + " \") wide and " + Number(h) + " cm (" +
           Number(h * kInchesPerCm) + " \") high";
}
}  // namespace

std::string PaperSizeWarning(const std::string& device, double w, double h, double minW,
                             double minH) {
    return "The selected paper format on '" + MessageText(device) + "' is " + kBreak + kIndent +
           Size(w, h) + " !" + kBreak + kBreak + "Please select a format that is " + kBreak +
           kIndent + Size(minW, minH) + " at least.";
}

bool CheckPrinterPaperSize(const Printer& p, double minW, double minH, OutputState& state) {
    const double w = PrintableWidthCm(p), h = PrintableHeightCm(p);
    state.PrintFontReduction = w <= kReducedFontWidthCm ? 1 : 0;
    // An area exactly at the minimum passes; one short side is enough to fail.
    if (w < minW || h < minH) {
        ShowMessage(PaperSizeWarning(p.DeviceName(), w, h, minW, minH), MsgButtons::Ok,
                    MsgIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace vp
