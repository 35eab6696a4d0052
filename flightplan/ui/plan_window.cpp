// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/plan_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "chartdesign/enroute_default.h"
#include "charts/main_chart_env.h"
#include "core/start/settings_file.h"
#include "flightplan/atc_page_rules.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_files.h"
#include "flightplan/plan_generation.h"
#include "flightplan/plan_row_texts.h"
#include "flightplan/plan_store_commands.h"
#include "flightplan/plan_window_rules.h"
#include "flightplan/route_choices.h"
#include "flightplan/ui/airplane_page.h"
#include "flightplan/ui/atc_page.h"
#include "flightplan/ui/calculator_tab.h"
#include "flightplan/ui/copilot_page.h"
#include "flightplan/ui/export_page.h"
#include "flightplan/ui/plan_window_placement.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/message_service.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/close_request.h"
#include "platform/ui/enter_presses_button.h"
#include "platform/ui/owner_centred.h"
#include "platform/ui/restored_frame.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/twips.h"
#include "platform/ui/usable_area.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

constexpr int kPlaceBesideMain = 4;
constexpr int kNarrowWidthTwips = 5580;
constexpr int kWeatherWidthTwips = 9525;
// Pixels between the window's edges and the tab strip and buttons inside.
constexpr int kWindowMargin = 6;
// Pixels between a tall page's frames and the tab's upper and lower edges.
constexpr int kPageEdgeMargin = 4;
constexpr const char* kSaveChangesQuestion = "Do you want to save the changes to this flightplan ?";

struct TabEntry {
    FAdventure::Tab Index;
    const char* Caption;
};
constexpr TabEntry kTabs[] = {{FAdventure::kRoutes, "&Routes"},
                              {FAdventure::kGenerate, "&Generate"},
                              {FAdventure::kAtc, "&ATC"},
                              {FAdventure::kWeather, "&Weather"},
                              {FAdventure::kAirplane, "Air&plane"},
                              {FAdventure::kCopilot, "C&opilot"},
                              {FAdventure::kFp, "&FP"}};

