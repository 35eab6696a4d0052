// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "core/magvar/mag_var.h"
#include "core/start/window_placement.h"
#include "core/text/text_formats.h"
#include "mainwindow/map/map_measure.h"
#include "mainwindow/map/object_position.h"
#include "mainwindow/services/key_relay.h"
#include "mainwindow/services/place_dialog.h"
#include "mainwindow/shell/main_layout.h"
#include "mainwindow/shell/start_sequence.h"
#include "mainwindow/toolbar/design_mode_layers.h"
#include "mainwindow/toolbar/zoom_scale.h"
#include "mainwindow/ui/help_window.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/map_popup_presenter.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/option_dialog_targets.h"
#include "mainwindow/ui/progress_gauge_widget.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "mainwindow/ui/scenery_area_windows.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_end.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/colour_number.h"
#include "platform/ui/keyboard_back.h"
#include "platform/ui/own_size.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/stays_on_top.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "scenery/ui/qt_scenery_load_window.h"

namespace vp {

namespace {

// Initial size and position of the window before the stored placement is restored (twips).
constexpr int kInitialLeft = 345;
constexpr int kInitialTop = 1095;
constexpr int kInitialWidth = 11265;
constexpr int kInitialHeight = 7290;
constexpr int kWatchIntervalMs = 5000;
constexpr int kTrackingIntervalMs = 1000;
constexpr float kNoVariationGiven = 5000;
constexpr int kStatusPanelWidth = 120;       // pixels, panels 1 to 3
constexpr double kAltitudeGaugeWidth = 525;  // twips
constexpr int kAltitudeGaugeMaxFL = 450;

void SetBackground(QWidget* w, int32_t colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ColourFromNumber(colour));
    w->setPalette(pal);
}

// The key relay's window side: the host is the map pane's parent window; there is no
// keystroke sender on this platform, so nothing is sent.
class PaneKeyRelayHost : public KeyRelayHost {
  public:
    PaneKeyRelayHost(const QWidget& main, QWidget& pane) : main_(main), pane_(pane) {}
    bool MainVisible() const override { return main_.isVisible(); }
    void FocusHostWindow() override {
        if (QWidget* host = pane_.parentWidget()) host->setFocus();
    }
    void SendKeys(const std::string&) override {}

  private:
    const QWidget& main_;
    QWidget& pane_;
};

}  // namespace

Main::Main(std::string commandLine, QWidget* parent)
    : QMainWindow(parent),
      commandLine_(std::move(commandLine)),
      state_(std::make_unique<MainState>()) {
    setObjectName("Main");
    InstallBusyPointer();
    setWindowTitle(kProgramTitle);
    renderer_ =
        std::make_unique<MapRenderer>(state_->View, state_->Style, state_->Scenery, state_->World);
    // Every window of the program opens on the screen, however its owner placed it.
    KeepWindowsOnScreen(this);
    installEventFilter(this);  // a screen's change (SetLeastWidth)
    // The keyboard goes back to the window that opened a box, whatever the window manager picks.
    GiveTheKeyboardBackOnClose(this);
    BuildWindow();
    BuildSceneryLoadHooks();
    InstallSceneryAreaWindows(*this);
    QScreen* s = screen();
    setGeometry(TwipsToPixels(kInitialLeft, s), TwipsToPixels(kInitialTop, s),
                TwipsToPixels(kInitialWidth, s), TwipsToPixels(kInitialHeight, s));
    seams_.DesktopHelpOpener = [](const std::filesystem::path& page) {
        return QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdString(page.string())));
    };
    // Without a browser the user still sees the page, in the program's own window.
    seams_.HelpOpener = [this](const std::filesystem::path& page) {
        if (seams_.DesktopHelpOpener && seams_.DesktopHelpOpener(page)) return;
        if (!helpWindow_) {
            helpWindow_ = new HelpWindow(this);
            PlaceDialog(this, helpWindow_, kPlaceCentreOnOwner, kNoDesignCascade);
        }
        helpWindow_->ShowPage(page);
    };
    RegisterOptionDialogs(*this);
}

