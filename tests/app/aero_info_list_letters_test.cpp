// SPDX-License-Identifier: GPL-3.0-or-later
// Extras > List Aeronautical Info on the demo world, a line chosen by keys: each of the list's
// letters, pressed on its focused list as a pilot does, does what a click on its button does.
// Alt+C centres the map on the object, Alt+D shows the object in the detail window, Alt+R fills
// the list anew for the view now shown with the line still chosen, Alt+F closes the list. The
// main window's menus carry D (the hidden Developer menu) and F (File, off while the list is
// open) as well; back in the main window, Alt+F opens File and Alt+D does nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <string>
#include <vector>

#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/aero_info_model.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/detail_window.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "tests/app/shown_demo_program.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/tree_keys.h"
#include "tools/testsupport/window_letters.h"

namespace vp {
namespace {

// Where the map looks, to the precision the view keeps.
struct ViewShown {
    double lat = 0, lon = 0, zoom = 0;
    bool operator==(const ViewShown&) const = default;
};

void PrintTo(const ViewShown& v, std::ostream* os) {
    *os << v.lat << ", " << v.lon << " at zoom " << v.zoom;
}

// What the detail window shows.
struct DetailsShown {
    bool visible = false;
    std::string id;
    std::vector<std::string> lines;
    bool operator==(const DetailsShown&) const = default;
};

void PrintTo(const DetailsShown& d, std::ostream* os) {
    *os << (d.visible ? "shown" : "hidden") << ", id '" << d.id << "', " << d.lines.size()
        << " lines";
}

class AeroInfoListLetters : public testing::ShownDemoProgram {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShownDemoProgram::SetUp());
        ShowSwitzerland();
    }
    void ShowSwitzerland() {
        ViewRect box{7.5f, 46.5f, 9.5f, 47.8f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    ViewShown View() const {
        const MapView& v = main->State().View;
        return {v.MapCentreLat, v.MapCentreLon, v.ZoomFactor};
    }
    DetailsShown Details() const {
        DetailsShown d;
        auto* details = main->findChild<DetailWindow*>();
        if (!details) return d;
        d.visible = details->isVisible();
        d.id = details->NavInd()->text().toStdString();
        for (int i = 0; i < details->Info()->count(); ++i)
            d.lines.push_back(details->Info()->item(i)->text().toStdString());
        return d;
    }
    // The list active with the keyboard on its lines, as a click on its title gives it.
    void BackToTheList(AeroInfoWindow& list) {
        ASSERT_TRUE(testing::ActivateWindow(list));
        list.List()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Alt and the letter on the focused control; the click Qt answers it with comes after a
    // short press, so events run until done holds.
    static bool PressLetter(Qt::Key letter, const std::function<bool()>& done) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) return false;
        QTest::keyClick(focused, letter, Qt::AltModifier);
        return testing::RunEventsUntil(done, 5000);
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(AeroInfoListLetters, EachLetterDoesWhatAClickOnItsButtonDoes) {
    main->RunMenuItem("MnuExtrasShow");
    QPointer<AeroInfoWindow> list = main->findChild<AeroInfoWindow*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->Model().rowCount(), 3);
    ASSERT_NO_FATAL_FAILURE(BackToTheList(*list));
    // The third line chosen by keys (the first is current as the list takes the keyboard).
    testing::PressKey(Qt::Key_Down);
    testing::PressKey(Qt::Key_Down);
    const std::string key = list->SelectedKey();
    ASSERT_EQ(key, list->Model().Row(2).Key);
    ASSERT_TRUE(list->CenterButton()->isEnabled() && list->DetailsButton()->isEnabled());

    // Center: the letter moves the map where a click moves it.
    const ViewShown away = View();
    ASSERT_TRUE(PressLetter(Qt::Key_C, [&] { return !(View() == away); }))
        << "Alt+C leaves the map where it was";
    const ViewShown byLetter = View();
    ShowSwitzerland();
    ASSERT_EQ(View(), away);
    Click(list->CenterButton());
    EXPECT_EQ(View(), byLetter);

    // Details: the detail window shows the object the click shows.
    ASSERT_FALSE(Details().visible);
    ASSERT_NO_FATAL_FAILURE(BackToTheList(*list));
    ASSERT_TRUE(PressLetter(Qt::Key_D, [&] { return Details().visible; }))
        << "Alt+D opens no detail window";
    const DetailsShown detailsByLetter = Details();
    EXPECT_FALSE(detailsByLetter.lines.empty());
    main->findChild<DetailWindow*>()->close();
    ASSERT_FALSE(Details().visible);
    Click(list->DetailsButton());
    EXPECT_EQ(Details(), detailsByLetter);
    main->findChild<DetailWindow*>()->close();

    // Refresh: zoomed out, the list fills anew with more lines, the chosen one still chosen.
    main->RunMenuItem("MnuViewZoomOut");
    const int shown = list->Model().rowCount();
    ASSERT_NO_FATAL_FAILURE(BackToTheList(*list));
    ASSERT_TRUE(PressLetter(Qt::Key_R, [&] { return list->Model().rowCount() > shown; }))
        << "Alt+R leaves the list as it was";
    EXPECT_EQ(list->SelectedKey(), key);

    // Finish: the list closes and gives the File menu back.
    ASSERT_FALSE(main->Menus().Action("MnuFile")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(BackToTheList(*list));
    ASSERT_TRUE(PressLetter(Qt::Key_F, [&] { return !list || !list->isVisible(); }))
        << "Alt+F leaves the list open";
    EXPECT_TRUE(main->Menus().Action("MnuFile")->isEnabled());
    EXPECT_TRUE(testing::ClosePopups().empty());

    // In the main window, F opens the File menu and the hidden Developer menu's D opens none (a
    // menu opens at the key).
    for (const auto& [letter, menus] :
         {std::pair{Qt::Key_F, std::vector<std::string>{"menu \"&File\""}},
          std::pair{Qt::Key_D, std::vector<std::string>{}}}) {
        ASSERT_TRUE(testing::ActivateWindow(*main));
        main->Map()->setFocus();
        QTest::keyClick(main->Map(), letter, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(testing::ClosePopups(), menus) << QKeySequence(letter).toString().toStdString();
    }
    // The hidden menu's letter leaves the keyboard on the map too.
    EXPECT_EQ(QApplication::focusWidget(), main->Map());
}

}  // namespace
}  // namespace vp
