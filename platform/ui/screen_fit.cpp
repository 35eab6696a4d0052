// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/ui/own_size.h"
#include "platform/ui/owner_centred.h"
#include "platform/ui/scrolled_body.h"
#include "platform/ui/text_box_room.h"
#include "platform/ui/usable_area.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/x11_frame_extents.h"

namespace vp {

namespace {

// One axis: the extent no larger than the room (nor below its minimum), then the start moved so
// that the extent ends inside; the room's start wins when the extent is larger.
void FitAxis(int& start, int& extent, int roomStart, int roomExtent, int minimum) {
    extent = std::max(std::min(extent, roomExtent), minimum);
    start = std::max(std::min(start, roomStart + roomExtent - extent), roomStart);
}

bool IsPlacedWindow(const QWidget* w) {
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return false;
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The screen that shows most of the frame; the window's own screen when none does.
QScreen* ScreenOf(const QWidget* window, const QRect& frame) {
    if (QScreen* s = QGuiApplication::screenAt(frame.center())) return s;
    if (QScreen* s = window->screen()) return s;
    return QGuiApplication::primaryScreen();
}

// The property a shown window holds while the window manager has not reported its frame.
constexpr const char* kAwaitingFrame = "vpAwaitingFrameReport";

bool AwaitsFrame(const QWidget* w) {
    return w->property(kAwaitingFrame).toBool();
}

// The property a shown window holds until the window manager has mapped it: what the window
// system reports of its place and size until then may be the answer to a request the program
// has overtaken since, and a window fitted by it would keep that old size or place.
constexpr const char* kAwaitingMap = "vpAwaitingMap";

bool AwaitsMap(const QWidget* w) {
    return w->property(kAwaitingMap).toBool();
}

bool IsFixedSize(const QWidget* w) {
    return w->minimumSize() == w->maximumSize();
}

// A window of a fixed size (a dialog of a fixed design) at the wanted size within the room, still
// fixed: a screen too small for it shrinks it down to its layout's least size, which shows every
// control whole, as when it opens there.
void FitFixedSize(QWidget* window, const QSize& wanted, const QSize& room) {
    if (!IsFixedSize(window)) return;
    const QSize least = window->layout() ? window->minimumSizeHint() : window->size();
    const QSize size = wanted.boundedTo(room).expandedTo(least);
    if (size != window->size()) window->setFixedSize(size);
}

// The property a window holds while it is fitted: the events its fitting sends it (a resize, a
// body put into a scroll area) do not fit it again halfway, by a size or frame about to change.
constexpr const char* kFitting = "vpFitting";

// Fits the window to its screen from the size it wants: its present size, or its own size
// (platform/ui/own_size.h) where a screen with room is to give back what a smaller one took.
void FitWindowNow(QWidget* window, bool giveOwnSizeBack) {
    const QRect frame = SeenFrameGeometry(window);
    const QScreen* screen = ScreenOf(window, frame);
    if (!screen) return;
    const QRect available = UsableArea(screen);
    // Read before anything here resizes the window; a body that scrolls took the scroll bar's
    // strip, which is not the window's own.
    const QSize own = WithoutScrollStrip(window, OwnSize(window));
    const QSize wanted = giveOwnSizeBack ? own : window->size();
    const QSize room = available.size() - (frame.size() - window->size());
    // A body that scrolled on a smaller screen stops scrolling where this one has room for it.
    if (giveOwnSizeBack && UnscrollBodyWhereItFits(window, available.size(), wanted))
        window->layout()->activate();
    FitFixedSize(window, wanted, room);
    // Where even its least size is too large, its body scrolls above its buttons.
    if (ScrollBodyToFit(window, available.size())) {
        window->layout()->activate();
        FitFixedSize(window, wanted, room);
    }
    const QSize body = IsFixedSize(window) ? window->size() : wanted;
    const QRect fitted = FitFrameInside(QRect(frame.topLeft(), FrameSizeFor(window, body)),
                                        available, FrameSizeFor(window, window->minimumSize()));
    if (fitted != SeenFrameGeometry(window)) SetFrameGeometry(window, fitted);
    NoteOwnSize(window, own);
}

void FitWindow(QWidget* window, bool giveOwnSizeBack) {
    if (!IsPlacedWindow(window) || window->property(kFitting).toBool()) return;
    window->setProperty(kFitting, true);
    FitWindowNow(window, giveOwnSizeBack);
    window->setProperty(kFitting, false);
}

// Fits the window unless it awaits its mapping, which fits it.
void KeepOnScreenOnceMapped(QWidget* w) {
    if (w && !AwaitsMap(w)) KeepOnScreen(w);
}

class ScreenKeeper : public QObject {
  public:
    explicit ScreenKeeper(QObject* owner) : QObject(owner) {
        // Windows fit again when a screen's usable area changes, as when they open: a screen
        // made smaller (a resolution changed, a panel added) or taken away.
        for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
        connect(qApp, &QGuiApplication::screenAdded, this, &ScreenKeeper::WatchScreen);
        connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenKeeper::FitAllSoon);
        // A busy window manager may report the frame only after it has mapped the window.
        WatchX11FrameReports(this, [](QWindow* handle) {
            if (QWidget* w = WidgetOf(handle); w && w->isVisible() && AwaitsFrame(w))
                NoteFrameReported(w);
        });
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A window manager maps a window once it has framed it: the report is there when the
        // window's window system window is exposed, or comes a moment later (watched above).
        if (type == QEvent::Expose) {
            if (auto* handle = qobject_cast<QWindow*>(object); handle && handle->isExposed())
                if (QWidget* w = WidgetOf(handle)) Mapped(w);
            return false;
        }
        if (type == FrameReportedEvent()) {
            if (auto* w = qobject_cast<QWidget*>(object); w && w->isWindow()) {
                w->setProperty(kAwaitingFrame, false);
                w->setProperty(kAwaitingMap, false);
                KeepOnScreen(w);
            }
            return false;
        }
        if (type == QEvent::Hide) {
            if (auto* w = qobject_cast<QWidget*>(object); w && w->isWindow()) {
                if (AwaitsFrame(w)) w->setProperty(kAwaitingFrame, false);
                if (AwaitsMap(w)) w->setProperty(kAwaitingMap, false);
            }
            return false;
        }
        if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::WindowStateChange &&
            type != QEvent::Move)
            return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (!w || !w->isWindow() || !w->isVisible()) return false;
        if (type == QEvent::Move) {
            // The window manager moves a window it frames.
            if (AwaitsFrame(w)) NoteFrameReported(w);
            return false;
        }
        if (type == QEvent::Show && InstalledFrameReports() && IsPlacedWindow(w)) {
            if (!FrameIsReported(w)) w->setProperty(kAwaitingFrame, true);
            if (!WindowIsMapped(w)) w->setProperty(kAwaitingMap, true);
        }
        // A dialog the program gave no place opens over its owner, not in the screen's corner.
        if (type == QEvent::Show) CentreUnplacedDialog(w);
        // As it shows, the window has the place and size the program gave it, or the size a
        // smaller screen took from it, given back where this one has room. A size the window
        // system gives is fitted once the events that came with it have been handled (a window
        // manager tells a maximised window's size before its state, and a window the desktop
        // maximised keeps the desktop's size), and only once the window manager has mapped the
        // window: before, it may be an old size the window system reports late.
        const bool givenSize = type == QEvent::Resize && event->spontaneous();
        // A size the program gives the window, not in fitting it, is the window's own.
        if (type == QEvent::Resize && !givenSize && !w->property(kFitting).toBool())
            ForgetOwnSize(w);
        if (type == QEvent::Show)
            FitWindow(w, true);
        else if (type == QEvent::Resize && !givenSize)
            KeepOnScreenOnceMapped(w);
        // The desktop's frame may be reported once the window shows, and a window restored from
        // maximised gets its normal size back after its state has changed: fit again then.
        if (type != QEvent::Resize || givenSize)
            QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] { KeepOnScreenOnceMapped(p); });
        return false;
    }

  private:
    // The top-level widget shown in the window system's window.
    static QWidget* WidgetOf(const QWindow* handle) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == handle) return w;
        return nullptr;
    }
    // The window manager has mapped the window: from now on the window system reports the
    // window's own place and size; it is fitted by them, and placed by its frame once reported.
    static void Mapped(QWidget* w) {
        if (AwaitsMap(w)) {
            w->setProperty(kAwaitingMap, false);
            if (!AwaitsFrame(w)) KeepOnScreen(w);
        }
        if (AwaitsFrame(w)) NoteFrameReported(w);
    }
    void WatchScreen(QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &ScreenKeeper::FitAllSoon);
        connect(screen, &QScreen::geometryChanged, this, &ScreenKeeper::FitAllSoon);
    }
    // Once the change has reached every window (a window on a screen taken away moves to
    // another one): each fits the new screen, and one a smaller screen made smaller takes back
    // what this one has room for, one widened for its texts as much as they want.
    void FitAllSoon() {
        if (fitPending_) return;
        fitPending_ = true;
        QTimer::singleShot(0, this, [this] {
            fitPending_ = false;
            for (const QPointer<QWidget> w : QApplication::topLevelWidgets())
                if (w && w->isVisible()) {
                    QEvent changed(ScreenChangedEvent());
                    QCoreApplication::sendEvent(w, &changed);
                    if (!w) continue;
                    FitWindow(w, true);
                    WidenAgainForTexts(w);
                }
        });
    }

    bool fitPending_ = false;
};

}  // namespace

