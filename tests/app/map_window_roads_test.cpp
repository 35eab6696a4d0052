// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window lends its map pane's mouse, its toolbar strip and its pane, seen from the
// whole program on the demo area: a double click recentres the map and says where; the
// pointer's position shows in the status bar; while an outside host has the pane, a right click
// opens the Tracking menu and F9 on the strip gives the host the focus; the toolbar's Zoom In and
// scale list zoom the map; a larger window draws the map at the pane's new size; the pop-up's
// "Always on Top" (hidden by the program, shown here) keeps the main window above the others
// until it is chosen again.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>

#include "core/text/text_formats.h"
#include "mainwindow/map/map_popup.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "platform/ui/stored_text.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/map_drag.h"

namespace vp {
namespace {

constexpr float kZurichLon = 8.549f, kZurichLat = 47.458f;

class MapWindowRoads : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        QApplication::processEvents();
    }
    QPointF Pixel(double lon, double lat) const {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(lon), c.PixelY(lat)};
    }
    std::string Panel(int panel) const { return ToCp1252(main->StatusPanel(panel)->text()); }
    // The program keeps the pop-up's "Always on Top" hidden; this shows it in each pop-up the
    // program builds, and changes nothing else, so that the click, the menu, the item's handler
    // and the window stay the program's own.
    void ShowTheHiddenAlwaysOnTopItem() {
        using ShowPopUp = std::function<std::string(const MapPopUpMenu&)>;
        auto visit = [](const char* name, auto& hook) {
            if constexpr (std::is_same_v<std::decay_t<decltype(hook)>, ShowPopUp>) {
                if (std::string(name) != "ShowPopUp") return;
                hook = [inner = hook](const MapPopUpMenu& menu) {
                    MapPopUpMenu shown = menu;
                    shown.Item(kPopUpTopWindow).Visible = true;
                    return inner(shown);
                };
            }
        };
        main->Mouse().ForEachSeam(visit);
    }
    // Right-clicks the pane at the point; the menu that opens is handed to look and closed.
    void RightClick(QPointF at, const std::function<void(QMenu&)>& look) {
        QTimer::singleShot(0, [look] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            look(*menu);
            if (menu->isVisible()) menu->close();
        });
        testing::SendMapMouse(main->Map(), QEvent::MouseButtonPress, at, Qt::RightButton,
                              Qt::RightButton);
        testing::SendMapMouse(main->Map(), QEvent::MouseButtonRelease, at, Qt::RightButton,
                              Qt::NoButton);
    }
};

TEST_F(MapWindowRoads, ADoubleClickRecentresTheMapAndSaysWhere) {
    const QPointF zurich = Pixel(kZurichLon, kZurichLat);
    ASSERT_TRUE(QRectF(main->Map()->rect()).contains(zurich));
    QWidget* pane = main->Map();
    testing::SendMapMouse(pane, QEvent::MouseButtonPress, zurich, Qt::LeftButton, Qt::LeftButton);
    testing::SendMapMouse(pane, QEvent::MouseButtonRelease, zurich, Qt::LeftButton, Qt::NoButton);
    testing::SendMapMouse(pane, QEvent::MouseButtonDblClick, zurich, Qt::LeftButton,
                          Qt::LeftButton);
    testing::SendMapMouse(pane, QEvent::MouseButtonRelease, zurich, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    // Zurich is in the middle of the pane now, and the status line says so.
    const QPointF now = Pixel(kZurichLon, kZurichLat);
    EXPECT_NEAR(now.x(), pane->width() / 2.0, 2);
    EXPECT_NEAR(now.y(), pane->height() / 2.0, 2);
    EXPECT_EQ(Panel(4).rfind("Center is at ", 0), 0u) << Panel(4);
}

TEST_F(MapWindowRoads, ThePointersPositionShowsInTheStatusBar) {
    const QPointF zurich = Pixel(kZurichLon, kZurichLat);
    testing::SendMapMouse(main->Map(), QEvent::MouseMove, zurich, Qt::NoButton, Qt::NoButton);
    const Canvas& c = main->Map()->Canvas();
    const auto lon =
        static_cast<float>(c.ScaleLeft() + zurich.x() * c.ScaleWidth() / c.DrawingPixelsX());
    const auto lat =
        static_cast<float>(c.ScaleTop() + zurich.y() * c.ScaleHeight() / c.DrawingPixelsY());
    const bool dm = main->Core().Settings.Various.LatLonMinDegree != 0;
    // With or without seconds, by the zoom.
    EXPECT_TRUE(Panel(1) == FormatLon(lon, 0, dm) || Panel(1) == FormatLon(lon, 1, dm)) << Panel(1);
    EXPECT_TRUE(Panel(2) == FormatLat(lat, 0, dm) || Panel(2) == FormatLat(lat, 1, dm)) << Panel(2);
}

// An outside host takes the pane and the main window is hidden.
TEST_F(MapWindowRoads, WhileAHostHasThePaneARightClickOpensTheTrackingMenuAndF9FocusesTheHost) {
    QWidget host;
    host.resize(400, 300);
    main->Map()->setParent(&host);
    host.show();
    const QMenu* track = main->Menus().Menu("MnuTrack");
    // The main window still shown: a right click opens the map's own pop-up.
    const QMenu* opened = nullptr;
    RightClick(QPointF(50, 50), [&](QMenu& menu) { opened = &menu; });
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, track);
    main->hide();
    std::string title;
    RightClick(QPointF(50, 50), [&](QMenu& menu) { title = ToCp1252(menu.title()); });
    EXPECT_EQ(title, ToCp1252(track->title()));

    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QApplication::sendEvent(&main->Toolbar(), &f9);
    EXPECT_EQ(host.focusWidget(), &host);
    main->Map()->setParent(nullptr);
}

