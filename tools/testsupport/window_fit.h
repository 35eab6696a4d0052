// SPDX-License-Identifier: GPL-3.0-or-later
// What a user would see wrong in an open window: its frame (with the title bar and borders a
// window manager adds) beyond the screen's available area, a visible control smaller than its
// minimum size hint (cut short or squeezed), a text cut, or a control clipped by the widget it
// lies in. Window tests list the problems per window.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/window_frame.h"
#include "tools/testsupport/device_pixels.h"

namespace vp::testing {

inline std::string RectText(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

// The control's name for a message: class, object name and its text when it has one.
inline std::string ControlName(const QWidget& w) {
    std::string name = w.metaObject()->className();
    if (!w.objectName().isEmpty()) name += " " + w.objectName().toStdString();
    const QVariant text = w.property("text");
    if (text.isValid() && !text.toString().isEmpty())
        name += " \"" + text.toString().toStdString() + "\"";
    return name;
}

// The smallest size the control's layout would give it: its minimum size where one is set,
// else its minimum size hint, along each direction its size policy does not ignore.
inline QSize SmallestUsableSize(const QWidget& w) {
    QSize hint = w.minimumSizeHint();
    if (!hint.isValid()) hint = QSize(0, 0);
    const QSizePolicy policy = w.sizePolicy();
    int width = policy.horizontalPolicy() == QSizePolicy::Ignored ? 0 : hint.width();
    int height = policy.verticalPolicy() == QSizePolicy::Ignored ? 0 : hint.height();
    if (w.minimumWidth() > 0) width = w.minimumWidth();
    if (w.minimumHeight() > 0) height = w.minimumHeight();
    return QSize(width, height).boundedTo(w.maximumSize());
}

// Widgets whose children are meant to be cut: a scroll area's viewport, or a widget with scroll
// bars of its own, shows part of what it holds.
inline bool ScrollsItsChildren(const QWidget& parent) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent.parentWidget());
    if (area && area->viewport() == &parent) return true;
    return !qobject_cast<const QAbstractScrollArea*>(&parent) &&
           parent.findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// The parts of a compound control (a combo box's editor, a table's headers and scroll bars)
// are laid out by the control itself.
inline bool IsPartOfControl(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    if (!parent) return false;
    if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
        return true;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent);
    return area && area->viewport() != &w;
}

// A control that shows text or takes input; an empty label is a picture or a decoration.
inline bool ShowsText(const QWidget& w) {
    if (const auto* label = qobject_cast<const QLabel*>(&w)) return !label->text().isEmpty();
    return w.property("text").isValid() || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QAbstractSpinBox*>(&w);
}

// Along a direction its size policy does not let it grow, a control is no larger than its size
// hint (a spin box is not stretched tall).
inline bool IsStretched(const QWidget& w) {
    const QSizePolicy policy = w.sizePolicy();
    // (A font with a wide leading gives a line box a least size above its size hint.)
    const QSize hint = w.sizeHint().expandedTo(w.minimumSize()).expandedTo(w.minimumSizeHint());
    if (!hint.isValid()) return false;
    const bool wide =
        !(policy.horizontalPolicy() & QSizePolicy::GrowFlag) && w.width() > hint.width();
    const bool tall =
        !(policy.verticalPolicy() & QSizePolicy::GrowFlag) && w.height() > hint.height();
    // A box of one line of text is not stretched tall either, whatever its policy.
    const auto* label = qobject_cast<const QLabel*>(&w);
    const bool oneLine = label && !label->wordWrap() && !label->text().isEmpty() &&
                         !label->text().contains('\n') && w.height() > 2 * hint.height();
    return wide || tall || oneLine;
}

// A label that wraps its text is tall enough for all its lines at its width.
inline int TextHeightNeeded(const QWidget& w) {
    const auto* label = qobject_cast<const QLabel*>(&w);
    if (!label || !label->wordWrap() || label->text().isEmpty()) return 0;
    return label->heightForWidth(label->width());
}

// A combo box shows its longest entry whole; a text box its text whole (a package's path, an
// area's name), or, in a window that cannot grow wider (of a fixed size, or as wide as the
// screen), twenty characters of a longer one (a file name box shows more than its extension).
inline int TextWidthNeeded(const QWidget& w, bool windowCanGrow) {
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) return combo->sizeHint().width();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        if (edit->text().isEmpty()) return 0;
        const QFontMetrics& m = edit->fontMetrics();
        const int text = m.horizontalAdvance(edit->text());
        return (windowCanGrow ? text : std::min(text, 20 * m.averageCharWidth())) + 8;
    }
    return 0;
}

