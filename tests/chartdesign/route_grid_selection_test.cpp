// SPDX-License-Identifier: GPL-3.0-or-later
// The en-route window's grid selection under the mouse, on a route built over the demo world's
// airways from the menus of a real main window: the grid shows the rows Remove Route takes, a
// click, a shift-click or a drag select them (a drag only rows the pilot sees: the rows the
// pointer crossed while the grid stays still, and with the pointer held above or below the grid
// the rows it scrolls into view one by one), and Remove Route is enabled only on a run of route
// fixes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "demo_design_steps.h"
#include "demo_main_rig.h"
#include "tools/designsteps/design_steps.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

constexpr int kRouteTab = 2;

// An en-route chart from Zurich to London with the airway route built on its row 3 ("WP/2"),
// all through the mouse; the route tab shown.
struct RouteOnTheGrid {
    DemoMainRig rig;
    EnRouteDesignWindow* w = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton *build = nullptr, *remove = nullptr;

    bool Open(std::string* error) {
        if (!rig.Start(error)) return false;
        w = demosteps::NewEnRoute(rig, "LSZH", "EGLL");
        if (!w) {
            *error = "no en-route chart LSZH - EGLL";
            return false;
        }
        grid = w->findChild<QTableWidget*>("G_Fix");
        build = w->findChild<QPushButton*>("CB_BuildAutoRoute");
        remove = w->findChild<QPushButton*>("CB_DelRoute");
        QTabBar* tabs = w->findChild<QTabWidget*>("TAB_Main")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kRouteTab).center());
        return true;
    }
    // The centre of a data row (1 = the first) in the grid's viewport, scrolled into view as
    // the pilot would.
    QPoint RowPoint(int32_t row) {
        grid->scrollToItem(grid->item(row - 1, 0));
        return grid->visualItemRect(grid->item(row - 1, 1)).center();
    }
    void Click(int32_t row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, RowPoint(row));
    }
    void Drag(int32_t from, int32_t to) {
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, RowPoint(from));
        for (int32_t r = from + (to > from ? 1 : -1); r != to + (to > from ? 1 : -1);
             r += to > from ? 1 : -1)
            QTest::mouseMove(grid->viewport(), grid->visualItemRect(grid->item(r - 1, 1)).center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {},
                            grid->visualItemRect(grid->item(to - 1, 1)).center());
    }
    // The data rows the grid shows selected, from 1.
    std::vector<int32_t> ShownSelected() const {
        std::vector<int32_t> rows;
        for (const QModelIndex& i : grid->selectionModel()->selectedRows())
            rows.push_back(i.row() + 1);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::vector<std::string> Idents() { return designsteps::GridIdents(*w); }
    // The first and last data rows the grid shows, whole or in part.
    std::pair<int32_t, int32_t> InView() const {
        const int height = grid->viewport()->height();
        const int last = grid->rowAt(height - 1);
        return {grid->rowAt(0) + 1, last < 0 ? grid->rowCount() : last + 1};
    }
    // The pilot's mouse wheel turned over the grid until it is at its top (up) or end.
    void WheelTo(bool up) {
        QScrollBar* bar = grid->verticalScrollBar();
        const QPointF at(10, 10);
        for (int i = 0; i < 50 && bar->value() != (up ? bar->minimum() : bar->maximum()); ++i) {
            QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(),
                              QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &wheel);
        }
    }
    // Builds the route on row 3; the number of fixes it inserted before "WP/2"'s successor.
    int32_t BuildOnRow3() {
        Click(3);
        if (!build->isEnabled()) return 0;
        QTest::mouseClick(build, Qt::LeftButton);
        return static_cast<int32_t>(Idents().size()) - 4;
    }
};

std::vector<int32_t> Rows(int32_t first, int32_t last) {
    std::vector<int32_t> rows;
    for (int32_t r = first; r <= last; ++r) rows.push_back(r);
    return rows;
}

// The idents without rows first .. last, the automatic names ("WP/" and their number, which
// follows the fix's position) as "WP/".
std::vector<std::string> Without(std::vector<std::string> ids, int32_t first, int32_t last) {
    if (last >= first) ids.erase(ids.begin() + (first - 1), ids.begin() + last);
    for (std::string& id : ids)
        if (id.rfind("WP/", 0) == 0) id = "WP/";
    return ids;
}

