// SPDX-License-Identifier: GPL-3.0-or-later
// A window whose one-line boxes the program filled opens wide enough to show each text whole,
// and no wider than that needs; a text longer than the screen's width makes the window as wide
// as the screen and no wider. The same for a shown window whose box shares its row with other
// growing controls, for its text and for a text it is going to show, and for the names of a list
// or a tree of one column, a column beside the names narrowing for them where the window can widen
// no more. A window the window manager maximised keeps its size.
#include "platform/ui/text_box_room.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

#include "platform/ui/whole_rows_holder.h"
#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

// The box shows its text whole: its text's advance fits inside it, with the box's frame and
// Qt's margins of two pixels on each side of the text.
bool ShowsWhole(const QLineEdit& box) {
    return box.fontMetrics().horizontalAdvance(box.text()) + 8 <= box.width();
}

// A dialog as the import window lays it out: labels and boxes in a form inside a frame, and a
// button below.
struct FormWindow {
    FormWindow() {
        auto* layout = new QVBoxLayout(&window);
        auto* frame = new QGroupBox("Scenery Area Information");
        layout->addWidget(frame);
        layout->addWidget(new QPushButton("Import ..."));
        auto* form = new QFormLayout(frame);
        path = new QLineEdit;
        name = new QLineEdit;
        form->addRow("File Name:", path);
        form->addRow("Area Name:", name);
    }
    QDialog window;
    QLineEdit* path;
    QLineEdit* name;
};

TEST(TextBoxRoom, AWindowNotShownYetOpensAsWideAsItsTextsNeed) {
    testing::EnsureQtApplication();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    FormWindow short_;
    short_.path->setText("/home/pilot/a.sca");
    short_.name->setText("{I} Demo World");
    const QSize opening = short_.window.sizeHint();
    WidenForTexts(&short_.window);
    EXPECT_EQ(short_.window.size(), opening) << "texts that fit leave the window as it opens";

    FormWindow filled;
    const QString path =
        "/home/pilot/Vantorplanner/ExportImport/A rather long folder/Scenery Area.sca";
    filled.path->setText(path);
    filled.name->setText("{I} Demo World");
    WidenForTexts(&filled.window);
    EXPECT_TRUE(ShowsWhole(*filled.path)) << filled.path->width();
    EXPECT_TRUE(ShowsWhole(*filled.name));
    // No wider than the text needs (a few pixels for the cursor).
    EXPECT_LE(filled.path->width(), filled.path->fontMetrics().horizontalAdvance(path) + 8 + 4);
    filled.window.show();
    QApplication::processEvents();
    EXPECT_TRUE(ShowsWhole(*filled.path)) << "once shown";
    EXPECT_TRUE(available.contains(SeenFrameGeometry(&filled.window)));
    filled.window.hide();

    FormWindow endless;
    endless.path->setText(QString(400, QLatin1Char('x')));
    WidenForTexts(&endless.window);
    EXPECT_EQ(FrameSizeFor(&endless.window, endless.window.size()).width(), available.width());
}

TEST(TextBoxRoom, AShownWindowGrowsUntilABoxSharingItsRowShowsItsText) {
    testing::EnsureQtApplication();
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* list = new QListWidget;
    auto* box = new QLineEdit;
    row->addWidget(list, 1);
    row->addWidget(box, 1);
    window.resize(300, 200);
    window.show();
    QApplication::processEvents();
    box->setText("/home/pilot/FS2000/Scenery/DemoWorld");
    ASSERT_FALSE(ShowsWhole(*box));
    WidenForTexts(&window);
    EXPECT_TRUE(ShowsWhole(*box)) << box->width();
    EXPECT_EQ(window.height(), 200);

    // Room made ahead for a longer text the box is going to show.
    const QString longer = "/home/pilot/FS2000/Scenery/DemoWorld/Below";
    WidenForText(&window, *box, longer);
    box->setText(longer);
    EXPECT_TRUE(ShowsWhole(*box)) << box->width();
}

