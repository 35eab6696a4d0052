// SPDX-License-Identifier: GPL-3.0-or-later
// The aeronautical information list opened from the toolbar's "lt" button on the demo world:
// each opening lists the rows by their first column (ID), whatever column the pilot sorted by
// before Finish closed it; within one opening Refresh keeps the column the pilot sorted by and the
// row he chose.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <string>
#include <vector>

#include "mainwindow/ui/aero_info_model.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "tests/app/shown_demo_program.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

// One column of the list as the view shows it, top to bottom.
std::vector<std::string> ColumnShown(const QTreeView& view, int column) {
    std::vector<std::string> texts;
    const QAbstractItemModel& m = *view.model();
    for (int row = 0; row < m.rowCount(); ++row)
        texts.push_back(m.index(row, column).data().toString().toStdString());
    return texts;
}

// The keys of the rows in their order: which objects are listed where.
std::vector<std::string> KeysShown(const AeroInfoWindow& list) {
    std::vector<std::string> keys;
    for (int row = 0; row < list.Model().rowCount(); ++row)
        keys.push_back(list.Model().Row(row).Key);
    return keys;
}

class AeroInfoListOpening : public testing::ShownDemoProgram {
  protected:
    // The toolbar's "lt" button clicked with the mouse; the list it opens, once shown.
    AeroInfoWindow* ClickTheListButton() {
        QWidget* button = main->Toolbar().ButtonWidget("ListDet");
        if (!button || !button->isVisible() || !button->isEnabled()) return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        auto* list = main->findChild<AeroInfoWindow*>();
        if (!list || !testing::RunEventsUntil([&] { return list->isVisible(); })) return nullptr;
        return QTest::qWaitForWindowExposed(list) ? list : nullptr;
    }
    // A header of the list clicked with the mouse.
    static void ClickHeader(AeroInfoWindow& list, const char* caption) {
        QHeaderView* header = list.List()->header();
        int section = -1;
        for (int s = 0; s < header->count(); ++s)
            if (list.Model().headerData(s, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
                section = s;
        ASSERT_GE(section, 0) << caption;
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST_F(AeroInfoListOpening, EachOpeningListsByTheFirstColumn) {
    AeroInfoWindow* list = ClickTheListButton();
    ASSERT_NE(list, nullptr) << "the toolbar's list button opened no list";
    const QTreeView& view = *list->List();
    const std::vector<std::string> ids = ColumnShown(view, 0);
    ASSERT_GT(ids.size(), 10u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "the first opening is not by ID";
    const std::vector<std::string> firstOpening = KeysShown(*list);

    // Sorted by Type: the demo world's rows come in another order than by ID.
    ASSERT_NO_FATAL_FAILURE(ClickHeader(*list, "Type"));
    const std::vector<std::string> types = ColumnShown(view, 1);
    ASSERT_TRUE(std::is_sorted(types.begin(), types.end())) << "the Type header sorted nothing";
    const std::vector<std::string> byType = ColumnShown(view, 0);
    ASSERT_FALSE(std::is_sorted(byType.begin(), byType.end()))
        << "sorted by Type, the rows are still in ID order: the test shows nothing";

    // Finish, and the button again: the same rows, by ID again.
    QTest::mouseClick(list->FinishButton(), Qt::LeftButton);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return !list->isVisible(); }));
    AeroInfoWindow* again = ClickTheListButton();
    ASSERT_NE(again, nullptr) << "the list did not open again";
    const std::vector<std::string> idsAgain = ColumnShown(*again->List(), 0);
    EXPECT_TRUE(std::is_sorted(idsAgain.begin(), idsAgain.end()))
        << "opened again, the list keeps the order of the column sorted before";
    EXPECT_EQ(KeysShown(*again), firstOpening);
    again->close();
}

TEST_F(AeroInfoListOpening, RefreshKeepsThePilotsColumnAndRow) {
    AeroInfoWindow* list = ClickTheListButton();
    ASSERT_NE(list, nullptr) << "the toolbar's list button opened no list";
    QTreeView& view = *list->List();
    ASSERT_NO_FATAL_FAILURE(ClickHeader(*list, "Type"));
    const std::vector<std::string> typesBefore = ColumnShown(view, 1);
    std::vector<std::string> keysBefore = KeysShown(*list);
    const std::vector<std::string> ids = ColumnShown(view, 0);
    ASSERT_GT(ids.size(), 10u);
    ASSERT_FALSE(std::is_sorted(ids.begin(), ids.end()))
        << "sorted by Type, the rows are still in ID order: the test shows nothing";
    // A row in the middle clicked, as the pilot chooses one.
    const QModelIndex chosen = view.model()->index(static_cast<int>(ids.size() / 2), 0);
    view.scrollTo(chosen);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualRect(chosen).center());
    const std::string key = list->Model().Row(chosen.row()).Key;
    ASSERT_EQ(list->SelectedKey(), key) << "the click chose no row";

    QTest::mouseClick(list->RefreshButton(), Qt::LeftButton);
    // The same objects, by Type (rows of one type in any order).
    const std::vector<std::string> types = ColumnShown(view, 1);
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end()))
        << "refreshed, the list is no longer by Type";
    EXPECT_EQ(types, typesBefore);
    std::vector<std::string> keys = KeysShown(*list);
    std::sort(keys.begin(), keys.end());
    std::sort(keysBefore.begin(), keysBefore.end());
    EXPECT_EQ(keys, keysBefore) << "refreshed, other objects are listed";
    EXPECT_EQ(list->SelectedKey(), key) << "refreshed, the pilot's row is no longer chosen";
    list->close();
}

}  // namespace
}  // namespace vp
