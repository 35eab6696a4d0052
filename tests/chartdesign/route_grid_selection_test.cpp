// SPDX-License-Identifier: GPL-3.0-or-later
// The en-route window's grid selection under the mouse and the keys, on a route built over the
// demo world's airways from the menus of a real main window: the grid shows the rows Remove
// Route takes, a click, a shift-click, a drag or shift with the arrow keys select them (only rows
// the pilot sees: a drag takes the rows the pointer crossed while the grid stays still, and with
// the pointer held above or below the grid the rows it scrolls into view one by one; the keys
// scroll the grid to the row they reach), the selection's moving end always shown whole, and
// Remove Route is enabled only on a run of route fixes.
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

// An en-route chart from Zurich to London with the airway route built on its row 3 ("WP/2"),
// all through the mouse; the route tab shown.
struct RouteOnTheGrid {
    DemoMainRig rig;
    EnRouteDesignWindow* w = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton *build = nullptr, *remove = nullptr;
    int32_t built = 0;               // the fixes Build Route inserted (OpenWithRoute)
    std::vector<std::string> route;  // the grid's fixes after it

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
    // Whether the grid shows a data row (from 1) whole: its ident can be read.
    bool Whole(int32_t row) const {
        if (row < 1 || row > grid->rowCount()) return false;
        const int top = grid->rowViewportPosition(row - 1);
        return top >= 0 && top + grid->rowHeight(row - 1) <= grid->viewport()->height();
    }
    // The first and last data rows the grid shows whole.
    std::pair<int32_t, int32_t> WholeInView() const {
        auto [first, last] = InView();
        if (!Whole(first)) ++first;
        if (!Whole(last)) --last;
        return {first, last};
    }
    // Shift and an arrow key, pressed on the widget that has the keyboard (the grid the pilot
    // clicked).
    void ShiftArrow(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : grid, key, Qt::ShiftModifier);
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
    // Opened with the route built on row 3 (three fixes or more), its fixes kept in `route`.
    bool OpenWithRoute(std::string* error) {
        if (!Open(error)) return false;
        built = BuildOnRow3();
        route = Idents();
        if (built >= 3) return true;
        *error = "Build Route on row 3 inserted fewer than three fixes";
        return false;
    }
    // Remove Route, clicked: the grid is left with the fixes it had before, less rows first ..
    // last.
    void RemoveRouteLeaves(const std::vector<std::string>& before, int32_t first, int32_t last) {
        ASSERT_TRUE(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(Without(Idents(), 0, -1), Without(before, first, last));
    }
    // Builds the route on row 3; the number of fixes it inserted before "WP/2"'s successor.
    int32_t BuildOnRow3() {
        Click(3);
        if (!build->isEnabled()) return 0;
        QTest::mouseClick(build, Qt::LeftButton);
        return static_cast<int32_t>(Idents().size()) - 4;
    }
};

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
    t.RemoveRouteLeaves(route, 4, 7);
    const std::vector<std::string> shorter = t.Idents();

    // Dragged upwards from row 5 to row 3: rows 3 .. 5 go.
    t.Drag(5, 3);
    EXPECT_EQ(t.ShownSelected(), Rows(3, 5));
    EXPECT_EQ(t.w->Controls().Grid.Row, 5);
    EXPECT_EQ(t.w->Controls().Grid.RowSel, 3);
    t.RemoveRouteLeaves(shorter, 3, 5);
    demosteps::CloseWithoutSaving(t.rig, t.w);
}

// Scrolled to the top, the pilot presses on the row above the first one the grid shows only in
// part and drags up two rows: the grid stays still while the button is held, so the three rows
// the pointer crossed are selected, and after the release it stays where the pilot saw them.
// Remove Route takes those three.
TEST(RouteGridSelection, ADragAbovePartlyShownRowsSelectsTheRowsThePointerCrossed) {
    RouteOnTheGrid t;
    std::string error;
    ASSERT_TRUE(t.OpenWithRoute(&error)) << error;
    const int32_t n = t.built;
    const std::vector<std::string>& route = t.route;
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

    t.RemoveRouteLeaves(route, reached, pressed);
    demosteps::CloseWithoutSaving(t.rig, t.w);
}

