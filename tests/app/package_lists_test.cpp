// SPDX-License-Identifier: GPL-3.0-or-later
// The flight package windows of the whole program, from the menus on the demo world: their lists
// lay out their columns by the list's width and show every airport and name whole on the screen
// they open on (CTest runs the suite on 1024 x 768 and on 1600 x 1000); while one is open the
// plan window saves nothing; a package of the other kind is named for what it is.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAction>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

#include "mainwindow/ui/main_menu_bar.h"
#include "packages/ui/export_flight_package_window.h"
#include "packages/ui/import_flight_package_window.h"
#include "packages/ui/scenery_package_windows.h"
#include "tests/app/menu_windows_tour.h"

namespace vp {
namespace {

template <typename Window>
Window* OpenWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<Window*>(w); found && found->isVisible()) return found;
    return nullptr;
}

class PackageLists : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget&) override { return {}; }

    std::filesystem::path PackagePath(const char* name) { return home.path() / "out" / name; }

    // The columns: "Type" as wide as "SSSTAR", "Airport" a third of the rest of the list's
    // width, "Destination/Name" the remainder; in a list too narrow for a third to hold the
    // widest airport, "Airport" as wide as that airport while the names keep their width.
    static void ExpectColumnWidths(QTreeWidget& list) {
        const int type = list.fontMetrics().horizontalAdvance("SSSTAR");
        const int rest = list.viewport()->width() - type;
        const QAbstractItemView& view = list;
        const int airports = view.sizeHintForColumn(0), names = view.sizeHintForColumn(2);
        const int airport =
            rest / 3 >= airports ? rest / 3 : std::max(rest / 3, std::min(airports, rest - names));
        EXPECT_EQ(list.columnWidth(1), type);
        EXPECT_EQ(list.columnWidth(0), airport);
        EXPECT_EQ(list.columnWidth(2), rest - airport);
    }
    // Every text of every row (with its icon and margins) fits its column, and the window lies
    // on the screen.
    static void ExpectNoTextCut(QTreeWidget& list) {
        ASSERT_GT(list.topLevelItemCount(), 0);
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.font = list.font();
        option.widget = &list;
        const int icon = list.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list);
        option.decorationSize = QSize(icon, icon);
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            for (int column = 0; column < 3; ++column) {
                const QModelIndex index = list.model()->index(row, column);
                const int needs = list.itemDelegate()->sizeHint(option, index).width();
                EXPECT_LE(needs, list.columnWidth(column))
                    << "row " << row << " column " << column << ": \""
                    << index.data().toString().toStdString() << "\"";
            }
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(SeenFrameGeometry(list.window())))
            << testing::RectText(SeenFrameGeometry(list.window())) << " on "
            << testing::RectText(screen);
    }
    static bool Enabled(Main& main, const char* item) {
        return main.Menus().Action(item)->isEnabled();
    }
};

TEST_F(PackageLists, ExportAndImportListsShowEveryNameWhole) {
    SavePlanAs(NewDemoPlan(), "Zurich to Munich");
    FExport* exporting = ExportWindowWithEverything();
    ASSERT_NE(exporting, nullptr);
    auto* list = exporting->findChild<QTreeWidget*>("LV_Sel");
    // The saved plan and both demo charts (en route LSZH - EDDM, ILS 26R): their airports are
    // long ("Muenchen Franz-Josef Strauss (EDDM)").
    ASSERT_EQ(list->topLevelItemCount(), 3);
    ExpectColumnWidths(*list);
    ExpectNoTextCut(*list);
    // The columns keep their shares when the window changes its size; narrower than its rows
    // ask for, the airports keep their width.
    exporting->resize(exporting->width() - 40, exporting->height());
    QApplication::processEvents();
    ExpectColumnWidths(*list);
    ExpectNoTextCut(*list);
    exporting->findChild<QPushButton*>("C_Cancel")->click();

    const auto path = PackagePath("Everything.fpk");
    ExportEverything(path);
    files.QueuePath(path);
    Open("MnuExtrasImport", {}, true);
    auto* importing = OpenWindow<FImport>();
    ASSERT_NE(importing, nullptr);
    list = importing->findChild<QTreeWidget*>("LV_Sel");
    ASSERT_EQ(list->topLevelItemCount(), 3);  // the plan and both charts chosen directly
    ExpectColumnWidths(*list);
    ExpectNoTextCut(*list);
    importing->findChild<QPushButton*>("C_Cancel")->click();
}

