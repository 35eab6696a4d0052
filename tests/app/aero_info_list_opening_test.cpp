// SPDX-License-Identifier: GPL-3.0-or-later
// The aeronautical information list opened from the toolbar's "lt" button on the demo world:
// each opening lists the rows by their first column (ID), whatever column the pilot sorted by
// before Finish closed it.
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

}  // namespace
}  // namespace vp
