// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/scrolled_body.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/scrolled_body_wheel.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

constexpr const char* kBodyAreaName = "vpScrolledBody";

// A scroll area that asks for its body's size, one scroll bar wider (it scrolls up and down),
// and no more height than a few lines: the window takes the height the screen has. Where the
// body is wider than the screen has room for, it asks for no more than that room's width and
// scrolls sideways too.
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
        return {std::min(body->minimumSizeHint().width() + BarWidth(), widest_),
                4 * fontMetrics().lineSpacing()};
    }
    // The widest the area's least width may be: the room's, less the window's frame.
    void SetWidestLeast(int width) {
        if (width == widest_) return;
        widest_ = width;
        updateGeometry();
    }

    // The window's width before its body began to scroll here, and the width it took with the
    // scroll bar's strip (the same where it was wide enough for the strip already).
    int widthBefore = 0;
    int widthScrolled = 0;

  protected:
    // The body's least size changes with its contents (a page shown that is wider): so does the
    // area's, and the window's with it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

  private:
    int BarWidth() const { return verticalScrollBar()->sizeHint().width(); }

    int widest_ = QWIDGETSIZE_MAX;
};

// The widest the window's body may be at least in room: the room less the frame the desktop adds.
int WidestLeastBody(const QWidget* window, const QSize& room) {
    return std::max(0, room.width() - FrameSizeFor(window, QSize(0, 0)).width());
}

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
    window->setFixedSize(
        std::max(std::min(width, room.width() - frame.width()), window->minimumSizeHint().width()),
        std::min(window->sizeHint().height(), room.height() - frame.height()));
}

// Gives the window the size it takes in a layout of that least size, before the layout is set:
// a window of a fixed size stays fixed (a window manager frames a window it can resize otherwise,
// and would report that frame a moment later); one the pilot can resize goes straight to its new
// size within the room, so that no size between is asked of the window system (its late report
// would be taken for the pilot's resizing). The new layout sets its least size.
void SizeForNewLayout(QWidget* window, const QSize& least, const QSize& room, const QSize& wanted) {
    if (window->minimumSize() == window->maximumSize()) return;
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize frame = FrameSizeFor(window, QSize(0, 0));
    const QSize size = wanted.boundedTo(room - frame).expandedTo(least);
    if (size != window->size()) window->resize(size);
}

bool LeastFitsRoom(const QWidget* window, const QSize& least, const QSize& room) {
    const QSize frame = FrameSizeFor(window, least);
    return frame.width() <= room.width() && frame.height() <= room.height();
}

bool LeastFrameFits(const QWidget* window, const QSize& room) {
    return LeastFitsRoom(window, window->minimumSize().expandedTo(window->minimumSizeHint()), room);
}

// The window's button row below its scrolled body (the row the body's layout gave up), or none.
QLayout* ButtonRowBelow(QLayout* outer) {
    return outer && outer->count() > 1 ? outer->itemAt(outer->count() - 1)->layout() : nullptr;
}

// The least size of the window laid out without its scroll area: the body's layout and the
// button row below it, as they stood in one layout before.
QSize UnscrolledLeastSize(QLayout* inner, QLayout* row) {
    QSize least = inner->totalMinimumSize();
    if (!row) return least;
    const QSize buttons = row->minimumSize();
    const int spacing = std::max(inner->spacing(), 0);
    return {std::max(least.width(), buttons.width()), least.height() + spacing + buttons.height()};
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
    if (auto* scrolled = dynamic_cast<BodyScrollArea*>(ScrolledBody(window))) {
        scrolled->SetWidestLeast(WidestLeastBody(window, room));
        WheelScrollsTheBody(scrolled->widget());
        return true;
    }
    auto* layout = qobject_cast<QBoxLayout*>(window->layout());
    if (!layout || layout->count() == 0 || LeastFrameFits(window, room)) return false;
    const bool fixed = window->minimumSize() == window->maximumSize();
    const int widthBefore = window->width();

    // The body takes the window's layout with its controls; the button row comes back below it.
    auto* body = new QWidget;
    body->setObjectName("vpBody");
    QLayoutItem* last = layout->itemAt(layout->count() - 1);
    QLayoutItem* buttons = IsButtonRow(last) ? layout->takeAt(layout->count() - 1) : nullptr;
    const QMargins margins = layout->contentsMargins();
    body->setLayout(layout);
    auto* area = new BodyScrollArea(window);
    area->SetWidestLeast(WidestLeastBody(window, room));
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
    SizeForNewLayout(window, outer->totalMinimumSize(), room, window->size());
    outer->activate();
    if (fixed) FitFixedHeight(window, room, widthBefore);
    area->widthBefore = widthBefore;
    area->widthScrolled = window->width();
    return true;
}

QSize WithoutScrollStrip(const QWidget* window, const QSize& size) {
    const auto* area = dynamic_cast<const BodyScrollArea*>(ScrolledBody(window));
    if (!area || area->widthScrolled == area->widthBefore || size.width() != area->widthScrolled)
        return size;
    return {area->widthBefore, size.height()};
}

bool UnscrollBodyWhereItFits(QWidget* window, const QSize& room, const QSize& wanted) {
    auto* area = qobject_cast<QScrollArea*>(ScrolledBody(window));
    QWidget* body = area ? area->widget() : nullptr;
    auto* inner = body ? qobject_cast<QBoxLayout*>(body->layout()) : nullptr;
    QLayout* outer = window ? window->layout() : nullptr;
    if (!inner || !outer) return false;
    QLayout* row = ButtonRowBelow(outer);
    if (!LeastFitsRoom(window, UnscrolledLeastSize(inner, row), room)) return false;
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize least = UnscrolledLeastSize(inner, row);

    // Moved to the window, the body's controls would show only after the events under way, and
    // be measured hidden until then (a window widened again for its texts): they show at once.
    std::vector<QPointer<QWidget>> shown;
    for (QWidget* w : body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) shown.emplace_back(w);
    // The button row (the window's own children) is taken out of the scroll's layout.
    QLayout* buttonLayout = nullptr;
    QWidget* buttonBox = nullptr;
    if (row) {
        outer->removeItem(row);
        if (QLayoutItem* buttons = row->count() > 0 ? row->takeAt(0) : nullptr) {
            buttonLayout = buttons->layout();
            buttonBox = buttons->widget();
            if (buttonLayout)
                buttonLayout->setParent(nullptr);
            else
                delete buttons;
        }
        delete row;
    }
    // The window takes the body's layout back with its controls, the button row at its foot as
    // it stood; the scroll area goes, hidden and no longer found as the body's at once, deleted
    // once the events under way are handled. Between the two layouts the window takes its size.
    delete outer;
    SizeForNewLayout(window, least, room, wanted);
    window->setLayout(inner);
    if (buttonLayout) inner->addLayout(buttonLayout);
    if (buttonBox) inner->addWidget(buttonBox);
    for (const QPointer<QWidget>& w : shown)
        if (w && w->parentWidget() == window) w->show();
    area->hide();
    area->setObjectName(QString());
    area->deleteLater();
    inner->activate();
    if (fixed)
        window->setFixedSize(wanted.boundedTo(room - FixedFrameSizeFor(window, QSize(0, 0)))
                                 .expandedTo(window->minimumSizeHint()));
    return true;
}

}  // namespace vp
