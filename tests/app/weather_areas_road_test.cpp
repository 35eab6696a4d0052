// SPDX-License-Identifier: GPL-3.0-or-later
// The plan window's Weather tab in the whole program on the demo world (New Flightplan LSZH -
// EDDM): a double click on a weather area centres the map on it, Up, Down, Add and Delete leave
// the entry they select shown and used as a click would, the areas copied into the simulator's
// reports redraw the weather map shown, and a new weather template is stored in the templates
// file at once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "app/program_wiring.h"
#include "mainwindow/ui/map_widget.h"
#include "tests/app/demo_plan_program.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

// A double click as the window system delivers it: press, release, then the second press as a
// double click, and its release.
void DoubleClick(QWidget* w, QPoint at) {
    const QPointF global = w->mapToGlobal(QPointF(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, QPointF(at), global, Qt::LeftButton,
                      down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

class WeatherAreasRoad : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoPlanProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewPlanOnTheWeatherTab());
        page = wiring->PlanWindow->findChild<WeatherPage*>();
        ASSERT_NE(page, nullptr);
        areas = page->findChild<QListWidget*>("LB_WeArea");
        ASSERT_NE(areas, nullptr);
        messages.Clear();  // the start's questions about the missing files
    }
    QImage MapPicture() {
        QApplication::processEvents();
        return main->Map()->Canvas().PersistentImage().copy();
    }
    template <typename W>
    W* Child(const char* name) {
        auto* w = page->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The report box and the station it shows.
    struct AreaReport {
        QString text;
        int32_t station = -1;
        bool operator==(const AreaReport&) const = default;
    };
    AreaReport Shown() {
        return {Child<QPlainTextEdit>("T_FS2kMetar")->toPlainText(),
                wiring->Weather.State().SelectedWxStation};
    }
    void ClickRow(int row) {
        QTest::mouseClick(areas->viewport(), Qt::LeftButton, {},
                          areas->visualItemRect(areas->item(row)).center());
    }
    // What a click on the selected entry shows, clicked afresh from another entry.
    AreaReport FreshClick() {
        const int row = areas->currentRow();
        ClickRow(row == 0 ? 1 : 0);
        ClickRow(row);
        return Shown();
    }
    // The stations whose reports differ from before.
    std::set<int32_t> ChangedStations(const std::vector<WxStation>& before) {
        const std::vector<WxStation>& now = wiring->Weather.State().WxStations;
        std::set<int32_t> changed;
        for (size_t r = 1; r < now.size() && r < before.size(); ++r)
            if (!(now[r] == before[r])) changed.insert(static_cast<int32_t>(r));
        return changed;
    }

    // Down from the departure, Up back, Add after the first en-route area and Delete of the
    // new one; then says what was shown before the button.
    void PressEachButton(const std::function<void(const AreaReport& before)>& after) {
        const struct {
            const char* button;
            int from, to;  // selected entry before and after
            int count;     // entries after
        } cases[] = {
            {"C_WeAreaDown", 0, 1, 3},
            {"C_WeAreaUp", 1, 0, 3},
            {"C_WeAreaAdd", 1, 2, 4},
            {"C_WeAreaDel", 2, 2, 3},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            if (areas->currentRow() != c.from) ClickRow(c.from);
            ASSERT_EQ(areas->currentRow(), c.from);
            const AreaReport before = Shown();
            auto* button = Child<QPushButton>(c.button);
            ASSERT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_EQ(areas->count(), c.count);
            ASSERT_EQ(areas->currentRow(), c.to);
            after(before);
        }
    }

    WeatherPage* page = nullptr;
    QListWidget* areas = nullptr;
};

TEST_F(WeatherAreasRoad, ADoubleClickedAreaCentresTheMapOnIt) {
    // The departure area lies on Zurich, the arrival on Munich, the one en route halfway.
    const struct {
        const char* area;
        float lon, lat;
    } cases[] = {
        {"Departure", 8.5526f, 47.4643f},
        {"Enroute(1)", 10.1555f, 47.9204f},
        {"Arrival", 11.7861f, 48.3538f},
    };
    ASSERT_EQ(areas->count(), 3);
    const MapView& view = main->State().View;
    for (int i = 0; i < areas->count(); ++i) {
        SCOPED_TRACE(cases[i].area);
        QListWidgetItem* item = areas->item(i);
        ASSERT_EQ(item->text().toStdString(), cases[i].area);
        DoubleClick(areas->viewport(), areas->visualItemRect(item).center());
        QApplication::processEvents();
        EXPECT_NEAR(view.MapCentreLon, cases[i].lon, 0.001);
        EXPECT_NEAR(view.MapCentreLat, cases[i].lat, 0.001);
    }
}

// Each button selects another entry: its report and station show at once and the list takes the
// focus, as after a click.
TEST_F(WeatherAreasRoad, TheButtonsShowTheEntryTheySelect) {
    PressEachButton([&](const AreaReport& before) {
        EXPECT_EQ(wiring->PlanWindow->focusWidget(), areas);
        const AreaReport shown = Shown();
        EXPECT_NE(shown, before);
        EXPECT_EQ(FreshClick(), shown);
    });
}

// "--->" after each button, with Make Area off, writes into the selected entry's station only.
TEST_F(WeatherAreasRoad, OneAreaCopiedAfterTheButtonsGoesToTheSelectedStation) {
    auto* makeArea = Child<QCheckBox>("CHK_WriteArea");
    auto* copyOne = Child<QPushButton>("C_VPToWx");
    ASSERT_TRUE(copyOne->isEnabled());
    // On the box itself: the widget may stretch beyond its caption.
    if (makeArea->isChecked())
        QTest::mouseClick(makeArea, Qt::LeftButton, {}, QPoint(6, makeArea->height() / 2));
    ASSERT_FALSE(makeArea->isChecked());
    PressEachButton([&](const AreaReport&) {
        const std::vector<WxStation> stations = wiring->Weather.State().WxStations;
        QTest::mouseClick(copyOne, Qt::LeftButton);
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(ChangedStations(stations), std::set<int32_t>{FreshClick().station});
    });
}

TEST_F(WeatherAreasRoad, AllAreasCopiedToTheSimulatorRedrawTheWeatherMap) {
    main->RunMenuItem("MnuViewShowWX");
    ASSERT_TRUE(main->State().Menus.Checked("MnuViewShowWX"));
    const QImage before = MapPicture();
    auto* copyAll = Child<QPushButton>("C_VPToWxAll");
    ASSERT_TRUE(copyAll->isEnabled());
    copyAll->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_NE(MapPicture(), before);
}

TEST_F(WeatherAreasRoad, ANewTemplateIsStoredInTheTemplatesFile) {
    auto* templates = Child<QComboBox>("CB_WeTemplate");
    auto* add = Child<QPushButton>("C_WeTemplAdd");
    templates->setFocus();
    templates->lineEdit()->selectAll();
    QTest::keyClicks(templates->lineEdit(), "Alpine Foehn");
    ASSERT_TRUE(add->isEnabled());
    add->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_GE(templates->findText("Alpine Foehn"), 0);
    std::ifstream in(home.path() / "db" / "FlpTpl.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(bytes.find("Alpine Foehn"), std::string::npos);
}

}  // namespace
}  // namespace vp