Main::~Main() {
    // The widgets outlive the state they draw; nothing may call back into it any more.
    watch_->stop();
    seams_.MenuStatesApplied.clear();
    // The windows it owns go first, while the state they tell of their end (a package window
    // gives the menus back) still lives.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow()) delete w;
    if (map_) {
        map_->SetResizeHandler({});
        map_->SetRepaintHandler({});
        map_->removeEventFilter(this);
        altGauge_->disconnect(this);  // a child of the pane
    }
}

void Main::BuildWindow() {
    menus_ = new MainMenuBar(menuBar(), [this](const std::string& item) { RunMenuItem(item); });

    client_ = new QWidget(this);
    client_->installEventFilter(this);
    setCentralWidget(client_);
    strip_ = new ToolbarStrip(client_);
    strip_->hooks.onButton = [this](const std::string& key) { TB_Main_ButtonClick(key); };
    strip_->hooks.onScale = [this](int index, const std::string& text) {
        ScaleEntered(index, text);
    };
    strip_->hooks.onKey = [this](int key) {
        PaneKeyRelayHost host(*this, *map_);
        RelayFunctionKey(key, host);
    };
    gauge_ = new ProgressGaugeWidget(state_->Gauge, client_);

    map_ = new MapWidget(client_);
    map_->setObjectName("P_Map");
    // Hidden until the start has drawn the first map into it.
    map_->hide();
    map_->setAutoFillBackground(true);
    map_->setMouseTracking(true);
    map_->setFocusPolicy(Qt::StrongFocus);
    map_->installEventFilter(this);
    SetBackground(map_, Rgb(192, 255, 255));
    map_->SetResizeHandler([this] { PMapResize(); });
    map_->SetRepaintHandler([this] { PMapPaint(); });
    mouse_ = std::make_unique<MapMouse>(*state_, *renderer_, map_->Canvas(), MakeMouseWindow());

    altGauge_ = new QSlider(Qt::Vertical, map_);
    altGauge_->setObjectName("LG_AltFt");
    altGauge_->setRange(0, kAltitudeGaugeMaxFL);
    altGauge_->hide();
    connect(altGauge_, &QSlider::valueChanged, this, [this](int flightLevel) {
        // The weather overlay depends on the chosen altitude.
        state_->Style.AltitudeGaugeValue = static_cast<float>(flightLevel);
        DrawMap();
    });

    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QString("StatusPanel%1").arg(i + 1));
        // The status line is as tall as a line of text from the start: it is laid out while
        // the panels are still empty and does not grow when they are filled.
        panels_[i]->setText("0");
        panels_[i]->setMinimumHeight(panels_[i]->minimumSizeHint().height());
        panels_[i]->clear();
        if (i < 3) {
            panels_[i]->setMinimumWidth(kStatusPanelWidth);
            statusBar()->addWidget(panels_[i]);
        } else {
            // The last panel takes the rest of the line and wraps a longer message (the loaded
            // counts) onto a second line. It is two lines tall from the start, so the map pane
            // is laid out once and never shrinks under a message.
            // Two lines as the font spaces them: a line's height and the spacing to the next,
            // more than twice a line's height in a font with a wide leading.
            panels_[i]->setWordWrap(true);
            panels_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            panels_[i]->setText("0\n0");
            statusLinesHeight_ =
                std::max(2 * panels_[i]->minimumHeight(), panels_[i]->sizeHint().height());
            panels_[i]->setFixedHeight(statusLinesHeight_);
            panels_[i]->clear();
            panels_[i]->installEventFilter(this);
            statusBar()->addWidget(panels_[i], 1);
        }
    }
    statusBar()->setObjectName("StatusBar");
    statusBar()->setSizeGripEnabled(false);

    MapDrawHooks& h = renderer_->Hooks();
    h.StartProgress = [this](int percent, const std::string& caption) {
        StartProgressGauge(static_cast<float>(percent), caption, !caption.empty());
    };
    h.StepProgress = [this](int percent) { StepProgressGauge(static_cast<float>(percent), false); };
    h.SetBusyPointer = ShowBusyPointer;
    h.MagVarAt = [this](float lon, float lat) {
        return vp::MagVarAt(state_->MagVar, lon, lat, kNoVariationGiven);
    };

    watch_ = new QTimer(this);
    watch_->setObjectName("TIM_WatchF9");
    watch_->setInterval(kWatchIntervalMs);
    connect(watch_, &QTimer::timeout, this, [this] { WatchTimerTick(); });
    watch_->start();

    tracking_ = new QTimer(this);
    tracking_->setObjectName("TIM_FSLink");
    tracking_->setInterval(kTrackingIntervalMs);
}

