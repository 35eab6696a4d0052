// SPDX-License-Identifier: GPL-3.0-or-later
// Lists and tab strips that show their texts whole: a tree held with whole rows is as high as a
// whole number of its rows in any room its layout gives it, also when rows come later or its
// header hides, asks for the width of its widest row, and leaves its list alone while the list
// is destroyed; a tab folder of captions on two lines gives each tab the height of both lines.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QListView>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/multi_line_tabs.h"
#include "platform/ui/whole_rows_holder.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

void AddRows(QTreeWidget& tree, int count, const QString& name) {
    for (int i = 0; i < count; ++i) new QTreeWidgetItem(&tree, {name + QString::number(i)});
}

// The rows' area of the tree holds whole rows only.
void ExpectWholeRows(const QTreeWidget& tree) {
    const int row = tree.visualItemRect(tree.topLevelItem(0)).height();
    ASSERT_GT(row, 0);
    EXPECT_EQ(tree.viewport()->height() % row, 0)
        << tree.viewport()->height() << " px of rows " << row << " px high";
}

TEST(WholeRowsHolder, TheTreeShowsWholeRowsInAnyRoom) {
    testing::EnsureQtApplication();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tree = new QTreeWidget;
    tree->setHeaderLabel("Available Charts");
    layout->addWidget(HoldWithWholeRows(tree));
    window.show();
    // Rows that come after the tree was laid out.
    AddRows(*tree, 40, "Airport ");
    for (int height = 100; height < 160; height += 7) {
        SCOPED_TRACE(height);
        window.resize(300, height);
        QApplication::processEvents();
        ExpectWholeRows(*tree);
        // What is left is less than a row, below the tree.
        EXPECT_LT(tree->parentWidget()->height() - tree->height(),
                  tree->visualItemRect(tree->topLevelItem(0)).height());
    }
    tree->setHeaderHidden(true);
    QApplication::processEvents();
    ExpectWholeRows(*tree);
}

TEST(WholeRowsHolder, AsksForTheWidthOfItsWidestRow) {
    testing::EnsureQtApplication();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    QWidget* holder = HoldWithWholeRows(tree);
    layout->addWidget(holder);
    AddRows(*tree, 3, "Muenchen Franz-Josef Strauss (EDDM) and a name longer still ");
    window.show();
    QApplication::processEvents();
    EXPECT_GE(holder->sizeHint().width(),
              tree->fontMetrics().horizontalAdvance(tree->topLevelItem(0)->text(0)));
}

// A list's own model (the view's child) that still holds its rows when it announces a reset on
// its way out, and counts what asks for its rows from then on.
class RowsToTheEnd : public QStringListModel {
  public:
    RowsToTheEnd(QObject* parent, int* askedWhileGoing)
        : QStringListModel(parent), askedWhileGoing_(askedWhileGoing) {
        QStringList names;
        for (int i = 0; i < 12; ++i) names << "Chart " + QString::number(i);
        setStringList(names);
    }
    ~RowsToTheEnd() override {
        going_ = true;
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        if (going_) ++*askedWhileGoing_;
        return QStringListModel::rowCount(parent);
    }

  private:
    int* askedWhileGoing_;
    bool going_ = false;
};

// A held list goes, its model announcing rows still there on the way: nothing of the holder
// runs on the list or on itself while they are destroyed. A list deleted on its own leaves the
// holder empty, asking for no room; a holder closed with its window takes the list along.
TEST(WholeRowsHolder, NothingRunsOnAListBeingDestroyed) {
    testing::EnsureQtApplication();
    for (const bool listAlone : {true, false}) {
        SCOPED_TRACE(listAlone ? "the list deleted alone" : "the window closed");
        int asked = 0;
        auto window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* list = new QListView;
        list->setModel(new RowsToTheEnd(list, &asked));
        QWidget* holder = HoldWithWholeRows(list);
        layout->addWidget(holder);
        window->resize(300, 200);
        window->show();
        QApplication::processEvents();
        ASSERT_GT(list->height(), 0);
        if (listAlone) {
            delete list;
            EXPECT_TRUE(holder->findChildren<QAbstractItemView*>().isEmpty());
            // The holder goes on without the list: laid out, resized and asked for its size.
            window->resize(320, 260);
            QApplication::processEvents();
            EXPECT_FALSE(holder->sizeHint().isValid());
            EXPECT_FALSE(holder->minimumSizeHint().isValid());
        }
        window.reset();
        EXPECT_EQ(asked, 0);
    }
}

TEST(MultiLineTabs, ATabIsAsTallAsItsCaptionsLines) {
    testing::EnsureQtApplication();
    std::unique_ptr<QTabWidget> tabs(NewMultiLineTabs(nullptr));
    tabs->addTab(new QWidget, "Upper\nClouds");
    tabs->addTab(new QWidget, "Visibility");
    tabs->resize(400, 200);
    tabs->show();
    QApplication::processEvents();
    const QTabBar* bar = tabs->tabBar();
    const QFontMetrics& m = bar->fontMetrics();
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(bar->tabText(i).toStdString());
        const QSize text = m.size(Qt::TextShowMnemonic, bar->tabText(i));
        QStyleOptionTab option;
        option.initFrom(bar);
        const int margin = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
        EXPECT_GE(bar->tabRect(i).height(), text.height());
        EXPECT_GE(bar->tabRect(i).width(), text.width() + margin);
    }
    EXPECT_GE(bar->tabRect(0).height(), 2 * m.height());
}

}  // namespace
}  // namespace vp
