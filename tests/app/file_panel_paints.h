// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the scan progress window's file panel showed, recorded each time it was painted.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QString>
#include <vector>

#include "scenery/ui/scan_progress_window.h"

namespace vp::testing {

class FilePanelPaints : public QObject {
  public:
    FilePanelPaints() { qApp->installEventFilter(this); }
    ~FilePanelPaints() override { qApp->removeEventFilter(this); }
    std::vector<QString> painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* progress = qobject_cast<ScanProgressWindow*>(watched->parent());
            if (progress && watched == progress->PNL_Fname)
                painted.push_back(progress->PNL_Fname->text());
        }
        return false;
    }
};

}  // namespace vp::testing
