// SPDX-License-Identifier: GPL-3.0-or-later
// Long names in the windows that list them, as the menus of the running program open them on a
// desktop: Scenery > Load Area with areas of long names of every length, File > Open Chart with a
// long airport name and a chart of a long name in a branch the pilot opens by keys, Save Chart as
// and the plan window's Save As while the pilot types a long name, Open Flightplan with a plan of
// a long name, and Extras > Export with that plan and chart. Under a real window manager (openbox
// on Xvfb: the ctest entries NamesShownWhole.*, at the screens and desktop font sizes they name),
// each window is looked at once it has settled: every name shows whole where the screen has room
// (else the window is as wide as the screen), its frame as the X server holds it stands centred
// on the main window's within the screen, and its buttons are in view. A window the pilot has
// moved aside through the window manager stays there as it widens: its frame grows around the
// centre he gave it, within the screen. One program start serves every window, case after case
// in a fixed order.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "charts/ui/file_chart_dialog.h"
#include "core/areas/area_catalogue.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "packages/ui/export_flight_package_window.h"
#include "platform/ui/twips.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_plan_program.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/tree_keys.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_desktop.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

constexpr const char* kLongArea = "Eigene Alpen Szenerie Werdenfels Zugspitze und Umgebung";
// A name longer than the widest screen: the window as wide as the screen, the other names whole.
constexpr const char* kEndlessArea =
    "Eigene Alpen Szenerie Werdenfels Zugspitze und Umgebung Landkreis Garmisch-Partenkirchen "
    "Oberbayern Deutschland mit Wettersteingebirge Estergebirge Ammergauer Alpen Karwendel "
    "Isartal Loisachtal Walchensee Kochelsee Staffelsee Murnauer Moos Ettaler Manndl Kramer "
    "Wank Krottenkopf Hoher Fricken Alpspitze Dreitorspitze Hochblassen";
// Names of every length from the long one to the endless one, a word apart: at every font size
// one of them is about as long as the screen leaves room for, where a column beside the names
// that keeps more than its least width cuts it.
std::vector<std::string> NamesAWordApart() {
    const std::string endless = kEndlessArea;
    std::vector<std::string> names;
    for (size_t blank = endless.find(' ', std::string(kLongArea).size() + 1);
         blank != std::string::npos; blank = endless.find(' ', blank + 1))
        names.push_back(endless.substr(0, blank));
    return names;
}
constexpr const char* kLongChart =
    "Company Route ueber Bern Flugplatz Belp und Freiburg nach Genf Cointrin";
// Typed into Save Chart as, word by word.
const std::vector<QString> kTypedWords = {"Company", " Route", " ueber", " Bern",     " Flugplatz",
                                          " Belp",   " nach",  " Genf",  " Cointrin", " Nord"};
// Typed after the long chart's name in Open Chart, before Rename.
const std::vector<QString> kRenamingWords = {" und", " zurueck", " ueber", " Lausanne"};
// A plan of a long name, typed into Save Flightplan as word by word.
constexpr const char* kLongPlan =
    "Zurich Kloten to Muenchen Franz-Josef Strauss via Kempten and Maisach";
const std::vector<QString> kPlanWords = {"Zurich",       " Kloten",  " to",   " Muenchen",
                                         " Franz-Josef", " Strauss", " via",  " Kempten",
                                         " and",         " Maisach", " Nord", " Landebahn"};
// Typed after the long plan's name in Open Flightplan, before Rename.
const std::vector<QString> kPlanRenamingWords = {" und", " Landshut", " Ergolding"};
// What the window manager's rounding and the placing's twips leave of a centre.
constexpr int kCentreSlack = 2;

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