// The window could be wider on its screen: it is not of a fixed width, and its frame is narrower
// than the screen's available area (at a scale that is not whole, by more than the pixel a frame
// of whole device pixels rounds to in program pixels).
inline bool WindowCanGrow(const QWidget& window, const QRect& available) {
    const double ratio = window.devicePixelRatioF();
    const int rounding = ratio == std::round(ratio) ? 0 : static_cast<int>(std::ceil(ratio));
    return window.minimumWidth() != window.maximumWidth() &&
           SeenFrameGeometry(&window).width() < available.width() - rounding;
}

// A tab shows its caption whole, every line of it: not shortened to "…" nor cut at its edges.
inline std::vector<std::string> TabCaptionProblems(const QTabBar& tabs) {
    std::vector<std::string> problems;
    const QFontMetrics& m = tabs.fontMetrics();
    for (int i = 0; i < tabs.count(); ++i) {
        if (!tabs.isTabVisible(i)) continue;
        QStyleOptionTab option;
        option.initFrom(&tabs);
        const int margin = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, &tabs);
        const QSize text = m.size(Qt::TextShowMnemonic, tabs.tabText(i));
        const QRect rect = tabs.tabRect(i);
        if (rect.width() < text.width() + margin || rect.height() < text.height() ||
            !tabs.rect().contains(rect))
            problems.push_back("tab \"" + tabs.tabText(i).toStdString() + "\" " + RectText(rect) +
                               " cuts its caption, needs " + std::to_string(text.width() + margin) +
                               "x" + std::to_string(text.height()));
    }
    return problems;
}

// A tree of one column shows its rows whole: its rows' area holds a whole number of rows, so
// that none is cut at its foot however many it holds, and its column is as wide as its widest
// row in view, so that no name is shortened to "…" (the tree scrolls sideways instead).
inline std::vector<std::string> TreeRowProblems(const QTreeView& tree) {
    std::vector<std::string> problems;
    const QAbstractItemModel* model = tree.model();
    if (!model || model->rowCount(tree.rootIndex()) == 0) return problems;
    // One column shown (a folder tree hides its files' other columns).
    int shown = 0;
    for (int c = 0; c < model->columnCount(tree.rootIndex()); ++c)
        if (!tree.isColumnHidden(c)) ++shown;
    if (shown != 1 || tree.isColumnHidden(0)) return problems;
    const std::string name = ControlName(tree) + " " + RectText(tree.geometry());
    const int row = tree.visualRect(model->index(0, 0, tree.rootIndex())).height();
    const int rows = tree.viewport()->height();
    if (row > 0 && rows % row != 0)
        problems.push_back(name + " shows a cut row: " + std::to_string(rows) + " px of rows " +
                           std::to_string(row) + " px high");
    // (A folder tree, a model of several columns, keeps its column to the tree's width.)
    const int widest = static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(0);
    if (model->columnCount(tree.rootIndex()) == 1 && tree.columnWidth(0) < widest)
        problems.push_back(name + " shortens its names: column " +
                           std::to_string(tree.columnWidth(0)) + " wide, its widest row needs " +
                           std::to_string(widest));
    return problems;
}

// A list's cells show their texts whole: each column, the one that takes the rest of the list's
// width too, is as wide as each cell in view needs, its margins included.
inline std::vector<std::string> ElidedCellProblems(const QAbstractItemView& view) {
    std::vector<std::string> problems;
    const QAbstractItemModel* model = view.model();
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const auto* table = qobject_cast<const QTableView*>(&view);
    const QHeaderView* header = tree ? tree->header() : table ? table->horizontalHeader() : nullptr;
    if (!model || !header || model->columnCount(view.rootIndex()) < 2) return problems;
    const int columns = model->columnCount(view.rootIndex());
    const int rows = std::min(model->rowCount(view.rootIndex()), 500);
    for (int c = 0; c < columns; ++c) {
        if (header->isSectionHidden(c)) continue;
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c, view.rootIndex());
            const QRect cell = view.visualRect(index);
            if (cell.top() > view.viewport()->height()) break;
            if (cell.bottom() < 0) continue;
            const int needed = view.sizeHintForIndex(index).width();
            if (cell.width() >= needed) continue;
            problems.push_back(ControlName(view) + " cuts the cell \"" +
                               index.data().toString().toStdString() + "\" of column " +
                               std::to_string(c) + ": " + std::to_string(cell.width()) +
                               " wide, needs " + std::to_string(needed));
            break;
        }
    }
    return problems;
}

