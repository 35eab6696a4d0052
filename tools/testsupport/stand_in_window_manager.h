// SPDX-License-Identifier: GPL-3.0-or-later
// A window manager's frame reports where the tests have none (the offscreen screens): it frames
// every top-level window that shows, a resizable one with one frame and a fixed one with
// another, and reports the frame as the window shows, a moment later, or never, as the test
// sets it. Until it reports, the window system's guess for the window is what X11's is: the
// window's distances to the screen's edges. What the pilot sees of a window is its body in the
// frame the window manager gave it (Frame), whatever the program took the frame to be. It stacks
// the windows as the window managers of the desktops do: a window that stays on top above every
// other, and in each of the two layers the window shown or raised last on top (Over).
// A window manager that reports late is a busy one: it maps the window only when it frames it.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/window_frame.h"

namespace vp::testing {

class StandInWindowManager : public QObject, public FrameReports {
  public:
    enum class Reporting { AsItShows, Late, Never };

    StandInWindowManager(const QMargins& resizable, const QMargins& fixed)
        : resizable_(resizable), fixed_(fixed) {
        // The windows shown already were framed before; their reports reach the program now.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                framed_.push_back(w);
                mapped_.push_back(w);
            }
        stacked_ = framed_;
        qApp->installEventFilter(this);
        SetFrameReports(this);
        for (const QPointer<QWidget>& w : std::vector<QPointer<QWidget>>(framed_))
            if (w) NoteFrameReported(w);
    }
    ~StandInWindowManager() override {
        SetFrameReports(nullptr);
        qApp->removeEventFilter(this);
    }
    StandInWindowManager(const StandInWindowManager&) = delete;
    StandInWindowManager& operator=(const StandInWindowManager&) = delete;

    // How the frames of the windows that show from now on are reported.
    void SetReporting(Reporting reporting) { reporting_ = reporting; }
    // From now on, when the window with the keyboard closes, the manager gives the keyboard to
    // the window that had it last before, passing over tool windows, as openbox does.
    void PassTheKeyboardOverToolWindows() { passOverToolWindows_ = true; }

    // The frame this window manager gives the window.
    QMargins FrameOf(const QWidget& window) const {
        const bool fixed = window.minimumSize() == window.maximumSize() ||
                           (window.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        return fixed ? fixed_ : resizable_;
    }
    // What the pilot sees: the window's body in that frame.
    QRect Frame(const QWidget& window) const {
        return window.geometry().marginsAdded(FrameOf(window));
    }
    // The shown windows this window manager stacks above window whose frames cover part of
    // window's frame: what hides part of it from the pilot.
    std::vector<QWidget*> Over(const QWidget& window) const {
        std::vector<QWidget*> over;
        const auto at = std::find(stacked_.begin(), stacked_.end(), &window);
        for (const QPointer<QWidget>& w : stacked_) {
            if (!w || w == &window || !w->isVisible()) continue;
            const bool later = std::find(stacked_.begin(), stacked_.end(), w) > at;
            const bool above = OnTop(*w) != OnTop(window) ? OnTop(*w) : later;
            if (above && Frame(*w).intersects(Frame(window))) over.push_back(w);
        }
        return over;
    }
    bool Framed(const QWidget& window) const {
        return std::find(framed_.begin(), framed_.end(), &window) != framed_.end();
    }
    // Whether it has mapped the window: as it shows, or when it frames it once it reports late.
    bool Mapped(const QWidget& window) const {
        return std::find(mapped_.begin(), mapped_.end(), &window) != mapped_.end();
    }

    FrameReport Report(const QWidget& window) const override {
        if (Framed(window)) return {FrameOf(window), true, true};
        // X11's guess for a window the manager has not framed yet.
        const QScreen* screen = window.screen();
        if (!screen) return {};
        const QRect s = screen->geometry(), body = window.geometry();
        return {QMargins(body.left() - s.left(), body.top() - s.top(), s.right() - body.right(),
                         s.bottom() - body.bottom()),
                false, Mapped(window)};
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::ZOrderChange &&
            type != QEvent::WindowActivate)
            return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (!w || !w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        if (type == QEvent::WindowActivate) {
            Forget(activated_, w);
            activated_.insert(activated_.begin(), w);
            return false;
        }
        if (type == QEvent::Hide && passOverToolWindows_ && !event->spontaneous() &&
            !activated_.empty() && activated_.front() == w)
            GiveTheKeyboardOn(w);
        // Shown or raised: on top of its layer.
        Forget(stacked_, w);
        if (type != QEvent::Hide) stacked_.emplace_back(w);
        if (type == QEvent::ZOrderChange) return false;
        Forget(framed_, w);
        Forget(mapped_, w);
        if (type == QEvent::Hide) return false;
        if (reporting_ == Reporting::AsItShows) {
            framed_.push_back(w);
            mapped_.push_back(w);
        } else if (reporting_ == Reporting::Never) {
            mapped_.push_back(w);
        } else if (reporting_ == Reporting::Late) {
            // Mapped and framed once the program has handled the showing and placed the window.
            QTimer::singleShot(20, this, [this, p = QPointer<QWidget>(w)] {
                if (!p || !p->isVisible()) return;
                framed_.push_back(p);
                mapped_.push_back(p);
                NoteFrameReported(p);
            });
        }
        return false;
    }

  private:
    static bool OnTop(const QWidget& window) {
        return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    }
    static void Forget(std::vector<QPointer<QWidget>>& windows, const QWidget* w) {
        windows.erase(std::remove_if(windows.begin(), windows.end(),
                                     [w](const QPointer<QWidget>& f) { return !f || f == w; }),
                      windows.end());
    }
    // The window that had the keyboard last before closed, unless it is a tool window.
    void GiveTheKeyboardOn(const QWidget* closed) {
        for (const QPointer<QWidget>& w : activated_)
            if (w && w != closed && w->isVisible() && w->windowType() != Qt::Tool) {
                w->activateWindow();
                return;
            }
    }

    bool passOverToolWindows_ = false;
    // The windows that had the keyboard, the last one first.
    std::vector<QPointer<QWidget>> activated_;
    QMargins resizable_, fixed_;
    Reporting reporting_ = Reporting::AsItShows;
    std::vector<QPointer<QWidget>> framed_, mapped_;
    std::vector<QPointer<QWidget>> stacked_;  // lowest first
};

}  // namespace vp::testing