TEST_F(MapWindowRoads, TheToolbarsZoomInAndScaleListZoomTheMap) {
    const double before = main->State().View.ZoomFactor;
    QAction* zoomIn = main->Toolbar().Button("ZoomIn");
    ASSERT_NE(zoomIn, nullptr);
    zoomIn->trigger();
    EXPECT_GT(main->State().View.ZoomFactor, before);

    QComboBox* scale = main->Toolbar().ScaleCombo();
    ASSERT_GT(scale->count(), 2);
    const int last = scale->count() - 1;
    scale->setCurrentIndex(last);
    emit scale->activated(last);
    const QString chosen = scale->itemText(last);
    EXPECT_NEAR(main->State().View.ZoomFactor, chosen.section(':', 1).toDouble(), 1)
        << chosen.toStdString();
}

// The scale typed into the toolbar's box, key by key as a pilot types it, is the map's scale
// once Enter is pressed.
TEST_F(MapWindowRoads, AScaleTypedIntoTheToolbarsBoxIsApplied) {
    QComboBox* scale = main->Toolbar().ScaleCombo();
    main->activateWindow();
    scale->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClick(scale, Qt::Key_A, Qt::ControlModifier);
    for (const char c : std::string("1:50")) {
        QTest::keyClick(scale, c);
        QApplication::processEvents();
    }
    EXPECT_EQ(scale->currentText(), "1:50");
    QTest::keyClick(scale, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NEAR(main->State().View.ZoomFactor, 50, 1);
    EXPECT_EQ(scale->currentText().toStdString(), "1:50");
}

TEST_F(MapWindowRoads, AlwaysOnTopInThePopUpKeepsTheMainWindowAboveTheOthers) {
    const QPointF zurich = Pixel(kZurichLon, kZurichLat);
    ASSERT_FALSE(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ShowTheHiddenAlwaysOnTopItem();
    // Each right click: whether the item was offered and ticked, then its mnemonic typed.
    for (const bool ticked : {false, true}) {
        bool offered = false, wasTicked = !ticked;
        RightClick(zurich, [&](QMenu& menu) {
            for (QAction* a : menu.actions()) {
                if (a->objectName() != kPopUpTopWindow || !a->isVisible() || !a->isEnabled())
                    continue;
                offered = true;
                wasTicked = a->isChecked();
            }
            QTest::keyClick(&menu, Qt::Key_T);
        });
        ASSERT_TRUE(offered);
        EXPECT_EQ(wasTicked, ticked);
        // The window stays shown, above the others after the first choice, among them again
        // after the second.
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint), !ticked);
    }
}

TEST_F(MapWindowRoads, ALargerWindowDrawsTheMapAtThePanesNewSize) {
    const QSize before = main->Map()->size();
    main->resize(main->width() + 80, main->height() + 60);
    QApplication::processEvents();
    const QSize after = main->Map()->size();
    ASSERT_NE(after, before);
    EXPECT_NEAR(main->Map()->Canvas().DrawingPixelsX(), after.width(), 2);
    EXPECT_NEAR(main->Map()->Canvas().DrawingPixelsY(), after.height(), 2);
    // The map is drawn again: Zurich where the new view puts it, the new picture not blank.
    EXPECT_TRUE(QRectF(main->Map()->rect()).contains(Pixel(kZurichLon, kZurichLat)));
    const QImage drawn = main->Map()->Canvas().PersistentImage().copy();
    const QRgb corner = drawn.pixel(0, 0);
    int others = 0;
    for (int y = 0; y < drawn.height(); y += 4)
        for (int x = 0; x < drawn.width(); x += 4)
            if (drawn.pixel(x, y) != corner) ++others;
    EXPECT_GT(others, 100);
    // The altitude gauge keeps to the pane's right edge, over its new height.
    const QRect gauge = main->AltitudeGauge()->geometry();
    EXPECT_EQ(gauge.right() + 1, after.width());
    EXPECT_EQ(gauge.height(), after.height());
}

}  // namespace
}  // namespace vp
