// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>
#include <string>

#include "core/areas/area_catalogue.h"
#include "core/magvar/mag_var.h"
#include "core/store/catalogue_files.h"
#include "core/text/text_formats.h"
#include "mainwindow/map/map_renderer.h"
#include "mainwindow/menus/menu_tree.h"
#include "mainwindow/services/place_dialog.h"
#include "mainwindow/toolbar/toolbar_buttons.h"
#include "mainwindow/ui/help_window.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/qt_combo_items.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "scenery/areas/area_operations.h"
#include "tools/demo/demo_install.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// The tests drive Main through its menu items, toolbar and events on a fresh temporary
// installation, then look at its state, its widgets, the recorded messages and the files it wrote.
// Main is a local of each test, so it is gone before the folders, registry and messages it works
// with.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
    }
    void TearDown() override { ClearProgramEndRequest(); }

    std::filesystem::path Settings() const { return home.path() / "Vantroplanner.ini"; }
    // The action is used without a null check, so the name has to be one the menu tree holds. The
    // same goes for Checked.
    bool Enabled(Main& m, const char* item) { return m.Menus().Action(item)->isEnabled(); }
    bool Checked(Main& m, const char* item) { return m.Menus().Action(item)->isChecked(); }
    // The help pages of the repository, as make_demo installs them.
    void InstallHelpPages() {
        // An ASSERT in a helper returns from the helper alone. A caller has to wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        std::string error;
        const auto repo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";
        ASSERT_TRUE(demo::InstallHelpPages(repo, home.path(), &error)) << error;
    }

    // Counts the full drawings (each starts the gauge with "Drawing...").
    int CountDrawings(Main& m) {
        // Replaces the hook with one that counts and then calls a copy of the old one, so the
        // progress gauge still runs. Call it once per test: a second call would wrap the counter
        // and count each drawing twice. The value returned is the count so far; later drawings
        // show in the member.
        auto& start = m.Renderer().Hooks().StartProgress;
        auto inner = start;
        start = [this, inner](int p, const std::string& c) {
            if (c == kDrawingCaption) ++drawings;
            if (inner) inner(p, c);
        };
        return drawings;
    }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    int drawings = 0;
};

// Pixels of a part of the image that differ from the pane's background colour.
int CountNonBackground(const QImage& img, QRect r, QColor background) {
    int n = 0;
    // A rectangle reaching over the edge is clipped, and one wholly outside becomes empty, so the
    // loops do not run and the result is 0. QRect's bottom and right are the last pixels inside,
    // hence the <= in the loops.
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) != background) ++n;
    return n;
}

TEST_F(MainWindowTest, StartShowsTheWorldMapCaptionAndMenuStates) {
    IniWriteInt(Settings(), "Views", "MapGrid", 0);  // no grid lines in the picture
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // A whole installation gives the start nothing to report. Failing once per message puts its
    // text in the test output, which a bare count would not.
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorplanner - no Scenery Area active"));

    for (const char* item : {"MnuFileNewSID", "MnuFileNewEnRoute", "MnuFileNewSTAR",
                             "MnuFileNewApp", "MnuFileSave", "MnuFileSaveAs", "MnuSceneryAddArea",
                             "MnuSceneryEditSurfaces", "MnuSceneryUnloadAll", "MnuViewShowWX"})
        EXPECT_FALSE(Enabled(main, item)) << item;
    for (const char* item :
         {"MnuViewMap", "MnuViewAirports", "MnuViewNDB", "MnuViewVOR", "MnuViewShowFP"})
        EXPECT_TRUE(Checked(main, item)) << item;
    EXPECT_FALSE(Checked(main, "MnuViewGrid"));
    EXPECT_FALSE(Checked(main, "MnuViewRunways"));
    EXPECT_FALSE(main.Menus().Action("MnuDev")->isVisible());
    EXPECT_EQ(main.Menus().Action("MnuViewZoomOut")->text(), QStringLiteral("Zoon &Out"));
    // Toolbar buttons follow the View items.
    EXPECT_TRUE(main.Toolbar().Button("ShowAP")->isChecked());
    EXPECT_FALSE(main.Toolbar().Button("ShowRWY")->isChecked());
    EXPECT_TRUE(main.Toolbar().Button("MMSelRegion")->isChecked());
    // Selecting a fix and the weather map need data that this start does not have, so their
    // buttons are off like the menu items above.
    EXPECT_FALSE(main.Toolbar().Button("MMSelFix")->isEnabled());
    EXPECT_FALSE(main.Toolbar().Button("ShowWX")->isEnabled());
    EXPECT_EQ(main.Toolbar().ScaleCombo()->count(), 20);
    // The scales are powers of two: entry 3 is 1:8 and entry 19, the last, is 1:524288, which is 2
    // to the 19th.
    EXPECT_EQ(main.Toolbar().ScaleCombo()->itemText(19), QStringLiteral("1:524288"));

    // The map: the small world's land drawn, "Not for real navigation !" at the lower right and
    // nothing at the lower left.
    const QImage img = main.Map()->Canvas().PersistentImage();
    const QColor sea(192, 255, 255), land(255, 255, 224);
    // Looks at every second pixel in both directions, a quarter of the picture. More than 20 hits
    // thus stand for roughly 80 land pixels, enough to rule out a few stray ones.
    int landPixels = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (img.pixelColor(x, y) == land) ++landPixels;
    EXPECT_GT(landPixels, 20);
    const int w = img.width(), h = img.height();
    // Takes the right four tenths of the bottom 30 rows; in a picture 600 wide that is x from 360
    // on. The letters are counted as whatever is not sea, so their colour and smoothing do not
    // matter.
    EXPECT_GT(CountNonBackground(img, QRect(w * 6 / 10, h - 30, w * 4 / 10, 30), sea), 30);
    // The left three tenths must be pure sea. A grid line here would count, which is why the grid
    // was switched off before the start.
    EXPECT_EQ(CountNonBackground(img, QRect(0, h - 30, w * 3 / 10, 30), sea), 0);
}

