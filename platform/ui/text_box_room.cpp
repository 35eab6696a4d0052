// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/text_box_room.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/ui/window_frame.h"

namespace vp {

namespace {

// Qt keeps this many pixels between a line edit's contents and its text on each side
// (QLineEditPrivate::horizontalMargin).
constexpr int kTextMargin = 2;
constexpr int kCursorRoom = 2;

void LayOut(QWidget* window) {
    if (QLayout* layout = window->layout()) layout->activate();
}

}  // namespace

int TextBoxWidthFor(const QLineEdit& box, const QString& text) {
    // What the box's frame and margins take of its width, as its style lays out its contents;
    // two pixels more: the cursor after the last letter, and a pixel of air.
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    return box.width() - contents.width() + margins.left() + margins.right() + 2 * kTextMargin +
           box.fontMetrics().horizontalAdvance(text) + kCursorRoom;
}

void WidenForTexts(QWidget* window) {
    if (!window) return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    LayOut(window);
    if (!window->isVisible()) window->resize(window->size().expandedTo(window->sizeHint()));
    const int room = screen->availableGeometry().width() -
                     (FrameSizeFor(window, window->size()) - window->size()).width();
    // A box takes only part of what the window grows by when it shares its row with other
    // growing controls: the window grows again by what is still wanting, a few times at most.
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses; ++pass) {
        int wanting = 0;
        for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (box->text().isEmpty() || !box->isVisibleTo(window) ||
                qobject_cast<const QComboBox*>(box->parentWidget()))
                continue;
            wanting = std::max(wanting, TextBoxWidthFor(*box, box->text()) - box->width());
        }
        const int width = std::min(window->width() + wanting, std::max(room, window->width()));
        if (wanting <= 0 || width <= window->width()) return;
        window->resize(width, window->height());
        LayOut(window);
    }
}

}  // namespace vp
