// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/ui/weather_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

#include "platform/message_service.h"
#include "platform/ui/gauge_control.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/widget_names.h"
#include "weather/area_weather_text.h"
#include "weather/station_conversion.h"

namespace vp {

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr const char* kCloudCaptions[] = {"Upper Layer", "Thunderstorms", "Lower Layer"};
constexpr const char* kWindCaptions[] = {"Upper Layer", "Middle Layer", "Lower Layer",
                                         "Surface Winds"};
// The tabs of the cloud and the wind layers share one strip: their names tell them apart.
constexpr const char* kCloudTabs[] = {"Upper Clouds", "Thunderstorms", "Lower Clouds"};
constexpr const char* kWindTabs[] = {"Upper Winds", "Middle Winds", "Lower Winds", "Surface Winds"};

}  // namespace

// ---- Compass ----

WindCompass::WindCompass(LayerEditor& editor, int layer, QWidget* parent)
    : QWidget(parent), editor_(editor), layer_(layer) {
    setFixedSize(60, 60);
}

QPointF WindCompass::PictureOf(QPoint p) const {
    return {(p.x() - width() / 2.0) * 44.0 / width(), (p.y() - height() / 2.0) * 44.0 / height()};
}

void WindCompass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(width() / 44.0, height() / 44.0);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), 20, 20);
    if (!editor_.WindBox[layer_]) return;
    const double a = editor_.CompassAngle[layer_] * kDegToRad;
    const double s = std::sin(a), c = std::cos(a);
    p.setPen(QPen(QColor(128, 128, 0), 10));
    p.drawLine(QPointF(-8 * c, 8 * s), QPointF(6 * c, -6 * s));
    p.setPen(QPen(QColor(224, 224, 224), 2));
    p.drawLine(QPointF(6 * c, -6 * s), QPointF(10 * c, -10 * s));
}

void WindCompass::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPointF q = PictureOf(e->position().toPoint());
    editor_.CompassMouseDown(layer_, static_cast<float>(q.x()), static_cast<float>(q.y()));
}

void WindCompass::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton) || !editor_.WindBox[layer_]) return;
    const QPointF q = PictureOf(e->position().toPoint());
    editor_.CompassMouseMove(layer_, static_cast<float>(q.x()), static_cast<float>(q.y()));
    update();
    emit Turned();
}

// ---- Page ----

WeatherPage::WeatherPage(WeatherPageContext context, QWidget* parent)
    : QWidget(parent),
      c_(std::move(context)),
      areas_(c_.Plan),
      editor_(c_.Plan.Weather, c_.Core.Settings.Various.UseMetricWeatherScales != 0) {
    setObjectName("WeatherPage");
    new QVBoxLayout(this);
    BuildAreasFrame();
    BuildLayerFrame();
    editor_.SetWeControlDefs();
    SyncControls();
}