Qt::Alignment CellAlignment(GridAlign a) {
    switch (a) {
        case GridAlign::LeftCentre:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case GridAlign::Centre:
            return Qt::AlignCenter;
        case GridAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case GridAlign::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

NewPlanSettings NewPlanSettingsOf(const MainState& s) {
    NewPlanSettings n;
    n.defWeatherType = s.Core.Settings.FlightPlanner.DefWeatherType;
    n.atcComDefaults = ReadAtcComDefaults(SettingsFilePath(s.Core));
    if (!s.Scenery.AirportTable.empty()) n.emptyAirport = s.Scenery.AirportTable[0];
    return n;
}

// A hidden tab is disabled on the strip as well, so that neither the strip's arrow keys nor its
// mnemonic reach it; its page keeps its controls as they are.
void ShowTab(QTabWidget* tabs, FAdventure::Tab tab, bool shown) {
    tabs->setTabVisible(tab, shown);
    tabs->tabBar()->setTabEnabled(tab, shown);
}

// Only the page shown asks the window for its width: the weather page is wider than the
// others, which share the narrow width. Every page keeps asking for its height, so that the
// window's height holds each of them and no page changes it.
void LetPageSetWidth(QTabWidget& tabs, int tab, bool sets) {
    QWidget& page = *tabs.widget(tab);
    QSizePolicy policy = page.sizePolicy();
    policy.setHorizontalPolicy(sets ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    page.setSizePolicy(policy);
    // A hidden page tells no one of its change.
    tabs.updateGeometry();
}

// The untrimmed header's blanks give a column its width, its widest text where that is wider
// (a long leg's length, a navaid's whole name); the navaids, last, also take the room the grid
// has left.
void FitPlanGridColumns(QTableWidget* grid) {
    const QFontMetrics metrics(grid->font());
    const QAbstractItemView* view = grid;  // where the widest text's width is public
    for (int c = 0; c < kPlanGridColumns; ++c) {
        const int header =
            metrics.horizontalAdvance(kPlanGridColumnTable[static_cast<size_t>(c)].Header);
        grid->setColumnWidth(c, std::max(header, view->sizeHintForColumn(c)));
    }
}

}  // namespace

FAdventure::FAdventure(Main& main, QWidget* parent) : QWidget(parent, Qt::Window), main_(main) {
    setWindowTitle("Flight Planner");
    BuildWindow();
    // The close box leaves the plan as the program's closing does; Cancel there keeps it open.
    SetCloseCommand(*this, [this] { LeavePlanWindow(*this); });
    // Restored from maximised, it stands beside the main window again, not over its menus.
    KeepFrameThroughMaximise(this);
}

void FAdventure::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    // Close to the frame: the window is as tall as its tallest page, and has to fit a small
    // screen under a desktop's taller font with room to spare.
    layout->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin);
    TAB_Main = new QTabWidget(this);
    for (const TabEntry& t : kTabs) TAB_Main->insertTab(t.Index, new QWidget, t.Caption);
    layout->addWidget(TAB_Main);

    RoutesPage::Hooks routes;
    routes.FitMapToAirports = [this] { FitMapToAirports(); };
    routes.ClearChartCache = [this] { ClearChartCache(); };
    routes.TakeFrequencies = [this](bool departure) { TakeFrequencies(departure); };
    Routes = new RoutesPage(main_, std::move(routes));
    PlacePage(kRoutes, Routes);

    auto* airplane = new QVBoxLayout(TAB_Main->widget(kAirplane));
    // The templates and the folder reach the page's edges, as the other pages do.
    airplane->setContentsMargins(0, 0, 0, 0);
    TB_AP = new QTabWidget;
    Calculator = new CalculatorTab(main_.State().Core.Settings.Various.UseMetricWeatherScales == 1);
    Calculator->SetFillingFlag([this] { return filling_; });
    TB_AP->addTab(Calculator, "Calculator");
    airplane->addWidget(TB_AP);
    Airplane = new AirplanePage(main_.State(), TB_AP);
    // The templates serve every tab of the strip: above it, not on one of its pages.
    airplane->insertWidget(0, Airplane->F_PlaneTempl);
    Atc = new AtcPage(main_.State(), TAB_Main->widget(kAtc));
    Copilot = new CopilotPage(main_.State(), TAB_Main->widget(kCopilot));

    Export = new ExportPage(main_.State(), TAB_Main->widget(kGenerate), Atc);
    BuildGeneratePage();
    BuildFpPage();

    auto* foot = new QHBoxLayout;
    C_Exit = new QPushButton("Exit");
    C_GenerateMain = new QPushButton("Generate Flightplans");
    C_Cancel = new QPushButton("&Cancel");
    for (QPushButton* b : {C_Exit, C_GenerateMain, C_Cancel}) foot->addWidget(b);
    layout->addLayout(foot);

    connect(C_Generate, &QPushButton::clicked, this, [this] { C_Generate_Click(); });
    connect(C_GenerateMain, &QPushButton::clicked, this, [this] { C_GenerateMain_Click(); });
    connect(C_Cancel, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });
    connect(C_Exit, &QPushButton::clicked, this, [this] { C_Exit_Click(); });
    connect(C_Save, &QPushButton::clicked, this, [this] { C_Save_Click(); });
    connect(C_SaveAs, &QPushButton::clicked, this, [this] { C_SaveAs_Click(); });
    connect(C_PreviewDirect, &QPushButton::clicked, this, [this] {
        if (!seams_.PreviewFlightplan) return;
        seams_.PreviewFlightplan();
        ComeBackToFront();
    });
    connect(TAB_Main, &QTabWidget::currentChanged, this, [this](int) {
        const int previous = shownTab_;
        shownTab_ = TAB_Main->currentIndex();
        TAB_Main_Click(previous);
    });
    connect(G_FP, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { G_FP_DblClick(row + 1); });
    ShowTab(TAB_Main, FAdventure::kCopilot, false);
    EnterPressesFocusedButton(this);
}

// The three buttons in a row below the export targets, the frames close to the tab's upper and
// lower edges (the page is among the window's tallest).
void FAdventure::BuildGeneratePage() {
    QLayout* page = TAB_Main->widget(kGenerate)->layout();
    const QMargins margins = page->contentsMargins();
    page->setContentsMargins(margins.left(), kPageEdgeMargin, margins.right(), kPageEdgeMargin);
    auto* row = new QHBoxLayout;
    C_Save = new QPushButton("Save");
    C_SaveAs = new QPushButton("Save As");
    C_Generate = new QPushButton("Generate");
    for (QPushButton* b : {C_Save, C_SaveAs, C_Generate}) row->addWidget(b);
    static_cast<QBoxLayout*>(page)->addLayout(row);
}

