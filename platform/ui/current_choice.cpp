// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/current_choice.h"

#include <QAbstractItemView>
#include <QGuiApplication>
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
                    // A mouse press makes the item current before it selects it: its click
                    // follows. An item made current without being chosen (the first one when
                    // the view takes the focus) is not selected.
                    if (QGuiApplication::mouseButtons() == Qt::NoButton &&
                        selection->isSelected(current))
                        chosen_();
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
