// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/window_frame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "platform/ui/x11_frame_extents.h"

namespace vp {

namespace {

// Platforms that draw windows without a window manager.
bool PlatformAddsNoFrame() {
    const QString name = QGuiApplication::platformName();
    return name == "offscreen" || name == "minimal";
}

bool HasNoFrame(Qt::WindowStates state, const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint) return true;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return true;
    return (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

bool HasNoFrame(const QWidget* window) {
    return HasNoFrame(window->windowState(), window);
}

// A window the pilot cannot resize: window managers often frame it without the grip along the
// lower edge that a resizable window gets.
bool HasFixedSize(const QWidget* window) {
    return window->minimumSize() == window->maximumSize() ||
           (window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

// The frames the window manager last reported for a resizable and a fixed window.
struct FramesSeen {
    std::optional<QMargins> resizable, fixed;
};

FramesSeen& LastFramesSeen() {
    static FramesSeen seen;
    return seen;
}

// The frame a window not framed yet is going to get: the last one the window manager reported
// for a window of its kind; for the first of its kind, the one a window of the other kind got, a
// fixed window's lower border as thin as its side borders; else a usual desktop's.
QMargins ExpectedFrame(bool fixed) {
    const FramesSeen& seen = LastFramesSeen();
    if (const auto& same = fixed ? seen.fixed : seen.resizable) return *same;
    const auto& other = fixed ? seen.resizable : seen.fixed;
    if (!other) return kUsualWindowFrame;
    QMargins frame = *other;
    if (fixed) frame.setBottom(frame.left());
    return frame;
}

// The window system's own reports. Under X11 the window manager reports a frame through the
// window's _NET_FRAME_EXTENTS; elsewhere the platform knows the frame once the window shows.
class WindowSystemFrameReports : public FrameReports {
  public:
    FrameReport Report(const QWidget& window) const override {
        FrameReport report;
        const QWindow* handle = window.windowHandle();
        if (!handle) return report;
        report.margins = handle->frameMargins();
        report.mapped = handle->isExposed();
        if (QGuiApplication::platformName() == "xcb") {
            if (const std::optional<QMargins> extents = X11FrameExtents(window)) {
                report.margins = *extents;
                report.reported = true;
            }
        } else {
            report.reported = handle->isExposed();
        }
        return report;
    }
};

const FrameReports*& StandInFrameReports() {
    static const FrameReports* reports = nullptr;
    return reports;
}

// The frame the window manager reports for the window as it shows now, if it has reported one.
std::optional<QMargins> ReportedFrame(const QWidget& window) {
    const FrameReports* reports = InstalledFrameReports();
    if (!reports || !window.isVisible()) return std::nullopt;
    const FrameReport report = reports->Report(window);
    if (!report.reported) return std::nullopt;
    return report.margins;
}

// The window's frame, or the one it is going to get as a window of that kind.
QMargins FrameOfKind(const QWidget* window, bool fixed) {
    if (!window || !window->isWindow() || HasNoFrame(window)) return {};
    if (const std::optional<QMargins> reported = ReportedFrame(*window)) {
        FramesSeen& seen = LastFramesSeen();
        (HasFixedSize(window) ? seen.fixed : seen.resizable) = *reported;
        return *reported;
    }
    return ExpectedFrame(fixed);
}

// What the pilot sees of a maximised window: the desktop fits its frame, title bar included,
// to the screen's available area, so its frame is not centred on its body. Reported by the
// window manager, its body with that frame; else the available area the desktop fits it to.
QRect MaximisedFrame(const QWidget* window) {
    if (const std::optional<QMargins> reported = ReportedFrame(*window))
        return window->geometry().marginsAdded(*reported);
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry() : window->geometry();
}

}  // namespace

const FrameReports* InstalledFrameReports() {
    if (const FrameReports* standIn = StandInFrameReports()) return standIn;
    if (PlatformAddsNoFrame()) return nullptr;
    static const WindowSystemFrameReports system;
    return &system;
}

void SetFrameReports(const FrameReports* reports) {
    StandInFrameReports() = reports;
    LastFramesSeen() = {};
}

QEvent::Type FrameReportedEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool FrameIsReported(const QWidget* window) {
    return window && ReportedFrame(*window).has_value();
}

bool WindowIsMapped(const QWidget* window) {
    if (!window) return false;
    const FrameReports* reports = InstalledFrameReports();
    return !reports || !window->isVisible() || reports->Report(*window).mapped;
}

void NoteFrameReported(QWidget* window) {
    if (!FrameIsReported(window) || !WindowIsMapped(window)) return;
    QEvent reported(FrameReportedEvent());
    QCoreApplication::sendEvent(window, &reported);
}

QMargins WindowFrameMargins(const QWidget* window) {
    return window ? FrameOfKind(window, HasFixedSize(window)) : QMargins();
}

QSize FixedFrameSizeFor(const QWidget* window, const QSize& body) {
    const QMargins m = FrameOfKind(window, true);
    return body + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QRect SeenFrameGeometry(const QWidget* window) {
    if (!window) return {};
    if (window->isWindow() && (window->windowState() & Qt::WindowMaximized) &&
        !HasNoFrame(window->windowState() & ~Qt::WindowMaximized, window))
        return MaximisedFrame(window);
    return window->geometry().marginsAdded(WindowFrameMargins(window));
}

QSize FrameSizeFor(const QWidget* window, const QSize& body) {
    const QMargins m = WindowFrameMargins(window);
    return body + QSize(m.left() + m.right(), m.top() + m.bottom());
}

bool SizedByWindowManager(const QWidget* window) {
    return window && window->isWindow() &&
           (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

void SetFrameGeometry(QWidget* window, const QRect& frame) {
    if (!window || SizedByWindowManager(window)) return;
    const QRect body = frame.marginsRemoved(WindowFrameMargins(window));
    if (body != window->geometry()) window->setGeometry(body);
}

void CentreFrameOn(QWidget* window, const QWidget* owner) {
    if (!window || !owner) return;
    const QRect o = SeenFrameGeometry(owner);
    const QSize size = FrameSizeFor(window, window->size());
    SetFrameGeometry(window,
                     QRect(o.x() + (o.width() - size.width()) / 2,
                           o.y() + (o.height() - size.height()) / 2, size.width(), size.height()));
}

}  // namespace vp