// The rows of a list of one column show whole: its widest row fits its view, no sideways scroll.
bool RowsWhole(const QAbstractItemView& list) {
    return list.sizeHintForColumn(0) <= list.viewport()->width();
}

// Windows whose lists of names the program filled, as the area chooser, the scenery export and
// the catalogue dialogs lay them out: a list beside a description, a list above one, a tree of
// airports and their charts.
struct ListWindowCase {
    const char* name;
    std::function<QAbstractItemView*(QWidget& window, const QString& longName)> build;
};

QAbstractItemView* ListBesideADescription(QWidget& window, const QString& longName) {
    auto* row = new QHBoxLayout(&window);
    auto* list = new QListWidget;
    list->addItems({"Demo World", longName});
    row->addWidget(list, 1);
    row->addWidget(new QPlainTextEdit("An area of the Alps"), 1);
    window.resize(440, 260);
    return list;
}

QAbstractItemView* ListAboveButtons(QWidget& window, const QString& longName) {
    auto* column = new QVBoxLayout(&window);
    auto* list = new QListWidget;
    list->addItems({longName, "Demo World"});
    column->addWidget(new QLabel("Available Areas"));
    column->addWidget(list);
    column->addWidget(new QPushButton("Export ..."));
    return list;
}

// A tree of an airport and its chart of a long name in a frame above a button, laid in the
// frame as it is, or held in whole rows as the catalogue dialogs hold it: the holder places the
// tree when it is resized, which a window not shown yet is told of only when it shows.
QAbstractItemView* AirportTreeInAFrame(QWidget& window, const QString& longName, bool wholeRows) {
    auto* column = new QVBoxLayout(&window);
    auto* frame = new QGroupBox("Airports");
    column->addWidget(frame);
    column->addWidget(new QPushButton("&Load"));
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    auto* airport = new QTreeWidgetItem(tree, {"EDDM Muenchen"});
    new QTreeWidgetItem(airport, {longName});
    tree->expandAll();
    (new QVBoxLayout(frame))->addWidget(wholeRows ? HoldWithWholeRows(tree) : tree);
    return tree;
}

QAbstractItemView* TreeOfAirportsAndCharts(QWidget& window, const QString& longName) {
    return AirportTreeInAFrame(window, longName, false);
}

// The catalogue dialogs are tool windows of a fixed size.
QAbstractItemView* FixedTreeOfAirportsAndCharts(QWidget& window, const QString& longName) {
    QAbstractItemView* tree = AirportTreeInAFrame(window, longName, false);
    window.setFixedSize(window.sizeHint());
    return tree;
}

// The same at a designed size narrower than the long name, its tree held in whole rows.
QAbstractItemView* FixedTreeHeldInWholeRows(QWidget& window, const QString& longName) {
    QAbstractItemView* tree = AirportTreeInAFrame(window, longName, true);
    window.setFixedSize(QSize(300, 400).expandedTo(window.minimumSizeHint()));
    return tree;
}

const ListWindowCase kListWindows[] = {
    {"list beside a description", ListBesideADescription},
    {"list above the buttons", ListAboveButtons},
    {"tree of airports and charts", TreeOfAirportsAndCharts},
    {"fixed window's tree of airports and charts", FixedTreeOfAirportsAndCharts},
    {"fixed window's tree held in whole rows", FixedTreeHeldInWholeRows},
};

TEST(TextBoxRoom, AWindowWidensUntilItsListsShowTheirNamesWhole) {
    testing::EnsureQtApplication();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QString longName = "Eigene Alpen Szenerie Werdenfels Zugspitze und Karwendel";
    for (const ListWindowCase& c : kListWindows) {
        SCOPED_TRACE(c.name);
        QDialog window;
        QAbstractItemView* list = c.build(window, longName);
        window.adjustSize();
        WidenForTexts(&window);
        window.show();
        QApplication::processEvents();
        EXPECT_TRUE(RowsWhole(*list))
            << list->viewport()->width() << " of " << list->sizeHintForColumn(0);
        EXPECT_TRUE(available.contains(SeenFrameGeometry(&window)));
        window.hide();

        // A name longer than the screen's width: the window as wide as the screen.
        QDialog endless;
        c.build(endless, QString(300, QLatin1Char('W')));
        endless.adjustSize();
        WidenForTexts(&endless);
        EXPECT_EQ(FrameSizeFor(&endless, endless.size()).width(), available.width());
    }
}