TEST_F(MainWindowTest, CloseWritesSettingsAndCatalogues) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // Removed after the start has read them, so the files read back below can only come from the
    // close.
    for (const char* f : {"charts.cfg", "FltPlans.cfg", "areas.cfg"})
        std::filesystem::remove(home.path() / "db" / f);
    // A number unlike a fresh store's shows that the catalogue carries the window's own state and
    // not defaults.
    main.State().Store.NextChartNumber = 12;
    bool extrasWritten = false;
    main.State().Extras.WriteWithStore = [&] { extrasWritten = true; };
    // The grid is on at the start, so one run of the item switches it off. The settings are read
    // back with default 1, so a missing key would fail.
    main.RunMenuItem("MnuViewGrid");  // off
    EXPECT_TRUE(main.close());
    EXPECT_EQ(IniReadInt(Settings(), "Views", "MapGrid", 1), 0);
    // A second store that shares nothing but the folder with the window, so what it holds has come
    // from the files.
    DataStore store;
    store.HomeFolder = home.path();
    EXPECT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
    EXPECT_EQ(store.NextChartNumber, 12);
    EXPECT_EQ(ReadFlightPlanCatalogue(store), StoreReadResult::Read);
    AreaState areas;
    EXPECT_EQ(ReadAreaCatalogue(home.path(), areas), AreaCatalogueResult::Read);
    EXPECT_TRUE(extrasWritten);
    std::string width;
    EXPECT_EQ(registry.QueryValue(RegRoot::LocalMachine, kProgramRegistryKey, "Width", width),
              kRegOk);
}

TEST_F(MainWindowTest, ScaleComboClampsAndWarns) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // Index -1 marks typed text as opposed to a picked entry. 600000 is above the largest scale,
    // so it is cut to 524288, and with no larger scale left Zoom In goes off in the menu and on
    // the toolbar.
    main.ScaleEntered(-1, "1:600000");
    EXPECT_EQ(main.Toolbar().ScaleCombo()->currentText(), QStringLiteral("1:524288"));
    EXPECT_FALSE(Enabled(main, "MnuViewZoomIn"));
    EXPECT_FALSE(main.Toolbar().Button("ZoomIn")->isEnabled());
    // Taken after the clamping, to show that the text refused next leaves the zoom as it was.
    const double zoom = main.State().View.ZoomFactor;
    main.ScaleEntered(-1, "ab");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Please enter scale as '1:n' or as a number");
    EXPECT_DOUBLE_EQ(main.State().View.ZoomFactor, zoom);
    // A picked entry goes by its index and the empty text does not matter: entry 3 is 1:8. Being
    // below the limit again, Zoom In comes back.
    main.ScaleEntered(3, "");
    EXPECT_EQ(main.Toolbar().ScaleCombo()->currentText(), QStringLiteral("1:8"));
    EXPECT_TRUE(Enabled(main, "MnuViewZoomIn"));
}