QRect FitFrameInside(const QRect& frame, const QRect& available, const QSize& minimum) {
    int x = frame.x(), y = frame.y(), width = frame.width(), height = frame.height();
    FitAxis(x, width, available.x(), available.width(), minimum.width());
    FitAxis(y, height, available.y(), available.height(), minimum.height());
    return {x, y, width, height};
}

QEvent::Type ScreenChangedEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void KeepOnScreen(QWidget* window) {
    FitWindow(window, false);
}

void FillTheScreen(QWidget* window, const QWidget* owner) {
    if (!window) return;
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame is added when it shows, and the window kept on the screen with it.
    window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void UseAvailableHeight(QWidget* window, const QWidget* owner) {
    if (!window) return;
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize hint = window->sizeHint().expandedTo(window->minimumSizeHint());
    // The window is fixed at this size once it is laid out.
    const int frame = FixedFrameSizeFor(window, QSize(0, 0)).height();
    const int height =
        std::max(window->minimumSizeHint().height(), UsableArea(screen).height() - frame);
    window->resize(QSize(hint.width(), height).boundedTo(window->maximumSize()));
    // On another screen, as tall as that one allows.
    NoteOwnSize(window, QSize(hint.width(), QWIDGETSIZE_MAX).boundedTo(window->maximumSize()));
}

void OpenAtDesignedSize(QWidget* window) {
    if (!window) return;
    const QSize smallest = window->minimumSizeHint();
    const QSize designed = window->sizeHint().expandedTo(smallest);
    QSize size = designed;
    if (const QScreen* screen = window->screen()) {
        const QSize frame = FixedFrameSizeFor(window, QSize(0, 0));
        size = size.boundedTo(UsableArea(screen).size() - frame).expandedTo(smallest);
    }
    window->setFixedSize(size);
    // A screen with room gives it its designed size.
    NoteOwnSize(window, designed);
}

void FixDesignedSize(QWidget* window, const QSize& designed) {
    if (!window) return;
    window->setFixedSize(designed.expandedTo(window->minimumSizeHint()));
}

void BringToFront(QWidget* window) {
    if (!window) return;
    window->raise();
    window->activateWindow();
}

void KeepWindowsOnScreen(QObject* owner) {
    static QPointer<ScreenKeeper> keeper;
    if (keeper || !qApp || !owner) return;
    // Owned by the main window, so that it goes with it (a deleted filter leaves the
    // application's list by itself).
    keeper = new ScreenKeeper(owner);
    qApp->installEventFilter(keeper);
}

}  // namespace vp