void WeatherPage::BuildAreasFrame() {
    auto* frame = Named(new QGroupBox("Weather forecasts", this), "F_WeAreas");
    auto* g = new QGridLayout(frame);
    areaList_ = Named(new QListWidget(frame), "LB_WeArea");
    up_ = Named(new QPushButton("Up", frame), "C_WeAreaUp");
    down_ = Named(new QPushButton("Down", frame), "C_WeAreaDown");
    add_ = Named(new QPushButton("Add", frame), "C_WeAreaAdd");
    delete_ = Named(new QPushButton("Delete", frame), "C_WeAreaDel");
    model_[0] = Named(new QRadioButton("FS98 ", frame), Indexed("OPT_WeTypeFs", 0));
    model_[1] = Named(new QRadioButton("FS2K", frame), Indexed("OPT_WeTypeFs", 1));
    templates_ = Named(new QComboBox(frame), "CB_WeTemplate");
    templates_->setEditable(true);
    templUse_ = Named(new QPushButton("Apply", frame), "C_WeTemplUse");
    templAdd_ = Named(new QPushButton("Add", frame), "C_WeTemplAdd");
    templDelete_ = Named(new QPushButton("Delete", frame), "C_WeTemplDelete");
    const char* names[] = {"C_WxToFm", "C_WxToFmAll", "C_VPToWx", "C_VPToWxAll"};
    const char* captions[] = {"<----", "<==", "--->", "==>"};
    const char* tips[] = {
        "Load WX Weather into this Forecast", "Load WX Weather into every Forecast",
        "Copy this Forcast to Flight Simulator(s)", "Copy all Forcasts to Flight Simulator(s)"};
    for (int i = 0; i < 4; ++i) {
        transfers_[i] = Named(new QPushButton(captions[i], frame), names[i]);
        transfers_[i]->setToolTip(tips[i]);
        g->addWidget(transfers_[i], 4, i);
    }
    transfers_[0]->setEnabled(false);
    transfers_[1]->setEnabled(false);
    writeArea_ = Named(new QCheckBox("Make Area (FS2000)", frame), "CHK_WriteArea");
    writeArea_->setToolTip("Fill all stations along the route with VP Forecasts");
    writeArea_->setChecked(c_.Core.Settings.FlightPlanner.WriteWeatherArea2FS2K != 0);
    metar_ = Named(new QPlainTextEdit(frame), "T_FS2kMetar");
    metar_->setReadOnly(true);
    metar_->setFont(QFont("Courier New", 9));
    for (QPushButton* b : {templUse_, templAdd_, templDelete_}) b->setEnabled(false);

    g->addWidget(areaList_, 0, 0, 4, 1);
    g->addWidget(up_, 0, 1);
    g->addWidget(down_, 1, 1);
    g->addWidget(add_, 2, 1);
    g->addWidget(delete_, 3, 1);
    g->addWidget(model_[0], 0, 2);
    g->addWidget(model_[1], 1, 2);
    g->addWidget(new QLabel("Weather Templates", frame), 0, 3);
    g->addWidget(templates_, 1, 3);
    g->addWidget(templUse_, 2, 3);
    g->addWidget(templAdd_, 2, 4);
    g->addWidget(templDelete_, 2, 5);
    fs2kFrame_ = Named(new QWidget(frame), "F_FS2KWeather");
    auto* fs2k = new QVBoxLayout(fs2kFrame_);
    fs2k->setContentsMargins(0, 0, 0, 0);
    fs2k->addWidget(writeArea_);
    fs2k->addWidget(new QLabel("FS Weather Report (METAR) ", fs2kFrame_));
    fs2k->addWidget(metar_);
    g->addWidget(fs2kFrame_, 5, 0, 3, 6);
    layout()->addWidget(frame);

    connect(areaList_, &QListWidget::currentRowChanged, this, [this] { LB_WeArea_Click(); });
    connect(up_, &QPushButton::clicked, this, [this] {
        if (areas_.MoveWeatherArea(-1)) RefillAreaList(areas_.Selected());
    });
    connect(down_, &QPushButton::clicked, this, [this] {
        if (areas_.MoveWeatherArea(+1)) RefillAreaList(areas_.Selected());
    });
    connect(add_, &QPushButton::clicked, this, [this] {
        if (areas_.AddArea()) RefillAreaList(areas_.Selected());
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (areas_.DeleteArea()) {
            RefillAreaList(areas_.Selected());
            ShowRecord();
        }
    });
    for (int m = 0; m < 2; ++m)
        connect(model_[m], &QRadioButton::clicked, this, [this, m] {
            editor_.SetWeatherModel(m);
            SyncControls();
        });
    connect(templates_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        const TemplateButtons b = TemplateButtonStates(ToCp1252(text), false, 0);
        templAdd_->setEnabled(b.Add);
        templUse_->setEnabled(b.Apply);
        templDelete_->setEnabled(b.Delete);
    });
    connect(templates_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const TemplateButtons b = TemplateButtonStates(ToCp1252(templates_->currentText()), true,
                                                       templates_->itemData(index).toInt());
        templAdd_->setEnabled(b.Add);
        templUse_->setEnabled(b.Apply);
        templDelete_->setEnabled(b.Delete);
    });
    connect(templAdd_, &QPushButton::clicked, this, [this] {
        const int index = AddWeatherTemplate(
            c_.Templates, ToCp1252(templates_->currentText()), c_.Plan.Weather,
            [](const std::string& q) {
                return ShowMessage(q, MsgButtons::OkCancel, MsgIcon::Question) == MsgAnswer::Ok;
            },
            c_.WriteTemplates);
        if (index > 0) RefillTemplates(index);
    });
    connect(templDelete_, &QPushButton::clicked, this, [this] {
        if (templates_->currentIndex() < 0) return;
        if (DeleteWeatherTemplate(c_.Templates, templates_->currentData().toInt(),
                                  c_.WriteTemplates))
            RefillTemplates(0);
    });
    connect(templUse_, &QPushButton::clicked, this, [this] {
        const int index = templates_->currentIndex() < 0 ? 0 : templates_->currentData().toInt();
        const std::string warning = ApplyWeatherTemplate(c_.Templates, index, c_.Plan.Weather);
        if (!warning.empty()) return Warn(warning);
        ShowRecord();
    });
    connect(transfers_[0], &QPushButton::clicked, this,
            [this] { AfterTransfer(areas_.LoadReportIntoArea(Transfer()), false); });
    connect(transfers_[1], &QPushButton::clicked, this,
            [this] { AfterTransfer(areas_.LoadReportsIntoAllAreas(Transfer()), false); });
    connect(transfers_[2], &QPushButton::clicked, this, [this] {
        AfterTransfer(areas_.CopyAreaToReports(Transfer(), writeArea_->isChecked()), true);
    });
    connect(transfers_[3], &QPushButton::clicked, this, [this] {
        AfterTransfer(areas_.CopyAllAreasToReports(Transfer(), writeArea_->isChecked()), true);
    });
    connect(writeArea_, &QCheckBox::clicked, this,
            [this](bool on) { SetMakeAreaSetting(c_.Core, on); });
}

