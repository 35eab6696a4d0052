// SPDX-License-Identifier: GPL-3.0-or-later
// Long names in the windows that list them, as the menus of the running program open them on a
// desktop: Scenery > Load Area with areas of long names of every length, File > Open Chart with a
// long airport name and a chart of a long name in a branch the pilot opens by keys, and Save Chart
// as while the pilot types a long name. Under a real window manager (openbox on Xvfb: the ctest
// entries NamesShownWhole.*, at the screens and desktop font sizes they name), each window is
// looked at once it has settled: every name shows whole where the screen has room (else the
// window is as wide as the screen), its frame as the X server holds it stands centred on the
// main window's within the screen, and its buttons are in view.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "charts/ui/file_chart_dialog.h"
#include "core/areas/area_catalogue.h"
#include "platform/ui/twips.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_program_test.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/testsupport/tree_keys.h"
#include "tools/testsupport/window_fit.h"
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
// What the window manager's rounding and the placing's twips leave of a centre.
constexpr int kCentreSlack = 2;

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

class NamesShownWhole : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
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
    // off the centre of the main window's, a button out of view.
    std::vector<std::string> Problems(const QWidget& window) const {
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
        if (std::abs(frame->x() - centred.x()) > kCentreSlack ||
            std::abs(frame->y() - centred.y()) > kCentreSlack)
            problems.push_back(where + ": not centred on the main window's " +
                               testing::RectText(*mainFrame) + ", would stand at " +
                               testing::RectText(centred));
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
    // looking at the dialog after each word.
    void TypeWordByWord(const FileChart& dialog, const QString& before,
                        const std::vector<QString>& words) const {
        QString typed = before;
        for (const QString& word : words) {
            for (const QChar letter : word) {
                QTest::keyClick(QApplication::focusWidget(), letter.toLatin1());
                QApplication::processEvents();
            }
            typed += word;
            ASSERT_EQ(dialog.T_ChartName->text(), typed);
            const std::vector<std::string> problems = Problems(dialog);
            EXPECT_TRUE(problems.empty())
                << "typed \"" << typed.toStdString() << "\":" << Joined(problems);
        }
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

    std::optional<QRect> mainFrame;
};

TEST_F(NamesShownWhole, SelectAreaShowsLongAreaNamesWholeAsFarAsTheScreenHasRoom) {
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

TEST_F(NamesShownWhole, OpenChartShowsItsNamesWholeAsABranchOpensAndAChartIsRenamed) {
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
        EXPECT_TRUE(problems.empty()) << "with the long chart's branch open:" << Joined(problems);
        // Tab to the chart's name, a longer one typed after it, Rename.
        testing::PressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dialog->T_ChartName);
        ASSERT_EQ(dialog->T_ChartName->text(), kLongChart);
        testing::PressKey(Qt::Key_End);
        ASSERT_NO_FATAL_FAILURE(TypeWordByWord(*dialog, kLongChart, kRenamingWords));
        QTest::mouseClick(dialog->C_Rename, Qt::LeftButton);
        problems = Problems(*dialog);
        EXPECT_TRUE(problems.empty()) << "renamed:" << Joined(problems);
    }));
}

TEST_F(NamesShownWhole, SaveChartAsShowsALongNameWholeAsItIsTyped) {
    ASSERT_NO_FATAL_FAILURE(testing::LoadChartFromTheFileMenu(*main, {"LSZH", "SIDs", "ZUE 1A"}));
    EXPECT_TRUE(InModal("MnuFileSaveAs", [&](QWidget& w) {
        auto* dialog = dynamic_cast<FileChart*>(&w);
        ASSERT_NE(dialog, nullptr);
        const std::vector<std::string> problems = Problems(*dialog);
        EXPECT_TRUE(problems.empty()) << "as it opens:" << Joined(problems);
        // The name box has the keyboard, its name selected: the pilot types over it.
        ASSERT_EQ(QApplication::focusWidget(), dialog->T_ChartName);
        ASSERT_NO_FATAL_FAILURE(TypeWordByWord(*dialog, "", kTypedWords));
    }));
}

}  // namespace
}  // namespace vp
