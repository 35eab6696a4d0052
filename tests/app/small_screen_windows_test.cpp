// SPDX-License-Identifier: GPL-3.0-or-later
// The pilot's windows on a small screen at a desktop's scale or font size, under a real window
// manager (openbox on Xvfb: the ctest entries SmallScreens.*, 800 x 600 at an interface scale of
// 1.25 given as QT_SCALE_FACTOR or as the X resource Xft.dpi, and at 14 points), looked at once
// each has settled: the main window inside the screen with every tool button in view (its tool
// strip wraps where one row is wider than the screen), the plan window on its Weather tab inside
// the screen with the weather templates' Delete button and the Visibility tab within reach (its
// body scrolls where its least size is wider than the screen), and the area editor sized as it
// opens, its file list showing its names whole where the screen has room, widened for a deeper
// folder as the pilot chooses it and never resized under the pilot's clicks by Add Directory.
#include <gtest/gtest.h>
#include <qpa/qplatformscreen.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/ui/text_box_room.h"
#include "platform/ui/usable_area.h"
#include "platform/ui/window_frame.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/folder_picker.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_desktop.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// A scenery file of a long name, as airports' files are named.
constexpr const char* kLongFile = "MUENCHEN_FLUGHAFEN_FRANZ_JOSEF_STRAUSS.BGL";
// A folder of a long name below the scenery folder, holding that file too.
constexpr const char* kLongFolder =
    "Flughafen Muenchen Franz Josef Strauss mit Vorfeld Terminal 1 und Terminal 2 Satellit "
    "Frachtzentrum Wartungshallen und Besucherpark Erding Freising";
// A folder of a long name deeper down, below a folder of the scenery folder.
constexpr const char* kDeeperFolder =
    "Flughafen Muenchen Vorfeld Ost mit Satellit und Frachtzentrum";

// A scenery file of the simulator's scenery folder, to copy under other names; none when it has
// none.
fs::path ASceneryFile(const fs::path& scenery) {
    fs::path found;
    for (const auto& e : fs::recursive_directory_iterator(scenery))
        if (e.is_regular_file() && e.path().extension() == ".BGL") found = e.path();
    return found;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

class SmallScreenWindows : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        if (QGuiApplication::platformName() != "xcb" || !testing::XConnection())
            GTEST_SKIP() << "runs under a window manager (the ctest entries SmallScreens.* and "
                            "PlanBesideMain.*)";
        ASSERT_EQ(testing::WindowManagerNotReady(), "");
        DemoPlanProgram::SetUp();
        main->show();
        ASSERT_NO_FATAL_FAILURE(Settled(*main, "the main window"));
    }

    // The window's frame once settled, in the X server's pixels.
    static QRect Settled(const QWidget& window, const std::string& name) {
        std::string why;
        const std::optional<QRect> frame = testing::SettledFrame(window, &why);
        EXPECT_TRUE(frame) << name << " did not settle: " << why;
        return frame.value_or(QRect());
    }
    // What the pilot sees wrong in the settled window: its frame beyond the screen's available
    // area (both in the X server's pixels, whatever the scale), and the problems of its controls.
    static std::vector<std::string> Problems(const QWidget& window, const std::string& name) {
        std::vector<std::string> problems;
        const QRect frame = Settled(window, name);
        const QRect available = QGuiApplication::primaryScreen()->handle()->availableGeometry();
        if (!available.contains(frame))
            problems.push_back(name + ": frame " + testing::RectText(frame) +
                               " beyond the screen " + testing::RectText(available) +
                               ", least body " + std::to_string(window.minimumSizeHint().width()) +
                               " wide");
        for (const std::string& p : testing::WindowFitProblems(window))
            problems.push_back(name + ": " + p);
        return problems;
    }
    // The control can be brought into view: inside the window, or in its body that scrolls.
    static std::vector<std::string> ReachProblems(const QWidget& window, const QWidget& control,
                                                  const QRect& part, const std::string& name) {
        if (!control.isVisible()) return {name + " hidden"};
        if (testing::LiesInScrolledArea(control)) return {};
        const QRect inWindow(control.mapTo(&window, part.topLeft()), part.size());
        if (window.rect().contains(inWindow)) return {};
        return {name + " at " + testing::RectText(inWindow) + ", out of the window's " +
                testing::RectText(window.rect())};
    }
};