// A list of one column (a list, a tree of names) in a window that could grow wider shows its
// widest row whole, without scrolling sideways: the window grows for it first.
inline std::vector<std::string> NarrowListProblems(const QAbstractItemView& view,
                                                   bool windowCanGrow) {
    const QAbstractItemModel* model = view.model();
    if (!windowCanGrow || !model || model->rowCount(view.rootIndex()) == 0) return {};
    // (A folder tree, a model of several columns, scrolls sideways to its deeper folders.)
    const bool names =
        model->columnCount(view.rootIndex()) == 1 &&
        (qobject_cast<const QTreeView*>(&view) || qobject_cast<const QListView*>(&view));
    const int widest = view.sizeHintForColumn(0);
    if (!names || widest <= view.viewport()->width()) return {};
    return {ControlName(view) + " " + RectText(view.geometry()) +
            " cuts its widest row: " + std::to_string(view.viewport()->width()) + " px shown of " +
            std::to_string(widest) + ", in a window with room to grow"};
}

// A list, tree or grid keeps room for three whole rows of its own height, however short of
// room its window is: the window's body scrolls before a list gives way further.
inline std::vector<std::string> ListRowProblems(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model || model->rowCount(view.rootIndex()) == 0) return {};
    const int row = view.visualRect(model->index(0, 0, view.rootIndex())).height();
    if (row <= 0 || view.viewport()->height() >= 3 * row) return {};
    return {ControlName(view) + " " + RectText(view.geometry()) + " shows " +
            std::to_string(view.viewport()->height()) + " px of rows " + std::to_string(row) +
            " px high, less than three"};
}

// The widget lies in the part of a scroll area that scrolls (a window's scrolled body).
inline bool LiesInScrolledArea(const QWidget& w) {
    for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            return true;
    return false;
}

// A button outside any scrolled area (a window's own buttons) shows whole on the screen.
inline std::vector<std::string> ButtonOnScreenProblems(const QAbstractButton& button,
                                                       const QRect& available) {
    if (LiesInScrolledArea(button)) return {};
    const QRect shown(button.mapToGlobal(QPoint(0, 0)), button.size());
    if (available.contains(shown)) return {};
    return {ControlName(button) + " at " + RectText(shown) + " is off the screen " +
            RectText(available)};
}

