// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's progress gauge showed each time it was painted (band, percentage, task
// text), and whether the pointer was the hourglass then.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <string>
#include <vector>

#include "mainwindow/services/progress_gauge.h"

namespace vp::testing {

struct GaugeSeen {
    float Band = -1;      // the band's end in percent; -1 empty
    std::string Percent;  // the percentage caption ("42%")
    bool Hourglass = false;
    std::string Task;  // the task text ("Reading..."); empty on a narrow gauge
};

class GaugeWatch : public QObject {
  public:
    GaugeWatch(QWidget& gauge, const ProgressGaugeModel& model) : model_(model) {
        gauge.installEventFilter(this);
    }
    std::vector<GaugeSeen> seen;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QCursor* c = QApplication::overrideCursor();
            seen.push_back({model_.BandStop, model_.Captions[1].Text,
                            c && c->shape() == Qt::WaitCursor, model_.Captions[0].Text});
        }
        return false;
    }

  private:
    const ProgressGaugeModel& model_;
};

}  // namespace vp::testing
