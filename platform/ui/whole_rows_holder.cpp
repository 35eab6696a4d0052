// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/whole_rows_holder.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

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
        view->installEventFilter(this);
        view->horizontalScrollBar()->installEventFilter(this);
        if (auto* tree = qobject_cast<QTreeView*>(view)) tree->header()->installEventFilter(this);
        QAbstractItemModel* model = view->model();
        const auto refit = [this] {
            updateGeometry();  // the least height follows the rows' height
            Fit();
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, refit);
        connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
        connect(model, &QAbstractItemModel::modelReset, this, refit);
        connect(model, &QAbstractItemModel::layoutChanged, this, refit);
    }

    // Wide enough for the widest row in view, as far as the screen has room.
    QSize sizeHint() const override {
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
        const int row = RowHeight(*view_);
        int height = this->height();
        if (row > 0) {
            const int beside = HeightBesideRows(*view_);
            const int rows = std::max(1, (height - beside) / row);
            height = std::min(height, beside + rows * row);
        }
        view_->setGeometry(0, 0, width(), height);
    }

    QAbstractItemView* view_;
};

}  // namespace

int WholeRowsHeight(const QAbstractItemView& view, int rows, int rowHeight) {
    return HeightBesideRows(view) + rows * rowHeight;
}

QWidget* HoldWithWholeRows(QAbstractItemView* view) {
    return new WholeRowsHolder(view);
}

}  // namespace vp
