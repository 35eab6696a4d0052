// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/qt_place_dialog.h"

#include <QScreen>
#include <QWidget>

#include "mainwindow/services/place_dialog.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/twips.h"

namespace vp {

void PlaceDialog(const QWidget* owner, QWidget* window, int mode, int openDesignWindows) {
    if (!window) return;
    const QScreen* s = owner ? owner->screen() : window->screen();
    if (!s) return;
    auto tw = [s](int px) { return static_cast<double>(PixelsToTwips(px, s)); };
    // The owner by its place on the screen (a pane inside a window counts where it shows).
    TwipRect o;
    if (owner) {
        const QRect g = owner->isWindow() ? owner->frameGeometry()
                                          : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        o = {tw(g.x() - s->geometry().x()), tw(g.y() - s->geometry().y()), tw(g.width()),
             tw(g.height())};
    }
    const QRect screen = s->geometry();
    PlaceScreen sc{tw(screen.width()), tw(screen.height()), TwipsPerPixel(s), TwipsPerPixel(s)};
    // A window not yet shown nor sized gets its layout's size when it shows.
    const bool sized = window->isVisible() || window->testAttribute(Qt::WA_Resized);
    const QSize size = sized ? window->frameGeometry().size()
                             : window->sizeHint()
                                   .expandedTo(window->minimumSizeHint())
                                   .boundedTo(window->maximumSize());
    const TwipPoint p =
        PlaceDialog(o, tw(size.width()), tw(size.height()), mode, sc, openDesignWindows);
    window->move(TwipsToPixels(p.Left, s) + screen.x(), TwipsToPixels(p.Top, s) + screen.y());
    // One not yet shown is kept on the screen when it shows, at its final size.
    if (sized) KeepOnScreen(window);
}

}  // namespace vp
