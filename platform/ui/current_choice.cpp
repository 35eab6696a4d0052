// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/current_choice.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

namespace vp {

namespace {

// The keys that move a view's current item.
bool IsMoveKey(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

constexpr const char* kUnmovedSelectionName = "vp_unmoved_current_selection";

// Selects a view's current item after a move key that left it where it was, unselected.
class UnmovedCurrentSelection : public QObject {
  public:
    explicit UnmovedCurrentSelection(QAbstractItemView* view) : QObject(view), view_(view) {
        setObjectName(kUnmovedSelectionName);
        view->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !IsMoveKey(*static_cast<QKeyEvent*>(event)))
            return false;
        QItemSelectionModel* selection = view_->selectionModel();
        const QModelIndex current = selection ? selection->currentIndex() : QModelIndex();
        if (!current.isValid() || selection->isSelected(current) ||
            view_->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        // The view moves the current item, or not, once this filter has seen the key; where it
        // stays, it is selected as a move to it would have selected it.
        const QPersistentModelIndex unmoved(current);
        QTimer::singleShot(0, this, [this, unmoved] {
            QItemSelectionModel* selection = view_ ? view_->selectionModel() : nullptr;
            if (!selection || !unmoved.isValid() || !view_->hasFocus() ||
                selection->currentIndex() != unmoved || selection->isSelected(unmoved))
                return;
            QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
            if (view_->selectionBehavior() == QAbstractItemView::SelectRows)
                flags |= QItemSelectionModel::Rows;
            else if (view_->selectionBehavior() == QAbstractItemView::SelectColumns)
                flags |= QItemSelectionModel::Columns;
            selection->select(unmoved, flags);
        });
        return false;
    }

  private:
    QPointer<QAbstractItemView> view_;
};

// Follows one view's current item for one handler.
class CurrentChoiceWatch : public QObject {
  public:
    CurrentChoiceWatch(QAbstractItemView* view, QObject* context, std::function<void()> chosen)
        : QObject(context), chosen_(std::move(chosen)) {
        QItemSelectionModel* selection = view->selectionModel();
        connect(selection, &QItemSelectionModel::currentChanged, this,
                [this, selection](const QModelIndex& current) {
                    // Keys select the item they move to. A mouse press makes its item current
                    // before it selects it, and its click follows; the item a view makes
                    // current when it takes the focus stays unselected and unchosen.
                    const bool chosenBySelection = current == chosenBySelection_;
                    chosenBySelection_ = QPersistentModelIndex();
                    if (!pressed_ && !chosenBySelection && selection->isSelected(current))
                        chosen_();
                });
        // That item, the only one of a list of one, is chosen by the key that selects it where
        // it is (Space, its letter): the current item does not change. A key that moves the
        // current item selects it here too, before the current item's change, which then runs
        // no second choice.
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this, view = QPointer<QAbstractItemView>(view),
                 selection](const QItemSelection& selected) {
                    const QModelIndex current = selection->currentIndex();
                    if (!view || !view->hasFocus() || pressed_ || !selected.contains(current))
                        return;
                    chosenBySelection_ = current;
                    chosen_();
                });
        connect(view, &QAbstractItemView::clicked, this, [this] {
            pressed_ = false;
            chosen_();
        });
        view->viewport()->installEventFilter(this);
    }

  protected:
    // What a press makes current or selects, up to its release, is chosen by the click that
    // follows; a press released away from its item ends without one.
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            pressed_ = true;
        else if (type == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, [this] { pressed_ = false; });
        return false;
    }

  private:
    std::function<void()> chosen_;
    bool pressed_ = false;
    // The item the selection's change chose, until the current item changes.
    QPersistentModelIndex chosenBySelection_;
};

}  // namespace

void OnCurrentChoice(QAbstractItemView* view, QObject* context, std::function<void()> chosen) {
    new CurrentChoiceWatch(view, context, std::move(chosen));
    SelectCurrentOnMoveKeys(view);
}

void SelectCurrentOnMoveKeys(QAbstractItemView* view) {
    // Once per view, however many watches it has.
    if (view && !view->findChild<QObject*>(kUnmovedSelectionName, Qt::FindDirectChildrenOnly))
        new UnmovedCurrentSelection(view);
}

}  // namespace vp