void FAdventure::BuildFpPage() {
    auto* page = new QGridLayout(TAB_Main->widget(kFp));
    G_FP = new QTableWidget(0, kPlanGridColumns);
    G_FP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Read only: the arrows move in it, Tab goes on to the next control.
    G_FP->setTabKeyNavigation(false);
    G_FP->horizontalHeader()->setStretchLastSection(true);
    G_FP->verticalHeader()->hide();
    for (int c = 0; c < kPlanGridColumns; ++c) {
        const QString header = kPlanGridColumnTable[static_cast<size_t>(c)].Header;
        G_FP->setHorizontalHeaderItem(c, new QTableWidgetItem(header.trimmed()));
    }
    FitPlanGridColumns(G_FP);
    page->addWidget(G_FP, 0, 0, 1, 6);
    T_FpDist = new QLabel;
    T_FpETA = new QLabel;
    T_FpFuel = new QLabel;
    int column = 0;
    for (auto [caption, total] : {std::pair{"Distance:", T_FpDist}, std::pair{"ETA:", T_FpETA},
                                  std::pair{"Fuel:", T_FpFuel}}) {
        page->addWidget(new QLabel(caption), 1, column++);
        page->addWidget(total, 1, column++);
    }
    C_PreviewDirect = new QPushButton("Preview Flightplan");
    page->addWidget(C_PreviewDirect, 2, 0, 1, 2);
}

// Run once when the window is loaded hidden at start.
void FAdventure::FormLoad() {
    const MainState& s = main_.State();
    PlanGridRowHeight = 2 * PixelsToTwips(G_FP->verticalHeader()->defaultSectionSize(), screen());
    Routes->ReadPreviewSwitches();
    if (seams_.Weather.SetWeControlDefs) seams_.Weather.SetWeControlDefs();
    TAB_Main->setCurrentIndex(kGenerate);
    if (seams_.Weather.WindowLoaded) seams_.Weather.WindowLoaded();
    LoadUse025ATCIncrement(main_.State().Core);
    Atc->ShowFrequencySpacing();
    Export->ReadAirlines();
    filling_ = true;
    Calculator->Load(s.Core.Settings.Various.UseMetricWeatherScales == 1);
    filling_ = false;
}

// Every page asks afresh for the room it needs. A hidden page's controls do not tell their
// layouts when they change (a caption filled, the style's polish): the window would learn of
// it, and grow, only when the page is first shown.
void FAdventure::RefreshPageSizes() {
    for (QWidget* w : findChildren<QWidget*>()) {
        w->ensurePolished();
        w->updateGeometry();
    }
    for (QLayout* l : findChildren<QLayout*>()) l->invalidate();
    layout()->activate();
}

// At program end.
void FAdventure::FormUnload() {
    SetPlanShown(false);
    ClearChartCache();
}

