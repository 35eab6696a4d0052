// SPDX-License-Identifier: GPL-3.0-or-later
// The progress gauge LG_Prog: draws a ProgressGaugeModel (task text, percentage, one band).
#pragma once

#include <QWidget>

#include "mainwindow/services/progress_gauge.h"

namespace vp {

class ProgressGaugeWidget : public QWidget {
    Q_OBJECT
  public:
    ProgressGaugeWidget(ProgressGaugeModel& model, QWidget* parent = nullptr);

    // The model's width follows the widget's (twips); then the gauge is drawn again.
    void Redraw();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ProgressGaugeModel& model_;
};

}  // namespace vp
