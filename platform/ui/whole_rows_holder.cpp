// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/whole_rows_holder.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace vp {

namespace {

// The height of the view's first row; the rows of the lists and trees held this way are of one
// height. Zero while the view holds no row.
int RowHeight(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model || model->rowCount(view.rootIndex()) == 0) return 0;
    return view.sizeHintForRow(0);
}

// What of the view's height is not rows: its frame, a tree's or a table's header and a
// horizontal scroll bar that shows.
int HeightBesideRows(const QAbstractItemView& view) {
    int height = 2 * view.frameWidth();
    if (const auto* tree = qobject_cast<const QTreeView*>(&view); tree && !tree->isHeaderHidden())
        height += std::max(tree->header()->minimumHeight(), tree->header()->sizeHint().height());
    if (const auto* table = qobject_cast<const QTableView*>(&view);
        table && !table->horizontalHeader()->isHidden())
        height += std::max(table->horizontalHeader()->minimumHeight(),
                           table->horizontalHeader()->sizeHint().height());
    if (view.horizontalScrollBar()->isVisible())
        height += view.horizontalScrollBar()->sizeHint().height();
    return height;
}

class WholeRowsHolder : public QWidget {
  public:
    explicit WholeRowsHolder(QAbstractItemView* view) : view_(view) {
        view->setParent(this);
        setSizePolicy(view->sizePolicy());
        // Rows that come or go, and a header or scroll bar that shows or hides, change what fits.
        watched_ = {view, view->horizontalScrollBar()};
        if (auto* tree = qobject_cast<QTreeView*>(view)) watched_.push_back(tree->header());
        for (QObject* part : watched_) part->installEventFilter(this);
        QAbstractItemModel* model = view->model();
        const auto refit = [this] {
            updateGeometry();  // the least height follows the rows' height
            Fit();
        };
        connections_ = {
            connect(model, &QAbstractItemModel::rowsInserted, this, refit),
            connect(model, &QAbstractItemModel::rowsRemoved, this, refit),
            connect(model, &QAbstractItemModel::modelReset, this, refit),
            connect(model, &QAbstractItemModel::layoutChanged, this, refit),
            // A view deleted on its own takes its parts and its own model with it: the holder
            // stays, empty.
            connect(view, &QObject::destroyed, this, [this] { Release(); }),
        };
    }
    // The view goes with the holder, after it: the model it takes along may still announce its
    // rows, to a holder and a view that are no longer there to measure them.
    ~WholeRowsHolder() override { Release(); }

    // Wide enough for the widest row in view, as far as the screen has room.
    QSize sizeHint() const override {
        if (!view_) return QWidget::sizeHint();
        QSize hint = view_->sizeHint();
        const int rows = view_->sizeHintForColumn(0) + 2 * view_->frameWidth() +
                         view_->verticalScrollBar()->sizeHint().width();
        const int room = screen() ? screen()->availableGeometry().width() / 2 : rows;
        hint.setWidth(std::max(hint.width(), std::min(rows, room)));
        return hint;
    }
    // At least the view's own least height and three rows, made up to whole rows: a window
    // short of room shrinks the view no further, and never cuts a row.
    QSize minimumSizeHint() const override {
        if (!view_) return QWidget::minimumSizeHint();
        QSize least = view_->minimumSizeHint();
        const int row = RowHeight(*view_);
        if (row > 0) {
            const int beside = HeightBesideRows(*view_);
            const int rows = std::max(kLeastWholeRows, (least.height() - beside + row - 1) / row);
            least.setHeight(std::max(least.height(), beside + rows * row));
        }
        return least;
    }

  protected:
    void resizeEvent(QResizeEvent*) override { Fit(); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::FontChange ||
            type == QEvent::StyleChange)
            Fit();
        return QWidget::eventFilter(watched, event);
    }

  private:
    void Fit() {
        if (!view_) return;
        const int row = RowHeight(*view_);
        int height = this->height();
        if (row > 0) {
            const int beside = HeightBesideRows(*view_);
            const int rows = std::max(1, (height - beside) / row);
            height = std::min(height, beside + rows * row);
        }
        view_->setGeometry(0, 0, width(), height);
    }
    // Ends every connection and filter on the view, its parts and its model: no refit runs on a
    // view or a holder being destroyed.
    void Release() {
        for (const QMetaObject::Connection& c : connections_) disconnect(c);
        connections_.clear();
        for (const QPointer<QObject>& part : watched_)
            if (part) part->removeEventFilter(this);
        watched_.clear();
        view_ = nullptr;
    }

    QAbstractItemView* view_;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<QPointer<QObject>> watched_;
};

}  // namespace

int WholeRowsHeight(const QAbstractItemView& view, int rows, int rowHeight) {
    return HeightBesideRows(view) + rows * rowHeight;
}

QWidget* HoldWithWholeRows(QAbstractItemView* view) {
    return new WholeRowsHolder(view);
}

}  // namespace vp