TEST(RouteGridSelection, BuildRouteShowsTheNewFixesSelectedAndRemoveRouteTakesExactlyThem) {
    RouteOnTheGrid t;
    std::string error;
    ASSERT_TRUE(t.Open(&error)) << error;
    const std::vector<std::string> before = t.Idents();
    ASSERT_EQ(before.size(), 4u);
    const int32_t n = t.BuildOnRow3();
    ASSERT_GE(n, 3);
    const std::vector<std::string> route = t.Idents();
    // The new fixes are rows 3 .. n + 2: the grid shows all of them selected, the tabs the last.
    EXPECT_EQ(t.ShownSelected(), Rows(3, n + 2));
    EXPECT_EQ(t.w->Controls().Grid.Row, n + 2);
    EXPECT_EQ(t.w->Controls().Grid.RowSel, 3);
    EXPECT_EQ(t.w->findChild<QLineEdit*>("T_AutoRouteTo")->text().toStdString(), route[n + 1]);
    ASSERT_TRUE(t.remove->isEnabled());

    QTest::mouseClick(t.remove, Qt::LeftButton);
    const std::vector<std::string> after = t.Idents();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], "LSZH");
    EXPECT_EQ(after[1], "WP/1");
    EXPECT_EQ(after[3], "EGLL");
    for (int32_t r = 3; r <= n + 2; ++r)
        EXPECT_EQ(std::count(after.begin(), after.end(), route[r - 1]), 0) << route[r - 1];
    EXPECT_EQ(t.ShownSelected(), Rows(3, 3));
    demosteps::CloseWithoutSaving(t.rig, t.w);
}

TEST(RouteGridSelection, AShiftClickOrADraggedRangeIsRemovedWhole) {
    RouteOnTheGrid t;
    std::string error;
    ASSERT_TRUE(t.Open(&error)) << error;
    const int32_t n = t.BuildOnRow3();
    ASSERT_GE(n, 6);
    const std::vector<std::string> route = t.Idents();

    // Click row 4, shift-click row 7 where it was seen before the click: rows 4 .. 7 selected,
    // the tabs stay on row 4.
    const QPoint at4 = t.RowPoint(4);
    const QPoint at7 = t.grid->visualItemRect(t.grid->item(6, 1)).center();
    ASSERT_TRUE(t.grid->viewport()->rect().contains(at7));
    QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, {}, at4);
    QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, at7);
    EXPECT_EQ(t.ShownSelected(), Rows(4, 7));
    EXPECT_EQ(t.w->Controls().Grid.Row, 4);
    EXPECT_EQ(t.w->Controls().Grid.RowSel, 7);
    EXPECT_EQ(t.w->findChild<QLineEdit*>("T_AutoRouteTo")->text().toStdString(), route[3]);
    ASSERT_TRUE(t.remove->isEnabled());
    QTest::mouseClick(t.remove, Qt::LeftButton);
    const std::vector<std::string> shorter = t.Idents();
    EXPECT_EQ(Without(shorter, 0, -1), Without(route, 4, 7));

    // Dragged upwards from row 5 to row 3: rows 3 .. 5 go.
    t.Drag(5, 3);
    EXPECT_EQ(t.ShownSelected(), Rows(3, 5));
    EXPECT_EQ(t.w->Controls().Grid.Row, 5);
    EXPECT_EQ(t.w->Controls().Grid.RowSel, 3);
    ASSERT_TRUE(t.remove->isEnabled());
    QTest::mouseClick(t.remove, Qt::LeftButton);
    EXPECT_EQ(Without(t.Idents(), 0, -1), Without(shorter, 3, 5));
    demosteps::CloseWithoutSaving(t.rig, t.w);
}

