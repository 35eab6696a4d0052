// SPDX-License-Identifier: GPL-3.0-or-later
// Extras > List Aeronautical Info on the demo world: the list shows the map as it was when it
// was filled and changes only by Refresh. A row chosen with the mouse stays listed and chosen,
// with Center and Details on, while the map zooms out and while the main window or the list
// itself is minimised and restored (the list, a window the main window owns, hidden and shown
// with it as a window manager does); Refresh then lists the view now shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <ostream>
#include <string>
#include <vector>

#include "mainwindow/ui/aero_info_model.h"
#include "mainwindow/ui/aero_info_window.h"
#include "tests/app/shown_demo_program.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/window_manager_states.h"

namespace vp {
namespace {

// What the list shows: its keys in order, the chosen one and the two buttons it enables.
struct ListShown {
    std::vector<std::string> keys;
    std::string chosen;
    bool center = false, details = false;
    bool operator==(const ListShown&) const = default;
};

void PrintTo(const ListShown& s, std::ostream* os) {
    *os << s.keys.size() << " rows, chosen '" << s.chosen << "', Center "
        << (s.center ? "on" : "off") << ", Details " << (s.details ? "on" : "off");
}

ListShown Shown(const AeroInfoWindow& list) {
    ListShown s;
    for (int row = 0; row < list.Model().rowCount(); ++row)
        s.keys.push_back(list.Model().Row(row).Key);
    s.chosen = list.SelectedKey();
    s.center = list.CenterButton()->isEnabled();
    s.details = list.DetailsButton()->isEnabled();
    return s;
}

// Counts the events of a type the widget gets while it lives.
class EventCounter : public QObject {
  public:
    EventCounter(QWidget& widget, QEvent::Type type, int& count)
        : widget_(widget), type_(type), count_(count) {
        widget_.installEventFilter(this);
    }
    ~EventCounter() override { widget_.removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &widget_ && event->type() == type_) ++count_;
        return false;
    }

  private:
    QWidget& widget_;
    QEvent::Type type_;
    int& count_;
};

class AeroInfoListKeeps : public testing::ShownDemoProgram {
  protected:
    // Minimised and restored as the window manager does it, each state waited for.
    static bool MinimiseAndRestore(QWidget& w) {
        w.showMinimized();
        if (!testing::RunEventsUntil([&] { return w.isMinimized(); })) return false;
        w.showNormal();
        return testing::RunEventsUntil([&] { return !w.isMinimized() && w.isVisible(); });
    }
};

TEST_F(AeroInfoListKeeps, MinimiseAndRestoreKeepRowsAndChoice) {
    main->RunMenuItem("MnuExtrasShow");
    auto* list = main->findChild<AeroInfoWindow*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ASSERT_GT(list->Model().rowCount(), 3);

    // The third row clicked.
    QTreeView* view = list->List();
    const QRect third = view->visualRect(list->Model().index(2, 0));
    ASSERT_TRUE(third.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    const ListShown chosen = Shown(*list);
    ASSERT_EQ(chosen.chosen, list->Model().Row(2).Key);
    ASSERT_TRUE(chosen.center && chosen.details);

    // Zoomed out, the map shows more than the list holds.
    main->RunMenuItem("MnuViewZoomOut");
    main->RunMenuItem("MnuViewZoomOut");
    EXPECT_EQ(Shown(*list), chosen) << "after zooming out";

    // The window manager hides the list with the main window and shows it again with it.
    int listShows = 0;
    EventCounter shows(*list, QEvent::Show, listShows);
    ASSERT_TRUE(testing::MinimiseAndRestoreWithOwnedWindows(*main));
    EXPECT_GE(listShows, 1) << "the list was not shown again with the main window";
    EXPECT_EQ(Shown(*list), chosen) << "after the main window was minimised";
    ASSERT_TRUE(MinimiseAndRestore(*list));
    EXPECT_EQ(Shown(*list), chosen) << "after the list was minimised";

    // Refresh lists the view now shown, the chosen row still chosen.
    QTest::mouseClick(list->RefreshButton(), Qt::LeftButton);
    const ListShown refreshed = Shown(*list);
    EXPECT_GT(refreshed.keys.size(), chosen.keys.size());
    EXPECT_EQ(refreshed.chosen, chosen.chosen);
    list->close();
}

}  // namespace
}  // namespace vp