// The pilot presses on a route fix and drags out of the grid, above it (over the destination
// box) with the grid wheeled to its end, or below it with the grid at its top; either way the
// edge the pointer leaves by cuts a row. Released at once, the selection ends at the edge row
// shown whole, not on the cut one; held, the grid scrolls one row at a time and the selection
// follows, so its moving end is always shown whole and every row it takes was shown. The
// release leaves the grid as it is; Remove Route takes exactly the rows selected.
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
        ASSERT_TRUE(t.OpenWithRoute(&error)) << error;
        const int32_t n = t.built;
        const std::vector<std::string>& route = t.route;
        t.WheelTo(!c.up);  // the rows beyond the edge the pointer leaves by out of view
        const auto [first, last] = t.WholeInView();
        ASSERT_GT(last - first, 4);
        // Rows not shown whole beyond the edge the pointer leaves by, the first of them cut.
        ASSERT_GT(c.up ? first - 1 : t.grid->rowCount() - last, c.held + 1);
        ASSERT_EQ(c.up ? t.InView().first : t.InView().second, c.up ? first - 1 : last + 1);
        // Pressed well inside; the rows the drag may reach are route fixes Remove Route takes.
        const int32_t pressed = c.up ? last - 2 : first + 3;
        const int32_t edge = c.up ? first : last;
        const int32_t end = c.up ? edge - c.held : edge + c.held;
        ASSERT_GE(std::min(end, pressed), 4);
        ASSERT_LE(std::max(end, pressed), n + 2);

        QWidget* view = t.grid->viewport();
        QTest::mousePress(view, Qt::LeftButton, {},
                          t.grid->visualItemRect(t.grid->item(pressed - 1, 1)).center());
        const std::pair<int32_t, int32_t> inView = t.InView();
        const QPoint outside(view->width() / 2, c.up ? -15 : view->height() + 15);
        QTest::mouseMove(view, outside);
        // Out of the grid: the edge row shown whole, the grid not yet scrolled.
        EXPECT_EQ(t.w->Controls().Grid.RowSel, edge);
        EXPECT_EQ(t.InView(), inView);
        // Held there: row after row comes into view whole with the selection's end on it.
        bool endShown = true;
        std::vector<int32_t> shown;
        ASSERT_TRUE(testing::RunEventsUntil([&] {
            const int32_t rowSel = t.w->Controls().Grid.RowSel;
            const auto [top, bottom] = t.WholeInView();
            endShown = endShown && t.Whole(rowSel);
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
            EXPECT_TRUE(t.Whole(end));
            EXPECT_FALSE(t.Whole(c.up ? end - 1 : end + 1));
        }

        t.RemoveRouteLeaves(route, std::min(end, pressed), std::max(end, pressed));
        demosteps::CloseWithoutSaving(t.rig, t.w);
    }
}