// Scrolled to the top, the pilot presses on the row above the first one the grid shows only in
// part and drags up two rows: the grid stays still while the button is held, so the three rows
// the pointer crossed are selected, and after the release it stays where the pilot saw them.
// Remove Route takes those three.
TEST(RouteGridSelection, ADragAbovePartlyShownRowsSelectsTheRowsThePointerCrossed) {
    RouteOnTheGrid t;
    std::string error;
    ASSERT_TRUE(t.Open(&error)) << error;
    const int32_t n = t.BuildOnRow3();
    const std::vector<std::string> route = t.Idents();
    t.grid->scrollToTop();
    // The first row shown in part (from 1): it starts in view and ends below it.
    const int height = t.grid->viewport()->height();
    int32_t partly = 0;
    for (int r = 0; r < t.grid->rowCount() && partly == 0; ++r)
        if (t.grid->rowViewportPosition(r) + t.grid->rowHeight(r) > height) partly = r + 1;
    ASSERT_GT(partly, 0);
    ASSERT_LT(t.grid->rowViewportPosition(partly - 1), height);
    const int32_t pressed = partly - 1, reached = partly - 3;
    // A run of route fixes after the first new one, which Remove Route takes.
    ASSERT_GE(reached, 4);
    ASSERT_LE(pressed, n + 2);
    auto at = [&](int32_t row) {
        return t.grid->visualItemRect(t.grid->item(row - 1, 1)).center();
    };
    const QPoint press = at(pressed), over = at(pressed - 1), release = at(reached);

    QTest::mousePress(t.grid->viewport(), Qt::LeftButton, {}, press);
    EXPECT_EQ(t.grid->rowAt(0), 0);  // not scrolled under the held button
    QTest::mouseMove(t.grid->viewport(), over);
    QTest::mouseMove(t.grid->viewport(), release);
    EXPECT_EQ(t.grid->rowAt(0), 0);
    QTest::mouseRelease(t.grid->viewport(), Qt::LeftButton, {}, release);
    EXPECT_EQ(t.ShownSelected(), Rows(reached, pressed));
    EXPECT_EQ(t.w->Controls().Grid.Row, pressed);
    EXPECT_EQ(t.w->Controls().Grid.RowSel, reached);
    // Released: the grid stays still, every selected row in view, and the window's state
    // knows the rows shown, so the next click lands where the pilot sees.
    EXPECT_EQ(t.grid->rowAt(0), 0);
    EXPECT_EQ(t.w->Controls().Grid.TopRow, 1);
    EXPECT_LE(t.InView().first, reached);
    EXPECT_GE(t.InView().second, pressed);

    ASSERT_TRUE(t.remove->isEnabled());
    QTest::mouseClick(t.remove, Qt::LeftButton);
    EXPECT_EQ(Without(t.Idents(), 0, -1), Without(route, reached, pressed));
    demosteps::CloseWithoutSaving(t.rig, t.w);
}

