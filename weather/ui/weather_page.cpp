// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/ui/weather_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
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
#include <QToolTip>
#include <cmath>
#include <numbers>

#include "core/units/angle_units.h"
#include "platform/message_service.h"
#include "platform/system_beep.h"
#include "platform/ui/gauge_control.h"
#include "platform/ui/multi_line_tabs.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/name_combo.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/widget_names.h"
#include "weather/area_weather_text.h"
#include "weather/station_conversion.h"

namespace vp {

namespace {

// Pixels between the page's frames and the tab's upper and lower edges.
constexpr int kPageEdgeMargin = 4;
// Pixels between the rows of the forecasts frame.
constexpr int kAreaRowSpacing = 3;
// Indexed by cloud layer, so the order must match the editor's: 0 upper, 1 thunderstorms, 2 lower.
constexpr const char* kCloudCaptions[] = {"Upper Layer", "Thunderstorms", "Lower Layer"};
constexpr const char* kWindCaptions[] = {"Upper Layer", "Middle Layer", "Lower Layer",
                                         "Surface Winds"};
// The tabs of the cloud and the wind layers share one strip: their names tell them apart. Eight
// names on one line are wider than the page, so each takes two lines.
constexpr const char* kCloudTabs[] = {"Upper\nClouds", "Thunder-\nstorms", "Lower\nClouds"};
// Indexed by wind layer like kWindCaptions; both tables must keep the same order.
constexpr const char* kWindTabs[] = {"Upper\nWinds", "Middle\nWinds", "Lower\nWinds",
                                     "Surface\nWinds"};

}  // namespace

// ---- Compass ----

namespace {

// The picture spans 44 units across: the ring of radius 20 and a margin.
constexpr double kPictureUnits = 44;
// With 44 units across, one picture unit is 80 / 44, about 1.8 pixels.
constexpr int kCompassPixels = 80;
constexpr double kCompassPi = std::numbers::pi;

// A pen of whole pixels, as the picture's line widths are meant.
QPen PixelPen(QColor colour, double width) {
    QPen pen(colour, width);
    // A cosmetic pen ignores the painter's scale; without it a width of 1 would come out at about
    // 1.8 pixels.
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// An arc of a ring from one angle to another (radians, anticlockwise on the screen).
void Arc(QPainter& p, double radius, double from, double to) {
    // A negative span means the arc passes angle 0, so a full turn is added. From 3π/2 to 0 gives
    // -3π/2 + 2π = π/2, a quarter ring.
    double span = to - from;
    if (span < 0) span += 2 * kCompassPi;
    const QRectF box(-radius, -radius, 2 * radius, 2 * radius);
    // drawArc counts in sixteenths of a degree from three o'clock, positive anticlockwise: 5π/4 is
    // 225 degrees, passed as 3600.
    p.drawArc(box, static_cast<int>(std::lround(from * 180 / kCompassPi * 16)),
              static_cast<int>(std::lround(span * 180 / kCompassPi * 16)));
}

}  // namespace

// Draws and turns the wind direction of one layer. The compass keeps no angle of its own: it reads
// CompassAngle and WindBox from the shared editor and sends the mouse there, so a change made
// elsewhere needs only an update().
WindCompass::WindCompass(LayerEditor& editor, int layer, QWidget* parent)
    : QWidget(parent), editor_(editor), layer_(layer) {
    setFixedSize(kCompassPixels, kCompassPixels);
}

// Widget pixels to picture units with the origin at the centre, the inverse of WidgetOf. At 80
// pixels the point (80, 40) becomes (22, 0).
QPointF WindCompass::PictureOf(QPoint p) const {
    return {(p.x() - width() / 2.0) * kPictureUnits / width(),
            (p.y() - height() / 2.0) * kPictureUnits / height()};
}

QPointF WindCompass::WidgetOf(QPointF q) const {
    return {width() / 2.0 + q.x() * width() / kPictureUnits,
            height() / 2.0 + q.y() * height() / kPictureUnits};
}

void WindCompass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Move first, then scale: the origin lands on the widget's centre and everything up to the
    // letters is given in picture units.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(width() / kPictureUnits, height() / kPictureUnits);
    // The rose.
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), 20, 20);
    p.setBrush(Qt::NoBrush);
    const QColor grey(128, 128, 128), white(Qt::white);
    p.setPen(PixelPen(grey, 1));
    p.drawLine(QPointF(-7, 0), QPointF(8, 0));
    p.setPen(PixelPen(white, 1));
    p.drawLine(QPointF(0, -10), QPointF(0, 10));
    // White runs round the lower right half and grey round the upper left, with thicker strokes on
    // the middle quarter of each, which makes the disc look sunk.
    Arc(p, 20, 5 * kCompassPi / 4, kCompassPi / 4);
    p.setPen(PixelPen(grey, 1));
    Arc(p, 19, kCompassPi / 4, 5 * kCompassPi / 4);
    p.setPen(PixelPen(white, 2));
    Arc(p, 20, 3 * kCompassPi / 2, 0);
    p.setPen(PixelPen(grey, 2));
    Arc(p, 19, kCompassPi / 2, kCompassPi);
    p.save();
    // The letters are drawn in plain pixels; under the picture's scale the 9 pixel font would grow
    // to about 16.
    p.resetTransform();
    QFont letters = font();
    letters.setPixelSize(9);
    p.setFont(letters);
    p.setPen(white);
    const QFontMetrics fm(letters);
    const struct {
        const char* text;
        double x, y;
    } kLetters[] = {{"N", -3, -19}, {"S", -3, 9}, {"W", -17, -5}, {"E", 11, -5}};
    for (const auto& l : kLetters)  // the point is the letter's upper left corner
        p.drawText(WidgetOf({l.x, l.y}) + QPointF(0, fm.ascent()), l.text);
    p.restore();
    // A layer that is switched off shows the rose without an arrow.
    if (!editor_.WindBox[layer_]) return;
    // The arrow: a shaft and its outline, lit from the upper left.
    const double a = editor_.CompassAngle[layer_] * kDegToRadExact;
    // Angle 0 points right and grows anticlockwise; y is negated because the widget's y runs
    // downwards. At 90 degrees the tip p7 lies at (0, -10), the top.
    const double s = std::sin(a), c = std::cos(a);
    p.setPen(PixelPen(QColor(128, 128, 0), 10));
    p.drawLine(QPointF(-8 * c, 8 * s), QPointF(6 * c, -6 * s));
    // The corners of the outline: p1 and p2 the tail, p3 and p4 the end of the shaft, p5 and p6
    // the barbs, p7 the tip. At angle 0 they are (-10, -3), (-10, 3), (6, -3), (6, 3), (6, -5),
    // (6, 5) and (10, 0).
    const QPointF p1(-10 * c - 3 * s, 10 * s - 3 * c), p2(-10 * c + 3 * s, 10 * s + 3 * c);
    const QPointF p3(6 * c - 3 * s, -6 * s - 3 * c), p4(6 * c + 3 * s, -6 * s + 3 * c);
    const QPointF p5(6 * c - 5 * s, -6 * s - 5 * c), p6(6 * c + 5 * s, -6 * s + 5 * c);
    const QPointF p7(10 * c, -10 * s);
    // The lighter grey follows the side of p1, p3 and p5, the upper one at angle 0; the darker
    // grey follows the other side.
    p.setPen(PixelPen(QColor(224, 224, 224), 2));
    p.drawLine(p1, p3);
    p.drawLine(p2, p1);
    p.drawLine(p3, p5);
    p.drawLine(p5, p7);
    p.setPen(PixelPen(QColor(192, 192, 192), 2));
    p.drawLine(p2, p4);
    p.drawLine(p4, p6);
    p.drawLine(p6, p7);
}

