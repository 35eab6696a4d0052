// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/plan_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "charts/main_chart_env.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_files.h"
#include "flightplan/plan_generation.h"
#include "flightplan/plan_row_texts.h"
#include "flightplan/plan_store_commands.h"
#include "flightplan/plan_window_rules.h"
#include "flightplan/ui/calculator_tab.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_place_dialog.h"

namespace vp {

namespace {

constexpr int kPlaceBesideMain = 4;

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

// Window texts from the plan's 8-bit texts.
QString Text(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}

NewPlanSettings NewPlanSettingsOf(const MainState& s) {
    NewPlanSettings n;
    n.defWeatherType = s.Core.Settings.FlightPlanner.DefWeatherType;
    return n;
}

}  // namespace

FAdventure::FAdventure(Main& main, QWidget* parent) : QWidget(parent, Qt::Window), main_(main) {
    setWindowTitle("Flight Planner");
    BuildWindow();
}

void FAdventure::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    TAB_Main = new QTabWidget(this);
    for (const TabEntry& t : kTabs) TAB_Main->insertTab(t.Index, new QWidget, t.Caption);
    layout->addWidget(TAB_Main);

    auto* airplane = new QVBoxLayout(TAB_Main->widget(kAirplane));
    TB_AP = new QTabWidget;
    Calculator = new CalculatorTab(main_.State().Core.Settings.Various.UseMetricWeatherScales == 1);
    Calculator->SetFillingFlag([this] { return filling_; });
    TB_AP->addTab(Calculator, "Calculator");
    airplane->addWidget(TB_AP);

    BuildGeneratePage();
    BuildFpPage();

    auto* foot = new QHBoxLayout;
    C_Exit = new QPushButton("Exit");
    C_GenerateMain = new QPushButton("Generate Flightplans");
    C_Cancel = new QPushButton("&Cancel");
    for (QPushButton* b : {C_Exit, C_GenerateMain, C_Cancel}) foot->addWidget(b);
    layout->addLayout(foot);

    connect(C_Generate, &QPushButton::clicked, this, [this] { C_Generate_Click(); });
    connect(C_GenerateMain, &QPushButton::clicked, this, [this] { C_Generate_Click(); });
    connect(C_Cancel, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });
    connect(G_FP, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { G_FP_DblClick(row + 1); });
    TAB_Main->setTabVisible(kCopilot, false);
}

void FAdventure::BuildGeneratePage() {
    auto* page = new QHBoxLayout(TAB_Main->widget(kGenerate));
    C_Save = new QPushButton("Save");
    C_SaveAs = new QPushButton("Save As");
    C_Generate = new QPushButton("Generate");
    for (QPushButton* b : {C_Save, C_SaveAs, C_Generate}) page->addWidget(b);
}

void FAdventure::BuildFpPage() {
    auto* page = new QGridLayout(TAB_Main->widget(kFp));
    G_FP = new QTableWidget(0, kPlanGridColumns);
    G_FP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_FP->verticalHeader()->hide();
    const QFontMetrics metrics(G_FP->font());
    for (int c = 0; c < kPlanGridColumns; ++c) {
        const QString header = kPlanGridColumnTable[static_cast<size_t>(c)].Header;
        G_FP->setHorizontalHeaderItem(c, new QTableWidgetItem(header.trimmed()));
        // The untrimmed header's blanks give the column its width.
        G_FP->setColumnWidth(c, metrics.horizontalAdvance(header));
    }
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
    TAB_Main->setCurrentIndex(kGenerate);
    filling_ = true;
    Calculator->Load();
    filling_ = false;
}