TEST_F(MainWindowTest, ScaleComboEndsBeforeTheFirstToolbarButton) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    QComboBox* combo = main.Toolbar().ScaleCombo();
    main.show();
    ToolbarStrip& strip = main.Toolbar();
    QWidget* zoomIn = strip.ButtonWidget("ZoomIn");
    ASSERT_NE(zoomIn, nullptr);
    // Mapped into the strip's coordinates, so the position holds even if the button sits in a
    // widget of its own within the strip.
    const QPoint buttonLeft = zoomIn->mapTo(&strip, QPoint(0, 0));
    // A combo squeezed below its size hint would also end before the button, so its width is
    // checked as well.
    EXPECT_GE(combo->width(), combo->sizeHint().width());
    EXPECT_LT(combo->geometry().right(), buttonLeft.x());
}

TEST_F(MainWindowTest, ChartsButtonRepaintsWhileTheMenuItemRedraws) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // Hooked in after FormLoad, so the drawing at the start is not counted and the count begins at
    // 0.
    CountDrawings(main);
    // The button flips the charts layer without a full drawing, so the count stays 0. The menu
    // item flips it back and does draw, which makes 1. Both ways must leave menu item and button
    // with the same tick.
    main.TB_Main_ButtonClick("ShowFP");
    EXPECT_EQ(drawings, 0);
    EXPECT_FALSE(Checked(main, "MnuViewShowFP"));
    EXPECT_FALSE(main.Toolbar().Button("ShowFP")->isChecked());
    main.RunMenuItem("MnuViewShowFP");
    EXPECT_EQ(drawings, 1);
    EXPECT_TRUE(Checked(main, "MnuViewShowFP"));
    EXPECT_TRUE(main.Toolbar().Button("ShowFP")->isChecked());
    // Any other layer button draws in full and flips its View item.
    main.TB_Main_ButtonClick("ShowRWY");
    EXPECT_EQ(drawings, 2);
    EXPECT_TRUE(Checked(main, "MnuViewRunways"));
    EXPECT_TRUE(main.State().Style.Menu.Runways);
}

// Every item that carries a check mark at some time shows its box from the start, ticked or
// not: the View layers, map and grid, the date-line centre and the tracking items; no other
// item has one.
TEST_F(MainWindowTest, EveryCheckableItemShowsItsBoxFromTheStart) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // Items outside the layer table are named here. The layers are added from LayerPairs, so a
    // layer added to that table is expected to be checkable without a change to this list.
    std::set<std::string> checkable = {"MnuViewMap",    "MnuViewGrid",   "MnuViewCenter",
                                       "MnuTrackPlane", "MnuTrackRoute", "MnuTrackShowRoute",
                                       "MnuTrackFollow"};
    for (const LayerPair& p : LayerPairs()) checkable.insert(p.MenuItem);
    for (int k = 1; k <= 7; ++k) checkable.insert("MnuTrackSpeed" + std::to_string(k));
    for (const MenuItemEntry& entry : MenuTree()) {
        const QAction* action = main.Menus().Action(entry.Name);
        ASSERT_NE(action, nullptr) << entry.Name;
        // Submenus and separators carry no tick of their own and are left out of the comparison.
        if (action->menu() || action->isSeparator()) continue;
        // Compares both ways: a listed item without a box fails, and so does a box on an item that
        // is not listed.
        EXPECT_EQ(action->isCheckable(), checkable.count(entry.Name) == 1) << entry.Name;
    }
    // A tracking item unticked again keeps its box.
    main.State().Menus.SetChecked("MnuTrackPlane", true);
    main.ApplyMenuStates();
    EXPECT_TRUE(Checked(main, "MnuTrackPlane"));
    main.State().Menus.SetChecked("MnuTrackPlane", false);
    main.ApplyMenuStates();
    EXPECT_TRUE(main.Menus().Action("MnuTrackPlane")->isCheckable());
    EXPECT_FALSE(Checked(main, "MnuTrackPlane"));
}