void WindCompass::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPointF q = PictureOf(e->position().toPoint());
    // The press hands the starting point to the editor; repainting and the Turned signal come with
    // the move.
    editor_.CompassMouseDown(layer_, static_cast<float>(q.x()), static_cast<float>(q.y()));
}

void WindCompass::mouseMoveEvent(QMouseEvent* e) {
    // A move event carries no button of its own, so the held buttons are tested. Dragging over a
    // switched-off layer does nothing.
    if (!(e->buttons() & Qt::LeftButton) || !editor_.WindBox[layer_]) return;
    const QPointF q = PictureOf(e->position().toPoint());
    editor_.CompassMouseMove(layer_, static_cast<float>(q.x()), static_cast<float>(q.y()));
    update();
    // The page answers Turned with SyncControls, which renews the direction label beside the
    // compass.
    emit Turned();
}

// ---- Page ----

WeatherPage::WeatherPage(WeatherPageContext context, QWidget* parent)
    : QWidget(parent),
      c_(std::move(context)),
      areas_(c_.Plan),
      editor_(c_.Plan.Weather, c_.Core.Settings.Various.UseMetricWeatherScales != 0) {
    // Builds the controls on an empty page; the area list and the templates are filled later by
    // ShowPlanWeatherAreas.
    setObjectName("WeatherPage");
    // The frames close to the tab's upper and lower edges: the page is the plan window's
    // tallest and has to fit a small screen under a desktop's taller font.
    auto* frames = new QVBoxLayout(this);
    const QMargins margins = frames->contentsMargins();
    frames->setContentsMargins(margins.left(), kPageEdgeMargin, margins.right(), kPageEdgeMargin);
    // Both builders add to layout(), so the layout must exist by now, and their order puts the
    // areas above the layers.
    BuildAreasFrame();
    BuildLayerFrame();
    // The gauges have their models by now; the definitions are set first and SyncControls then
    // shows them.
    editor_.SetWeControlDefs();
    SyncControls();
}

