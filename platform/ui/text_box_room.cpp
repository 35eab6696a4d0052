// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/text_box_room.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/own_size.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

// Qt keeps this many pixels between a line edit's contents and its text on each side
// (QLineEditPrivate::horizontalMargin).
constexpr int kTextMargin = 2;
constexpr int kCursorRoom = 2;

// Lays the window out at size (its present size where none is given), and each widget inside it
// at the size that gives it: a widget not shown gets no resize event until it shows, so each
// layout is told of its size here, and each widget that places its parts itself when resized (a
// list's view inside its frame, a holder of whole rows) gets the resize event it is owed (a
// widget comes before the widgets inside it). A shown window keeps its size: its controls stand
// as they will at the new one, which is asked of the window system afterwards, with its place.
void LayOut(QWidget* window, const QSize& size = QSize()) {
    std::vector<QWidget*> widgets{window};
    for (QWidget* w : window->findChildren<QWidget*>()) widgets.push_back(w);
    for (QWidget* w : widgets) {
        if (w != window && w->isWindow()) continue;
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            layout->activate();
            if (w == window && size.isValid() && size != window->size())
                layout->setGeometry(
                    QRect(QPoint(), size).marginsRemoved(window->contentsMargins()));
        }
        if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
            w->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resized(w->size(), QSize());
            QCoreApplication::sendEvent(w, &resized);
        }
    }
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

namespace {

// The property of a part of a window that gives its width to the window's texts.
constexpr const char* kGivesWidth = "vpGivesWidthToTexts";

// The parts of the window that give their width to its texts.
std::vector<QWidget*> PartsGivingWidth(QWidget* window) {
    std::vector<QWidget*> parts;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->property(kGivesWidth).toBool()) parts.push_back(w);
    return parts;
}

// Narrows the parts that give their width to the texts, each down to its least, until the texts
// want no more, the window laid out at size.
void TakeWidthFromParts(QWidget* window, const QSize& size, const std::vector<QWidget*>& parts,
                        const std::function<int()>& wanting) {
    for (QWidget* part : parts) {
        const int more = wanting();
        if (more <= 0) return;
        const int least = part->minimumSizeHint().expandedTo(part->minimumSize()).width();
        const int width = std::max(least, part->width() - more);
        if (width >= part->width()) continue;
        part->setMaximumWidth(width);
        LayOut(window, size);
    }
}

// The size of the window widened until the boxes want no more width (wanting, measured on the
// window as it is laid out), as far as its screen has room, what they still want then taken from
// the parts that give their width to them: the window is laid out at that size and keeps its own.
QSize Widened(QWidget* window, const std::function<int()>& wanting) {
    if (!window || SizedByWindowManager(window)) return window ? window->size() : QSize();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return window->size();
    // A window not shown yet, nor sized by the program, starts from the size it would open at.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    // The parts have their width back to start with: a larger screen may have room for both.
    const std::vector<QWidget*> parts = PartsGivingWidth(window);
    for (QWidget* part : parts) part->setMaximumWidth(QWIDGETSIZE_MAX);
    LayOut(window);
    const int room = screen->availableGeometry().width() -
                     (FrameSizeFor(window, window->size()) - window->size()).width();
    QSize size = window->size();
    // A box takes only part of what the window grows by when it shares its row with other
    // growing controls: the window grows again by what is still wanting, a number of times at
    // most. A box that takes half of each growth (one of two columns) comes within a pixel of a
    // want of some thousand pixels in twelve.
    constexpr int kPasses = 12;
    for (int pass = 0; pass < kPasses; ++pass) {
        const int more = wanting();
        const int width = std::min(size.width() + more, std::max(room, size.width()));
        if (more <= 0 || width <= size.width()) break;
        size.setWidth(width);
        LayOut(window, size);
    }
    TakeWidthFromParts(window, size, parts, wanting);
    return size;
}

// Widens the window to the size Widened finds.
void Widen(QWidget* window, const std::function<int()>& wanting) {
    if (!window) return;
    // Its own size is read once Widened has given a window not shown nor sized yet the size it
    // opens at: read before, it would be the few pixels of a window never laid out, which the
    // window would take back as it shows.
    const QSize size = Widened(window, wanting);
    const QSize own = OwnSize(window);
    GiveWidenedSize(window, size, QRect());
    // What a smaller screen took from it is still its own.
    NoteOwnSize(window, QSize(std::max(own.width(), window->width()), own.height()));
}

// The property of a window widened for its texts.
constexpr const char* kWidensForTexts = "vpWidensForTexts";

// What a list of one column (a list, a tree of names) wants beyond its width for its widest row
// (a tree's with its indentation); a list of several columns shares its width out among them,
// and a folder tree (a model of several columns) scrolls sideways to its deeper folders.
int ListWidthWanting(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model || model->rowCount(view.rootIndex()) == 0) return 0;
    if (model->columnCount(view.rootIndex()) != 1 ||
        !(qobject_cast<const QTreeView*>(&view) || qobject_cast<const QListView*>(&view)))
        return 0;
    // The view's own width, laid out also where it is not shown (its viewport is sized only when
    // it shows), less room for its scroll bar.
    const int rows = view.contentsRect().width() - view.verticalScrollBar()->sizeHint().width();
    return view.sizeHintForColumn(0) - rows;
}

// What the window's filled one-line boxes and lists of one column want beyond their widths.
std::function<int()> TextsWanting(QWidget* window) {
    return [window] {
        int wanting = 0;
        for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (box->text().isEmpty() || !box->isVisibleTo(window) ||
                qobject_cast<const QComboBox*>(box->parentWidget()))
                continue;
            wanting = std::max(wanting, TextBoxWidthFor(*box, box->text()) - box->width());
        }
        for (const QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
            // (A drop-down's list is a window of its own, hidden.)
            if (list->window() != window || !list->isVisibleTo(window)) continue;
            wanting = std::max(wanting, ListWidthWanting(*list));
        }
        return wanting;
    };
}

}  // namespace

void GiveWidenedSize(QWidget* window, const QSize& size, const QRect& frame) {
    if (!window || !size.isValid()) return;
    // A window of a fixed width (a dialog of a fixed design) keeps it fixed, wider, never
    // resizable on the way, which a window manager would frame otherwise and report that frame
    // late: it is taken to its place first, at the size it has, and widened there.
    if (window->minimumWidth() == window->maximumWidth()) {
        if (frame.isValid())
            SetFrameGeometry(window, QRect(frame.topLeft(), FrameSizeFor(window, window->size())));
        window->setFixedWidth(size.width());
        if (size.height() != window->height()) window->resize(size);
        return;
    }
    if (frame.isValid())
        SetFrameGeometry(window, frame);
    else if (size != window->size())
        window->resize(size);
}

void WidenForTexts(QWidget* window) {
    if (window) window->setProperty(kWidensForTexts, true);
    Widen(window, TextsWanting(window));
}

QSize SizeForTexts(QWidget* window) {
    if (!window) return {};
    window->setProperty(kWidensForTexts, true);
    return Widened(window, TextsWanting(window));
}

void WidenAgainForTexts(QWidget* window) {
    if (window && window->property(kWidensForTexts).toBool()) WidenForTexts(window);
}

void WidenForText(QWidget* window, const QLineEdit& box, const QString& text) {
    Widen(window, [&box, &text] { return TextBoxWidthFor(box, text) - box.width(); });
}

void GiveWidthToTexts(QWidget* part) {
    if (part) part->setProperty(kGivesWidth, true);
}

}  // namespace vp
