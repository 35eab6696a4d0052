// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window's "&Weather" page as a widget of its own: the plan's weather areas
// with templates and transfers above, the layer editing of the picked area below. The plan
// window places it and gives it its plan; until then it works over any plan's weather.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/start/program_settings.h"
#include "platform/hook_list.h"
#include "weather/cloud_options.h"
#include "weather/layer_editing.h"
#include "weather/weather_area_page.h"
#include "weather/weather_state.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vp {

class GaugeControl;
class StoredTextNote;

// The compass of a wind layer: a rose (black disc, cross, lit and shaded rings, the four
// letters) and, while the layer is present, an arrow pointing where the wind blows to;
// dragging turns it.
class WindCompass : public QWidget {
    Q_OBJECT
  public:
    WindCompass(LayerEditor& editor, int layer, QWidget* parent);
    // Picture coordinates (origin at the centre, ring radius 20, y down) of a widget point.
    QPointF PictureOf(QPoint p) const;
    // The widget point of picture coordinates.
    QPointF WidgetOf(QPointF picture) const;

  signals:
    void Turned();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    LayerEditor& editor_;
    int layer_;
};

// What the page asks of the program around it.
struct WeatherPageHooks {
    std::function<bool()> WriteTemplates;  // rewrites the template file; false when it could not
    std::function<void()> RedrawWeatherMap;
    // Centres the map on a point and applies the view (an area's double-click).
    std::function<void(float lon, float lat)> CentreMap;
};

template <HooksOf<WeatherPageHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("WriteTemplates", h.WriteTemplates);
    visit("RedrawWeatherMap", h.RedrawWeatherMap);
    visit("CentreMap", h.CentreMap);
}
VP_HOOKS_LISTED(WeatherPageHooks, 3);

struct WeatherPageContext {
    PlanWeatherRef Plan;
    WeatherState& Weather;
    CoreState& Core;
    std::vector<WeatherTemplate>& Templates;
    WeatherPageHooks Hooks;
};

class WeatherPage : public QWidget {
    Q_OBJECT
  public:
    explicit WeatherPage(WeatherPageContext context, QWidget* parent = nullptr);

    // ShowPlanWeatherAreas: the lists filled, the departure shown on the first layer tab.
    void ShowPlanWeatherAreas();
    // LB_WeArea_Click for the selected entry (also when the page is shown).
    void LB_WeArea_Click();
    // LB_WeArea_DblClick: the map centred on the selected area, a beep when it has no position.
    void LB_WeArea_DblClick();
    // The working copy back into its area (leaving the page, before a save).
    void StoreWorkingCopy() { areas_.StoreWorkingCopy(); }
    // The loader's hook: the four transfer buttons follow the simulator's weather.
    void EnableTransfers(bool on);
    // The plan's airports as they are now, before the areas are shown or picked.
    void SetPlanAirports(PlanAirportPoint departure, PlanAirportPoint destination) {
        areas_.SetAirports(std::move(departure), std::move(destination));
    }
    // SetWeControlDefs for the unit setting as it is now.
    void SetWeControlDefs();
    // The general options switched the weather scales: the gauges re-ranged, their values
    // converted.
    void SwitchWeatherScales(bool metric, const WeatherScaleSwitch& to);
    // A report the map's pop-up sent: shown in the report box on the tool-tip colour.
    void ShowSentReport(const std::string& text);
    // The window's load: the FS2000 frame usable only with an FS2000 folder, "Make Area" from
    // its setting.
    void WindowLoaded(bool fs2000Folder);

    const WeatherPageHooks& Hooks() const { return c_.Hooks; }
    WeatherPageHooks& Hooks() { return c_.Hooks; }
    LayerEditor& Editor() { return editor_; }
    WeatherAreaPage& Areas() { return areas_; }

  private:
    void BuildAreasFrame();
    void BuildLayerFrame();
    void BuildCloudTab(int layer);
    void BuildWindTab(int layer);
    void BuildGeneralTab();
    // A gauge answers while its pointer is held (slide) and again when it is let go (change);
    // after either the page shows what the rules changed.
    void BindGauge(GaugeControl* gauge, std::function<void(double)> slide,
                   std::function<void(double)> change);
    void RefillAreaList(int select);
    void RefillTemplates(int selectIndex);
    void ShowRecord();
    void SyncControls();
    WeatherTransferContext Transfer();
    void Warn(const std::string& text);
    void AfterTransfer(const std::string& warning, bool redraw);

    WeatherPageContext c_;
    WeatherAreaPage areas_;
    LayerEditor editor_;
    bool filling_ = false;

    QListWidget* areaList_ = nullptr;
    QPushButton *up_ = nullptr, *down_ = nullptr, *add_ = nullptr, *delete_ = nullptr;
    std::array<QRadioButton*, 2> model_{};
    QComboBox* templates_ = nullptr;
    QPushButton *templUse_ = nullptr, *templAdd_ = nullptr, *templDelete_ = nullptr;
    StoredTextNote* templNote_ = nullptr;  // the letters of a typed name that cannot be stored
    std::array<QPushButton*, 4> transfers_{};
    QWidget* fs2kFrame_ = nullptr;
    QCheckBox* writeArea_ = nullptr;
    QPlainTextEdit* metar_ = nullptr;

    QTabWidget* layerTabs_ = nullptr;
    GaugeControl* profile_ = nullptr;
    struct TypeOption {
        QRadioButton* Button;
        CloudOption Option;
    };
    std::array<std::vector<TypeOption>, kCloudLayers> cloudOptions_;
    std::array<QFrame*, kCloudLayers> cloudFrames_{};
    std::array<QFrame*, kWindLayers> windFrames_{};
    std::array<QRadioButton*, kWindLayers> steady_{}, gusty_{};
    std::array<QCheckBox*, kCloudLayers> cloudBoxes_{};
    std::array<QCheckBox*, kCloudLayers> icing_{};
    std::array<GaugeControl*, kCloudLayers> cover_{}, turbulence_{};
    std::array<QCheckBox*, kWindLayers> windBoxes_{}, stormy_{};
    std::array<GaugeControl*, kWindLayers> velocity_{}, windTurbulence_{};
    std::array<WindCompass*, kWindLayers> compass_{};
    std::array<QLabel*, kWindLayers> direction_{};
    GaugeControl *visibility_ = nullptr, *temperature_ = nullptr, *qnh_ = nullptr;
    GaugeControl *gusts_ = nullptr, *shear_ = nullptr;
    QComboBox *precipType_ = nullptr, *precipRate_ = nullptr;
};

}  // namespace vp