void WeatherPage::BuildAreasFrame() {
    auto* frame = Named(new QGroupBox("Weather forecasts", this), "F_WeAreas");
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(kAreaRowSpacing);
    areaList_ = Named(new QListWidget(frame), "LB_WeArea");
    up_ = Named(new QPushButton("Up", frame), "C_WeAreaUp");
    down_ = Named(new QPushButton("Down", frame), "C_WeAreaDown");
    add_ = Named(new QPushButton("Add", frame), "C_WeAreaAdd");
    delete_ = Named(new QPushButton("Delete", frame), "C_WeAreaDel");
    // The position in model_ is the model number handed to SetWeatherModel and compared in
    // SyncControls.
    model_[0] = Named(new QRadioButton("FS98 ", frame), Indexed("OPT_WeTypeFs", 0));
    model_[1] = Named(new QRadioButton("FS2K", frame), Indexed("OPT_WeTypeFs", 1));
    templates_ = Named(new QComboBox(frame), "CB_WeTemplate");
    // A typed name is a template to add, not an entry: only stored templates are listed.
    MakeNameCombo(*templates_);
    templUse_ = Named(new QPushButton("Apply", frame), "C_WeTemplUse");
    templAdd_ = Named(new QPushButton("Add", frame), "C_WeTemplAdd");
    templDelete_ = Named(new QPushButton("Delete", frame), "C_WeTemplDelete");
    templNote_ = new StoredTextNote(frame);
    templNote_->Watch(templates_, {templAdd_});
    // The order is fixed by the connections below, which use the position: 0 loads into this area,
    // 1 into all, 2 copies this area out, 3 copies all.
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
    // The two loading buttons start disabled; EnableTransfers later sets all four alike.
    transfers_[0]->setEnabled(false);
    transfers_[1]->setEnabled(false);
    writeArea_ = Named(new QCheckBox("Make Area (FS2000)", frame), "CHK_WriteArea");
    writeArea_->setToolTip("Fill all stations along the route with VP Forecasts");
    writeArea_->setChecked(c_.Core.Settings.FlightPlanner.WriteWeatherArea2FS2K != 0);
    metar_ = Named(new QPlainTextEdit(frame), "T_FS2kMetar");
    metar_->setReadOnly(true);
    metar_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    metar_->setFont(QFont("Courier New", 9));
    // A report of a few lines; the layer editing below takes the rest of the height.
    metar_->setMaximumHeight(QFontMetrics(metar_->font()).lineSpacing() * 7 +
                             2 * metar_->frameWidth() + 8);
    // Nothing is typed or chosen yet; the handlers of the template box switch these on.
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
    g->addWidget(templNote_, 3, 3, 1, 3);
    // Only spreading areas over stations needs FS2000; the report is every simulator's.
    fs2kFrame_ = Named(new QWidget(frame), "F_FS2KWeather");
    auto* fs2k = new QVBoxLayout(fs2kFrame_);
    fs2k->setContentsMargins(0, 0, 0, 0);
    fs2k->addWidget(writeArea_);
    // The report's caption and the FS2000 switch share a row, saving a line of the height.
    g->addWidget(new QLabel("FS Weather Report (METAR) ", frame), 5, 0, 1, 2);
    g->addWidget(fs2kFrame_, 5, 2, 1, 4);
    g->addWidget(metar_, 6, 0, 1, 6);
    layout()->addWidget(frame);

    // currentRowChanged also covers the arrow keys. RefillAreaList blocks it while it rebuilds the
    // list.
    connect(areaList_, &QListWidget::currentRowChanged, this, [this] { LB_WeArea_Click(); });
    connect(areaList_, &QListWidget::itemDoubleClicked, this, [this] { LB_WeArea_DblClick(); });
    connect(up_, &QPushButton::clicked, this, [this] {
        // The engine moves the area and answers whether it did. The list is then built anew around
        // the engine's selection, because labels and rows may have changed.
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
            // RefillAreaList does not show the record, as filling_ is set during it; after a
            // deletion another area is selected, so its values are shown here.
            ShowRecord();
        }
    });
    // The page's check boxes and radio buttons are connected to clicked, which only the user's
    // action sends. SyncControls can therefore set them without calling these handlers again.
    for (int m = 0; m < 2; ++m)
        connect(model_[m], &QRadioButton::clicked, this, [this, m] {
            editor_.SetWeatherModel(m);
            SyncControls();
        });
    connect(templates_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Typed text is treated as no chosen entry, hence false and index 0, even when it equals a
        // stored name.
        const TemplateButtons b = TemplateButtonStates(ToCp1252(text), false, 0);
        // Adding also needs a name the stored code page can hold; IsStorable looks at the text
        // before the conversion.
        templAdd_->setEnabled(b.Add && IsStorable(text));
        templUse_->setEnabled(b.Apply);
        templDelete_->setEnabled(b.Delete);
    });
    connect(templates_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // A picked entry brings its template index as item data. The signal follows the change of
        // the text, so these button states replace the ones editTextChanged has just set.
        const TemplateButtons b = TemplateButtonStates(ToCp1252(templates_->currentText()), true,
                                                       templates_->itemData(index).toInt());
        templAdd_->setEnabled(b.Add && IsStorable(templates_->currentText()));
        templUse_->setEnabled(b.Apply);
        templDelete_->setEnabled(b.Delete);
    });
    connect(templAdd_, &QPushButton::clicked, this, [this] {
        // The function asks through the callback and saves through WriteTemplates. It answers the
        // template's index; with 0 or less the list stays as it is.
        const int index = AddWeatherTemplate(
            c_.Templates, ToCp1252(templates_->currentText()), c_.Plan.Weather,
            [](const std::string& q) {
                return ShowMessage(q, MsgButtons::OkCancel, MsgIcon::Question) == MsgAnswer::Ok;
            },
            c_.Hooks.WriteTemplates);
        if (index > 0) RefillTemplates(index);
    });
    connect(templDelete_, &QPushButton::clicked, this, [this] {
        // With no entry chosen the current data is empty, so there is no index to delete.
        if (templates_->currentIndex() < 0) return;
        if (DeleteWeatherTemplate(c_.Templates, templates_->currentData().toInt(),
                                  c_.Hooks.WriteTemplates))
            RefillTemplates(0);
    });
    connect(templUse_, &QPushButton::clicked, this, [this] {
        // Index 0 stands for no template chosen. An empty warning means the weather was applied,
        // and only then is the record shown again.
        const int index = templates_->currentIndex() < 0 ? 0 : templates_->currentData().toInt();
        const std::string warning = ApplyWeatherTemplate(c_.Templates, index, c_.Plan.Weather);
        if (!warning.empty()) return Warn(warning);
        ShowRecord();
    });
    // The report goes into the edited area and the area shows it; the report box and the chosen
    // report stay as they are, so that "--->" writes back into that same report.
    connect(transfers_[0], &QPushButton::clicked, this, [this] {
        const std::string warning = areas_.LoadReportIntoArea(Transfer());
        if (!warning.empty()) return Warn(warning);
        ShowRecord();
    });
    connect(transfers_[1], &QPushButton::clicked, this,
            [this] { AfterTransfer(areas_.LoadReportsIntoAllAreas(Transfer()), false); });
    connect(transfers_[2], &QPushButton::clicked, this, [this] {
        AfterTransfer(areas_.CopyAreaToReports(Transfer(), writeArea_->isChecked()), true);
    });
    connect(transfers_[3], &QPushButton::clicked, this, [this] {
        AfterTransfer(areas_.CopyAllAreasToReports(Transfer(), writeArea_->isChecked()), true);
    });
    // Kept in the settings at the click; WindowLoaded reads it back from there.
    connect(writeArea_, &QCheckBox::clicked, this,
            [this](bool on) { SetMakeAreaSetting(c_.Core, on); });
}