TEST_F(SmallScreenWindows, TheMainWindowFitsTheScreenWithEveryToolButtonInView) {
    std::vector<std::string> problems = Problems(*main, "main window");
    for (const char* key : {"ZoomIn", "MMSelFix", "ShowVOR", "ShowFP", "ShowWX"}) {
        const QToolButton* button = main->Toolbar().ButtonWidget(key);
        ASSERT_NE(button, nullptr) << key;
        for (const std::string& p : ReachProblems(*main, *button, button->rect(), key))
            problems.push_back(p);
    }
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Opened at its designed width (the pilot stored none), the main window is as wide as its tool
// strip's buttons in one row need where the screen has room for that: they wrap only on a window
// as wide as the screen.
TEST_F(SmallScreenWindows, TheMainWindowOpensWithItsToolButtonsInOneRowWhereTheScreenHasRoom) {
    const QRect frame = Settled(*main, "the main window");
    const QRect available = QGuiApplication::primaryScreen()->handle()->availableGeometry();
    // The buttons by row, and how much wider the first row would be with the others beside it
    // (each button at the pitch of the first row's).
    std::map<int, std::vector<QRect>> rows;
    for (const QToolButton* button : main->Toolbar().Toolbar()->findChildren<QToolButton*>())
        if (button->isVisible())
            rows[button->mapTo(main.get(), QPoint()).y()].push_back(button->geometry());
    ASSERT_FALSE(rows.empty()) << "no tool button shows";
    std::vector<QRect> first = rows.begin()->second;
    std::sort(first.begin(), first.end(),
              [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    const int pitch = first.size() > 1 ? first[1].x() - first[0].x() : first[0].width();
    int more = 0;
    for (auto row = std::next(rows.begin()); row != rows.end(); ++row)
        more += static_cast<int>(row->second.size()) * pitch;
    EXPECT_TRUE(rows.size() == 1 || frame.width() + more > available.width())
        << rows.size() << " rows of tool buttons in a frame " << testing::RectText(frame) << " on "
        << testing::RectText(available) << ": one row needs " << more << " px more";
}

TEST_F(SmallScreenWindows, ThePlanWindowOnItsWeatherTabFitsTheScreen) {
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure* plan = wiring->PlanWindow;
    ClickTab(*plan, FAdventure::kWeather);
    ASSERT_EQ(plan->TAB_Main->currentIndex(), FAdventure::kWeather);
    std::vector<std::string> problems = Problems(*plan, "plan window");
    const auto* templateDelete = plan->findChild<QPushButton*>("C_WeTemplDelete");
    ASSERT_NE(templateDelete, nullptr);
    for (const std::string& p :
         ReachProblems(*plan, *templateDelete, templateDelete->rect(), "the templates' Delete"))
        problems.push_back(p);
    const QTabBar* visibilityTabs = nullptr;
    int visibility = -1;
    for (const QTabBar* tabs : plan->findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == "Visibility") visibilityTabs = tabs, visibility = i;
    ASSERT_NE(visibilityTabs, nullptr);
    for (const std::string& p : ReachProblems(
             *plan, *visibilityTabs, visibilityTabs->tabRect(visibility), "the Visibility tab"))
        problems.push_back(p);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Scenery > Create Area opens the editor on the scenery folder, which holds a file of a long name
// and a folder of a long name holding it too: the window is sized as it opens, for the file list
// too, and keeps its size through Add Directory of either folder.
TEST_F(SmallScreenWindows, TheAreaEditorIsSizedAsItOpensNotUnderThePilotsClicks) {
    const fs::path scenery = sim.path() / "Scenery";
    const fs::path source = ASceneryFile(scenery);
    ASSERT_FALSE(source.empty()) << "no scenery file in " << scenery;
    fs::create_directories(scenery / kLongFolder);
    for (const fs::path& to : {scenery / kLongFile, scenery / kLongFolder / kLongFile})
        fs::copy_file(source, to, fs::copy_options::overwrite_existing);

    const int editors = testing::CreateAreaFromTheMenu(*main, [&](SelBglForm& editorShown) {
        SelBglForm* editor = &editorShown;
        const auto step = [&](const std::string& when) {
            SCOPED_TRACE(when);
            const std::vector<std::string> problems = Problems(*editor, "area editor " + when);
            EXPECT_TRUE(problems.empty()) << Joined(problems);
            return testing::RectText(Settled(*editor, "the area editor " + when));
        };
        ASSERT_FALSE(editor->File1->findItems(kLongFile, Qt::MatchExactly).isEmpty());
        // (Its size: the frame's text from its start to the place.)
        const auto size = [](const std::string& frame) { return frame.substr(0, frame.find('+')); };
        const std::string opened = size(step("as it opens"));
        QTest::mouseClick(editor->C_AddDir, Qt::LeftButton);
        ASSERT_FALSE(editor->L_SelBgl->findItems(kLongFile, Qt::MatchContains).isEmpty());
        EXPECT_EQ(size(step("after Add Directory")), opened);
        ASSERT_NO_FATAL_FAILURE(testing::AddDirectoryOf(*editor, scenery / kLongFolder));
        EXPECT_EQ(size(testing::RectText(
                      Settled(*editor, "the area editor after Add Directory of the long folder"))),
                  opened);
    });
    EXPECT_EQ(editors, 1);
}

// A folder below one of the scenery folder's own, of a long name, holding a scenery file: deeper
// than the folders the editor opens wide enough for. Chosen in the editor's tree, the editor widens
// for it then, before the pilot adds from it, as far as the screen has room, so that the Directory
// box shows it whole once a file of it is clicked in the area's list; Add Directory leaves the
// window the size it had, and the click on the file too.
TEST_F(SmallScreenWindows, TheAreaEditorWidensForADeeperFolderAsThePilotChoosesIt) {
    const fs::path scenery = sim.path() / "Scenery";
    const fs::path source = ASceneryFile(scenery);
    ASSERT_FALSE(source.empty()) << "no scenery file in " << scenery;
    const fs::path deeper = scenery / "Bavaria" / kDeeperFolder;
    fs::create_directories(deeper);
    fs::copy_file(source, deeper / kLongFile);

    const int editors = testing::CreateAreaFromTheMenu(*main, [&](SelBglForm& editorShown) {
        SelBglForm* editor = &editorShown;
        // The settled frame's size, as text.
        const auto size = [&](const std::string& when) {
            const QRect frame = Settled(*editor, "the area editor " + when);
            return std::to_string(frame.width()) + "x" + std::to_string(frame.height());
        };
        const QRect opened = Settled(*editor, "the area editor as it opens");
        const int openedBox = editor->T_Dir->width();
        ASSERT_NO_FATAL_FAILURE(testing::ChooseFolder(*editor->CXPL, deeper));
        ASSERT_FALSE(editor->File1->findItems(kLongFile, Qt::MatchExactly).isEmpty());
        const std::string chosenSize = size("with the deeper folder chosen");
        QTest::mouseClick(editor->C_AddDir, Qt::LeftButton);
        const auto added = editor->L_SelBgl->findItems(kLongFile, Qt::MatchContains);
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(size("after Add Directory"), chosenSize);
        const QRect row = editor->L_SelBgl->visualItemRect(added.front());
        QTest::mouseClick(editor->L_SelBgl->viewport(), Qt::LeftButton, {}, row.center());
        const std::string shown = editor->T_Dir->text().toStdString();
        ASSERT_NE(shown.find(kDeeperFolder), std::string::npos) << shown;
        const int needed = TextBoxWidthFor(*editor->T_Dir, editor->T_Dir->text());
        ASSERT_GT(needed, openedBox) << "the Directory box shows the folder whole at the opening "
                                        "size: nothing to widen for";
        EXPECT_EQ(size("after the file's click"), chosenSize);
        // Whole, or the editor as wide as the part of the screen a frame may cover.
        const QRect room = UsableArea(editor->screen());
        EXPECT_TRUE(editor->T_Dir->width() >= needed ||
                    SeenFrameGeometry(editor).width() >= room.width())
            << "the Directory box " << editor->T_Dir->width() << " wide for " << needed
            << " in an editor of " << chosenSize << " (opened " << testing::RectText(opened)
            << ") on " << testing::RectText(room);
    });
    EXPECT_EQ(editors, 1);
}

// The flight-plan window beside the main window on a laptop's screen (the ctest entries
// PlanBesideMain.*, 819 x 614 and 1366 x 768, also at a desktop's 120 dpi, under the desktop sans
// families at the sizes desktops set). The main window lets itself be narrowed to half of a small
// screen, so that another window fits beside it: the pilot drags its frame's corner to half the
// screen's width, and File > New Flightplan opens the plan window at the screen's edge on its
// other side. Where the plan window is no wider than that other half, it stands clear of the main
// window; where it is wider, it covers less than half of the main window's map. Both stay whole
// on the screen.
class PlanWindowBesideTheMainWindow : public SmallScreenWindows {
  protected:
    // The main window's map on the screen, in the X server's pixels.
    QRect MapOnScreen() const {
        const QWidget* map = main->Map();
        const QRect r(map->mapToGlobal(QPoint(0, 0)), map->size());
        const double s = main->windowHandle()->devicePixelRatio();
        const auto device = [s](int pixels) { return static_cast<int>(std::lround(pixels * s)); };
        return QRect(QPoint(device(r.left()), device(r.top())),
                     QPoint(device(r.right() + 1) - 1, device(r.bottom() + 1) - 1));
    }
};

TEST_F(PlanWindowBesideTheMainWindow,
       TheMainWindowNarrowedToHalfTheScreenLeavesThePlanWindowItsSide) {
    const QRect available = QGuiApplication::primaryScreen()->handle()->availableGeometry();
    SCOPED_TRACE("screen " + testing::RectText(available));
    const QRect opened = Settled(*main, "the main window");
    ASSERT_TRUE(available.contains(opened)) << "main window " << testing::RectText(opened);
    const QSize half(available.width() / 2, opened.height());
    ASSERT_LT(half.width(), opened.width()) << "the main window opens narrower than half";
    ASSERT_TRUE(testing::DragFrameCorner(*main, half));
    const QRect mainFrame = Settled(*main, "the main window narrowed");
    EXPECT_EQ(mainFrame.size(), half)
        << "the main window's frame, dragged to half the screen, " << testing::RectText(mainFrame);

    FAdventure& plan = NewPlan();
    ASSERT_TRUE(plan.isVisible());
    const QRect planFrame = Settled(plan, "the plan window");
    SCOPED_TRACE("main window " + testing::RectText(mainFrame) + ", plan window " +
                 testing::RectText(planFrame));
    EXPECT_TRUE(available.contains(mainFrame)) << "the main window beyond the screen";
    EXPECT_TRUE(available.contains(planFrame)) << "the plan window beyond the screen";
    // On the main window's other side.
    const bool mainLeft = mainFrame.center().x() < available.center().x();
    EXPECT_EQ(planFrame.center().x() > mainFrame.center().x(), mainLeft)
        << "the plan window on the main window's side of the screen";
    if (planFrame.width() <= available.width() - half.width()) {
        EXPECT_FALSE(planFrame.intersects(mainFrame))
            << "the plan window covers " << testing::RectText(planFrame & mainFrame)
            << " of the main window";
    } else {
        const QRect map = MapOnScreen();
        const QRect covered = planFrame & map;
        EXPECT_LT(2 * covered.width() * covered.height(), map.width() * map.height())
            << "the plan window covers " << testing::RectText(covered) << " of the map "
            << testing::RectText(map);
    }
}

}  // namespace
}  // namespace vp
