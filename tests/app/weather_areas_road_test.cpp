// SPDX-License-Identifier: GPL-3.0-or-later
// The plan window's Weather tab in the whole program on the demo world (New Flightplan LSZH -
// EDDM): a double click on a weather area centres the map on it, the areas copied into the
// simulator's reports redraw the weather map shown, and a new weather template is stored in the
// templates file at once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <iterator>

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