void FAdventure::SetWeatherPage(QWidget* page) {
    auto* layout = new QVBoxLayout(TAB_Main->widget(kWeather));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

void FAdventure::SetPlanShown(bool shown) {
    MainState& s = main_.State();
    s.Conditions.PlanShown = shown;
    s.ApplyMenuRules();
    main_.ApplyMenuStates();
}

bool FAdventure::LoadFAdventure(int fileNumber) {
    MainState& s = main_.State();
    SetPlanShown(true);
    if (fileNumber != 0) {
        if (!LoadFlightPlan(s.Store, fileNumber, PlanOf(s).CurrentPlan)) {
            SetPlanShown(false);
            return false;
        }
    } else {
        InitNewPlan(PlanOf(s).CurrentPlan, PlanOf(s), NewPlanSettingsOf(s));
    }
    ShowPlan();
    setWindowTitle(Text(FlightPlanCaption(PlanOf(s).CurrentPlan)));
    EnablePlanButtons();
    C_PreviewDirect->setEnabled(false);
    TAB_Main->setCurrentIndex(kRoutes);
    show();
    main_.StartProgressGauge(0, "", false);
    return true;
}

// A plan shown afresh has no generated rows.
void FAdventure::ShowPlan() {
    G_FP->setRowCount(0);
    for (QLabel* total : {T_FpDist, T_FpETA, T_FpFuel}) total->clear();
    TAB_Main->setTabVisible(kFp, false);
}

void FAdventure::EnablePlanButtons() {
    const bool enabled = PlanButtonsEnabled(PlanOf(main_.State()).CurrentPlan);
    for (QPushButton* b : {C_Exit, C_SaveAs, C_Save, C_Generate, C_GenerateMain})
        b->setEnabled(enabled);
}

void FAdventure::C_Generate_Click() {
    MainState& s = main_.State();
    PlanGen gen{PlanOf(s), MakeChartEnv(s), s.Core.Settings.FlightPlanner, &s.Store, {}};
    GenerateFlightPlan(gen);
    TAB_Main->setTabVisible(kFp, true);
    TAB_Main->setCurrentIndex(kFp);
    C_PreviewDirect->setEnabled(true);
    main_.RefreshMap();
}

void FAdventure::LeavePlan() {
    MainState& s = main_.State();
    PlanOf(s).PlanWaypoints.clear();
    SetPlanShown(false);
    ResetPlanRoute(PlanOf(s).CurrentPlan.Route, PlanOf(s), AirportRecord{});
    PlanOf(s).PlanChart = Chart{};
    hide();
    TAB_Main->setCurrentIndex(kGenerate);
    main_.RefreshMap();
}

void FAdventure::C_Cancel_Click() {
    LeavePlan();
}

void FAdventure::FillFlightPlanGrid(const PlanState& plans) {
    G_FP->hide();
    const PlanWaypointList& rows = plans.PlanWaypoints;
    G_FP->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlanGridRowTexts cells = PlanRowTexts(rows[i], i, plans.PlanNavaids);
        for (int c = 0; c < kPlanGridColumns; ++c) {
            auto* item = new QTableWidgetItem(Text(cells[static_cast<size_t>(c)]));
            item->setTextAlignment(
                CellAlignment(kPlanGridColumnTable[static_cast<size_t>(c)].Align));
            G_FP->setItem(static_cast<int>(i), c, item);
        }
    }
    if (!rows.empty()) {
        const PlanTotalTexts totals = PlanTotals(rows.front());
        T_FpDist->setText(Text(totals.Distance));
        T_FpETA->setText(Text(totals.Eta));
        T_FpFuel->setText(Text(totals.Fuel));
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
    main.SetMenuTarget("FAdventure.Load", [window] { window->FormLoad(); });
    main.SetMenuTarget("FAdventure.Unload",
                       [window, &main] { main.State().Conditions.PlanShown = false; });
    main.SetMenuTarget("MnuFileNewAdv", [window, &main] {
        PlaceDialog(&main, window, kPlaceBesideMain);
        window->LoadFAdventure(0);
    });
    main.SetMenuTarget("MnuFileOpenAdv", [window, &main] {
        ShowOpenFlightPlanDialog(PlanOf(main.State()), window->fileDialog_);
    });
    PlanOf(main.State()).Hooks.FillGrid = [window](PlanState& plans) {
        window->FillFlightPlanGrid(plans);
    };
    return *window;
}

}  // namespace vp