void Main::SetMapBackground(int32_t colour) {
    if (map_) SetBackground(map_, colour);
}

QWidget* Main::MapPane() const {
    return map_;
}

QLabel* Main::StatusPanel(int panel) const {
    return panel >= 1 && panel <= 4 ? panels_[panel - 1] : nullptr;
}

StartUpHooks Main::MakeStartUpHooks() {
    StartUpHooks hooks = EngineStartUpHooks(*state_);
    hooks.SetMapBackground = [this](int32_t colour) { SetMapBackground(colour); };
    // FillScaleCombo: the list, entry 0 chosen without applying the view.
    hooks.FillScaleCombo = [this] {
        strip_->FillScaleList();
        state_->View.ZoomFactor = 1;
    };
    hooks.LoadFlightPlanWindow = [this] { CallMenuTarget(MainTarget::FAdventureLoad); };
    hooks.BuildPlaneSymbol = [this] { CallMenuTarget(MainTarget::SimLinkBuildPlaneSymbol); };
    return hooks;
}

StartSequenceHooks Main::StartHooks() {
    StartSequenceHooks hooks;
    hooks.Core = MakeStartUpHooks();
    hooks.SetBusyPointer = ShowBusyPointer;
    hooks.RestorePlacement = [this] { RestorePlacement(); };
    hooks.LoadSimulatorWeather = [this] { return LoadSimulatorWeather(); };
    hooks.AlignToolbar = [this] { AlignToolbar(); };
    hooks.SetCaption = [this](const std::string& c) { setWindowTitle(FromCp1252(c)); };
    hooks.DrawMap = [this] {
        drawingReady_ = true;
        // The pane is still hidden: the first view is fitted to the size it will show at.
        map_->FitCanvasToPane();
        ApplyMapView();
    };
    hooks.ShowMapPane = [this] { map_->show(); };
    return hooks;
}

bool Main::FormLoad() {
    return FormLoad(StartHooks());
}

bool Main::FormLoad(const StartSequenceHooks& hooks) {
    if (!RunStartSequence(*state_, commandLine_, hooks)) return false;
    loaded_ = true;
    ApplyMenuStates();
    return true;
}

void Main::AlignToolbar() {
    strip_->AlignToolbar();
    SetLeastWidth();
    OpenWideEnoughForOneRow();
    // Showing the window runs no repaint (paint events only show the pane's image).
    show();
    FormResize();
}

void Main::OpenWideEnoughForOneRow() {
    // Only the designed width (our fonts make the strip's one row a little wider than the
    // original's): a width the pilot stored stays his, its strip wrapping where it must.
    if (!designedWidth_ || isVisible()) return;
    designedWidth_ = false;
    const QScreen* s = screen();
    if (!s) return;
    const int oneRow =
        strip_->OneRowWidth() + TwipsToPixels(kMinGaugeWidth, s) + (width() - client_->width());
    // Where the screen has no room for it the strip wraps as on any narrower window.
    if (oneRow <= width() ||
        FrameSizeFor(this, QSize(oneRow, height())).width() > s->availableGeometry().width())
        return;
    resize(oneRow, height());
    NoteOwnSize(this, size());
}