TEST_F(MainWindowTest, CursorItemCyclesTheMouseModes) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // The start mode is Select Region. The item's caption names the mode now in force, and the
    // toolbar button and the pointer shape have to change with it.
    main.RunMenuItem("MnuViewCursor");
    EXPECT_EQ(main.Menus().Action("MnuViewCursor")->text(), QStringLiteral("Cursor &Measure"));
    EXPECT_TRUE(main.Toolbar().Button("MMMeasure")->isChecked());
    EXPECT_FALSE(main.Toolbar().Button("MMSelRegion")->isChecked());
    EXPECT_EQ(main.Map()->cursor().shape(), Qt::CrossCursor);
    main.RunMenuItem("MnuViewCursor");  // Select Fix is disabled: back to Select Region
    EXPECT_EQ(main.Menus().Action("MnuViewCursor")->text(),
              QStringLiteral("Cursor &Select Region"));
    EXPECT_EQ(main.Map()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainWindowTest, CommandsThatNeedAnAreaWarn) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // The catalogue of this installation has no area, so the chooser does not open and the warning
    // comes instead. Zooming to a selection without a drawn band gives the second one.
    main.RunMenuItem("MnuSceneryLoadArea");
    main.RunMenuItem("MnuViewSelRect");
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "Please create or import a Scenery Area first !");
    EXPECT_EQ(messages.shown()[1].text, "Please Select an Area first");
    // Unloading with nothing loaded is allowed: the caption stays and the status panel, blank
    // after the start, gets its zero counts.
    main.RunMenuItem("MnuSceneryUnloadAll");
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorplanner - no Scenery Area active"));
    // The status panel follows at once.
    EXPECT_EQ(
        main.StatusPanel(4)->text(),
        QStringLiteral(" 0 Airports, 0 Runways, 0 ILS, 0 Markers, 0 NDB and 0 VOR available"));
    EXPECT_FALSE(Enabled(main, "MnuFileNewSID"));
}

TEST_F(MainWindowTest, HelpPagesOpenFromTheHelpFolder) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    std::vector<std::filesystem::path> opened;
    // Takes the place of the real opener, so the test records paths and starts no browser.
    main.SetHelpOpener([&](const std::filesystem::path& p) { opened.push_back(p); });
    // Without its page an item says which page it misses.
    const size_t before = messages.shown().size();
    main.RunMenuItem("MnuHelpIndex");
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages.shown().size(), before + 1);
    EXPECT_EQ(messages.shown().back().text,
              "Help page '" + (home.path() / "Help" / "Index.htm").string() + "' not found !");
    // The pages of the repository, as make_demo installs them.
    std::string error;
    const auto repo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";
    // The pages arrive while the window is already running. That the items then find them shows
    // that a page is looked for when its item runs, not once at the start.
    ASSERT_TRUE(demo::InstallHelpPages(repo, home.path(), &error)) << error;
    main.RunMenuItem("MnuHelpGettingStarted");
    main.RunMenuItem("MnuHelpContents");
    main.RunMenuItem("MnuHelpIndex");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(messages.shown().size(), before + 1);
    EXPECT_EQ(opened[0], home.path() / "Help" / "getting_started.htm");
    EXPECT_EQ(opened[1], home.path() / "Help" / "table_of_contents.htm");
    EXPECT_EQ(opened[2], home.path() / "Help" / "Index.htm");
}

TEST_F(MainWindowTest, WithoutABrowserHelpOpensInTheProgramsOwnWindow) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    std::string error;
    const auto repo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";
    ASSERT_TRUE(demo::InstallHelpPages(repo, home.path(), &error)) << error;
    const size_t before = messages.shown().size();
    // A desktop with a browser: the page goes there and no window of the program opens.
    std::vector<std::filesystem::path> browsed;
    // Returning true says the desktop took the page. With false the program has to show it itself.
    main.SetDesktopHelpOpener([&](const std::filesystem::path& p) {
        browsed.push_back(p);
        return true;
    });
    main.RunMenuItem("MnuHelpGettingStarted");
    ASSERT_EQ(browsed.size(), 1u);
    // The help window is made when it is first needed, so until then this is null.
    EXPECT_EQ(main.HelpPages(), nullptr);

    // No browser: the program's help window shows the page and follows its links.
    main.SetDesktopHelpOpener([](const std::filesystem::path&) { return false; });
    main.RunMenuItem("MnuHelpContents");
    HelpWindow* help = main.HelpPages();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QTextBrowser* page = help->Browser();
    EXPECT_EQ(page->source().toLocalFile().toStdString(),
              (home.path() / "Help" / "table_of_contents.htm").string());
    EXPECT_TRUE(page->toPlainText().contains("Getting Started"));
    EXPECT_EQ(help->windowTitle(), "Vantorplanner Help - Contents");
    // The contents' link to the File menu page, as a click on it follows it.
    page->setSource(page->source().resolved(QUrl("menu_file.htm")));
    EXPECT_TRUE(page->source().toLocalFile().endsWith("menu_file.htm"));
    EXPECT_TRUE(page->toPlainText().contains("File menu"));
    EXPECT_TRUE(page->openLinks());
    // The next page opens in the same window.
    main.RunMenuItem("MnuHelpIndex");
    // The same pointer means the window was reused, so the page pointer taken from it earlier can
    // still be used below.
    EXPECT_EQ(main.HelpPages(), help);
    EXPECT_EQ(page->source().toLocalFile().toStdString(),
              (home.path() / "Help" / "Index.htm").string());
    EXPECT_EQ(messages.shown().size(), before);
}