void FAdventure::PlacePage(Tab tab, QWidget* page) {
    auto* layout = new QVBoxLayout(TAB_Main->widget(tab));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

void FAdventure::SetPlanShown(bool shown) {
    MainState& s = main_.State();
    s.Conditions.PlanShown = shown;
    s.ApplyMenuRules();
    main_.ApplyMenuStates();
}

void FAdventure::ClearChartCache() {
    if (seams_.ClearChartCache) seams_.ClearChartCache();
}

void FAdventure::ShowCaption() {
    setWindowTitle(FromCp1252(FlightPlanCaption(PlanOf(main_.State()).CurrentPlan)));
}

bool FAdventure::LoadFAdventure(int fileNumber) {
    MainState& s = main_.State();
    SetPlanShown(true);
    ClearChartCache();
    if (seams_.Weather.SetWeControlDefs) seams_.Weather.SetWeControlDefs();
    FlightPlan& plan = PlanOf(s).CurrentPlan;
    if (fileNumber != 0) {
        if (!LoadFlightPlan(s.Store, fileNumber, plan)) {
            SetPlanShown(false);
            return false;
        }
        const std::string report = CheckPlanCharts(plan.Route, PlanOf(s), s.Store.ChartCatalog, {});
        if (!report.empty()) ShowMessage(report, MsgButtons::Ok, MsgIcon::Information);
    } else {
        InitNewPlan(plan, PlanOf(s), NewPlanSettingsOf(s));
    }
    ShowPlan();
    ShowCaption();
    EnablePlanButtons();
    C_PreviewDirect->setEnabled(false);
    if (PlanButtonsEnabled(plan)) FitMapToAirports();
    RefreshPageSizes();
    TAB_Main->setCurrentIndex(kRoutes);
    show();
    main_.StartProgressGauge(0, "", false);
    return true;
}

void FAdventure::ShowPlan() {
    Routes->LoadPlanCharts();
    Routes->TAB_Charts->setCurrentIndex(kSlotEnRoute);
    Airplane->ShowAirplanePage();
    Atc->ShowAtcPage();
    Copilot->ShowCopilotSetup();
    Export->ShowExportTargets();
    if (seams_.Weather.ShowPlanWeatherAreas) seams_.Weather.ShowPlanWeatherAreas();
    // A plan shown afresh has no generated rows.
    G_FP->setRowCount(0);
    for (QLabel* total : {T_FpDist, T_FpETA, T_FpFuel}) total->clear();
    ShowTab(TAB_Main, FAdventure::kFp, false);
}

// Both airports known: the map shows them, drawn once.
void FAdventure::FitMapToAirports() {
    MainState& s = main_.State();
    MapWidget* pane = main_.Map();
    if (!pane) return;
    ViewRect box;
    AirportPairMapBox(box, PlanOf(s).CurrentPlan.Route.Departure,
                      PlanOf(s).CurrentPlan.Route.Destination, s.View.WorldBounds);
    FitViewToRect(s.View, box, pane->width(), pane->height());
    s.View.SkipNextMapDraw = SkipMapDraw::FullDrawing;
    main_.ApplyMapView();
    s.View.SkipNextMapDraw = SkipMapDraw::None;
    main_.DrawMap();
}

void FAdventure::EnablePlanButtons() {
    const bool enabled = PlanButtonsEnabled(PlanOf(main_.State()).CurrentPlan);
    for (QPushButton* b : {C_Exit, C_Generate, C_GenerateMain}) b->setEnabled(enabled);
    // While a flight package window is open no plan is saved.
    const bool saving = enabled && !main_.State().Conditions.PackageWindowOpen;
    for (QPushButton* b : {C_SaveAs, C_Save}) b->setEnabled(saving);
}

bool FAdventure::ExitEnabled() const {
    return C_Exit->isEnabled();
}

void FAdventure::TakeFrequencies(bool departure) {
    FlightPlan& plan = PlanOf(main_.State()).CurrentPlan;
    TakeAirportFrequencies(plan.Atc, departure ? plan.Route.Departure : plan.Route.Destination,
                           departure ? kTakeDeparture : kTakeDestination);
    Atc->ShowAtcPage();
}

void FAdventure::StoreWeatherArea() {
    if (seams_.Weather.StoreWorkingCopy) seams_.Weather.StoreWorkingCopy();
}

void FAdventure::SyncPlanHeader(FlightPlan& plan) {
    RefreshPlanHeader(plan);
    Export->StoreShownTargets(plan);
    StoreWeatherArea();
}

void FAdventure::C_Save_Click() {
    MainState& s = main_.State();
    SyncPlanHeader(PlanOf(s).CurrentPlan);
    const int result = SaveFlightPlanCommand(
        PlanOf(s).CurrentPlan, s.Store, TemplatesOf(s), PlanOf(s),
        [this](FlightPlan& p) { SyncPlanHeader(p); }, seams_.FileDialog);
    if (result > 0) Saved();
    ComeBackToFront();
}

void FAdventure::C_SaveAs_Click() {
    MainState& s = main_.State();
    PlanOf(s).CurrentPlan.Header.FileNumber = 0;
    SyncPlanHeader(PlanOf(s).CurrentPlan);
    if (ShowSaveFlightPlanAsDialog(PlanOf(s).CurrentPlan, PlanOf(s), seams_.FileDialog) > 0)
        Saved();
    ComeBackToFront();
}

void FAdventure::ComeBackToFront() {
    if (isVisible()) BringToFront(this);
}

void FAdventure::Saved() {
    ShowCaption();
    TextsStored(*this);
}

void FAdventure::Exit() {
    // Closed from the main window (File > Exit, its close button), perhaps from behind it: the
    // window comes to the front, and its save question opens over it.
    ComeBackToFront();
    const AskingAbout asking(this);
    C_Exit_Click();
}

void FAdventure::C_Exit_Click() {
    MainState& s = main_.State();
    const MsgAnswer answer =
        ShowMessage(kSaveChangesQuestion, MsgButtons::YesNoCancel, MsgIcon::Question);
    if (answer == MsgAnswer::Cancel) return;
    if (answer == MsgAnswer::Yes) {
        const int result = SaveFlightPlanCommand(
            PlanOf(s).CurrentPlan, s.Store, TemplatesOf(s), PlanOf(s),
            [this](FlightPlan& p) { SyncPlanHeader(p); }, seams_.FileDialog);
        // A cancelled Save As keeps the window open with the plan and its rows.
        if (result < 0) {
            ComeBackToFront();
            return;
        }
    }
    LeavePlan(true);
}

void FAdventure::C_Generate_Click() {
    MainState& s = main_.State();
    PlanGen gen = MakePlanGen(PlanOf(s), MakeChartEnv(s), s.Core.Settings.FlightPlanner, &s.Store);
    // After a failure the pages stay as they were over the plan generated before, which the
    // map shows again (none: nothing generated is on the map).
    if (!GenerateFlightPlan(gen)) {
        main_.RefreshMap();
        return;
    }
    ShowTab(TAB_Main, FAdventure::kFp, true);
    TAB_Main->setCurrentIndex(kFp);
    C_PreviewDirect->setEnabled(true);
    main_.RefreshMap();
}

void FAdventure::C_GenerateMain_Click() {
    if (TAB_Main->currentIndex() == kWeather) StoreWeatherArea();
    C_Generate_Click();
}

// The frame's width for the page shown: the narrow pages' common width, at least the narrow
// width in twips; the weather page's in the same proportion to it, at least what the page needs.
int FAdventure::PageFrameWidth(bool weather) {
    const int border = SeenFrameGeometry(this).width() - width();
    LetPageSetWidth(*TAB_Main, kWeather, false);
    layout()->activate();
    const int narrow =
        std::max(TwipsToPixels(kNarrowWidthTwips, screen()), minimumSizeHint().width()) + border;
    if (!weather) return narrow;
    LetPageSetWidth(*TAB_Main, kWeather, true);
    const int wide = narrow * kWeatherWidthTwips / kNarrowWidthTwips;
    return std::max(wide, minimumSizeHint().width() + border);
}

void FAdventure::TAB_Main_Click(int previousTab) {
    const int tab = TAB_Main->currentIndex();
    if (tab == previousTab) return;
    FitWidthToPage(tab);
    // The weather page learns the plan's airports and its edits go back into the plan in every
    // state of the window.
    if (tab == kWeather && seams_.Weather.LB_WeArea_Click) seams_.Weather.LB_WeArea_Click();
    if (previousTab == kWeather) StoreWeatherArea();
}

// The page widths are for a window the program sizes; a minimised or maximised one keeps the
// desktop's size and each page fills it.
void FAdventure::FitWidthToPage(int tab) {
    if (isMinimized() || SizedByWindowManager(this)) return;
    const QRect frame = SeenFrameGeometry(this);
    const QRect available = UsableArea(screen());
    if (tab == kWeather) {
        const int width = PageFrameWidth(true);
        layout()->activate();
        SetFrame(*this, placement_.Widened(frame, width, available));
    } else {
        const int width = PageFrameWidth(false);
        SetFrame(*this, placement_.Narrowed(frame, width, available));
    }
    widened_ = tab == kWeather;
}

// Back from maximised or minimised, the window takes the width of the page it shows now, which
// may be another than when it was left to the window manager; after the window's own frame is
// given back (KeepFrameThroughMaximise).
void FAdventure::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    QTimer::singleShot(0, this, [this] {
        const int tab = TAB_Main->currentIndex();
        if (isVisible() && (tab == kWeather) != widened_) FitWidthToPage(tab);
    });
}