void Main::SetLeastWidth() {
    // The window is never so narrow that the progress gauge beside the strip is cut, nor that the
    // strip's buttons need more rows than it wraps them onto (FormResize); wider, they take fewer.
    client_->setMinimumWidth(strip_->LeastWidth() + TwipsToPixels(kMinGaugeWidth, screen()));
    // The window's own least size follows at once, not once the layout's request comes round: a
    // screen made smaller fits the window to it right after this, by that least size.
    if (layout()) layout()->activate();
}

void Main::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void Main::FormResize() {
    if (isMinimized() || !client_ || !map_) return;
    const QScreen* s = screen();
    auto tw = [s](int px) { return static_cast<double>(PixelsToTwips(px, s)); };
    auto px = [s](double twips) { return TwipsToPixels(twips, s); };
    // The strip's buttons in as few rows as leave the gauge beside it its least width.
    const QSize strip = strip_->FitWidth(client_->width() - px(kMinGaugeWidth));
    const MainClientLayout l = LayoutMainClient(tw(client_->width()), tw(client_->height()),
                                                tw(strip.width()), tw(strip.height()), 0);
    strip_->move(0, 0);
    gauge_->setGeometry(px(l.Gauge.Left), 0, px(l.Gauge.Width), px(l.Gauge.Height));
    map_->setGeometry(px(l.MapPane.Left), px(l.MapPane.Top), px(l.MapPane.Width),
                      px(l.MapPane.Height));
}

void Main::UpdateCaption() {
    setWindowTitle(FromCp1252(MainCaption(state_->Areas)));
}

void Main::ApplyMenuStates() {
    state_->ApplyMenuRules();
    menus_->Apply(state_->Menus);
    strip_->Apply(state_->Buttons);
    for (const auto& listener : seams_.MenuStatesApplied) listener();
}

void Main::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Enabling the window enables its menus again (a disabled sub-menu takes its parent's
    // state), so whoever enables it, the rules are applied once more.
    if (event->type() == QEvent::EnabledChange && isEnabled() && loaded_ && !unloaded_)
        ApplyMenuStates();
}

void Main::SetBusy(bool busy) {
    ShowBusyPointer(busy);
}

bool Main::RunBusy(const std::function<bool()>& work) {
    struct Scope {
        Main& main;
        bool wasEnabled;
        explicit Scope(Main& m) : main(m), wasEnabled(m.isEnabled()) {
            main.setEnabled(false);
            ShowBusyPointer(true);
        }
        ~Scope() {
            ShowBusyPointer(false);
            main.setEnabled(wasEnabled);
        }
    } scope(*this);
    return work && work();
}

void Main::RestorePlacement() {
    QScreen* s = screen();
    if (!s) return;
    QRect screenRect = s->geometry();
    const WindowPlacement saved = ReadWindowPlacement();
    designedWidth_ = saved.Width == WindowPlacement{}.Width;
    const WindowPlacement p = ClampWindowPlacement(saved, PixelsToTwips(screenRect.width(), s),
                                                   PixelsToTwips(screenRect.height(), s));
    setGeometry(TwipsToPixels(p.Left, s), TwipsToPixels(p.Top, s), TwipsToPixels(p.Width, s),
                TwipsToPixels(p.Height, s));
    KeepOnScreen(this);
    // A screen smaller than the one the pilot sized the window on shows it smaller; the pilot's
    // size stays its own, given back where a screen has room and kept at the exit (a window its
    // menus and tool bar make larger keeps that size).
    NoteOwnSize(
        this,
        QSize(TwipsToPixels(saved.Width, s), TwipsToPixels(saved.Height, s)).expandedTo(size()));
}

// ---- Map pane ----