// A list of names beside a column that gives its width to them, as the area chooser lays out
// its description: the column keeps its width while the window can widen for the names, narrows
// down to its least for a name the screen has room for only so, and has its width back once the
// names leave it room.
TEST(TextBoxRoom, AColumnBesideTheNamesGivesThemItsWidthOnlyWhereTheWindowCanWidenNoMore) {
    testing::EnsureQtApplication();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog window;
    auto* row = new QHBoxLayout(&window);
    auto* list = new QListWidget;
    list->addItem("Demo World");
    auto* column = new QWidget;
    auto* description = new QGroupBox("Description");
    (new QVBoxLayout(description))->addWidget(new QPlainTextEdit("An area of the Alps"));
    auto* inColumn = new QVBoxLayout(column);
    inColumn->setContentsMargins(0, 0, 0, 0);
    inColumn->addWidget(description);
    row->addWidget(list, 1);
    row->addWidget(column);
    GiveWidthToTexts(column);
    window.resize(440, 260);
    WidenForTexts(&window);
    const int designed = column->width();
    ASSERT_GT(designed, column->minimumSizeHint().width()) << "the column has nothing to give";
    EXPECT_EQ(window.width(), 440) << "short names leave the window as it is";

    // The longest name the rows have room for with the column at its least.
    const int chrome = list->width() - list->viewport()->width();
    const int room = available.width() -
                     (FrameSizeFor(&window, window.size()) - window.size()).width() -
                     (window.minimumSizeHint().width() - list->minimumSizeHint().width()) - chrome;
    QString name = "W";
    const auto needs = [&](const QString& text) {
        list->item(0)->setText(text);
        return list->sizeHintForColumn(0);
    };
    while (needs(name + "W") <= room) name += "W";
    ASSERT_GT(needs(name), room - (designed - column->minimumSizeHint().width()))
        << "a name whole with the column at its first width";
    WidenForTexts(&window);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(RowsWhole(*list)) << list->viewport()->width() << " of " << needs(name)
                                  << ", the column " << column->width() << " wide";
    EXPECT_EQ(FrameSizeFor(&window, window.size()).width(), available.width());

    // Short names again: the column takes its width back.
    list->item(0)->setText("Demo World");
    WidenForTexts(&window);
    QApplication::processEvents();
    EXPECT_EQ(column->width(), designed);
    window.hide();
}

// A window the window manager maximised keeps the size it gave it: a text that would widen the
// window at its normal size leaves it as it is, maximised.
TEST(TextBoxRoom, AMaximisedWindowKeepsTheSizeTheWindowManagerGaveIt) {
    testing::EnsureQtApplication();
    QDialog window;
    QAbstractItemView* list = ListAboveButtons(window, "Demo World");
    window.show();
    QWindow* handle = window.windowHandle();
    handle->setGeometry(window.screen()->availableGeometry());
    handle->setWindowStates(Qt::WindowMaximized);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return window.isMaximized(); }));
    const QRect maximised = window.geometry();
    static_cast<QListWidget*>(list)->addItem(QString(300, QLatin1Char('W')));
    auto* box = new QLineEdit(QString(300, QLatin1Char('W')));
    window.layout()->addWidget(box);
    WidenForTexts(&window);
    WidenForText(&window, *box, box->text() + "W");
    QApplication::processEvents();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.geometry(), maximised);
    EXPECT_EQ(window.geometry(), handle->geometry());
}

}  // namespace
}  // namespace vp
