// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's panel on the X server of a test under a window manager: a window of the dock type
// along an edge of the screen that reserves its strip (_NET_WM_STRUT_PARTIAL), as a task bar or a
// dock does, so that the window manager leaves it out of the work area it tells the programs
// (_NET_WORKAREA on the root window). The panel goes when the object goes.
#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "tools/testsupport/x11_desktop.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp::testing {

class X11Panel {
  public:
    enum class Edge { Left, Top };

    // A panel thickness pixels thick along the edge of the screen of size screen.
    X11Panel(Edge edge, int thickness, const QSize& screen) {
        c_ = XConnection();
        if (!c_) return;
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const QRect strip = edge == Edge::Left ? QRect(0, 0, thickness, screen.height())
                                               : QRect(0, 0, screen.width(), thickness);
        id_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, id_, root->root,
                          static_cast<int16_t>(strip.x()), static_cast<int16_t>(strip.y()),
                          static_cast<uint16_t>(strip.width()),
                          static_cast<uint16_t>(strip.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          root->root_visual, 0, nullptr);
        const xcb_atom_t type = XAtom(c_, "_NET_WM_WINDOW_TYPE");
        const xcb_atom_t dock = XAtom(c_, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, type, XCB_ATOM_ATOM, 32, 1, &dock);
        // left, right, top, bottom, then the strips' starts and ends along their edges.
        std::array<uint32_t, 12> strut{};
        if (edge == Edge::Left) {
            strut[0] = static_cast<uint32_t>(thickness);
            strut[5] = static_cast<uint32_t>(screen.height() - 1);
        } else {
            strut[2] = static_cast<uint32_t>(thickness);
            strut[9] = static_cast<uint32_t>(screen.width() - 1);
        }
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, XAtom(c_, "_NET_WM_STRUT_PARTIAL"),
                            XCB_ATOM_CARDINAL, 32, static_cast<uint32_t>(strut.size()),
                            strut.data());
        const QByteArray name = "Panel";
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(name.size()), name.constData());
        xcb_map_window(c_, id_);
        xcb_flush(c_);
    }
    ~X11Panel() {
        if (!c_ || !id_) return;
        xcb_destroy_window(c_, id_);
        xcb_flush(c_);
    }
    X11Panel(const X11Panel&) = delete;
    X11Panel& operator=(const X11Panel&) = delete;

    bool Made() const { return c_ && id_; }

  private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t id_ = 0;
};

// The work area the window manager tells the programs, read from the root window with xprop
// (the first desktop's); none where it tells none.
inline std::optional<QRect> X11WorkArea() {
    const std::optional<QString> line = RunXTool("xprop", {"-root", "_NET_WORKAREA"});
    if (!line) return std::nullopt;
    const qsizetype equals = line->indexOf('=');
    if (equals < 0) return std::nullopt;
    const QStringList numbers = line->mid(equals + 1).split(',', Qt::SkipEmptyParts);
    if (numbers.size() < 4) return std::nullopt;
    return QRect(numbers[0].trimmed().toInt(), numbers[1].trimmed().toInt(),
                 numbers[2].trimmed().toInt(), numbers[3].trimmed().toInt());
}

}  // namespace vp::testing
