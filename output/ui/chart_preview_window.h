// SPDX-License-Identifier: GPL-3.0-or-later
// The chart preview FPrintPreview ("Print Preview"): the map chart on a page-shaped picture
// over a grey ground, with the page's shadow, and a Print button for the same chart on paper.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "mainwindow/map/map_chart_print.h"
#include "output/output_state.h"

class QLabel;
class QPushButton;

namespace vp {

class FPrintPreview : public QDialog {
  public:
    // printChart draws the chart into the frame on a page (the preview page or paper).
    using ChartPainter = std::function<void(Canvas&, const ChartFrame&)>;
    FPrintPreview(Printer& printer, const OutputState& state, ChartPainter printChart,
                  QWidget* parent = nullptr);

    // Lays out and draws the page for the window's current inner size.
    void Form_Activate();
    void C_Print_Click();

    // The page picture's font: the chart's title and footer take its face, on the page and on
    // paper.
    static FontSpec PageFont() { return FontSpec{"Arial", 8.25}; }

    QLabel* P_Page() const { return page_; }
    QPushButton* C_Print() const { return print_; }
    const QImage& PageImage() const { return image_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool HasPrinter() const;

    Printer& printer_;
    const OutputState& state_;
    ChartPainter printChart_;
    QLabel* page_ = nullptr;
    QLabel* shadow_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* close_ = nullptr;
    QImage image_;
};

}  // namespace vp
