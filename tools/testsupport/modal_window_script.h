// SPDX-License-Identifier: GPL-3.0-or-later
// Drives modal windows in window tests: while started, a tick every 5 ms looks at the topmost
// modal window and hands each window to onWindow once. Every tick is its own one-shot timer,
// so ticks also run inside the nested event loops of the modal windows.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace vp::testing {

class ModalWindowScript {
  public:
    std::function<void(QWidget&)> onWindow;
    // While paused, the ticks leave the modal windows to another script (one that a window
    // handed to onWindow runs for the windows it opens).
    bool paused = false;

    void Start() {
        done_ = false;
        acted_.clear();
        Tick();
    }
    void Stop() { done_ = true; }

  private:
    void Tick() {
        if (done_) return;
        QTimer::singleShot(5, &guard_, [this] { Tick(); });
        if (paused) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // A window that is gone leaves a null entry, so a new one at its address still counts.
        for (const auto& w : acted_)
            if (w == modal) return;
        acted_.emplace_back(modal);
        if (onWindow) onWindow(*modal);
    }
    QObject guard_;
    std::vector<QPointer<QWidget>> acted_;
    bool done_ = true;
};

}  // namespace vp::testing