// While a flight package window is open no plan is saved: the plan window's Save and Save As
// wait with the File menu and both package items, and come back when it closes.
TEST_F(PackageLists, PlanSaveWaitsWhileAFlightPackageWindowIsOpen) {
    const auto path = PackagePath("Charts.fpk");
    ExportEverything(path);
    FAdventure& plan = NewDemoPlan();
    struct Case {
        const char* item;
        std::function<QWidget*()> window;
    };
    const Case cases[] = {{"MnuExtrasExport", [] { return OpenWindow<FExport>(); }},
                          {"MnuExtrasImport", [] { return OpenWindow<FImport>(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(plan.C_Save->isEnabled());
        ASSERT_TRUE(plan.C_SaveAs->isEnabled());
        files.QueuePath(path);
        Open(c.item, {}, true);
        QWidget* w = c.window();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(plan.C_Save->isEnabled());
        EXPECT_FALSE(plan.C_SaveAs->isEnabled());
        for (const char* item : {"MnuFile", "MnuExtrasExport", "MnuExtrasImport"})
            EXPECT_FALSE(Enabled(*main, item)) << item;
        w->findChild<QPushButton*>("C_Cancel")->click();
        QApplication::processEvents();
        EXPECT_TRUE(plan.C_Save->isEnabled());
        EXPECT_TRUE(plan.C_SaveAs->isEnabled());
        for (const char* item : {"MnuFile", "MnuExtrasExport", "MnuExtrasImport"})
            EXPECT_TRUE(Enabled(*main, item)) << item;
    }
}

// A scenery area package given to the flight import, and a flight package given to the scenery
// import: each is named for what it is, no window stays open and nothing is imported.
TEST_F(PackageLists, APackageOfTheOtherKindIsNamedAndNothingIsImported) {
    const auto flight = PackagePath("Charts.fpk");
    const auto scenery = PackagePath("Area.sca");
    ExportEverything(flight);
    ExportDemoArea(scenery);
    const DataStore& store = main->State().Store;
    const AreaState& areas = main->State().Areas;
    struct Case {
        const char* item;
        std::filesystem::path package;
        std::string says;
    };
    const Case cases[] = {
        {"MnuExtrasImport", scenery, "is a Scenery Area package, not a Flight Package."},
        {"MnuSceneryImport", flight, "is a Flight Package, not a Scenery Area package."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const int32_t charts = store.ChartCatalog.UpperBound();
        const int32_t plans = store.FlightPlanCatalog.UpperBound();
        const int32_t areaCount = areas.AreaList.UpperBound();
        messages.Clear();
        files.QueuePath(c.package);
        Open(c.item, {}, true);
        ASSERT_EQ(messages.shown().size(), 1u);
        const std::string& text = messages.shown()[0].text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find(c.package.string()), std::string::npos) << text;
        EXPECT_EQ(text.find("damaged"), std::string::npos) << text;
        EXPECT_EQ(OpenWindow<FImport>(), nullptr);
        EXPECT_EQ(OpenWindow<FImportScn>(), nullptr);
        EXPECT_EQ(store.ChartCatalog.UpperBound(), charts);
        EXPECT_EQ(store.FlightPlanCatalog.UpperBound(), plans);
        EXPECT_EQ(areas.AreaList.UpperBound(), areaCount);
        EXPECT_TRUE(Enabled(*main, "MnuExtrasImport"));
    }
}

}  // namespace
}  // namespace vp