void Main::ApplyMapView() {
    if (!drawingReady_ || !map_) return;
    state_->SyncMapStyle();
    const AppliedView a = renderer_->ApplyView(map_->Canvas());
    strip_->SetScaleText(a.ScaleText);
    ApplyMenuStates();
    map_->Refresh();
}

void Main::PMapResize() {
    ApplyMapView();
    // The altitude gauge keeps to the pane's right edge, over its full height.
    const int w = TwipsToPixels(kAltitudeGaugeWidth, screen());
    altGauge_->setGeometry(map_->width() - w, 0, w, map_->height());
}

void Main::DrawMap() {
    if (!drawingReady_ || !map_) return;
    state_->SyncMapStyle();
    renderer_->DrawMap(map_->Canvas());
    map_->Refresh();
}

void Main::RefreshMap() {
    if (map_) map_->Refresh();
}

void Main::PMapPaint() {
    if (!isEnabled()) return;
    if (state_->View.TakeSkip(SkipMapDraw::Repaint)) return;
    mouse_->FiguresRemoved();
    map_->Canvas().SetDrawWidth(1);
    renderer_->Repaint(map_->Canvas());
}

bool Main::eventFilter(QObject* watched, QEvent* event) {
    if (watched == map_) {
        if (MapMouseEvent(event)) return true;
        if (event->type() == QEvent::KeyPress) {
            PaneKeyRelayHost host(*this, *map_);
            RelayFunctionKey(PlatformKeyCode(static_cast<QKeyEvent*>(event)->key()), host);
        }
    }
    // The message panel takes the lines its message needs at the width the status line gives it,
    // and the map pane the height the status line leaves.
    if (watched == panels_[3] && event->type() == QEvent::Resize) FitStatusLine();
    if (watched == client_ && event->type() == QEvent::Resize) FormResize();
    // Another screen, another scale for the strip's buttons and the gauge.
    if (watched == this && event->type() == ScreenChangedEvent() && strip_->LeastWidth() > 0)
        SetLeastWidth();
    return QMainWindow::eventFilter(watched, event);
}

void Main::ShowCursorPosition(float lon, float lat) {
    const int16_t seconds = state_->View.ZoomFactor >= kSecondsFromZoom ? 1 : 0;
    const bool dm = state_->Core.Settings.Various.LatLonMinDegree != 0;
    panels_[0]->setText(FromCp1252(FormatLon(lon, seconds, dm)));
    panels_[1]->setText(FromCp1252(FormatLat(lat, seconds, dm)));
    panels_[2]->setText(
        FromCp1252(FormatMagVar(MagVarAt(state_->MagVar, lon, lat, kNoVariationGiven))));
}

bool Main::MapMouseEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    if (!drawingReady_ || !mouse_) return false;
    auto* m = static_cast<QMouseEvent*>(event);
    ImageCanvas& c = map_->Canvas();
    const double px = m->position().x(), py = m->position().y();
    const float lon = static_cast<float>(c.ScaleLeft() + px * c.ScaleWidth() / c.DrawingPixelsX());
    const float lat = static_cast<float>(c.ScaleTop() + py * c.ScaleHeight() / c.DrawingPixelsY());
    const Qt::KeyboardModifiers mods = m->modifiers();
    const int shift =
        (mods & Qt::ShiftModifier ? kShiftKey : 0) | (mods & Qt::ControlModifier ? kCtrlKey : 0);
    const int buttons = static_cast<int>(m->buttons() & (Qt::LeftButton | Qt::RightButton));
    const int button = static_cast<int>(m->button() & (Qt::LeftButton | Qt::RightButton));
    switch (type) {
        case QEvent::MouseButtonPress:
            mouse_->MouseDown(button, shift, lon, lat);
            break;
        case QEvent::MouseMove:
            mouse_->MouseMove(buttons, shift, lon, lat);
            break;
        case QEvent::MouseButtonRelease:
            mouse_->MouseUp(button, shift, lon, lat);
            break;
        default:
            mouse_->DoubleClick();
            break;
    }
    // What the handlers drew over the map (band, measuring line, drag feedback) shows at once.
    map_->update();
    return true;
}