GaugeControl* MakeGauge(QWidget* parent, const QString& name, GaugeModel& model,
                        Qt::Orientation o = Qt::Horizontal) {
    auto* g = Named(new GaugeControl(o, parent), name);
    g->SetModel(&model);
    return g;
}

void WeatherPage::BuildLayerFrame() {
    auto* tabs = Named(new QTabWidget(this), "Tab_Weather");
    layerTabs_ = tabs;
    auto* lower = new QWidget(this);
    auto* h = new QHBoxLayout(lower);
    profile_ = MakeGauge(lower, "LG_Weather", editor_.Profile, Qt::Vertical);
    h->addWidget(profile_);
    h->addWidget(tabs);
    layout()->addWidget(lower);

    for (int i = 0; i < kCloudLayers; ++i) {
        auto* page = Named(new QWidget(tabs), Indexed("F_Clouds", i * 20));
        auto* g = new QGridLayout(page);
        cloudBoxes_[i] =
            Named(new QCheckBox(kCloudCaptions[i], page), Indexed("CHK_CloudLayerAvail", i * 20));
        icing_[i] = Named(new QCheckBox("&Icing", page), Indexed("CHK_Icing", i));
        cover_[i] = MakeGauge(page, Indexed("LG_Cover", i), editor_.Cover[i]);
        turbulence_[i] = MakeGauge(page, Indexed("LG_Turb", i), editor_.Turbulence[i]);
        g->addWidget(cloudBoxes_[i], 0, 0);
        g->addWidget(cover_[i], 1, 0);
        g->addWidget(turbulence_[i], 2, 0);
        g->addWidget(icing_[i], 3, 0);
        tabs->addTab(page, kCloudTabs[i]);
        connect(cloudBoxes_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            editor_.SetCloudLayer(i, on);
            SyncControls();
        });
        connect(icing_[i], &QCheckBox::clicked, this,
                [this, i](bool on) { editor_.SetIcing(i, on); });
        connect(cover_[i], &GaugeControl::Change, this, [this, i](int, double v) {
            editor_.CoverChanged(i, v);
            SyncControls();
        });
        connect(turbulence_[i], &GaugeControl::Change, this, [this, i](int, double v) {
            editor_.TurbulenceChanged(i, v);
            SyncControls();
        });
    }
    for (int k = 0; k < kWindLayers; ++k) {
        auto* page = Named(new QWidget(tabs), Indexed("F_winds", k));
        auto* g = new QGridLayout(page);
        windBoxes_[k] =
            Named(new QCheckBox(kWindCaptions[k], page), Indexed("CHK_WindLayerAvail", k));
        stormy_[k] = Named(new QCheckBox("storm conditions", page), Indexed("CHK_WindStormy", k));
        velocity_[k] = MakeGauge(page, Indexed("LG_WindVelo", k), editor_.WindVelocity[k]);
        windTurbulence_[k] = MakeGauge(page, Indexed("LG_WindTurb", k), editor_.WindTurbulence[k]);
        compass_[k] = Named(new WindCompass(editor_, k, page), Indexed("P_WindDir", k));
        direction_[k] = Named(new QLabel(page), Indexed("L_WindDir", k));
        auto* steady = Named(new QRadioButton("steady", page), Indexed("O_WindStdyGust", k + 1));
        auto* gusty = Named(new QRadioButton("gusty", page), Indexed("O_WindStdyGust", k + 11));
        g->addWidget(windBoxes_[k], 0, 0);
        g->addWidget(velocity_[k], 1, 0);
        g->addWidget(stormy_[k], 2, 0);
        g->addWidget(windTurbulence_[k], 3, 0);
        g->addWidget(steady, 4, 0);
        g->addWidget(gusty, 5, 0);
        g->addWidget(compass_[k], 0, 1, 3, 1);
        g->addWidget(direction_[k], 3, 1);
        g->addWidget(new QLabel(k == kSurfaceWind ? "degree magnetic" : "degree true", page), 4, 1);
        tabs->addTab(page, kWindTabs[k]);
        connect(windBoxes_[k], &QCheckBox::clicked, this, [this, k](bool on) {
            editor_.SetWindLayer(k, on);
            SyncControls();
        });
        connect(stormy_[k], &QCheckBox::clicked, this, [this, k](bool on) {
            editor_.SetStormy(k, on);
            SyncControls();
        });
        connect(velocity_[k], &GaugeControl::Change, this, [this, k](int, double v) {
            editor_.WindSpeedChanged(k, v);
            SyncControls();
        });
        connect(windTurbulence_[k], &GaugeControl::Change, this, [this, k](int, double v) {
            editor_.WindTurbulenceChanged(k, v);
            SyncControls();
        });
        connect(steady, &QRadioButton::clicked, this,
                [this, k] { editor_.SetWindLevelCode(static_cast<int16_t>(k + 1)); });
        connect(gusty, &QRadioButton::clicked, this,
                [this, k] { editor_.SetWindLevelCode(static_cast<int16_t>(k + 11)); });
        connect(compass_[k], &WindCompass::Turned, this, [this] { SyncControls(); });
    }
    auto* general = new QWidget(tabs);
    auto* g = new QGridLayout(general);
    visibility_ = MakeGauge(general, "LG_VbValue", editor_.Visibility);
    temperature_ = MakeGauge(general, "LG_Tempr", editor_.Temperature);
    qnh_ = MakeGauge(general, "LG_QNH", editor_.Pressure);
    gusts_ = MakeGauge(general, "LG_WdSurfaceGusts", editor_.Gusts);
    shear_ = MakeGauge(general, "LG_WshrProbabilty", editor_.Shear);
    precipType_ = Named(new QComboBox(general), "CB_PrecipType");
    precipType_->addItems({"None", "Rain", "Snow"});
    precipRate_ = Named(new QComboBox(general), "CB_PrecipIntensity");
    precipRate_->addItems({"None", "Very Low", "Low", "Moderate", "High"});
    int row = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{visibility_, temperature_, qnh_, gusts_,
                                                      shear_, precipType_, precipRate_})
        g->addWidget(w, row++, 0);
    tabs->addTab(general, "Visibility");
    connect(visibility_, &GaugeControl::Slide, this, [this](int, double v) {
        editor_.Visibility.Captions[3] =
            VisibilityCaption(VisibilityPositionMiles(static_cast<int>(std::lround(v))),
                              c_.Core.Settings.Various.UseMetricWeatherScales != 0);
    });
    connect(visibility_, &GaugeControl::Change, this,
            [this](int, double v) { editor_.VisibilityChanged(static_cast<int>(std::lround(v))); });
    connect(temperature_, &GaugeControl::Change, this,
            [this](int, double v) { editor_.TemperatureChanged(v); });
    connect(qnh_, &GaugeControl::Change, this,
            [this](int, double v) { editor_.PressureChanged(v); });
    connect(gusts_, &GaugeControl::Change, this, [this](int, double v) {
        editor_.GustChanged(v);
        SyncControls();
    });
    connect(shear_, &GaugeControl::Change, this, [this](int, double v) {
        editor_.ShearChanged(v);
        SyncControls();
    });
    const auto precipitation = [this] {
        editor_.SetPrecipitation(static_cast<int16_t>(precipType_->currentIndex()),
                                 static_cast<int16_t>(precipRate_->currentIndex()));
    };
    connect(precipType_, qOverload<int>(&QComboBox::activated), this, precipitation);
    connect(precipRate_, qOverload<int>(&QComboBox::activated), this, precipitation);

    connect(profile_, &GaugeControl::MouseDown, this, [this](int, double x, double y) {
        editor_.ProfileMouseDown(x, y, profile_->width(), profile_->height());
        SyncControls();
    });
    const auto slide = [this](int pointer, double value) {
        editor_.ProfileSlide(pointer, value);
        SyncControls();
    };
    connect(profile_, &GaugeControl::Slide, this, slide);
    connect(profile_, &GaugeControl::Change, this, slide);
}