bool FAdventure::RefreshWeatherTab() {
    if (TAB_Main->currentIndex() != kWeather || !seams_.Weather.LB_WeArea_Click) return false;
    seams_.Weather.LB_WeArea_Click();
    return true;
}

void FAdventure::LeavePlan(bool clearCache) {
    MainState& s = main_.State();
    PlanOf(s).PlanWaypoints.clear();
    PlanOf(s).GeneratedAirplane.reset();
    SetPlanShown(false);
    if (clearCache) ClearChartCache();
    ClearChart(PlanOf(s).PlanChart);
    ResetPlanRoute(PlanOf(s).CurrentPlan.Route, PlanOf(s), AirportRecord{});
    hide();
    TAB_Main->setCurrentIndex(kGenerate);
    main_.RefreshMap();
}

void FAdventure::C_Cancel_Click() {
    LeavePlan(false);
}

void FAdventure::FillFlightPlanGrid(const PlanState& plans) {
    G_FP->hide();
    const PlanWaypointList& rows = plans.PlanWaypoints;
    G_FP->setRowCount(static_cast<int>(rows.size()));
    if (PlanGridRowHeight > 0) {  // not before the load has measured the grid
        const PlanGridLineHeights heights = PlanGridHeights(PlanGridRowHeight);
        G_FP->horizontalHeader()->setFixedHeight(TwipsToPixels(heights.Header, screen()));
        for (int i = 0; i < G_FP->rowCount(); ++i)
            G_FP->setRowHeight(i, TwipsToPixels(heights.Row, screen()));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlanGridRowTexts cells = PlanRowTexts(rows[i], i, plans.PlanNavaids);
        for (int c = 0; c < kPlanGridColumns; ++c) {
            auto* item = new QTableWidgetItem(FromCp1252(cells[static_cast<size_t>(c)]));
            item->setTextAlignment(
                CellAlignment(kPlanGridColumnTable[static_cast<size_t>(c)].Align));
            G_FP->setItem(static_cast<int>(i), c, item);
        }
    }
    FitPlanGridColumns(G_FP);
    if (!rows.empty()) {
        const PlanTotalTexts totals = PlanTotals(rows.front());
        T_FpDist->setText(FromCp1252(totals.Distance));
        T_FpETA->setText(FromCp1252(totals.Eta));
        T_FpFuel->setText(FromCp1252(totals.Fuel));
    }
    G_FP->show();
}