// A desktop may give the help window no title bar: Escape on the page closes it, and so does
// its Close button; the next Help item shows it again.
TEST_F(MainWindowTest, TheHelpWindowClosesOnEscapeAndFromItsCloseButton) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    ASSERT_NO_FATAL_FAILURE(InstallHelpPages());
    main.SetDesktopHelpOpener([](const std::filesystem::path&) { return false; });
    main.RunMenuItem("MnuHelpContents");
    HelpWindow* help = main.HelpPages();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    // The key goes to the page view, not to the window, because that is where the focus is while
    // reading. Escape has to get from there to the window.
    help->Browser()->setFocus();
    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());

    main.RunMenuItem("MnuHelpGettingStarted");
    // Closing hid the window and did not destroy it: the next item shows the same object again,
    // and the pointer stays good.
    ASSERT_EQ(main.HelpPages(), help);
    ASSERT_TRUE(help->isVisible());
    QPushButton* close = nullptr;
    for (QPushButton* b : help->findChildren<QPushButton*>())
        if (b->text().remove('&') == "Close") close = b;
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());
}

TEST_F(MainWindowTest, LostHostWindowSavesBeforeEnding) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // With the window visible the tick finds nothing wrong and must not ask for the program to
    // end.
    main.WatchTimerTick();  // visible: nothing
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_EQ(main.WatchTimer()->interval(), 5000);
    EXPECT_TRUE(main.WatchTimer()->isActive());
    EXPECT_EQ(main.TrackingTimer()->interval(), 1000);
    EXPECT_FALSE(main.TrackingTimer()->isActive());

    // Deleted so that finding it again below proves that the tick saved the catalogues too, not
    // just the settings.
    std::filesystem::remove(home.path() / "db" / "charts.cfg");
    main.State().Core.Settings.Views.MapGrid = 0;
    // Both conditions are set up before the tick: the window is hidden and the map pane no longer
    // belongs to it. The first tick, with window and pane in place, did nothing.
    main.hide();
    main.Map()->setParent(nullptr);  // the host took the pane and went away
    main.WatchTimerTick();
    EXPECT_TRUE(ProgramEndRequested());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(IniReadInt(Settings(), "Views", "MapGrid", 1), 0);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "db" / "charts.cfg"));
    // A widget without a parent is not deleted along with the window, so the test that took the
    // pane out has to delete it.
    delete main.Map();
}

TEST_F(MainWindowTest, MapPictureGoesIntoANewAdventureFolder) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    main.RunMenuItem("MnuExtrasAdvCharts");
    // SetUp does not make the adv folder here, so finding the file shows that the command made the
    // folder first.
    const auto file = sim.path() / "adv" / "ATCch001.pcx";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string bytes = testing::ReadText(file);
    // A PCX file begins with a header of 128 bytes, so the picture data has to start beyond it.
    // The check also covers the bytes read below.
    ASSERT_GT(bytes.size(), 128u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 10);  // PCX
    EXPECT_EQ(static_cast<uint8_t>(bytes[65]), 3);  // three colour planes
    // The header holds the last column, low byte first, and the columns count from 0. Bytes 127
    // and 2 give 127 + 512 = 639, plus 1 a width of 640. The casts keep bytes above 127 from
    // turning negative where char is signed.
    const int width = static_cast<uint8_t>(bytes[8]) + 256 * static_cast<uint8_t>(bytes[9]) + 1;
    EXPECT_EQ(width, main.Map()->Canvas().PersistentImage().width());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.rfind("Chart saved as ", 0), 0u);
}

