// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/owner_centred.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/ui/screen_fit.h"
#include "platform/ui/usable_area.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

constexpr const char* kCentringName = "CentredOnOwnerWhileShowing";

bool Shows(const QWidget* w) {
    return w && w->isVisible() && !w->isMinimized();
}

// What the window is centred on: the owner's frame as the pilot sees it, else the screen's
// available area.
QRect OwnerArea(const QWidget* window, const QWidget* owner) {
    if (Shows(owner)) return SeenFrameGeometry(owner->window());
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return UsableArea(screen);
}

void CentreNow(QWidget* window, const QWidget* owner) {
    const QRect area = OwnerArea(window, owner);
    if (area.isNull()) return;
    const QSize size = FrameSizeFor(window, window->size());
    SetFrameGeometry(
        window, QRect(area.x() + (area.width() - size.width()) / 2,
                      area.y() + (area.height() - size.height()) / 2, size.width(), size.height()));
    KeepOnScreen(window);
    // The program placed it: a dialog's own centring (by its body, not its frame) stays out.
    window->setAttribute(Qt::WA_Moved);
}

// Centres its window whenever it shows or changes size until it is on the screen, then leaves
// its place to the pilot; a later showing is centred again.
class CentredWhileShowing : public QObject {
  public:
    CentredWhileShowing(QWidget* window, QWidget* owner) : QObject(window), owner_(owner) {
        setObjectName(kCentringName);
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* window = static_cast<QWidget*>(parent());
        if (object != window || placing_) return false;
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Resize) && window->isVisible()) {
            placing_ = true;
            CentreNow(window, owner_);
            placing_ = false;
        } else if (type == QEvent::ShowToParent) {
            window->setAttribute(Qt::WA_Moved, false);
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    QPointer<QWidget> owner_;
    bool placing_ = false;
};

// The window the innermost AskingAbout names.
QPointer<QWidget>& AskedAbout() {
    static QPointer<QWidget> window;
    return window;
}

CentredWhileShowing* PendingCentring(const QWidget* window) {
    return window->findChild<CentredWhileShowing*>(kCentringName, Qt::FindDirectChildrenOnly);
}

}  // namespace

AskingAbout::AskingAbout(QWidget* window) : before_(AskedAbout()) {
    AskedAbout() = window;
}

AskingAbout::~AskingAbout() {
    AskedAbout() = before_;
}

QWidget* AskingWindow() {
    if (QWidget* about = AskedAbout(); Shows(about)) return about->window();
    if (QWidget* active = QApplication::activeWindow(); Shows(active)) return active;
    if (QWidget* modal = QApplication::activeModalWidget(); Shows(modal)) return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && Shows(w)) return w;
    return nullptr;
}

void OpenCentredOn(QWidget* window, QWidget* owner) {
    if (!window) return;
    delete PendingCentring(window);
    new CentredWhileShowing(window, owner);
    if (window->isVisible()) CentreNow(window, owner);
}

void CentreUnplacedDialog(QWidget* window) {
    if (!qobject_cast<QDialog*>(window) || !window->isWindow() ||
        window->testAttribute(Qt::WA_Moved) || PendingCentring(window))
        return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    QWidget* parent = window->parentWidget();
    OpenCentredOn(window, parent ? parent->window() : AskingWindow());
}

}  // namespace vp