GaugeControl* MakeGauge(QWidget* parent, const QString& name, GaugeModel& model,
                        Qt::Orientation o = Qt::Horizontal) {
    auto* g = Named(new GaugeControl(o, parent), name);
    // The gauge works on the editor's own model through the pointer, so both see one value. A
    // change made by the editor still needs Refresh to be painted.
    g->SetModel(&model);
    // A horizontal gauge takes the width its column has, a vertical one the height.
    if (o == Qt::Horizontal)
        g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return g;
}

namespace {

// A caption the designer put beside a gauge.
QLabel* Caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Fixed, so that spare width goes to the gauge beside it.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

}  // namespace

void WeatherPage::BindGauge(GaugeControl* gauge, std::function<void(double)> slide,
                            std::function<void(double)> change) {
    // Each gauge bound here has a single pointer, so the pointer number is dropped. SyncControls
    // follows every step, as one value may alter other gauges, boxes or labels.
    connect(gauge, &GaugeControl::Slide, this, [this, slide = std::move(slide)](int, double v) {
        slide(v);
        SyncControls();
    });
    connect(gauge, &GaugeControl::Change, this, [this, change = std::move(change)](int, double v) {
        change(v);
        SyncControls();
    });
}

void WeatherPage::BuildLayerFrame() {
    auto* tabs = Named(NewMultiLineTabs(this), "Tab_Weather");
    // Set before the tab builders run, which use it as parent and add their pages to it.
    layerTabs_ = tabs;
    auto* lower = new QWidget(this);
    auto* h = new QHBoxLayout(lower);
    h->setContentsMargins(0, 0, 0, 0);
    profile_ = MakeGauge(lower, "LG_Weather", editor_.Profile, Qt::Vertical);
    h->addWidget(profile_);
    h->addWidget(tabs, 1);
    layout()->addWidget(lower);
    // The cast holds because the constructor gave the page a QVBoxLayout. The stretch of 1 hands
    // spare height to the layer part.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(lower, 1);

    // Tab positions follow from this order: three cloud tabs, four wind tabs, then the general
    // one. ShowPlanWeatherAreas goes back to position 0.
    for (int i = 0; i < kCloudLayers; ++i) BuildCloudTab(i);
    for (int k = 0; k < kWindLayers; ++k) BuildWindTab(k);
    BuildGeneralTab();

    connect(profile_, &GaugeControl::MouseDown, this, [this](int, double x, double y) {
        // The size goes along so that the editor can relate the pixel position to the gauge.
        editor_.ProfileMouseDown(x, y, profile_->width(), profile_->height());
        SyncControls();
    });
    // The profile has several pointers, so the pointer number is passed on here, unlike in
    // BindGauge. Slide and Change do the same, so a height is stored during the drag.
    const auto slide = [this](int pointer, double value) {
        editor_.ProfileSlide(pointer, value);
        SyncControls();
    };
    connect(profile_, &GaugeControl::Slide, this, slide);
    connect(profile_, &GaugeControl::Change, this, slide);
    // The gauge leaves it to the editor which of the offered pointers a drag in the given
    // direction takes.
    profile_->SetPointerChooser([this](const std::vector<int>& pointers, int direction) {
        return editor_.ProfilePointerToDrag(pointers, direction);
    });
}