MapMouseWindow Main::MakeMouseWindow() {
    MapMouseWindow w;
    w.SetStatusText = [this](const std::string& t) { SetStatusText(t); };
    w.ShowCursorPosition = [this](float lon, float lat) { ShowCursorPosition(lon, lat); };
    w.ApplyMenuStates = [this] { ApplyMenuStates(); };
    w.ApplyMapView = [this] { ApplyMapView(); };
    w.RefreshMap = [this] { RefreshMap(); };
    w.MainVisible = [this] { return isVisible(); };
    w.ShowTrackingMenu = [this] {
        if (QMenu* track = menus_->Menu("MnuTrack")) track->exec(QCursor::pos());
    };
    w.ShowPopUp = [this](const MapPopUpMenu& menu) {
        return ExecMapPopUp(menu, QCursor::pos(), this);
    };
    w.StartShowNavaid = [this](float lon, float lat, int32_t id) { StartShowNavaid(lon, lat, id); };
    w.RunTarget = [this](const std::string& item) { return CallNamedTarget(item); };
    w.SetTopMost = [this](bool on) {
        SetStaysOnTop(this, on);
        show();
    };
    w.HideWeatherTip = [this] { CallMenuTarget(MainTarget::WeatherMapHideTip); };
    w.SetPointer = [this](int pointer) {
        if (pointer == 0)
            map_->setCursor(Qt::ArrowCursor);
        else
            ApplyMousePointer();
    };
    w.SetFixDragPointer = [this](FixDragPointer pointer) {
        switch (pointer) {
            case FixDragPointer::OverMap:
                map_->setCursor(Qt::DragMoveCursor);
                break;
            case FixDragPointer::OffMap:
                map_->setCursor(Qt::ForbiddenCursor);
                break;
            case FixDragPointer::Ended:
                ApplyMousePointer();
                break;
        }
    };
    w.SetTrackTimer = [this](bool on) {
        if (on)
            tracking_->start();
        else
            tracking_->stop();
    };
    return w;
}

void Main::CentreMapOnObject(int32_t objectId, int32_t segment) {
    vp::CentreMapOnObject(state_->View, state_->Scenery, state_->World, objectId, segment);
    ApplyMapView();
}

void Main::StartShowNavaid(float, float, int32_t objectId) {
    if (seams_.DetailOpener) seams_.DetailOpener(objectId, state_->Conditions.InfoListOpen);
}

void Main::SetStatusText(const std::string& text) {
    // 8-bit text, as messages are: a file being read ("Checking File '...'") was converted
    // where it entered.
    panels_[3]->setText(FromCp1252(text));
    FitStatusLine();
}

void Main::FitStatusLine() {
    // Two lines, or as many as the message takes where the window is too narrow for it in two
    // (a small screen): its lines are never cut. A label's height for a width is never less than
    // its least height, which the height fixed here sets: the lines are measured with the least
    // back at two lines, so that the panel gives back the lines a narrower window made it take.
    QLabel* line = panels_[3];
    if (line->minimumHeight() > statusLinesHeight_) line->setMinimumHeight(statusLinesHeight_);
    const int lines = std::max(statusLinesHeight_, line->heightForWidth(line->width()));
    if (lines != line->minimumHeight() || lines != line->maximumHeight())
        line->setFixedHeight(lines);
}

void Main::StartProgressGauge(float value, const std::string& text, bool showPercent) {
    vp::StartProgressGauge(state_->Gauge, value, text, showPercent);
    gauge_->Redraw();
}

void Main::StepProgressGauge(float value, bool isIncrement) {
    vp::StepProgressGauge(state_->Gauge, value, isIncrement);
    gauge_->Redraw();
}

