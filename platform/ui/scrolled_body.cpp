// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/scrolled_body.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "platform/ui/scrolled_body_wheel.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

constexpr const char* kBodyAreaName = "vpScrolledBody";

// A scroll area that asks for its body's size, one scroll bar wider (it scrolls up and down),
// and no more height than a few lines: the window takes the height the screen has.
class BodyScrollArea : public QScrollArea {
  public:
    explicit BodyScrollArea(QWidget* parent) : QScrollArea(parent) {
        setObjectName(kBodyAreaName);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    QSize sizeHint() const override {
        const QWidget* body = widget();
        if (!body) return QScrollArea::sizeHint();
        return body->sizeHint().expandedTo(body->minimumSizeHint()) + QSize(BarWidth(), 0);
    }
    QSize minimumSizeHint() const override {
        const QWidget* body = widget();
        if (!body) return QScrollArea::minimumSizeHint();
        return {body->minimumSizeHint().width() + BarWidth(), 4 * fontMetrics().lineSpacing()};
    }

  private:
    int BarWidth() const { return verticalScrollBar()->sizeHint().width(); }
};

// The window's row of buttons at its foot: a button box, or a row holding only buttons.
bool IsButtonRow(QLayoutItem* item) {
    if (QWidget* w = item->widget()) return qobject_cast<QDialogButtonBox*>(w) != nullptr;
    QLayout* row = item->layout();
    if (!row) return false;
    bool buttons = false;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* part = row->itemAt(i);
        if (part->spacerItem()) continue;
        if (!part->widget() || !qobject_cast<QAbstractButton*>(part->widget())) return false;
        buttons = true;
    }
    return buttons;
}

// A window of a fixed size whose body scrolls: its width kept, as tall as its contents ask but
// no taller than the room, with the frame it gets as a fixed window again.
void FitFixedHeight(QWidget* window, const QSize& room, int width) {
    const QSize frame = FixedFrameSizeFor(window, QSize(0, 0));
    window->setFixedSize(std::max(width, window->minimumSizeHint().width()),
                         std::min(window->sizeHint().height(), room.height() - frame.height()));
}

bool LeastFrameFits(const QWidget* window, const QSize& room) {
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const QSize frame = FrameSizeFor(window, least);
    return frame.width() <= room.width() && frame.height() <= room.height();
}

}  // namespace

QWidget* ScrolledBody(const QWidget* window) {
    return window ? window->findChild<QScrollArea*>(kBodyAreaName, Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool ScrollBodyToFit(QWidget* window, const QSize& room) {
    if (!window) return false;
    // (The room changed since, a screen made smaller or larger again: the screen keeper fits the
    // window to it, platform/ui/screen_fit.h.)
    if (auto* scrolled = qobject_cast<QScrollArea*>(ScrolledBody(window))) {
        WheelScrollsTheBody(scrolled->widget());
        return true;
    }
    auto* layout = qobject_cast<QBoxLayout*>(window->layout());
    if (!layout || layout->count() == 0 || LeastFrameFits(window, room)) return false;
    const bool fixed = window->minimumSize() == window->maximumSize();
    const int fixedWidth = window->width();

    // The body takes the window's layout with its controls; the button row comes back below it.
    auto* body = new QWidget;
    body->setObjectName("vpBody");
    QLayoutItem* last = layout->itemAt(layout->count() - 1);
    QLayoutItem* buttons = IsButtonRow(last) ? layout->takeAt(layout->count() - 1) : nullptr;
    const QMargins margins = layout->contentsMargins();
    body->setLayout(layout);
    auto* area = new BodyScrollArea(window);
    area->setWidget(body);
    WheelScrollsTheBody(body);
    // Made while the window shows: its children were shown already.
    area->show();
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, buttons ? margins.bottom() : 0);
    outer->setSpacing(layout->spacing() >= 0 ? layout->spacing() : 0);
    outer->addWidget(area, 1);
    if (buttons) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(margins.left(), 0, margins.right(), 0);
        if (QLayout* taken = buttons->layout()) {
            taken->setParent(nullptr);
            row->addLayout(taken);
        } else {
            row->addWidget(buttons->widget());
            delete buttons;
        }
        outer->addLayout(row);
    }
    // The window's least size came from its old layout: the new one sets it.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    outer->activate();
    if (fixed) FitFixedHeight(window, room, fixedWidth);
    return true;
}

}  // namespace vp