void WeatherPage::BuildCloudTab(int i) {
    auto* page = new QWidget(layerTabs_);
    auto* v = new QVBoxLayout(page);
    // Names are numbered in steps of 20 per layer: 0, 20 and 40.
    cloudBoxes_[i] =
        Named(new QCheckBox(kCloudCaptions[i], page), Indexed("CHK_CloudLayerAvail", i * 20));
    v->addWidget(cloudBoxes_[i]);
    // The frame of the layer's type, gauges and icing: shown only while the layer is on.
    auto* frame = Named(new QFrame(page), Indexed("F_Clouds", i * 20));
    cloudFrames_[i] = frame;
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(0, 0, 0, 0);
    auto* options = new QGridLayout;
    // Counts the visible choices only, so the hidden one leaves no gap. Four go into a column: the
    // sixth has shown = 5 and lands in row 1, column 1.
    int shown = 0;
    for (const CloudOption& o : CloudOptionsOf(i)) {
        auto* button = Named(new QRadioButton(o.Caption, frame), Indexed("O_Clouds", o.Index));
        // Button and option are kept together so that SyncControls can match the stored cloud type
        // and enable by weather model.
        cloudOptions_[i].push_back({button, o});
        if (o.Type == 0) {
            // Radio buttons exclude each other and the checked one cannot simply be cleared;
            // checking this hidden button is what leaves all visible ones unchecked.
            button->hide();  // set for an absent layer, never picked by hand
        } else {
            options->addWidget(button, shown % 4, shown / 4);
            ++shown;
        }
        // The type is copied into the handler, as the loop variable is gone when the click comes.
        connect(button, &QRadioButton::clicked, this, [this, i, t = o.Type] {
            editor_.PickCloudType(i, t);
            SyncControls();
        });
    }
    g->addLayout(options, 0, 0, 4, 1);
    icing_[i] = Named(new QCheckBox("&Icing", frame), Indexed("CHK_Icing", i));
    cover_[i] = MakeGauge(frame, Indexed("LG_Cover", i), editor_.Cover[i]);
    turbulence_[i] = MakeGauge(frame, Indexed("LG_Turb", i), editor_.Turbulence[i]);
    g->addWidget(Caption("coverage", frame), 0, 1);
    g->addWidget(cover_[i], 0, 2);
    g->addWidget(Caption("turbulence", frame), 1, 1);
    g->addWidget(turbulence_[i], 1, 2);
    g->addWidget(icing_[i], 2, 2);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);
    v->addWidget(frame);
    v->addStretch(1);
    layerTabs_->addTab(page, kCloudTabs[i]);
    connect(cloudBoxes_[i], &QCheckBox::clicked, this, [this, i](bool on) {
        editor_.SetCloudLayer(i, on);
        SyncControls();
    });
    // No SyncControls here: the box already shows the click.
    connect(icing_[i], &QCheckBox::clicked, this, [this, i](bool on) { editor_.SetIcing(i, on); });
    // The editor has separate steps for the drag and for the finished change, so each gets its own
    // function.
    BindGauge(
        cover_[i], [this, i](double v) { editor_.CoverSlide(i, v); },
        [this, i](double v) { editor_.CoverChanged(i, v); });
    BindGauge(
        turbulence_[i], [this, i](double v) { editor_.TurbulenceSlide(i, v); },
        [this, i](double v) { editor_.TurbulenceChanged(i, v); });
}