TEST_F(MainWindowTest, MapPictureReportsAFolderThatCannotBeMade) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // A plain file with the folder's name keeps the folder from being made, on Windows as on
    // Linux.
    sim.Write("adv", "a file where the folder should be");
    main.RunMenuItem("MnuExtrasAdvCharts");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.rfind("Error: Folder '", 0), 0u);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST_F(MainWindowTest, RepaintRunsOnRefreshAndSkipsOnce) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    int overlays = 0;
    // The overlay is drawn with each repaint of the map, so its counter tells how many took place.
    main.Renderer().Overlays().Set(MapOverlay::DesignCharts, [&](Canvas&) { ++overlays; });
    // Paint events only show the pane's image: a drawn band survives them.
    main.State().Figures.MeasureLineShown = true;
    // grab() makes the pane paint itself into a picture. Had that run the map's own repaint, the
    // overlay would have been counted and the band cleared.
    main.Map()->grab();
    EXPECT_EQ(overlays, 0);
    EXPECT_TRUE(main.State().Figures.MeasureLineShown);
    // Good for one refresh: the refresh that it stops sets it back to None, so the next one paints
    // again.
    main.State().View.SkipNextMapDraw = SkipMapDraw::Repaint;
    main.RefreshMap();
    EXPECT_EQ(overlays, 0);
    EXPECT_EQ(main.State().View.SkipNextMapDraw, SkipMapDraw::None);
    EXPECT_TRUE(main.State().Figures.MeasureLineShown);  // the skipped repaint cleared nothing
    main.RefreshMap();
    EXPECT_EQ(overlays, 1);
    EXPECT_FALSE(main.State().Figures.MeasureLineShown);
    // Nothing is repainted while the window is disabled.
    main.setEnabled(false);
    main.RefreshMap();
    EXPECT_EQ(overlays, 1);
}

