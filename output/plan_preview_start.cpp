// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_preview_start.h"

#include "output/chart_title.h"
#include "output/paper_check.h"
#include "output/printer_orientation.h"
#include "platform/message_service.h"

namespace vp {

// Checks the printer before a plan preview and supplies the preview's title. The printer list is
// refreshed before it is read, and the paper is turned before its size is tested, since turning
// swaps width and height. The first failed check ends the sequence.
bool PrepareDirectPlanPreview(Printer& printer, OutputState& state) {
    printer.LookForPrinters();
    if (printer.PrinterNames().empty()) {
        ShowMessage(kInstallPrinter, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (!SetPrinterOrientation(printer, true)) return false;
    return CheckPrinterPaperSize(printer, kPlanMinWidthCm, kPlanMinHeightCm, state);
}

std::string DirectPreviewTitle(const FlightPlan& plan) {
    ChartTitleFacts facts;
    facts.PlanWindowVisible = true;
    facts.PlanPageVisible = true;
    facts.Plan = &plan;
    return GenChartDefName(PrintChoice::CurrentChart, facts);
}

}  // namespace vp