void WeatherPage::BuildWindTab(int k) {
    auto* page = new QWidget(layerTabs_);
    auto* v = new QVBoxLayout(page);
    windBoxes_[k] = Named(new QCheckBox(kWindCaptions[k], page), Indexed("CHK_WindLayerAvail", k));
    v->addWidget(windBoxes_[k]);
    auto* frame = Named(new QFrame(page), Indexed("F_winds", k));
    windFrames_[k] = frame;
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(0, 0, 0, 0);
    stormy_[k] = Named(new QCheckBox("storm conditions", frame), Indexed("CHK_WindStormy", k));
    velocity_[k] = MakeGauge(frame, Indexed("LG_WindVelo", k), editor_.WindVelocity[k]);
    windTurbulence_[k] = MakeGauge(frame, Indexed("LG_WindTurb", k), editor_.WindTurbulence[k]);
    // The compass writes to the editor directly, so it needs no BindGauge, only the Turned
    // connection at the end.
    compass_[k] = Named(new WindCompass(editor_, k, frame), Indexed("P_WindDir", k));
    direction_[k] = Named(new QLabel(frame), Indexed("L_WindDir", k));
    direction_[k]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Steady and gusty choose among themselves only.
    auto* level = new QWidget(frame);
    auto* lv = new QHBoxLayout(level);
    lv->setContentsMargins(0, 0, 0, 0);
    // The numbers in the names equal the codes stored on a click: k + 1 for steady, k + 11 for
    // gusty.
    steady_[k] = Named(new QRadioButton("steady", level), Indexed("O_WindStdyGust", k + 1));
    gusty_[k] = Named(new QRadioButton("gusty", level), Indexed("O_WindStdyGust", k + 11));
    lv->addWidget(steady_[k]);
    lv->addWidget(gusty_[k]);
    lv->addStretch(1);
    g->addWidget(Caption("velocity", frame), 0, 0);
    g->addWidget(velocity_[k], 0, 1);
    g->addWidget(Caption("knots", frame), 0, 2);
    g->addWidget(stormy_[k], 1, 1);
    g->addWidget(Caption("turbulence", frame), 2, 0);
    g->addWidget(windTurbulence_[k], 2, 1);
    g->addWidget(level, 3, 1);
    g->addWidget(compass_[k], 0, 3, 2, 1, Qt::AlignCenter);
    g->addWidget(direction_[k], 2, 3, Qt::AlignCenter);
    g->addWidget(Caption(k == kSurfaceWind ? "degree magnetic" : "degree true", frame), 3, 3,
                 Qt::AlignCenter);
    g->setColumnStretch(1, 1);
    v->addWidget(frame);
    v->addStretch(1);
    layerTabs_->addTab(page, kWindTabs[k]);
    connect(windBoxes_[k], &QCheckBox::clicked, this, [this, k](bool on) {
        editor_.SetWindLayer(k, on);
        SyncControls();
    });
    connect(stormy_[k], &QCheckBox::clicked, this, [this, k](bool on) {
        editor_.SetStormy(k, on);
        SyncControls();
    });
    BindGauge(
        velocity_[k], [this, k](double v) { editor_.WindSpeedSlide(k, v); },
        [this, k](double v) { editor_.WindSpeedChanged(k, v); });
    BindGauge(
        windTurbulence_[k], [this, k](double v) { editor_.WindTurbulenceSlide(k, v); },
        [this, k](double v) { editor_.WindTurbulenceChanged(k, v); });
    // The code names layer and kind in one number, so no layer is passed: for k = 2 steady is 3
    // and gusty 13. SyncControls tells them apart by whether the code is above 10, so a steady
    // code must stay at 10 or below.
    connect(steady_[k], &QRadioButton::clicked, this,
            [this, k] { editor_.SetWindLevelCode(static_cast<int16_t>(k + 1)); });
    connect(gusty_[k], &QRadioButton::clicked, this,
            [this, k] { editor_.SetWindLevelCode(static_cast<int16_t>(k + 11)); });
    connect(compass_[k], &WindCompass::Turned, this, [this] { SyncControls(); });
}

void WeatherPage::BuildGeneralTab() {
    auto* general = new QWidget(layerTabs_);
    auto* g = new QGridLayout(general);
    visibility_ = MakeGauge(general, "LG_VbValue", editor_.Visibility);
    temperature_ = MakeGauge(general, "LG_Tempr", editor_.Temperature);
    qnh_ = MakeGauge(general, "LG_QNH", editor_.Pressure);
    gusts_ = MakeGauge(general, "LG_WdSurfaceGusts", editor_.Gusts);
    shear_ = MakeGauge(general, "LG_WshrProbabilty", editor_.Shear);
    auto* precipitation = Named(new QGroupBox("Percipitation", general), "F_Precipitation");
    auto* pg = new QGridLayout(precipitation);
    precipType_ = Named(new QComboBox(precipitation), "CB_PrecipType");
    // The position in the list is the stored number, written by SetPrecipitation and shown again
    // by SyncControls. Reordering the entries here or in the intensity list would change the
    // meaning of stored weather.
    precipType_->addItems({"None", "Rain", "Snow"});
    precipRate_ = Named(new QComboBox(precipitation), "CB_PrecipIntensity");
    precipRate_->addItems({"None", "Very Low", "Low", "Moderate", "High"});
    pg->addWidget(Caption("Type", precipitation), 0, 0);
    pg->addWidget(precipType_, 0, 1);
    pg->addWidget(Caption("Intensity", precipitation), 1, 0);
    pg->addWidget(precipRate_, 1, 1);
    // Two columns: the air on the left, gusts, shear and precipitation on the right.
    g->addWidget(Caption("Visibility", general), 0, 0);
    g->addWidget(visibility_, 1, 0);
    g->addWidget(Caption("Temperature at Sealevel", general), 2, 0);
    g->addWidget(temperature_, 3, 0);
    g->addWidget(Caption("Pressure (QNH)", general), 4, 0);
    g->addWidget(qnh_, 5, 0);
    auto* gustRow = new QHBoxLayout;
    gustRow->addWidget(Caption("Gusts", general));
    gustRow->addStretch(1);
    gustRow->addWidget(Caption("KTS", general));
    g->addLayout(gustRow, 0, 1);
    g->addWidget(gusts_, 1, 1);
    g->addWidget(Caption("Windshear", general), 2, 1);
    g->addWidget(shear_, 3, 1);
    g->addWidget(precipitation, 4, 1, 2, 1);
    g->setRowStretch(6, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    layerTabs_->addTab(general, "Visibility");
    // The drag passes the raw gauge value, while the finished change is rounded to a whole number.
    BindGauge(
        visibility_, [this](double v) { editor_.VisibilitySlide(v); },
        [this](double v) { editor_.VisibilityChanged(static_cast<int>(std::lround(v))); });
    // Temperature, pressure, gusts and shear store while their pointer is still held.
    const std::pair<GaugeControl*, void (LayerEditor::*)(double)> stored[] = {
        {temperature_, &LayerEditor::TemperatureChanged},
        {qnh_, &LayerEditor::PressureChanged},
        {gusts_, &LayerEditor::GustChanged},
        {shear_, &LayerEditor::ShearChanged}};
    // One function serves both signals, so each step of the drag stores. changed is a pointer to a
    // member function, called on editor_.
    for (const auto& [gauge, changed] : stored) {
        const auto change = [this, changed](double v) { (editor_.*changed)(v); };
        BindGauge(gauge, change, change);
    }
    // Type and intensity are stored together, so either box sends both. activated comes from the
    // user alone, so setting the index in SyncControls does not lead back here.
    const auto precipitationPicked = [this] {
        editor_.SetPrecipitation(static_cast<int16_t>(precipType_->currentIndex()),
                                 static_cast<int16_t>(precipRate_->currentIndex()));
    };
    connect(precipType_, qOverload<int>(&QComboBox::activated), this, precipitationPicked);
    connect(precipRate_, qOverload<int>(&QComboBox::activated), this, precipitationPicked);
}

// Rebuilds the list without picking. filling_ keeps LB_WeArea_Click from calling Pick and
// ShowRecord, which would replace the working copy, and the blocker holds back the signals of each
// inserted or removed row.
void WeatherPage::RefillAreaList(int select) {
    filling_ = true;
    const QSignalBlocker block(areaList_);
    areaList_->clear();
    for (const AreaListEntry& e : areas_.List()) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.Label), areaList_);
        // The area number travels with the row, and the report lookup in LB_WeArea_Click takes it
        // from there.
        item->setData(Qt::UserRole, e.Area);
    }
    areaList_->setCurrentRow(select);
    // The entry selected now keeps the working copy the engine gave it, but its buttons, its
    // report and the report's station follow it, as after a click.
    LB_WeArea_Click();
    filling_ = false;
}

