// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/x11_frame_extents.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace vp {

namespace {

// Reads the borders an X11 window manager publishes on a window and tells a listener when they may
// have changed. X11FrameExtents asks the server, over Qt's own connection, first for WM_STATE and
// then for _NET_FRAME_EXTENTS, and gives nothing at the first check that fails.
// WatchX11FrameReports installs an event filter that looks for changes of the same two properties.
// Its listener is handed the window without any margins, so it has to read the extents itself.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <size_t N>
xcb_atom_t Atom(xcb_connection_t* connection, const char (&name)[N]) {
    // N counts the closing null, so N - 1 characters are sent: 8 for "WM_STATE". The 0 lets the
    // server make an atom it does not know yet, so the name can be asked for before a window
    // manager has used it.
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, N - 1, name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = Atom(connection, "_NET_FRAME_EXTENTS");
    return atom;
}

xcb_atom_t WmStateAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = Atom(connection, "WM_STATE");
    return atom;
}

// The window manager manages the window: it has set the window's WM_STATE to normal or iconic
// (ICCCM 4.1.3.1), and deletes it or sets it to withdrawn when it lets the window go.
bool ManagedByWindowManager(xcb_connection_t* connection, xcb_window_t id) {
    constexpr std::uint32_t kNormalState = 1, kIconicState = 3;
    const xcb_atom_t atom = WmStateAtom(connection);
    if (atom == XCB_ATOM_NONE) return false;
    // The property's type is WM_STATE too, hence the atom twice; a window without the property
    // gets a reply of type none, which the check below turns into false.
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atom, atom, 0, 2), nullptr));
    if (!reply || reply->type != atom || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < static_cast<int>(sizeof(std::uint32_t)))
        return false;
    const std::uint32_t state =
        *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return state == kNormalState || state == kIconicState;
}

xcb_connection_t* X11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Hears the window manager's changes of the frame properties of the program's windows (Qt
// selects property changes on every window it makes) before Qt handles them, and hands each on
// once the event loop is back, outside Qt's own handling of the window system's events.
class FrameReportWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    FrameReportWatch(QObject* owner, xcb_connection_t* connection,
                     std::function<void(QWindow*)> changed)
        : QObject(owner),
          extents_(FrameExtentsAtom(connection)),
          wmState_(WmStateAtom(connection)),
          changed_(std::move(changed)) {
        qGuiApp->installNativeEventFilter(this);
    }
    ~FrameReportWatch() override {
        if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->atom != extents_ && property->atom != wmState_) return false;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            // winId() would create the window system's window where there is none, so handle() is
            // tested first.
            if (!window->handle() || static_cast<xcb_window_t>(window->winId()) != property->window)
                continue;
            // The call waits for the event loop. It is dropped when this watch is destroyed first,
            // and the QPointer turns null when the window is.
            QTimer::singleShot(0, this, [this, w = QPointer<QWindow>(window)] {
                if (w) changed_(w);
            });
        }
        return false;
    }

  private:
    xcb_atom_t extents_, wmState_;
    std::function<void(QWindow*)> changed_;
};

}  // namespace

void WatchX11FrameReports(QObject* owner, std::function<void(QWindow*)> changed) {
    xcb_connection_t* connection = X11Connection();
    if (!owner || !connection || !changed) return;
    // The owner, as parent, deletes the watch, whose destructor takes the filter out again.
    new FrameReportWatch(owner, connection, std::move(changed));
}

std::optional<QMargins> X11FrameExtents(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const QWindow* handle = window.windowHandle();
    if (!connection || !handle || !handle->handle()) return std::nullopt;
    const xcb_atom_t atom = FrameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    if (!ManagedByWindowManager(connection, id)) return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Four values make 16 bytes; fewer are refused, so the four reads below stay inside the reply.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4 * sizeof(std::uint32_t))
        return std::nullopt;
    // Left, right, top, bottom, in device pixels.
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal scale = handle->devicePixelRatio() > 0 ? handle->devicePixelRatio() : 1.0;
    const auto pixels = [scale](std::uint32_t device) {
        // At scale 1.25, 24 device pixels give 19.2 and so 20. The 1e-9 keeps a quotient that
        // rounding left just above a whole number from gaining a pixel.
        return static_cast<int>(std::ceil(device / scale - 1e-9));
    };
    // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3: at scale 1 the values
    // 2, 2, 24, 5 become QMargins(2, 24, 2, 5).
    return QMargins(pixels(extents[0]), pixels(extents[2]), pixels(extents[1]), pixels(extents[3]));
}

}  // namespace vp