class NamesShownWhole : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        // (The plan program's own start is left out: the long names come first.)
        DemoProgramTest::SetUp();
        if (QGuiApplication::platformName() != "xcb" || !testing::XConnection())
            GTEST_SKIP() << "runs under a window manager (the ctest entries NamesShownWhole.*)";
        ASSERT_EQ(testing::WindowManagerNotReady(), "");
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        std::string error;
        ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        // A company route of a long name between Zurich and Geneva.
        demo::DemoChartWorld world;
        demo::BuildDemoChartWorld(world);
        ASSERT_TRUE(demo::AddChartsToHome(
            home.path(),
            {demo::BuildDemoRouteChart(world, {demo::kDemoLszh,
                                               demo::kDemoLsgg,
                                               {demo::kDemoWil, demo::kDemoFri, demo::kDemoSpr},
                                               14000,
                                               "Geneva",
                                               kLongChart})},
            &error))
            << error;
        // The demo area once more under each long name.
        AreaState areas;
        ASSERT_EQ(ReadAreaCatalogue(home.path(), areas), AreaCatalogueResult::Read);
        ASSERT_GE(areas.AreaCount(), 1);
        std::vector<std::string> names{kLongArea, kEndlessArea};
        for (const std::string& name : NamesAWordApart()) names.push_back(name);
        for (const std::string& name : names) {
            SceneryArea copy = areas.AreaList[1];
            copy.Name = name;
            copy.DbFileNumber = 0;
            copy.AreaId = ++areas.AreaIdCounter;
            areas.AreaList.push_back(copy);
        }
        ASSERT_TRUE(WriteAreaCatalogue(home.path(), areas));

        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        main->show();
        std::string why;
        mainFrame = testing::SettledFrame(*main, &why);
        ASSERT_TRUE(mainFrame) << "the main window did not settle: " << why;
    }

    // What the pilot would see wrong in the settled window: a name cut (a list's or a tree's
    // row, a text box's text) in a window narrower than the screen, its frame off the screen or
    // off the centre of the main window's (of the place the pilot moved it to, where he gave
    // it pilotsCentre), a button out of view.
    std::vector<std::string> Problems(const QWidget& window,
                                      std::optional<QPoint> pilotsCentre = std::nullopt) const {
        std::string why;
        const std::optional<QRect> frame = testing::SettledFrame(window, &why);
        if (!frame) return {"the window did not settle: " + why};
        std::vector<std::string> problems;
        const QRect available = window.screen()->availableGeometry();
        const std::string where =
            "frame " + testing::RectText(*frame) + " on " + testing::RectText(available);
        if (!available.contains(*frame)) problems.push_back(where + ": off the screen");
        // Centred on the main window's frame, its right and lower edges moved inside the
        // screen, then clear of the screen's upper left corner by 400 and 330 twips, and at last
        // kept on the screen.
        QRect centred(QPoint(), frame->size());
        centred.moveCenter(mainFrame->center());
        const QRect screen = window.screen()->geometry();
        centred.moveLeft(std::min(centred.left(), screen.right() + 1 - centred.width()));
        centred.moveTop(std::min(centred.top(), screen.bottom() + 1 - centred.height()));
        centred.moveLeft(
            std::max(centred.left(), screen.left() + TwipsToPixels(400, window.screen())));
        centred.moveTop(
            std::max(centred.top(), screen.top() + TwipsToPixels(330, window.screen())));
        centred.moveLeft(std::max(
            available.left(), std::min(centred.left(), available.right() + 1 - centred.width())));
        centred.moveTop(std::max(
            available.top(), std::min(centred.top(), available.bottom() + 1 - centred.height())));
        // Moved aside by the pilot: around his centre, moved inside the screen.
        QRect pilots(QPoint(), frame->size());
        if (pilotsCentre) {
            pilots.moveCenter(*pilotsCentre);
            pilots.moveLeft(std::max(
                available.left(), std::min(pilots.left(), available.right() + 1 - pilots.width())));
            pilots.moveTop(std::max(
                available.top(), std::min(pilots.top(), available.bottom() + 1 - pilots.height())));
        }
        const QRect& expected = pilotsCentre ? pilots : centred;
        if (std::abs(frame->x() - expected.x()) > kCentreSlack ||
            std::abs(frame->y() - expected.y()) > kCentreSlack)
            problems.push_back(where +
                               (pilotsCentre ? ": not where the pilot moved it, centred on " +
                                                   std::to_string(pilotsCentre->x()) + "," +
                                                   std::to_string(pilotsCentre->y())
                                             : ": not centred on the main window's " +
                                                   testing::RectText(*mainFrame)) +
                               ", would stand at " + testing::RectText(expected));
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (!frame->contains(shown) || !available.contains(shown))
                problems.push_back(testing::ControlName(*button) + " at " +
                                   testing::RectText(shown) + " out of view, " + where);
        }
        // A name shows whole where the screen has room for it: where its row fits the width
        // the screen leaves the view's rows with all else of the window at its least. A name
        // longer than that may be cut, in a window as wide as the screen.
        const bool screenWide = frame->width() >= available.width();
        const int frameSides = frame->width() - window.width();
        for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
            if (!view->isVisible()) continue;
            const int besideRows = window.minimumSizeHint().width() -
                                   view->minimumSizeHint().width() + view->width() -
                                   view->viewport()->width();
            const int room = available.width() - frameSides - besideRows;
            for (const CutRow& row : CutRows(*view))
                if (!screenWide || row.needs <= room)
                    problems.push_back(row.what + ", with room for " + std::to_string(room) + ", " +
                                       where);
        }
        for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
            if (screenWide || !box->isVisible() || box->text().isEmpty()) continue;
            if (const int needed = testing::TextWidthNeeded(*box, true); box->width() < needed)
                problems.push_back(testing::ControlName(*box) + " " + std::to_string(box->width()) +
                                   " wide cuts its text, needs " + std::to_string(needed) + ", " +
                                   where);
        }
        return problems;
    }
    // A row of a list or a tree whose name its view does not show whole, and the width of the
    // view's rows it needs: from where the row starts (a tree's indentation) to the end of its
    // text, with its icon and margins.
    struct CutRow {
        std::string what;
        int needs = 0;
    };
    static std::vector<CutRow> CutRows(const QAbstractItemView& view) {
        std::vector<CutRow> cut;
        const QAbstractItemModel* model = view.model();
        std::vector<QModelIndex> rows;
        const auto addRows = [&](const QModelIndex& parent, auto& self) -> void {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                const QModelIndex index = model->index(r, 0, parent);
                rows.push_back(index);
                const auto* tree = qobject_cast<const QTreeView*>(&view);
                if (tree && tree->isExpanded(index)) self(index, self);
            }
        };
        addRows(view.rootIndex(), addRows);
        const int shown = view.viewport()->width();
        const int scrolled = view.horizontalScrollMode() == QAbstractItemView::ScrollPerPixel
                                 ? view.horizontalScrollBar()->value()
                                 : 0;
        for (const QModelIndex& index : rows) {
            const QRect rect = view.visualRect(index);
            const int needed = view.sizeHintForIndex(index).width();
            if (rect.left() >= 0 && rect.left() + needed <= shown) continue;
            const int start = rect.left() + scrolled;
            cut.push_back({testing::ControlName(view) + " cuts \"" +
                               index.data().toString().toStdString() +
                               "\": " + std::to_string(shown) + " px shown, it needs " +
                               std::to_string(needed) + " from " + std::to_string(start),
                           start + needed});
        }
        return cut;
    }

    // Types the words into the focused name box of the dialog, which holds before, by keys,
    // looking at the dialog after each word (moved aside by the pilot where pilotsCentre is
    // given).
    void TypeWordByWord(const QWidget& dialog, const QLineEdit& box, const QString& before,
                        const std::vector<QString>& words,
                        std::optional<QPoint> pilotsCentre = std::nullopt) const {
        ASSERT_EQ(QApplication::focusWidget(), &box);
        QString typed = before;
        for (const QString& word : words) {
            for (const QChar letter : word) {
                QTest::keyClick(QApplication::focusWidget(), letter.toLatin1());
                QApplication::processEvents();
            }
            typed += word;
            ASSERT_EQ(box.text(), typed);
            const std::vector<std::string> problems = Problems(dialog, pilotsCentre);
            EXPECT_TRUE(problems.empty())
                << "typed \"" << typed.toStdString() << "\":" << Joined(problems);
        }
    }

    // The settled window moved aside through the window manager, as the pilot drags it: its
    // frame to the left and up from where it stands, a quarter of the room on each side, or on
    // the left all the way to the screen's edge, where each letter typed widens it past the edge
    // unless it is kept inside. The centre of its frame where it settled there, none when it did
    // not move.
    static std::optional<QPoint> MoveAside(QWidget& window, bool toTheLeftEdge = false) {
        std::string why;
        const std::optional<QRect> before = testing::SettledFrame(window, &why);
        if (!before) {
            ADD_FAILURE() << "the window did not settle: " << why;
            return std::nullopt;
        }
        const QRect available = window.screen()->availableGeometry();
        const QPoint to(
            available.left() + (toTheLeftEdge ? 0 : (before->left() - available.left()) / 4),
            available.top() + (before->top() - available.top()) / 4);
        if (to == before->topLeft()) {
            ADD_FAILURE() << "no room to move " << testing::RectText(*before) << " aside";
            return std::nullopt;
        }
        // (xdotool names where the body goes; the window manager puts the frame around it.)
        const QPoint body = to + (window.geometry().topLeft() - before->topLeft());
        if (!testing::RunXTool("xdotool", {"windowmove", QString::number(window.winId()),
                                           QString::number(body.x()), QString::number(body.y())})) {
            ADD_FAILURE() << "xdotool did not move the window";
            return std::nullopt;
        }
        testing::RunEventsUntil([&] {
            const std::optional<QRect> frame = testing::ManagersFrame(window);
            return frame && frame->topLeft() != before->topLeft();
        });
        const std::optional<QRect> moved = testing::SettledFrame(window, &why);
        if (!moved || moved->topLeft() == before->topLeft()) {
            ADD_FAILURE() << "the window stayed at " << testing::RectText(*before) << " " << why;
            return std::nullopt;
        }
        if (!available.contains(*moved)) {
            ADD_FAILURE() << "moved off the screen to " << testing::RectText(*moved);
            return std::nullopt;
        }
        return moved->center();
    }

    // The plan window's Save As, a plan from LSZH to EDDM open: the modal window it opens is
    // handed to inside and closed afterwards. False when none opened.
    bool InSaveFlightplanAs(const std::function<void(FileAdv&)>& inside) {
        if (!NewPlanWithChart()) return false;
        FAdventure& plan = *wiring->PlanWindow;
        std::string why;
        if (!testing::SettledFrame(plan, &why)) ADD_FAILURE() << "plan window: " << why;
        bool seen = false;
        testing::ModalWindowScript script;
        script.onWindow = [&](QWidget& w) {
            auto* dialog = dynamic_cast<FileAdv*>(&w);
            if (seen || !dialog) return;
            seen = true;
            inside(*dialog);
            if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
        };
        script.Start();
        QTest::mouseClick(plan.C_SaveAs, Qt::LeftButton);
        script.Stop();
        return seen;
    }
    // A plan of the long name stored through Save As, the plan window closed; once, by the
    // first case that needs it (stored again, its name would be asked to replace itself).
    void SaveTheLongPlan() {
        if (longPlanSaved) return;
        ASSERT_TRUE(NewPlanWithChart());
        FAdventure& plan = *wiring->PlanWindow;
        SaveThePlanAs(plan, kLongPlan);
        ASSERT_EQ(plan.windowTitle(), QString("Flightplan: ") + kLongPlan);
        plan.hide();
        QApplication::processEvents();
        longPlanSaved = true;
    }

    // Runs start; the modal window it opens is handed to inside and closed afterwards. False
    // when none opened.
    bool InModal(const char* item, const std::function<void(QWidget&)>& inside) {
        bool seen = false;
        RunMenuWithWindows(item, [&](QWidget& w) {
            if (seen) return;
            seen = true;
            inside(w);
            if (auto* dialog = qobject_cast<QDialog*>(&w); dialog && dialog->isVisible())
                dialog->reject();
        });
        return seen;
    }

    // Extras > Export with the long plan and the long chart: each tab's branch opened by keys
    // to the long name, each taken into the export list.
    // The window as the menu opens it, looked at as each branch opens and each item is taken;
    // moved aside first where moveAside.
    void ExportTheLongPlanAndChart(bool moveAside) {
        ASSERT_NO_FATAL_FAILURE(SaveTheLongPlan());
        main->RunMenuItem("MnuExtrasExport");
        FExport* window = testing::ShownWindowOf<FExport>();
        ASSERT_NE(window, nullptr);
        std::optional<QPoint> centre;
        if (moveAside) {
            centre = MoveAside(*window);
            ASSERT_TRUE(centre);
        } else {
            const std::vector<std::string> problems = Problems(*window);
            EXPECT_TRUE(problems.empty()) << "as it opens:" << Joined(problems);
        }
        auto* tabs = window->findChild<QTabWidget*>("SSTab1");
        ASSERT_NE(tabs, nullptr);
        struct Branch {
            int tab;
            const char* tree;
            std::initializer_list<std::string> path;
            const char* button;
        };
        const Branch branches[] = {
            {0, "TV_FPs", {"LSZH", "Departures to", "EDDM", kLongPlan}, "C_ExpFPs"},
            {1, "TV_Charts", {"LSZH", "Departures to", "LSGG", kLongChart}, "C_ExpCharts"},
        };
        for (const Branch& b : branches) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(b.tab).center());
            QApplication::processEvents();
            ASSERT_EQ(tabs->currentIndex(), b.tab);
            auto* tree = window->findChild<QTreeWidget*>(b.tree);
            ASSERT_NE(tree, nullptr);
            std::string missing;
            ASSERT_NE(testing::ChooseTreePathByKeys(tree, b.path, &missing), nullptr)
                << b.tree << ": no tree item " << missing;
            std::vector<std::string> problems = Problems(*window, centre);
            EXPECT_TRUE(problems.empty()) << b.tree << " open:" << Joined(problems);
            auto* take = window->findChild<QPushButton*>(b.button);
            ASSERT_NE(take, nullptr);
            QTest::mouseClick(take, Qt::LeftButton);
            ASSERT_FALSE(window->List().Rows.empty());
            problems = Problems(*window, centre);
            EXPECT_TRUE(problems.empty()) << b.button << " clicked:" << Joined(problems);
        }
        window->close();
    }

    // Every window a case left open closed before the next case: a chart's design window
    // (which keeps its chart from being opened again while open), Open Flightplan and Export
    // (which hold menus back while open) closed as the pilot closes them; the plan window,
    // whose close asks to save the plan, hidden as the end of a test hides it. The main window
    // still stands where it settled at the start, where the next case's windows centre.
    void CloseTheCasesWindows() {
        for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets()) {
            if (!w || w == main.get() || !w->isVisible()) continue;
            if (w == wiring->PlanWindow)
                w->hide();
            else
                w->close();
        }
        QApplication::processEvents();
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible())
                ADD_FAILURE() << testing::ControlName(*w) << " stayed open after the case";
        std::string why;
        const std::optional<QRect> frame = testing::SettledFrame(*main, &why);
        if (!frame || *frame != *mainFrame)
            ADD_FAILURE() << "the main window settled at " << testing::RectText(*mainFrame)
                          << " is now " << (frame ? testing::RectText(*frame) : why);
    }

  public:
    // The cases (the table below runs them in order).
    void SelectArea() {
        EXPECT_TRUE(InModal("MnuSceneryLoadArea", [&](QWidget& w) {
            auto* chooser = dynamic_cast<SelArea*>(&w);
            ASSERT_NE(chooser, nullptr);
            for (const char* name : {kLongArea, kEndlessArea})
                ASSERT_FALSE(chooser->L_Area->findItems(name, Qt::MatchExactly).isEmpty()) << name;
            const int lengths = static_cast<int>(NamesAWordApart().size());
            ASSERT_GE(chooser->L_Area->count(), lengths + 2);
            const std::vector<std::string> problems = Problems(*chooser);
            EXPECT_TRUE(problems.empty()) << Joined(problems);
        }));
    }

    void OpenChartAndRename() {
        EXPECT_TRUE(InModal("MnuFileOpenChart", [&](QWidget& w) {
            auto* dialog = dynamic_cast<FileChart*>(&w);
            ASSERT_NE(dialog, nullptr);
            std::vector<std::string> problems = Problems(*dialog);
            EXPECT_TRUE(problems.empty()) << "as it opens:" << Joined(problems);
            std::string missing;
            ASSERT_NE(testing::ChooseTreePathByKeys(
                          dialog->TV_Main, {"LSZH", "Departures to", "LSGG", kLongChart}, &missing),
                      nullptr)
                << "no tree item " << missing;
            problems = Problems(*dialog);
            EXPECT_TRUE(problems.empty())
                << "with the long chart's branch open:" << Joined(problems);
            // Tab to the chart's name, a longer one typed after it, Rename.
            testing::PressKey(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), dialog->T_ChartName);
            ASSERT_EQ(dialog->T_ChartName->text(), kLongChart);
            testing::PressKey(Qt::Key_End);
            ASSERT_NO_FATAL_FAILURE(
                TypeWordByWord(*dialog, *dialog->T_ChartName, kLongChart, kRenamingWords));
            QTest::mouseClick(dialog->C_Rename, Qt::LeftButton);
            problems = Problems(*dialog);
            EXPECT_TRUE(problems.empty()) << "renamed:" << Joined(problems);
        }));
    }

    void SaveChartAs() {
        ASSERT_NO_FATAL_FAILURE(
            testing::LoadChartFromTheFileMenu(*main, {"LSZH", "SIDs", "ZUE 1A"}));
        EXPECT_TRUE(InModal("MnuFileSaveAs", [&](QWidget& w) {
            auto* dialog = dynamic_cast<FileChart*>(&w);
            ASSERT_NE(dialog, nullptr);
            const std::vector<std::string> problems = Problems(*dialog);
            EXPECT_TRUE(problems.empty()) << "as it opens:" << Joined(problems);
            // The name box has the keyboard, its name selected: the pilot types over it.
            ASSERT_EQ(QApplication::focusWidget(), dialog->T_ChartName);
            ASSERT_NO_FATAL_FAILURE(TypeWordByWord(*dialog, *dialog->T_ChartName, "", kTypedWords));
        }));
    }

    // Moved to the screen's left edge, the window widens to the right only: it stands where the
    // window manager keeps it, at the edge.
    void SaveChartAsMovedAside() {
        ASSERT_NO_FATAL_FAILURE(
            testing::LoadChartFromTheFileMenu(*main, {"LSZH", "SIDs", "ZUE 1A"}));
        EXPECT_TRUE(InModal("MnuFileSaveAs", [&](QWidget& w) {
            auto* dialog = dynamic_cast<FileChart*>(&w);
            ASSERT_NE(dialog, nullptr);
            const std::optional<QPoint> centre = MoveAside(*dialog, true);
            ASSERT_TRUE(centre);
            dialog->activateWindow();
            ASSERT_TRUE(testing::RunEventsUntil(
                [&] { return QApplication::focusWidget() == dialog->T_ChartName; }));
            ASSERT_NO_FATAL_FAILURE(
                TypeWordByWord(*dialog, *dialog->T_ChartName, "", kTypedWords, centre));
        }));
    }

    void SaveFlightplanAs() {
        EXPECT_TRUE(InSaveFlightplanAs([&](FileAdv& dialog) {
            const std::vector<std::string> problems = Problems(dialog);
            EXPECT_TRUE(problems.empty()) << "as it opens:" << Joined(problems);
            // The name box has the keyboard, the plan's name selected: the pilot types over it.
            ASSERT_NO_FATAL_FAILURE(TypeWordByWord(dialog, *dialog.T_AdvName, "", kPlanWords));
        }));
    }

    void SaveFlightplanAsMovedAside() {
        EXPECT_TRUE(InSaveFlightplanAs([&](FileAdv& dialog) {
            const std::optional<QPoint> centre = MoveAside(dialog);
            ASSERT_TRUE(centre);
            dialog.activateWindow();
            ASSERT_TRUE(testing::RunEventsUntil(
                [&] { return QApplication::focusWidget() == dialog.T_AdvName; }));
            ASSERT_NO_FATAL_FAILURE(
                TypeWordByWord(dialog, *dialog.T_AdvName, "", kPlanWords, centre));
        }));
    }

    void OpenFlightplanAndRename() {
        ASSERT_NO_FATAL_FAILURE(SaveTheLongPlan());
        main->RunMenuItem("MnuFileOpenAdv");
        FileAdv* dialog = testing::ShownWindowOf<FileAdv>();
        ASSERT_NE(dialog, nullptr);
        std::vector<std::string> problems = Problems(*dialog);
        EXPECT_TRUE(problems.empty()) << "as it opens:" << Joined(problems);
        std::string missing;
        ASSERT_NE(testing::ChooseTreePathByKeys(
                      dialog->TV_Main, {"LSZH", "Departures to", "EDDM", kLongPlan}, &missing),
                  nullptr)
            << "no tree item " << missing;
        problems = Problems(*dialog);
        EXPECT_TRUE(problems.empty()) << "with the long plan's branch open:" << Joined(problems);
        testing::PressKey(Qt::Key_Tab);
        ASSERT_EQ(dialog->T_AdvName->text(), kLongPlan);
        testing::PressKey(Qt::Key_End);
        ASSERT_NO_FATAL_FAILURE(
            TypeWordByWord(*dialog, *dialog->T_AdvName, kLongPlan, kPlanRenamingWords));
        QTest::mouseClick(dialog->C_Rename, Qt::LeftButton);
        problems = Problems(*dialog);
        EXPECT_TRUE(problems.empty()) << "renamed:" << Joined(problems);
        dialog->close();
    }

    void Export() { ExportTheLongPlanAndChart(false); }
    void ExportMovedAside() { ExportTheLongPlanAndChart(true); }

  protected:
    std::optional<QRect> mainFrame;
    bool longPlanSaved = false;
};