// ---- Scenery load ----

void Main::BuildSceneryLoadHooks() {
    MainWindowHooks& hooks = sceneryLoadHooks_;
    hooks.startGauge = [this](const std::string& caption, bool showPercent) {
        StartProgressGauge(0, caption, showPercent);
    };
    hooks.stepGauge = [this](float percent) { StepProgressGauge(percent, false); };
    hooks.setStatusText = [this](const std::string& t) { SetStatusText(t); };
    hooks.setCaption = [this](const std::string& c) { setWindowTitle(FromCp1252(c)); };
    hooks.redrawMap = [this] { DrawMap(); };
    hooks.setMenuEnabled = [this](const char* item, bool on) {
        if (std::string(item) == "MnuSceneryEditSurfaces") state_->Conditions.SurfacesEditable = on;
        ApplyMenuStates();
    };
    // A scan takes the chooser it was started from off the screen before it starts.
    hooks.unloadAreaChooser = [this] {
        if (areaChooser_) areaChooser_->hide();
    };
}

void Main::WithSceneryLoad(const std::function<void(SceneryLoadContext&)>& work) {
    QtSceneryLoadWindow window(this, state_->Scan, sceneryLoadHooks_);
    window.SetProgressPicture(startPicture_);
    SceneryLoadContext c{NativePath(state_->Core.HomeFolder),
                         state_->Areas,
                         state_->Scenery,
                         state_->Scan,
                         state_->Core.Settings.Scan,
                         window,
                         {}};
    c.decompress.home = c.home;
    // Runway-list headings are magnetic in the scenery: the scan turns them true with the grid.
    c.magVar = &state_->MagVar;
    work(c);
    ApplyMenuStates();
}

bool Main::LoadSceneryArea(int32_t areaId, bool fromScenery, bool adding, bool redraw) {
    bool loaded = false;
    WithSceneryLoad([&](SceneryLoadContext& c) {
        loaded = vp::LoadSceneryArea(c, areaId, fromScenery, adding, redraw);
    });
    return loaded;
}

// ---- Close ----

bool Main::QueryUnload() {
    if (!CloseOpenWindows(*state_, seams_.PlanCloser, seams_.DesignCloser)) {
        RefreshMap();
        return false;
    }
    QScreen* s = screen();
    // The size the pilot gave the window, where a smaller screen shows it smaller now.
    const QRect g(geometry().topLeft(), OwnSize(this));
    WindowPlacement p{PixelsToTwips(g.x(), s), PixelsToTwips(g.y(), s), PixelsToTwips(g.width(), s),
                      PixelsToTwips(g.height(), s)};
    SaveWindowPlacement(p, isMinimized() || isMaximized());
    return true;
}

void Main::Unload() {
    BusyScope busy;
    CallMenuTarget(MainTarget::SimLinkRelease);
    WriteProgramData(*state_);
    CallMenuTarget(MainTarget::FAdventureUnload);
    std::error_code ec;
    std::filesystem::current_path(NativePath(state_->Core.HomeFolder), ec);
}

void Main::closeEvent(QCloseEvent* event) {
    if (!loaded_ || unloaded_) {
        event->accept();
        return;
    }
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    unloaded_ = true;
    watch_->stop();
    Unload();
    event->accept();
    // Windows still open are discarded with the program.
    QCoreApplication::quit();
}

void Main::EndOnSystemRequest() {
    if (loaded_ && !unloaded_) {
        unloaded_ = true;
        watch_->stop();
        Unload();
    }
    RequestProgramEnd();
}

void Main::WatchTimerTick() {
    if (!loaded_ || unloaded_) return;
    const bool paneHosted = map_ && map_->parentWidget() != nullptr;
    if (WatchHostWindow(*state_, isHidden(), paneHosted)) {
        unloaded_ = true;
        watch_->stop();
    }
}

}  // namespace vp
