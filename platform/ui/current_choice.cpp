// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/current_choice.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace vp {

namespace {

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
                    if (selection->isSelected(current)) chosen_();
                });
        connect(view, &QAbstractItemView::clicked, this, [this] { chosen_(); });
    }

  private:
    std::function<void()> chosen_;
};

}  // namespace

void OnCurrentChoice(QAbstractItemView* view, QObject* context, std::function<void()> chosen) {
    new CurrentChoiceWatch(view, context, std::move(chosen));
}

}  // namespace vp