void WeatherPage::RefillAreaList(int select) {
    filling_ = true;
    const QSignalBlocker block(areaList_);
    areaList_->clear();
    for (const AreaListEntry& e : areas_.List()) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.Label), areaList_);
        item->setData(Qt::UserRole, e.Area);
    }
    areaList_->setCurrentRow(select);
    filling_ = false;
    const AreaButtons b = areas_.Buttons();
    delete_->setEnabled(b.Delete);
    up_->setEnabled(b.Up);
    down_->setEnabled(b.Down);
}

void WeatherPage::RefillTemplates(int selectIndex) {
    const QSignalBlocker block(templates_);
    templates_->clear();
    int pick = -1;
    for (const TemplateEntry& e : FillWeatherTemplateCombo(c_.Templates)) {
        templates_->addItem(FromCp1252(e.Name), e.Index);
        if (e.Index == selectIndex) pick = templates_->count() - 1;
    }
    templates_->setCurrentIndex(pick);
    const TemplateButtons b = TemplateButtonStates(ToCp1252(templates_->currentText()), pick >= 0,
                                                   pick >= 0 ? selectIndex : 0);
    templAdd_->setEnabled(b.Add);
    templUse_->setEnabled(b.Apply);
    templDelete_->setEnabled(b.Delete);
}

