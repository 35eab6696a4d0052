// SPDX-License-Identifier: GPL-3.0-or-later
// The plan preview FPrintFP ("Flightplan Preview"): one printed page of the plan at its real
// size in a scrolled viewport, paging forwards and backwards, printing all pages or the page
// shown. The pages come from the page engine, as on paper.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

#include "output/plan_page_inputs.h"
#include "platform/printer.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace vp {

class DeviceCanvas;

class FPrintFP : public QDialog {
  public:
    // What the pages are drawn from, asked anew for every drawing (the title may change).
    using InputsSource = std::function<PlanPageInputs()>;
    FPrintFP(Printer& printer, InputsSource inputs, QWidget* parent = nullptr);
    ~FPrintFP() override;

    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void C_PrintAll_Click();
    void C_PrintPage_Click();
    void C_PrevPage_Click();
    void C_NextPage_Click();

    QPushButton* C_PrintAll() const { return printAll_; }
    QPushButton* C_PrintPage() const { return printPage_; }
    QPushButton* C_PrevPage() const { return prev_; }
    QPushButton* C_NextPage() const { return next_; }
    QPushButton* C_Close() const { return close_; }
    QWidget* P_ViewPort() const { return viewport_; }
    QLabel* P_FP() const { return page_; }
    QScrollBar* VS_ViewPort() const { return vertical_; }
    QScrollBar* HS_ViewPort() const { return horizontal_; }

    // What the next drawing will be drawn from.
    PlanPageInputs Inputs() const { return inputs_(); }
    int PageNumber() const { return pageNumber_; }
    const PlanPageState& PageState() const { return state_; }
    const QImage& PageImage() const { return image_; }
    // The page picture's size in millimetres.
    double PageWidthMm() const { return pageWmm_; }
    double PageHeightMm() const { return pageHmm_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool HasPrinter() const { return !printer_.PrinterNames().empty(); }
    void ShowPage();
    void ScrollTo();

    Printer& printer_;
    InputsSource inputs_;
    QPushButton* printAll_ = nullptr;
    QPushButton* printPage_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* close_ = nullptr;
    QWidget* viewport_ = nullptr;
    QLabel* page_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QImage image_;
    std::unique_ptr<DeviceCanvas> canvas_;
    double pageWmm_ = 0, pageHmm_ = 0;
    double th_ = 1, tw_ = 1;  // scroll steps in mm: the window's "M"
    int pageNumber_ = 1;
    PlanPageState state_;
};

}  // namespace vp
