// SPDX-License-Identifier: GPL-3.0-or-later
// Cancel stops a running scan, as a pilot clicks it: Scenery > Load Area (and Add Area) picks an
// area of forty one-beacon files, the scan starts, and the mouse clicks Cancel in the progress
// window while it shows the third file. The reading stops there, what was read is merged and
// loaded, and nothing is stored: no save-scan dialog, no area file. Cancel in the scan options
// dialog starts no scan at all.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <set>

#include "core/areas/area_file.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "platform/paths.h"
#include "platform/ui/close_request.h"
#include "scenery/areas/area_operations.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "scenery/ui/scan_progress_window.h"
#include "tests/app/demo_program_test.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/scanfixtures/beacon_area.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

constexpr int kBeacons = 40;    // files of the area the scan is cancelled in
constexpr int kCancelAt = 3;    // the file the progress window shows at the click
constexpr int kFirstFew = 101;  // the two beacons of the area loaded before an Add
constexpr int kLastFew = 102;

// A press and release of the left button on the middle of a button, handed to its window as the
// desktop hands it mouse input: a window that a modal one blocks does not get it.
void MouseClick(QWidget* button) {
    QWidget* window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(window, button->rect().center()));
}

void Click(QWidget* button) {
    ASSERT_NE(button, nullptr);
    MouseClick(button);
}

// How a pilot stops the scan: Cancel clicked, or the window's close request (its title bar's
// close button where the window manager shows one anyway, or Alt+F4).
enum class StopBy { CancelClick, CloseRequest };

// Once the progress window shows file `at` of the reading, the mouse clicks its Cancel (or the
// window gets a close request). The scan lets window events run after every file: a zero timer
// looks at each of those turns.
class CancelWhileReading {
  public:
    explicit CancelWhileReading(int at, StopBy by = StopBy::CancelClick) : at_(at), by_(by) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    bool clicked = false;
    bool buttonOff = false;              // Cancel was disabled by the click
    bool shownAfter = false;             // the window still showed after the click or close request
    bool closeAskedNoButton = false;     // the window asked for no close button
    bool shownAfterSecondClose = false;  // a second close request while the scan ends
    std::set<ScanProgressWindow*> seen;

  private:
    void Look() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<ScanProgressWindow*>(w);
            if (!progress || !progress->isVisible()) continue;
            seen.insert(progress);
            const QString showing = progress->PNL_Fname->text();
            if (clicked || !showing.contains(QStringLiteral(" (%1 of ").arg(at_))) continue;
            clicked = true;
            closeAskedNoButton = !AsksForCloseButton(*progress);
            if (by_ == StopBy::CancelClick) {
                MouseClick(progress->C_Cancel);
            } else {
                progress->close();
            }
            buttonOff = !progress->C_Cancel->isEnabled();
            shownAfter = progress->isVisible();
            if (by_ == StopBy::CloseRequest) {
                progress->close();
                shownAfterSecondClose = progress->isVisible();
            }
            timer_.stop();
        }
    }
    int at_;
    StopBy by_;
    QTimer timer_;
};