void WeatherPage::ShowPlanWeatherAreas() {
    RefillTemplates(0);
    areas_.ShowPlanWeatherAreas();
    RefillAreaList(0);
    LB_WeArea_Click();
    layerTabs_->setCurrentIndex(0);
}

void WeatherPage::LB_WeArea_Click() {
    if (filling_) return;
    const int row = areaList_->currentRow();
    if (row < 0) return;
    areas_.Pick(row);
    ShowRecord();
    const AreaButtons b = areas_.Buttons();
    delete_->setEnabled(b.Delete);
    up_->setEnabled(b.Up);
    down_->setEnabled(b.Down);
    metar_->setPlainText(FromCp1252(ShowAreaWeatherText(
        areas_.Input(), areaList_->currentItem()->data(Qt::UserRole).toInt(), c_.Weather,
        c_.Core.PreferredSimulator, c_.Core.Settings.Various.UseMetricWeatherScales != 0)));
}

void WeatherPage::ShowRecord() {
    editor_.ShowWeatherRecord();
    SyncControls();
}

void WeatherPage::SyncControls() {
    const AreaWeather& w = c_.Plan.Weather;
    for (int m = 0; m < 2; ++m) model_[m]->setChecked(w.WeatherModel == m);
    for (int i = 0; i < kCloudLayers; ++i) {
        cloudBoxes_[i]->setChecked(editor_.CloudBox[i]);
        icing_[i]->setChecked(editor_.IcingBox[i]);
        cover_[i]->Refresh();
        turbulence_[i]->Refresh();
    }
    for (int k = 0; k < kWindLayers; ++k) {
        windBoxes_[k]->setChecked(editor_.WindBox[k]);
        stormy_[k]->setChecked(editor_.StormBox[k]);
        direction_[k]->setText(QString::fromStdString(editor_.DirectionLabel[k]));
        velocity_[k]->Refresh();
        windTurbulence_[k]->Refresh();
        compass_[k]->update();
    }
    precipType_->setCurrentIndex(w.PrecipType);
    precipRate_->setCurrentIndex(w.PrecipRate);
    for (GaugeControl* g : {profile_, visibility_, temperature_, qnh_, gusts_, shear_})
        g->Refresh();
}

void WeatherPage::SetWeControlDefs() {
    editor_.SetMetric(c_.Core.Settings.Various.UseMetricWeatherScales != 0);
    editor_.SetWeControlDefs();
    SyncControls();
}

void WeatherPage::WindowLoaded(bool fs2000Folder) {
    fs2kFrame_->setEnabled(fs2000Folder);
    writeArea_->setChecked(c_.Core.Settings.FlightPlanner.WriteWeatherArea2FS2K != 0);
}

void WeatherPage::EnableTransfers(bool on) {
    for (QPushButton* b : transfers_) b->setEnabled(on);
}

WeatherTransferContext WeatherPage::Transfer() {
    return {c_.Weather, c_.Core.PreferredSimulator, c_.Core.Settings.FlightPlanner.DefWeatherType,
            ReportTimeOf(std::time(nullptr))};
}

void WeatherPage::Warn(const std::string& text) {
    ShowMessage(text, MsgButtons::Ok, MsgIcon::Warning);
}

void WeatherPage::AfterTransfer(const std::string& warning, bool redraw) {
    if (!warning.empty()) return Warn(warning);
    LB_WeArea_Click();
    if (redraw && c_.RedrawWeatherMap) c_.RedrawWeatherMap();
}

}  // namespace vp