TEST_F(MainWindowTest, ZoomInWithABandFitsTheViewToIt) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    MainState& s = main.State();
    s.Figures.SelectionRectShown = true;
    // The order is left, top, right, bottom: longitudes 8 to 12 and latitudes 52 down to 48. The
    // view's new centre is therefore longitude 10 and latitude 50.
    s.MapSelection = ViewRect{8, 52, 12, 48};
    main.RunMenuItem("MnuViewSelRect");
    // The band is used up by the zoom. If it stayed, the Zoom In further down would fit the view
    // to it again and not step.
    EXPECT_FALSE(s.Figures.SelectionRectShown);
    EXPECT_NEAR(s.View.MapCentreLon, 10, 0.01);
    EXPECT_NEAR(s.View.MapCentreLat, 50, 0.01);
    EXPECT_GT(s.View.ZoomFactor, 20);
    EXPECT_TRUE(messages.shown().empty());
    // Without a band Zoom In steps by 1.8 about the centre and Zoom Out goes back.
    const double z = s.View.ZoomFactor;
    main.RunMenuItem("MnuViewZoomIn");
    EXPECT_NEAR(s.View.ZoomFactor, z * 1.8, z * 0.01);
    EXPECT_NEAR(s.View.MapCentreLon, 10, 0.01);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST_F(MainWindowTest, LoadedAreaEnablesItsCommandsAndUnloadDisablesThemAgain) {
    // One area with its area file, as a save after a scan leaves it.
    AreaState areas;
    // The area goes into entry 1, matching its id, and entry 0 is left without one.
    // LoadSceneryArea below is given the same 1.
    areas.AreaList.resize(2);
    areas.AreaList[1].Name = "Test";
    areas.AreaList[1].AreaId = 1;
    areas.AreaIdCounter = 1;
    SceneryTables tables;
    BuildSyntheticArea(tables, 5, 5, 9, ViewRect{5, 50, 10, 45});
    SaveScanFlags flags{};
    // The area file and the catalogue both have to be on disk before Main is built, for the window
    // to know the area and find its data.
    ASSERT_EQ(SaveArea(home.path(), 1, tables, areas, flags, true, false, {}, SilentProgress()),
              SaveAreaResult::Saved);
    ASSERT_TRUE(WriteAreaCatalogue(home.path(), areas));

    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    // Called directly, so no chooser or other modal window comes up and no script is needed to
    // answer one.
    ASSERT_TRUE(main.LoadSceneryArea(1, false, false, true));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorplanner - [Test]"));
    for (const char* item :
         {"MnuFileNewSID", "MnuFileNewEnRoute", "MnuFileNewSTAR", "MnuFileNewApp",
          "MnuSceneryAddArea", "MnuSceneryUnloadAll", "MnuSceneryEditSurfaces"})
        EXPECT_TRUE(Enabled(main, item)) << item;
    EXPECT_FALSE(main.StatusPanel(4)->text().isEmpty());
    EXPECT_EQ(main.State().Scenery.AirportTable.UpperBound(), 5);

    main.RunMenuItem("MnuSceneryUnloadAll");
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorplanner - no Scenery Area active"));
    // The status panel follows at once.
    EXPECT_EQ(
        main.StatusPanel(4)->text(),
        QStringLiteral(" 0 Airports, 0 Runways, 0 ILS, 0 Markers, 0 NDB and 0 VOR available"));
    for (const char* item :
         {"MnuFileNewSID", "MnuFileNewEnRoute", "MnuFileNewSTAR", "MnuFileNewApp",
          "MnuSceneryAddArea", "MnuSceneryUnloadAll", "MnuSceneryEditSurfaces"})
        EXPECT_FALSE(Enabled(main, item)) << item;
    // Back to 0 from the 5 of the loaded area, so the table itself is emptied along with the
    // commands and the caption.
    EXPECT_EQ(main.State().Scenery.AirportTable.UpperBound(), 0);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST_F(MainWindowTest, WeatherMapShowsTheAltitudeGaugeWhichRedraws) {
    Main main(home.str());
    // Has to be set before FormLoad: the weather commands are already enabled when that returns,
    // while a start without a loader that succeeds leaves them off.
    main.SetWeatherLoader([] { return true; });
    ASSERT_TRUE(main.FormLoad());
    EXPECT_TRUE(Enabled(main, "MnuViewShowWX"));
    EXPECT_TRUE(Enabled(main, "mnuExtrasWeatherMain"));
    EXPECT_TRUE(main.Toolbar().Button("ShowWX")->isEnabled());
    // isVisibleTo asks whether the gauge is hidden within the window, so the answer does not
    // depend on the window itself being on the screen.
    EXPECT_FALSE(main.AltitudeGauge()->isVisibleTo(&main));
    CountDrawings(main);
    main.RunMenuItem("MnuViewShowWX");
    EXPECT_EQ(drawings, 1);
    EXPECT_TRUE(Checked(main, "MnuViewShowWX"));
    EXPECT_TRUE(main.Toolbar().Button("ShowWX")->isChecked());
    EXPECT_TRUE(main.AltitudeGauge()->isVisibleTo(&main));
    // QRect's right() is the last column inside, so a gauge flush with the edge of the pane ends
    // at width - 1.
    EXPECT_EQ(main.AltitudeGauge()->geometry().right(), main.Map()->width() - 1);
    EXPECT_EQ(main.AltitudeGauge()->maximum(), 450);  // flight levels
    // A QSlider signals a value when it changes, so 100 has to differ from the value it had. The
    // signal stores the height in the style and draws the map in full, making the count 2.
    main.AltitudeGauge()->setValue(100);
    EXPECT_EQ(drawings, 2);
    EXPECT_FLOAT_EQ(main.State().Style.AltitudeGaugeValue, 100);
    main.TB_Main_ButtonClick("ShowWX");  // the button does as the item
    EXPECT_FALSE(Checked(main, "MnuViewShowWX"));
    EXPECT_FALSE(main.AltitudeGauge()->isVisibleTo(&main));
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST(MainWindowParts, ComboItemDataAndRelayKeyCodes) {
    testing::EnsureQtApplication();
    QComboBox combo;
    EXPECT_EQ(FindComboItemData(&combo, 4), -1);
    // An entry without data must not match. With two entries that carry 4, the search returns the
    // first, index 1, and for 5 it returns -1.
    combo.addItem("none");
    combo.addItem("a", 4);
    combo.addItem("b", 4);
    EXPECT_EQ(FindComboItemData(&combo, 4), 1);
    EXPECT_EQ(FindComboItemData(&combo, 5), -1);
    // Qt numbers its function keys in a range of its own, while the Windows key codes start with
    // F1 at 112, so F9 is 112 + 8 = 120 and F11 is 122. For letters both agree: A is 65.
    EXPECT_EQ(PlatformKeyCode(Qt::Key_F9), 120);
    EXPECT_EQ(PlatformKeyCode(Qt::Key_F11), 122);
    EXPECT_EQ(PlatformKeyCode(Qt::Key_A), 65);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST_F(MainWindowTest, PointerOverTheMapShowsItsPositionAndVariation) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    ImageCanvas& c = main.Map()->Canvas();
    // The pane's centre pixel is the view's centre.
    const QPointF centre(c.DrawingPixelsX() / 2, c.DrawingPixelsY() / 2);
    // Built by hand with no button held, so it counts as a plain move and not as a drag. sendEvent
    // delivers it before it returns, and the panels can be read right after.
    QMouseEvent move(QEvent::MouseMove, centre, main.Map()->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(main.Map(), &move);
    // Half the scale's width and height from its left and top edge is the same point as the centre
    // pixel, here in degrees. The expected texts then go through the formatting functions, so
    // position and rounding are checked together.
    const double lon = c.ScaleLeft() + c.ScaleWidth() / 2;
    const double lat = c.ScaleTop() + c.ScaleHeight() / 2;
    EXPECT_EQ(main.StatusPanel(1)->text(), FromCp1252(FormatLon(lon, 0, true)));
    EXPECT_EQ(main.StatusPanel(2)->text(), FromCp1252(FormatLat(lat, 0, true)));
    // The test simulator's grid has no variation anywhere.
    EXPECT_EQ(main.StatusPanel(3)->text(), FromCp1252(FormatMagVar(0)));
    EXPECT_TRUE(main.StatusPanel(4)->text().isEmpty());
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST_F(MainWindowTest, DialogsArePlacedOnTheScreenByMode) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    main.setGeometry(300, 200, 600, 400);
    // Without a parent the dialog is a window of its own, and its position counts in screen
    // coordinates like the owner's.
    QWidget dialog(nullptr, Qt::Window);
    dialog.resize(200, 100);
    // Owner and dialog as the pilot sees them: with the frames the desktop adds.
    const QRect owner = SeenFrameGeometry(&main);
    const QRect screen = main.screen()->geometry();
    PlaceDialog(&main, &dialog, kPlaceCentreOnOwner, kNoDesignCascade);
    QRect frame = SeenFrameGeometry(&dialog);
    // Leaving the frames out, the owner starts at 300, 200 and is 600 by 400, the dialog 200 by
    // 100, so the dialog should stand at 300 + 200 = 500 and 200 + 150 = 350. One pixel is allowed
    // for halving odd sizes.
    EXPECT_NEAR(frame.x(), owner.x() + (owner.width() - frame.width()) / 2, 1);
    EXPECT_NEAR(frame.y(), owner.y() + (owner.height() - frame.height()) / 2, 1);
    // The fixed top left place: 400 and 330 twips from the screen's corner.
    PlaceDialog(&main, &dialog, kPlaceTopLeft, kNoDesignCascade);
    frame = SeenFrameGeometry(&dialog);
    // A twip is 1/1440 inch. On a screen of 96 dots per inch a pixel is 15 twips, so the place is
    // about 27 pixels in and 22 down. The screen's own corner is taken off because a second screen
    // need not start at 0, 0.
    EXPECT_NEAR(frame.x() - screen.x(), 400 / TwipsPerPixel(main.screen()), 1);
    EXPECT_NEAR(frame.y() - screen.y(), 330 / TwipsPerPixel(main.screen()), 1);
    // At the right screen edge, the right border included.
    PlaceDialog(&main, &dialog, kPlaceRightEdge, kNoDesignCascade);
    EXPECT_NEAR(SeenFrameGeometry(&dialog).right(), screen.right(), 1);
}

// A dialog placed before it shows is placed at the size its layout gives it then, its frame
// centred on the owner's.
TEST_F(MainWindowTest, ADialogPlacedBeforeItShowsIsCentredWithItsFrame) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    main.setGeometry(100, 100, 800, 600);
    main.show();
    QDialog dialog(&main);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("A dialog whose size its layout gives", &dialog));
    // The dialog has not been shown, so its layout has not yet sized it. Centring by the size it
    // has at this point would put it off centre once the layout applies.
    PlaceDialog(&main, &dialog, kPlaceCentreOnOwner, kNoDesignCascade);
    dialog.show();
    // Lets pending moves and resizes take effect before the frames are measured.
    QApplication::processEvents();
    const QRect owner = SeenFrameGeometry(&main), frame = SeenFrameGeometry(&dialog);
    // Centres are compared, not corners, because the size depends on the font and is not known
    // here.
    EXPECT_NEAR(frame.center().x(), owner.center().x(), 1);
    EXPECT_NEAR(frame.center().y(), owner.center().y(), 1);
    dialog.hide();
    main.hide();
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST_F(MainWindowTest, TypedScaleIsAppliedOnEnter) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    QLineEdit* edit = main.Toolbar().ScaleCombo()->lineEdit();
    // lineEdit() is null for a combo box that cannot be edited, and the typing below needs one.
    ASSERT_NE(edit, nullptr);
    // Emptied first, or the typed characters would be added to the scale already shown.
    edit->clear();
    for (QChar ch : QStringLiteral("1:20")) {
        // Qt's digit keys follow one another, so '2' becomes Key_0 + 2. The colon has no digit
        // value and needs its own key. The text passed at the end is what the line edit inserts.
        QKeyEvent key(QEvent::KeyPress, ch == ':' ? Qt::Key_Colon : Qt::Key_0 + ch.digitValue(),
                      Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    // 20 is not a power of two and so not in the list, which shows that the typed scale is taken
    // as it is and not moved to the nearest entry.
    EXPECT_EQ(main.Toolbar().ScaleCombo()->currentText(), QStringLiteral("1:20"));
    EXPECT_NEAR(main.State().View.ZoomFactor, 20, 0.5);
}

}  // namespace
}  // namespace vp