// selectIndex is a template index, not a row. Where no entry carries it, as with 0 after a
// deletion, pick stays -1 and no entry is chosen.
void WeatherPage::RefillTemplates(int selectIndex) {
    const QSignalBlocker block(templates_);
    templates_->clear();
    int pick = -1;
    for (const TemplateEntry& e : FillWeatherTemplateCombo(c_.Templates)) {
        templates_->addItem(FromCp1252(e.Name), e.Index);
        if (e.Index == selectIndex) pick = templates_->count() - 1;
    }
    ShowChosenEntry(templates_, pick);
    // The blocked signals do not reach the handlers that normally set the buttons, so the states
    // are worked out here for a chosen entry or for none.
    const TemplateButtons b = TemplateButtonStates(ToCp1252(templates_->currentText()), pick >= 0,
                                                   pick >= 0 ? selectIndex : 0);
    templAdd_->setEnabled(b.Add && IsStorable(templates_->currentText()));
    templUse_->setEnabled(b.Apply);
    templDelete_->setEnabled(b.Delete);
    // Called by hand for the same reason: the note heard nothing of the changes.
    templNote_->Update();
}

void WeatherPage::ShowPlanWeatherAreas() {
    RefillTemplates(0);
    // The engine takes up the plan's areas first, then the list is built from them. The refill
    // does not pick, so the click after it, with filling_ off, picks row 0 and shows its record.
    areas_.ShowPlanWeatherAreas();
    RefillAreaList(0);
    LB_WeArea_Click();
    layerTabs_->setCurrentIndex(0);
}

void WeatherPage::LB_WeArea_Click() {
    const int row = areaList_->currentRow();
    // An empty list or one without a current row leaves buttons and report as they are, and keeps
    // currentItem() below from being null.
    if (row < 0) return;
    if (!filling_) {
        // Picking makes the row the edited area; ShowRecord must come after it to show the new
        // values.
        areas_.Pick(row);
        ShowRecord();
    }
    // Asked after the pick, since the states depend on the selected area.
    const AreaButtons b = areas_.Buttons();
    delete_->setEnabled(b.Delete);
    up_->setEnabled(b.Up);
    down_->setEnabled(b.Down);
    metar_->setPlainText(FromCp1252(ShowAreaWeatherText(
        areas_.Input(), areaList_->currentItem()->data(Qt::UserRole).toInt(), c_.Weather,
        c_.Core.PreferredSimulator, c_.Core.Settings.Various.UseMetricWeatherScales != 0)));
    // The report is read, not typed: it stands on the window's own colour.
    QPalette colours = metar_->palette();
    colours.setBrush(QPalette::Base, palette().brush(QPalette::Window));
    metar_->setPalette(colours);
    // Brings the keyboard back to the list after a button was pressed, so the arrow keys go on
    // through the areas; a hidden list is left alone.
    if (areaList_->isVisible()) areaList_->setFocus();
}

