// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog FPrint ("Print"): title, printer, what to print, orientation and colour
// fill, with the set-up, print and preview commands. It edits the dialog model of the output
// state, so what it holds is there for other parts also while it is closed.
#pragma once

#include <QDialog>
#include <functional>

#include "mainwindow/map/map_chart_print.h"
#include "output/chart_title.h"
#include "output/output_state.h"
#include "platform/hook_list.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QLabel;

namespace vp {

// What the dialog calls in the rest of the program; an empty one leaves that step out.
struct PrintDialogLinks {
    std::function<ChartTitleFacts()> Facts;
    // The map chart into the frame on a page (printer or preview).
    std::function<void(Canvas& page, const ChartFrame& frame, const PrintDialogModel& model)>
        PrintChart;
    std::function<void()> PreviewChart;
    std::function<void()> PrintPlan;
    std::function<void()> PreviewPlan;
    std::function<void()> RepaintMap;
};

template <HooksOf<PrintDialogLinks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("Facts", h.Facts);
    visit("PrintChart", h.PrintChart);
    visit("PreviewChart", h.PreviewChart);
    visit("PrintPlan", h.PrintPlan);
    visit("PreviewPlan", h.PreviewPlan);
    visit("RepaintMap", h.RepaintMap);
}
VP_HOOKS_LISTED(PrintDialogLinks, 6);

inline constexpr const char* kNoPrinterAvailable = "No Printer available";

class FPrint : public QDialog {
  public:
    FPrint(Printer& printer, OutputState& state, PrintDialogLinks links, QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void OPT_PrintChart_Click();
    void OPT_PrintFP_Click();
    void OPT_Orientation_Click(PaperOrientation o);
    void C_Setup_Click();
    void C_Print_Click();
    void C_Preview_Click();
    void C_Cancel_Click();

    QLineEdit* T_Title() const { return title_; }
    QLineEdit* T_Printer() const { return printerName_; }
    QRadioButton* OPT_PrintChart() const { return optChart_; }
    QRadioButton* OPT_PrintFP() const { return optPlan_; }
    QRadioButton* OPT_Orientation(PaperOrientation o) const {
        return o == PaperOrientation::Portrait ? optPortrait_ : optLandscape_;
    }
    QCheckBox* CHK_UseColor() const { return useColour_; }
    QPushButton* C_Setup() const { return setup_; }
    QPushButton* C_Print() const { return print_; }
    QPushButton* C_Preview() const { return preview_; }
    const PrintDialogLinks& Links() const { return links_; }
    PrintDialogLinks& Links() { return links_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool HasPrinter() const { return !printer_.PrinterNames().empty(); }
    ChartTitleFacts Facts() const { return links_.Facts ? links_.Facts() : ChartTitleFacts{}; }
    void ShowModel();
    void TakeModel();
    bool PrintChartNow();
    // The printer the next print goes to: a print that failed because its printer went away
    // or took no job has made the printer look for the ones there are.
    void ShowPrinterInUse();
    // Each print and preview: printers the system lists again (a print server started again
    // while the dialog is open) are offered at once.
    void LookForPrintersBeforeJob();

    Printer& printer_;
    OutputState& state_;
    PrintDialogLinks links_;
    QLineEdit* title_ = nullptr;
    QLineEdit* printerName_ = nullptr;
    QPushButton* setup_ = nullptr;
    QRadioButton* optChart_ = nullptr;
    QRadioButton* optPlan_ = nullptr;
    QRadioButton* optPortrait_ = nullptr;
    QRadioButton* optLandscape_ = nullptr;
    QLabel* portraitImage_ = nullptr;
    QLabel* landscapeImage_ = nullptr;
    QCheckBox* useColour_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vp
