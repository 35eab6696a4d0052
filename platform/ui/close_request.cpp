// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/close_request.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

namespace vp {

namespace {

// Catches the window's close events before the window's own handler: the command decides.
class CloseRequestFilter : public QObject {
  public:
    // Filters the window's close events, runs the command in their place and answers each from
    // whether the window is still visible. The other functions build on this: a button becomes a
    // command that clicks it, and a removed close box becomes an empty command plus changed window
    // flags. The window owns the filter.
    CloseRequestFilter(QWidget& window, std::function<void()> command)
        : QObject(&window), window_(&window), command_(std::move(command)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Close) return false;
        // A hidden window has nothing to leave: the request goes on as usual.
        if (!window_->isVisible() || running_) return false;
        // A close event that arrives while the command runs does not start it again.
        running_ = true;
        // The command may delete the window and, with it, this filter; after that only this local
        // pointer may be read, no member.
        QPointer<QWidget> window = window_;
        if (command_) command_();
        if (!window) return true;
        running_ = false;
        // Still visible means refused, hidden means granted.
        event->setAccepted(!window->isVisible());
        return true;
    }

  private:
    QWidget* window_;
    std::function<void()> command_;
    bool running_ = false;
};

void ClickWhenReady(const QPointer<QAbstractButton>& button) {
    if (button && button->isVisible() && button->isEnabled()) button->click();
}

void SetNoCloseButtonFlags(QWidget& window) {
    Qt::WindowFlags flags = window.windowFlags();
    // A window without a frame has no title bar to strip.
    if (flags.testFlag(Qt::FramelessWindowHint)) return;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags &= ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
               Qt::WindowContextHelpButtonHint);
    // Qt hides a widget whose flags are set, hence the call before the first show.
    window.setWindowFlags(flags);
}

}  // namespace

void SetCloseCommand(QWidget& window, std::function<void()> command) {
    window.installEventFilter(new CloseRequestFilter(window, std::move(command)));
}

void SetCloseButton(QWidget& window, QAbstractButton& button) {
    SetCloseCommand(window, [b = QPointer<QAbstractButton>(&button)] { ClickWhenReady(b); });
}

void RemoveCloseBox(QWidget& window) {
    SetNoCloseButtonFlags(window);
    // The empty command leaves the window visible, so the filter refuses the request.
    SetCloseCommand(window, {});
}

void RemoveCloseBox(QWidget& window, QAbstractButton& cancel) {
    SetNoCloseButtonFlags(window);
    SetCloseButton(window, cancel);
}

bool AsksForCloseButton(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint)) return false;
    // Without this hint Qt chooses the title bar's buttons itself, the close button included.
    if (!flags.testFlag(Qt::CustomizeWindowHint)) return true;
    return flags.testFlag(Qt::WindowCloseButtonHint);
}

}  // namespace vp