void WeatherPage::LB_WeArea_DblClick() {
    if (filling_ || areaList_->currentRow() < 0) return;
    float lon = 0, lat = 0;
    // Beeps when the area has no position for the preferred simulator, and also when no hook for
    // the map was given.
    if (areas_.SelectedAreaPosition(c_.Core.PreferredSimulator, lon, lat) && c_.Hooks.CentreMap)
        c_.Hooks.CentreMap(lon, lat);
    else
        SystemBeep();
}

void WeatherPage::ShowRecord() {
    // The editor first takes its gauges and boxes from the record; only then can the controls copy
    // them.
    editor_.ShowWeatherRecord();
    SyncControls();
}

// One way only, from the record and the editor to the controls. Every handler that may change more
// than its own control ends here, which is why the controls must be connected to signals that code
// does not send.
void WeatherPage::SyncControls() {
    const AreaWeather& w = c_.Plan.Weather;
    for (int m = 0; m < 2; ++m) model_[m]->setChecked(w.WeatherModel == m);
    for (int i = 0; i < kCloudLayers; ++i) {
        cloudBoxes_[i]->setChecked(editor_.CloudBox[i]);
        // Hiding the frame leaves only the layer's check box on the tab.
        cloudFrames_[i]->setVisible(editor_.CloudBox[i]);
        for (const TypeOption& o : cloudOptions_[i]) {
            // Type 0 checks the hidden button and so clears the visible choices.
            if (o.Option.Type == w.CloudType[i]) o.Button->setChecked(true);
            o.Button->setEnabled(CloudOptionEnabled(o.Option, w.WeatherModel));
        }
        icing_[i]->setChecked(editor_.IcingBox[i]);
        cover_[i]->Refresh();
        turbulence_[i]->Refresh();
    }
    for (int k = 0; k < kWindLayers; ++k) {
        windBoxes_[k]->setChecked(editor_.WindBox[k]);
        windFrames_[k]->setVisible(editor_.WindBox[k]);
        // Any code above 10 is gusty.
        (w.WindLevelCode[k] > 10 ? gusty_[k] : steady_[k])->setChecked(true);
        stormy_[k]->setChecked(editor_.StormBox[k]);
        direction_[k]->setText(QString::fromStdString(editor_.DirectionLabel[k]));
        velocity_[k]->Refresh();
        windTurbulence_[k]->Refresh();
        // The compass keeps no copy of the angle, so a repaint is enough.
        compass_[k]->update();
    }
    precipType_->setCurrentIndex(w.PrecipType);
    precipRate_->setCurrentIndex(w.PrecipRate);
    for (GaugeControl* g : {profile_, visibility_, temperature_, qnh_, gusts_, shear_})
        g->Refresh();
}

void WeatherPage::SetWeControlDefs() {
    // The unit is set before the definitions, which are then made for it.
    editor_.SetMetric(c_.Core.Settings.Various.UseMetricWeatherScales != 0);
    editor_.SetWeControlDefs();
    SyncControls();
}

void WeatherPage::SwitchWeatherScales(bool metric, const WeatherScaleSwitch& to) {
    editor_.SwitchScales(metric, to);
    SyncControls();
}

// Shows the given text in the colours of a tool tip, to set it apart from a report looked up for
// an area. The next LB_WeArea_Click replaces the text.
void WeatherPage::ShowSentReport(const std::string& text) {
    metar_->setPlainText(FromCp1252(text).remove(QLatin1Char('\r')));
    QPalette colours = metar_->palette();
    colours.setBrush(QPalette::Base, QToolTip::palette().brush(QPalette::ToolTipBase));
    colours.setBrush(QPalette::Text, QToolTip::palette().brush(QPalette::ToolTipText));
    metar_->setPalette(colours);
}

void WeatherPage::WindowLoaded(bool fs2000Folder) {
    // The frame holds nothing but the "Make Area" box, so the report beside it stays usable
    // without an FS2000 folder.
    fs2kFrame_->setEnabled(fs2000Folder);
    writeArea_->setChecked(c_.Core.Settings.FlightPlanner.WriteWeatherArea2FS2K != 0);
}

void WeatherPage::EnableTransfers(bool on) {
    for (QPushButton* b : transfers_) b->setEnabled(on);
}

// Made anew for each press, so the preferred simulator, the default weather type and the report
// time are those of that moment.
WeatherTransferContext WeatherPage::Transfer() {
    return {c_.Weather, c_.Core.PreferredSimulator, c_.Core.Settings.FlightPlanner.DefWeatherType,
            ReportTimeOf(std::time(nullptr))};
}

void WeatherPage::Warn(const std::string& text) {
    ShowMessage(text, MsgButtons::Ok, MsgIcon::Warning);
}

void WeatherPage::AfterTransfer(const std::string& warning, bool redraw) {
    // A warning ends the transfer's follow-up: neither the list nor the map is renewed.
    if (!warning.empty()) return Warn(warning);
    // With filling_ off this picks the current area again, so record, buttons and report all show
    // the result.
    LB_WeArea_Click();
    if (redraw && c_.Hooks.RedrawWeatherMap) c_.Hooks.RedrawWeatherMap();
}

}  // namespace vp
