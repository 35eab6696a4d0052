// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/current_choice.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>

namespace vp {

namespace {

// Follows one view's current item for one handler.
class CurrentChoiceWatch : public QObject {
  public:
    CurrentChoiceWatch(QAbstractItemView* view, QObject* context, std::function<void()> chosen)
        : QObject(context), chosen_(std::move(chosen)) {
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) {
                    // A mouse press makes the item current before its click is reported.
                    pressed_ = QGuiApplication::mouseButtons() != Qt::NoButton
                                   ? QPersistentModelIndex(current)
                                   : QPersistentModelIndex();
                    chosen_();
                });
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            const bool reported = pressed_.isValid() && pressed_ == index;
            pressed_ = QPersistentModelIndex();
            if (!reported) chosen_();
        });
    }

  private:
    std::function<void()> chosen_;
    QPersistentModelIndex pressed_;
};

}  // namespace

void OnCurrentChoice(QAbstractItemView* view, QObject* context, std::function<void()> chosen) {
    new CurrentChoiceWatch(view, context, std::move(chosen));
}

}  // namespace vp
