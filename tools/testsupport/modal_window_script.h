// SPDX-License-Identifier: GPL-3.0-or-later
// Drives modal windows in window tests: while started, a tick every 5 ms looks at the topmost
// modal window and hands each window to onWindow once. Every tick is its own one-shot timer,
// so ticks also run inside the nested event loops of the modal windows. The ticks' timer is the
// script's own, below none of the application's objects: a wait for the application's windows
// to settle (x11_window_manager.h) does not take it for one of theirs and wait on it. A step that
// fails (the test's failures grew while onWindow ran) closes the window it was handed when onWindow
// leaves it open, so that the road fails at once instead of waiting on a window no one answers.
#pragma once

#include <QApplication>
#include <QDialog>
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
    // The test's failures so far; the test main sets it (tools that drive windows outside a
    // test have none to count).
    static inline std::function<int()> FailuresSoFar;

    ModalWindowScript() {
        tick_.setSingleShot(true);
        tick_.setInterval(5);
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] { Tick(); });
    }

    void Start() {
        done_ = false;
        acted_.clear();
        Tick();
    }
    void Stop() { done_ = true; }

  private:
    void Tick() {
        if (done_) return;
        // (A single-shot timer stops before it calls out, so each start is a new timer.)
        tick_.start();
        if (paused) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // A window that is gone leaves a null entry, so a new one at its address still counts.
        for (const auto& w : acted_)
            if (w == modal) return;
        acted_.emplace_back(modal);
        if (!onWindow) return;
        const int failures = FailuresSoFar ? FailuresSoFar() : 0;
        const QPointer<QWidget> window(modal);
        onWindow(*modal);
        if (!FailuresSoFar || FailuresSoFar() == failures || !window || !window->isVisible())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->reject();
        else
            window->close();
    }
    QTimer tick_;
    std::vector<QPointer<QWidget>> acted_;
    bool done_ = true;
};

}  // namespace vp::testing