// The cases, each a window looked at as the pilot works in it, in the order they run on the one
// program: each dialog is made anew and placed by its opener each time it opens, so a case
// before finds none moved aside; the Export cases look for the long chart and the long plan
// under the names they were stored with, so the cases that rename them come after.
struct Case {
    const char* name;
    void (NamesShownWhole::*run)();
};
const Case kCases[] = {
    {"SelectAreaShowsLongAreaNamesWholeAsFarAsTheScreenHasRoom", &NamesShownWhole::SelectArea},
    {"SaveChartAsShowsALongNameWholeAsItIsTyped", &NamesShownWhole::SaveChartAs},
    {"SaveChartAsMovedAsideStaysThereAsItWidens", &NamesShownWhole::SaveChartAsMovedAside},
    {"SaveFlightplanAsShowsALongNameWholeAsItIsTyped", &NamesShownWhole::SaveFlightplanAs},
    {"SaveFlightplanAsMovedAsideStaysThereAsItWidens",
     &NamesShownWhole::SaveFlightplanAsMovedAside},
    {"ExportShowsLongPlanAndChartNamesWholeAsBranchesOpenAndItemsAreTaken",
     &NamesShownWhole::Export},
    {"ExportMovedAsideStaysThereAsItWidens", &NamesShownWhole::ExportMovedAside},
    {"OpenChartShowsItsNamesWholeAsABranchOpensAndAChartIsRenamed",
     &NamesShownWhole::OpenChartAndRename},
    {"OpenFlightplanShowsALongPlanNameWholeAsItsBranchOpensAndItIsRenamed",
     &NamesShownWhole::OpenFlightplanAndRename},
};

// One program start serves every case; a case that fails names itself and the next still runs,
// with the windows it left open closed.
TEST_F(NamesShownWhole, EveryWindowOfTheMenusShowsItsLongNamesWhole) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        (this->*c.run)();
        CloseTheCasesWindows();
    }
}

}  // namespace
}  // namespace vp