class SceneryScanCancel : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheTestInstallation());
        std::string error;
        const fs::path scenery = sim.path() / "Scenery";
        few = scanfixtures::AddBeaconArea(
            home.path(), "Few Beacons", scenery / "Few",
            scanfixtures::WriteBeaconFolder(scenery / "Few", kFirstFew, kLastFew), &error);
        ASSERT_GT(few, 0) << error;
        many = scanfixtures::AddBeaconArea(
            home.path(), "Many Beacons", scenery / "Many",
            scanfixtures::WriteBeaconFolder(scenery / "Many", 1, kBeacons), &error);
        ASSERT_GT(many, 0) << error;
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(LoadTheProgram());
        Messages();
        script.onWindow = [this](QWidget& w) { Act(w); };
    }

    // The modal windows of a load, answered with the mouse.
    void Act(QWidget& w) {
        if (auto* chooser = dynamic_cast<SelArea*>(&w)) {
            ++choosers;
            const auto found =
                chooser->L_Area->findItems(QString::fromStdString(chosen), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            chooser->L_Area->setCurrentItem(found[0]);
            chooserShown = chooser;
            Click(chooser->CB_Load->isVisible() ? chooser->CB_Load : chooser->CB_Add);
        } else if (auto* options = qobject_cast<ScanOptionsDialog*>(&w)) {
            ++scans;
            chooserOnScreenAtOptions = chooserShown && chooserShown->isVisible();
            optionsAskedNoButton = !AsksForCloseButton(*options);
            if (cancelOptions && closeOptions)
                options->close();
            else
                Click(options->findChild<QPushButton*>(cancelOptions ? "C_Cancel" : "C_Start"));
        } else if (auto* save = qobject_cast<SaveScanDialog*>(&w)) {
            ++saves;
            // No close box: a close request leaves the question open.
            saveAskedNoButton = !AsksForCloseButton(*save);
            save->close();
            saveShownAfterClose = save->isVisible();
            save->C_Save_Click();
        }
    }
    // The texts of the message boxes shown since the last call, one a line.
    std::string Messages() {
        std::string texts;
        for (const auto& m : messages.shown()) texts += m.text + "\n";
        messages.Clear();
        return texts;
    }
    // A menu item of the Scenery menu on the area of this name.
    void Run(const char* item, const std::string& name) {
        chosen = name;
        script.Start();
        main->RunMenuItem(item);
        script.Stop();
    }
    std::set<std::string> LoadedNdbs() const {
        std::set<std::string> idents;
        const auto& ndbs = main->State().Scenery.NdbTable;
        for (int32_t i = 1; i <= ndbs.UpperBound(); ++i)
            idents.insert(ndbs[static_cast<size_t>(i)].Ident);
        return idents;
    }
    static std::set<std::string> Beacons(int first, int last) {
        std::set<std::string> idents;
        for (int n = first; n <= last; ++n) idents.insert(scanfixtures::BeaconIdent(n));
        return idents;
    }
    const SceneryArea& Area(int32_t index) const {
        return main->State().Areas.AreaList[static_cast<size_t>(index)];
    }
    bool AreaFileOf(int32_t index) const {
        const SceneryArea& a = Area(index);
        return a.DbFileNumber != 0 || fs::exists(AreaFilePath(home.path(), index));
    }

    void LoadManyStoppedBy(StopBy by);

    int32_t few = 0, many = 0;
    testing::ModalWindowScript script;
    std::string chosen;
    bool cancelOptions = false;
    bool closeOptions = false;  // cancelled by the dialog's close request, not its Cancel
    bool optionsAskedNoButton = false, saveAskedNoButton = false, saveShownAfterClose = false;
    QPointer<QWidget> chooserShown;
    bool chooserOnScreenAtOptions = true;
    int choosers = 0, scans = 0, saves = 0;
};

// The items that need a loaded area, off before the first load.
constexpr const char* kAreaItems[] = {"MnuFileNewSID", "MnuFileNewEnRoute", "MnuFileNewSTAR",
                                      "MnuFileNewApp", "MnuSceneryAddArea", "MnuSceneryUnloadAll"};

// A Load Area of the many beacons, stopped at file kCancelAt.
void SceneryScanCancel::LoadManyStoppedBy(StopBy by) {
    for (const char* item : kAreaItems)
        ASSERT_FALSE(main->Menus().Action(item)->isEnabled()) << item;
    CancelWhileReading cancel(kCancelAt, by);
    Run("MnuSceneryLoadArea", "Many Beacons");
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(scans, 1);
    // The chooser left the screen before the scan asked for its options.
    EXPECT_FALSE(chooserOnScreenAtOptions);
    ASSERT_TRUE(cancel.clicked) << "the progress window never showed file " << kCancelAt;
    EXPECT_TRUE(cancel.buttonOff) << "the click on Cancel did not reach the button";
    EXPECT_EQ(cancel.seen.size(), 1u);
    // The window has no close box; it stays until the scan has stopped.
    EXPECT_TRUE(cancel.closeAskedNoButton);
    EXPECT_TRUE(cancel.shownAfter);
    if (by == StopBy::CloseRequest) EXPECT_TRUE(cancel.shownAfterSecondClose);

    // The files up to the one shown at the click were read and merged; nothing was stored.
    EXPECT_EQ(LoadedNdbs(), Beacons(1, kCancelAt));
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(AreaFileOf(many));
    EXPECT_EQ(main->State().Areas.LoadedAreas.Count(), 1);
    EXPECT_TRUE(IsAreaLoaded(main->State().Areas, many));
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(main->StatusPanel(4)->text().toStdString(),
              " 0 Airports, 0 Runways, 0 ILS, 0 Markers, 3 NDB and 0 VOR available");
    EXPECT_EQ(main->windowTitle().toStdString(), "Vantorplanner - [Many Beacons]");
    // The area is listed as loaded with what was read: the menus offer what they offer on any
    // loaded area, the new charts on it, adding to it and unloading it. Edit Surfaces stays off
    // (the area was not read from an area file).
    for (const char* item : kAreaItems)
        EXPECT_TRUE(main->Menus().Action(item)->isEnabled()) << item;
    EXPECT_FALSE(main->Menus().Action("MnuSceneryEditSurfaces")->isEnabled());
    // Every window of the load is gone.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w != main.get() && w->isVisible() &&
                     (dynamic_cast<SelArea*>(w) || qobject_cast<ScanProgressWindow*>(w)))
            << w->windowTitle().toStdString();
}