// The pilot presses on a route fix and drags out of the grid, above it (over the destination
// box) with the grid wheeled to its end, or below it with the grid at its top. Released at once,
// the selection ends at the edge row shown; held, the grid scrolls one row at a time and the
// selection follows, so its moving end is always in view and every row it takes was shown.
// The release leaves the grid as it is; Remove Route takes exactly the rows selected.
TEST(RouteGridSelection, ADragOutOfTheGridSelectsOnlyRowsShownAndScrollsRowByRow) {
    struct Case {
        const char* name;
        bool up;
        int32_t held;  // rows scrolled into view before the release
    };
    const Case cases[] = {
        {"above the grid, released at once", true, 0},
        {"above the grid, held for two rows", true, 2},
        {"below the grid, released at once", false, 0},
        {"below the grid, held for two rows", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteOnTheGrid t;
        std::string error;
        ASSERT_TRUE(t.Open(&error)) << error;
        const int32_t n = t.BuildOnRow3();
        const std::vector<std::string> route = t.Idents();
        t.WheelTo(!c.up);  // the rows beyond the edge the pointer leaves by out of view
        const auto [first, last] = t.InView();
        ASSERT_GT(last - first, 4);
        // Rows out of view beyond the edge the pointer leaves by.
        ASSERT_GT(c.up ? first - 1 : t.grid->rowCount() - last, c.held + 1);
        // Pressed well inside; the rows the drag may reach are route fixes Remove Route takes.
        const int32_t pressed = c.up ? last - 2 : first + 3;
        const int32_t edge = c.up ? first : last;
        const int32_t end = c.up ? edge - c.held : edge + c.held;
        ASSERT_GE(std::min(end, pressed), 4);
        ASSERT_LE(std::max(end, pressed), n + 2);

        QWidget* view = t.grid->viewport();
        QTest::mousePress(view, Qt::LeftButton, {},
                          t.grid->visualItemRect(t.grid->item(pressed - 1, 1)).center());
        const QPoint outside(view->width() / 2, c.up ? -15 : view->height() + 15);
        QTest::mouseMove(view, outside);
        // Out of the grid: the edge row shown, the grid not yet scrolled.
        EXPECT_EQ(t.w->Controls().Grid.RowSel, edge);
        EXPECT_EQ(t.InView(), std::make_pair(first, last));
        // Held there: row after row comes into view with the selection's end on it.
        bool endShown = true;
        std::vector<int32_t> shown;
        ASSERT_TRUE(testing::RunEventsUntil([&] {
            const int32_t rowSel = t.w->Controls().Grid.RowSel;
            const auto [top, bottom] = t.InView();
            endShown = endShown && rowSel >= top && rowSel <= bottom;
            for (int32_t r = top; r <= bottom; ++r) shown.push_back(r);
            return rowSel == end;
        }));
        const std::pair<int32_t, int32_t> atRelease = t.InView();
        QTest::mouseRelease(view, Qt::LeftButton, {}, outside);
        EXPECT_TRUE(endShown);
        EXPECT_EQ(t.ShownSelected(), Rows(std::min(end, pressed), std::max(end, pressed)));
        for (int32_t r : t.ShownSelected())
            EXPECT_TRUE(r >= first && r <= last ||
                        std::find(shown.begin(), shown.end(), r) != shown.end())
                << "row " << r << " never shown";
        EXPECT_EQ(t.InView(), atRelease);  // the release scrolls nothing
        if (c.held > 0) {
            // Scrolled row by row: the end row the last one shown whole at the grid's edge.
            auto whole = [&](int32_t row) {
                const int top = t.grid->rowViewportPosition(row - 1);
                return top >= 0 && top + t.grid->rowHeight(row - 1) <= view->height();
            };
            EXPECT_TRUE(whole(end));
            EXPECT_FALSE(whole(c.up ? end - 1 : end + 1));
        }

        ASSERT_TRUE(t.remove->isEnabled());
        QTest::mouseClick(t.remove, Qt::LeftButton);
        EXPECT_EQ(Without(t.Idents(), 0, -1),
                  Without(route, std::min(end, pressed), std::max(end, pressed)));
        demosteps::CloseWithoutSaving(t.rig, t.w);
    }
}

TEST(RouteGridSelection, RemoveRouteEnabledOnlyOnARunOfRouteFixes) {
    RouteOnTheGrid t;
    std::string error;
    ASSERT_TRUE(t.Open(&error)) << error;
    const int32_t n = t.BuildOnRow3();
    ASSERT_GE(n, 3);
    const int32_t rows = n + 4;  // departure, WP/1, the new fixes, the last route fix, destination
    struct Case {
        const char* name;
        int32_t click, shiftClick;  // 0: no shift-click
        bool remove;
    };
    const Case cases[] = {
        {"all new fixes", 3, n + 2, true},
        {"all new fixes, selected upwards", n + 2, 3, true},
        {"the first new fix alone", 3, 0, false},
        {"the second new fix alone", 4, 0, true},
        {"the last new fix alone", n + 2, 0, true},
        {"from WP/1", 2, 4, false},
        {"into the last route fix", 4, rows - 1, false},
        {"the last route fix alone", rows - 1, 0, false},
        {"the departure", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.Click(c.click);
        if (c.shiftClick > 0) t.Click(c.shiftClick, Qt::ShiftModifier);
        const int32_t last = c.shiftClick > 0 ? c.shiftClick : c.click;
        EXPECT_EQ(t.ShownSelected(), Rows(std::min(c.click, last), std::max(c.click, last)));
        EXPECT_EQ(t.remove->isEnabled(), c.remove);
    }
    EXPECT_EQ(static_cast<int32_t>(t.Idents().size()), rows);  // nothing removed
    demosteps::CloseWithoutSaving(t.rig, t.w);
}

}  // namespace
}  // namespace vp