// Grid line 0 is the header; line r shows plan row r - 1.
void FAdventure::G_FP_DblClick(int line) {
    MainState& s = main_.State();
    if (line < 1 || static_cast<size_t>(line) > PlanOf(s).PlanWaypoints.size()) return;
    const PlanWaypoint& row = PlanOf(s).PlanWaypoints[static_cast<size_t>(line - 1)];
    s.View.MapCentreLon = row.Lon;
    s.View.MapCentreLat = row.Lat;
    main_.ApplyMapView();
}

FAdventure& InstallFlightPlanWindow(Main& main) {
    auto* window = new FAdventure(main, &main);
    main.SetMenuTarget(MainTarget::FAdventureLoad, [window] { window->FormLoad(); });
    main.SetMenuTarget(MainTarget::FAdventureUnload, [window] { window->FormUnload(); });
    main.SetMenuTarget("MnuFileNewAdv", [window, &main] {
        BusyScope busy;
        PlaceDialog(&main, window, kPlaceBesideMain, kNoDesignCascade);
        window->LoadFAdventure(0);
    });
    main.SetMenuTarget("MnuFileOpenAdv", [window, &main] {
        ShowOpenFlightPlanDialog(PlanOf(main.State()), window->seams_.FileDialog);
    });
    PlanGenerationHooks& generation = PlanOf(main.State()).Hooks;
    generation.FillGrid = [window](PlanState& plans) { window->FillFlightPlanGrid(plans); };
    // The hourglass from generation's first step to its last.
    generation.Hourglass = ShowBusyPointer;
    main.SetShutdownWindows(window, nullptr);
    // Save and Save As follow the package windows, which change the menu conditions.
    main.OnMenuStatesApplied([window] { window->EnablePlanButtons(); });
    return *window;
}

}  // namespace vp