TEST_F(SceneryScanCancel, CancelInTheProgressWindowStopsANewScanAtTheNextFile) {
    LoadManyStoppedBy(StopBy::CancelClick);
}

// The window manager's close request (Alt+F4, or a close button shown anyway) is Cancel: the
// window stays while the scan stops, and a second request changes nothing.
TEST_F(SceneryScanCancel, ClosingTheProgressWindowCancelsTheScan) {
    LoadManyStoppedBy(StopBy::CloseRequest);
}

TEST_F(SceneryScanCancel, CancelInTheProgressWindowStopsAnAddAndKeepsTheLoadedArea) {
    Run("MnuSceneryLoadArea", "Few Beacons");
    ASSERT_EQ(saves, 1);
    EXPECT_TRUE(saveAskedNoButton);
    EXPECT_TRUE(saveShownAfterClose);
    EXPECT_TRUE(optionsAskedNoButton);
    ASSERT_TRUE(AreaFileOf(few));
    ASSERT_EQ(LoadedNdbs(), Beacons(kFirstFew, kLastFew));

    CancelWhileReading cancel(kCancelAt);
    Run("MnuSceneryAddArea", "Many Beacons");
    EXPECT_EQ(scans, 2);
    ASSERT_TRUE(cancel.clicked) << "the progress window never showed file " << kCancelAt;
    EXPECT_TRUE(cancel.buttonOff) << "the click on Cancel did not reach the button";

    std::set<std::string> expected = Beacons(kFirstFew, kLastFew);
    expected.merge(Beacons(1, kCancelAt));
    EXPECT_EQ(LoadedNdbs(), expected);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(AreaFileOf(many));
    const AreaState& areas = main->State().Areas;
    EXPECT_EQ(areas.LoadedAreas.Count(), 2);
    EXPECT_TRUE(IsAreaLoaded(areas, few));
    EXPECT_TRUE(IsAreaLoaded(areas, many));
    // An Add that ran to its end tells about the exclusions; a cancelled one says nothing.
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(main->StatusPanel(4)->text().toStdString(),
              " 0 Airports, 0 Runways, 0 ILS, 0 Markers, 5 NDB and 0 VOR available");
}

TEST_F(SceneryScanCancel, CancelInTheOptionsDialogStartsNoScan) {
    Run("MnuSceneryLoadArea", "Few Beacons");
    ASSERT_EQ(LoadedNdbs(), Beacons(kFirstFew, kLastFew));
    const std::vector<int32_t> loadedBefore(main->State().Areas.LoadedAreas.begin(),
                                            main->State().Areas.LoadedAreas.end());

    // Cancel clicked, then the dialog's close request (it has no close box) in its place.
    for (bool byClose : {false, true})
        for (const char* item : {"MnuSceneryLoadArea", "MnuSceneryAddArea"}) {
            SCOPED_TRACE(std::string(item) + (byClose ? " closed" : " cancelled"));
            CancelWhileReading cancel(1);
            cancelOptions = true;
            closeOptions = byClose;
            const int scansBefore = scans;
            Run(item, "Many Beacons");
            EXPECT_EQ(scans, scansBefore + 1);
            EXPECT_TRUE(cancel.seen.empty()) << "a progress window was shown";
            EXPECT_EQ(LoadedNdbs(), Beacons(kFirstFew, kLastFew));
            EXPECT_EQ(std::vector<int32_t>(main->State().Areas.LoadedAreas.begin(),
                                           main->State().Areas.LoadedAreas.end()),
                      loadedBefore);
            EXPECT_FALSE(AreaFileOf(many));
            EXPECT_EQ(saves, 1);
        }
}

}  // namespace
}  // namespace vp