// The pilot clicks a route fix and holds shift while he presses an arrow key again and again,
// down from the grid's top or up from its end, past the row the grid's edge cuts and on into the
// rows out of view: after each key the selection's new end is shown whole (the grid scrolled
// the least to it), so every row Remove Route then takes was shown.
TEST(RouteGridSelection, ShiftAndAnArrowKeyShowTheNewEndWhole) {
    struct Case {
        const char* name;
        bool down;
    };
    const Case cases[] = {{"down from the top", true}, {"up from the end", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteOnTheGrid t;
        std::string error;
        ASSERT_TRUE(t.OpenWithRoute(&error)) << error;
        t.WheelTo(c.down);
        const auto [first, last] = t.WholeInView();
        // The edge the keys go past cuts a row; two rows past it are out of view.
        ASSERT_EQ(c.down ? t.InView().second : t.InView().first, c.down ? last + 1 : first - 1);
        // Clicked where the click scrolls nothing (the row after it shown whole).
        const int32_t clicked = c.down ? std::min<int32_t>(5, last - 1) : first + 1;
        const int32_t end = c.down ? last + 2 : first - 2;
        const int32_t presses = c.down ? end - clicked : clicked - end;
        ASSERT_GE(std::min(clicked, end), 4);  // route fixes, which Remove Route takes
        ASSERT_LE(std::max(clicked, end), t.built + 2);
        ASSERT_GE(presses, 3);

        QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, {},
                          t.grid->visualItemRect(t.grid->item(clicked - 1, 1)).center());
        ASSERT_EQ(t.WholeInView(), std::make_pair(first, last));
        std::vector<int32_t> seen = Rows(first, last);
        for (int32_t i = 1; i <= presses; ++i) {
            SCOPED_TRACE(i);
            t.ShiftArrow(c.down ? Qt::Key_Down : Qt::Key_Up);
            const int32_t rowSel = c.down ? clicked + i : clicked - i;
            EXPECT_EQ(t.w->Controls().Grid.Row, clicked);
            EXPECT_EQ(t.w->Controls().Grid.RowSel, rowSel);
            EXPECT_EQ(t.ShownSelected(),
                      Rows(std::min(clicked, rowSel), std::max(clicked, rowSel)));
            EXPECT_TRUE(t.Whole(rowSel));
            // Scrolled the least: the end is the edge row shown whole once it left the view.
            if (c.down ? rowSel > last : rowSel < first)
                EXPECT_FALSE(t.Whole(c.down ? rowSel + 1 : rowSel - 1));
            const auto [top, bottom] = t.WholeInView();
            for (int32_t r = top; r <= bottom; ++r) seen.push_back(r);
        }
        for (int32_t r : t.ShownSelected())
            EXPECT_NE(std::find(seen.begin(), seen.end(), r), seen.end())
                << "row " << r << " never shown whole";

        t.RemoveRouteLeaves(t.route, std::min(clicked, end), std::max(clicked, end));
        demosteps::CloseWithoutSaving(t.rig, t.w);
    }
}

// With the grid wheeled to its end its top row is cut. The pilot presses on a route fix and
// drags onto the cut row: the selection ends on the row below it, which is shown whole, and the
// grid holds still; held there, the grid scrolls the cut row whole and the selection takes it.
TEST(RouteGridSelection, ADragOntoARowTheEdgeCutsEndsOnARowShownWhole) {
    RouteOnTheGrid t;
    std::string error;
    ASSERT_TRUE(t.OpenWithRoute(&error)) << error;
    t.WheelTo(false);
    const auto [first, last] = t.WholeInView();
    const std::pair<int32_t, int32_t> inView = t.InView();
    ASSERT_EQ(inView.first, first - 1);  // the cut row
    const int32_t pressed = last - 2;
    ASSERT_GE(first - 1, 4);
    ASSERT_LE(pressed, t.built + 2);

    QWidget* view = t.grid->viewport();
    QTest::mousePress(view, Qt::LeftButton, {},
                      t.grid->visualItemRect(t.grid->item(pressed - 1, 1)).center());
    const QRect cut = t.grid->visualItemRect(t.grid->item(first - 2, 1));
    ASSERT_GT(cut.bottom(), 0);
    QTest::mouseMove(view, QPoint(cut.center().x(), cut.bottom() / 2));
    EXPECT_EQ(t.w->Controls().Grid.RowSel, first);
    EXPECT_EQ(t.ShownSelected(), Rows(first, pressed));
    EXPECT_EQ(t.InView(), inView);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return t.w->Controls().Grid.RowSel == first - 1; }));
    EXPECT_TRUE(t.Whole(first - 1));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(cut.center().x(), cut.bottom() / 2));
    EXPECT_EQ(t.ShownSelected(), Rows(first - 1, pressed));
    EXPECT_TRUE(t.Whole(first - 1));

    t.RemoveRouteLeaves(t.route, first - 1, pressed);
    demosteps::CloseWithoutSaving(t.rig, t.w);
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