// The widget lies in a scroll area inside scope (a list's rows, a body that scrolls): it is not
// laid out in scope's own rows.
inline bool LiesInScrollAreaInside(const QWidget& w, const QWidget& scope) {
    for (const QWidget* p = w.parentWidget(); p && p != &scope; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// The window's row of buttons laid out in scope (the window, or the body of a window that
// scrolls): the push buttons with nothing but buttons below them, outside any tab page or frame
// of scope.
inline std::vector<const QPushButton*> ButtonRowIn(const QWidget& scope) {
    std::vector<const QWidget*> shown;
    for (const QWidget* w : scope.findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisible() && !w->size().isEmpty() && !IsPartOfControl(*w) &&
            !LiesInScrollAreaInside(*w, scope))
            shown.push_back(w);
    const auto rectIn = [&scope](const QWidget* w) {
        return QRect(w->mapTo(&scope, QPoint(0, 0)), w->size());
    };
    std::vector<const QPushButton*> row;
    for (const QWidget* w : shown) {
        const auto* button = qobject_cast<const QPushButton*>(w);
        if (!button) continue;
        bool framed = false;
        for (const QWidget* p = w->parentWidget(); p && p != &scope; p = p->parentWidget())
            framed = framed || qobject_cast<const QTabWidget*>(p) ||
                     qobject_cast<const QGroupBox*>(p) || qobject_cast<const QStackedWidget*>(p);
        if (framed) continue;
        const int foot = rectIn(w).bottom();
        const bool below = std::any_of(shown.begin(), shown.end(), [&](const QWidget* other) {
            return !qobject_cast<const QAbstractButton*>(other) && !other->isAncestorOf(w) &&
                   rectIn(other).top() > foot;
        });
        if (!below) row.push_back(button);
    }
    return row;
}

// A window's own row of buttons (OK, Cancel, Exit, Finish) is in view as the window opens: where
// the window's body scrolls, that row stays below it, not at the foot of what scrolls.
inline std::vector<std::string> ButtonRowProblems(const QWidget& window, const QRect& available) {
    std::vector<std::string> problems;
    for (const QScrollArea* area :
         window.findChildren<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QWidget* body = area->widget();
        if (!area->isVisible() || !body) continue;
        const QWidget* viewport = area->viewport();
        for (const QPushButton* button : ButtonRowIn(*body)) {
            const QRect inView(button->mapTo(viewport, QPoint(0, 0)), button->size());
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (viewport->rect().contains(inView) && available.contains(shown)) continue;
            problems.push_back(ControlName(*button) + " of the window's button row lies at " +
                               RectText(inView) + " in its scrolling body, whose view is " +
                               RectText(viewport->rect()) + ": out of view");
        }
    }
    return problems;
}

inline std::vector<std::string> WindowFitProblems(const QWidget& window) {
    std::vector<std::string> problems;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // With the frame a window manager adds (a usual one where none runs).
    const QRect frame = SeenFrameGeometry(&window);
    if (!available.contains(frame))
        problems.push_back("frame " + RectText(frame) + " beyond the screen " +
                           RectText(available));
    for (const std::string& p : DevicePixelProblems(window)) problems.push_back(p);
    const bool canGrow = WindowCanGrow(window, available);
    const auto children = window.findChildren<QWidget*>();
    for (const QWidget* w : children) {
        // (The controls of a window it owns are that window's.)
        if (w->window() != &window || !w->isVisible() || IsPartOfControl(*w)) continue;
        const QWidget* parent = w->parentWidget();
        const QSize smallest = SmallestUsableSize(*w);
        const std::string name = ControlName(*w) + " " + RectText(w->geometry());
        if (w->width() < smallest.width() || w->height() < smallest.height())
            problems.push_back(name + " is smaller than " + std::to_string(smallest.width()) + "x" +
                               std::to_string(smallest.height()));
        if (const int needed = TextWidthNeeded(*w, canGrow); w->width() < needed)
            problems.push_back(name + " cuts its text, needs " + std::to_string(needed));
        if (w->height() < TextHeightNeeded(*w))
            problems.push_back(name + " cuts its lines, needs a height of " +
                               std::to_string(TextHeightNeeded(*w)));
        if (IsStretched(*w))
            problems.push_back(name + " is stretched beyond its size hint " +
                               std::to_string(w->sizeHint().width()) + "x" +
                               std::to_string(w->sizeHint().height()));
        if (parent && !ScrollsItsChildren(*parent) && !parent->rect().contains(w->geometry()))
            problems.push_back(name + " is clipped by " + ControlName(*parent) + " " +
                               RectText(parent->rect()));
        if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                for (int j = i + 1; j < tabs->count(); ++j)
                    if (tabs->isTabVisible(i) && tabs->isTabVisible(j) &&
                        tabs->tabText(i) == tabs->tabText(j))
                        problems.push_back(name + " names two tabs \"" +
                                           tabs->tabText(i).toStdString() + "\"");
        if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            for (const std::string& p : TabCaptionProblems(*tabs)) problems.push_back(p);
        if (const auto* tree = qobject_cast<const QTreeView*>(w))
            for (const std::string& p : TreeRowProblems(*tree)) problems.push_back(p);
        if (const auto* list = qobject_cast<const QAbstractItemView*>(w)) {
            for (const std::string& p : ElidedCellProblems(*list)) problems.push_back(p);
            for (const std::string& p : ListRowProblems(*list)) problems.push_back(p);
            for (const std::string& p : NarrowListProblems(*list, canGrow)) problems.push_back(p);
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            for (const std::string& p : ButtonOnScreenProblems(*button, available))
                problems.push_back(p);
        // Controls of one parent showing text do not lie over each other.
        if (!ShowsText(*w)) continue;
        for (const QWidget* other : children) {
            if (other <= w || other->parentWidget() != parent || !other->isVisible() ||
                other->isWindow() || !ShowsText(*other) || IsPartOfControl(*other))
                continue;
            if (w->geometry().intersects(other->geometry()))
                problems.push_back(name + " lies over " + ControlName(*other) + " " +
                                   RectText(other->geometry()));
        }
    }
    for (const std::string& p : ButtonRowProblems(window, available)) problems.push_back(p);
    return problems;
}

}  // namespace vp::testing
