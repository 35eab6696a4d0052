// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window: the editor of the one open plan. Loaded hidden at start, shown by
// New and Open Flightplan, hidden again when the plan is left. The route page is its own
// widget; the weather page is placed by its owner through the weather hooks.
#pragma once

#include <QWidget>
#include <functional>

#include "flightplan/ui/plan_window_placement.h"
#include "mainwindow/shell/shutdown.h"
#include "platform/hook_list.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vp {

class AirplanePage;
class AtcPage;
class CalculatorTab;
class CopilotPage;
class ExportPage;
class Main;
class RoutesPage;
struct FlightPlan;
struct PlanState;

// What the weather page does for the window: fill its areas for a plan just shown, show the
// selected area (its tab shown), put the area being edited back into the plan, set its scales
// for the unit setting when a plan is opened, and take its settings at the window's load.
struct PlanWeatherHooks {
    std::function<void()> ShowPlanWeatherAreas;
    std::function<void()> LB_WeArea_Click;
    std::function<void()> StoreWorkingCopy;
    std::function<void()> SetWeControlDefs;
    std::function<void()> WindowLoaded;
};

// Every hook by name (the check of the program's wiring).
template <HooksOf<PlanWeatherHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("ShowPlanWeatherAreas", h.ShowPlanWeatherAreas);
    visit("LB_WeArea_Click", h.LB_WeArea_Click);
    visit("StoreWorkingCopy", h.StoreWorkingCopy);
    visit("SetWeControlDefs", h.SetWeControlDefs);
    visit("WindowLoaded", h.WindowLoaded);
}
VP_HOOKS_LISTED(PlanWeatherHooks, 5);

// What the program lends the plan window: the weather page's hooks and the window's own.
struct PlanWindowSeams {
    PlanWeatherHooks Weather;
    std::function<void()> PreviewFlightplan;
    std::function<void()> ClearChartCache;
    std::function<bool(PlanState&)> FileDialog;
};

template <HooksOf<PlanWindowSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    ForEachHook(s.Weather, visit);
    visit("SetPreviewFlightplanHandler", s.PreviewFlightplan);
    visit("SetChartCacheClearer", s.ClearChartCache);
    visit("SetPlanFileDialogOpener", s.FileDialog);
}
VP_HOOKS_LISTED(PlanWindowSeams, 5 + 3);

class FAdventure : public QWidget, public PlanWindowCloser {
    Q_OBJECT
  public:
    enum Tab { kRoutes, kGenerate, kAtc, kWeather, kAirplane, kCopilot, kFp };

    explicit FAdventure(Main& main, QWidget* parent = nullptr);

    // Opens plan `fileNumber` of the plan catalogue, or a new plan for 0; false when the plan
    // could not be read (the window stays hidden).
    bool LoadFAdventure(int fileNumber);
    // A page's widget into its tab (the weather, ATC, airplane and export pages).
    void PlacePage(Tab tab, QWidget* page);
    void SetWeatherPage(QWidget* page) { PlacePage(kWeather, page); }
    void SetWeatherHooks(PlanWeatherHooks hooks) { seams_.Weather = std::move(hooks); }
    const PlanWeatherHooks& WeatherHooks() const { return seams_.Weather; }
    // "Preview Flightplan" (the printing's preview of the generated plan).
    void SetPreviewFlightplanHandler(std::function<void()> handler) {
        seams_.PreviewFlightplan = std::move(handler);
    }
    // Empties the chart drawing's cache of stored charts.
    void SetChartCacheClearer(std::function<void()> clear) {
        seams_.ClearChartCache = std::move(clear);
    }
    // The window's own seams (the check of the program's wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }
    // Generation's grid hook: the rows and totals of the plan just generated.
    void FillFlightPlanGrid(const PlanState& plans);
    // Exit, Save, Save As and both Generate buttons need both airports; Save and Save As also
    // wait while a flight package window is open.
    void EnablePlanButtons();
    // Another weather file loaded: while the tab strip shows the weather tab, the tab shows the
    // new weather through its area click. True when it did.
    bool RefreshWeatherTab();
    // Before every save: the header follows the airports, the weather area being edited goes
    // back into the plan.
    void SyncPlanHeader(FlightPlan& plan);
    // The plan file dialog (Open and Save As); until it is set, Open Flightplan does nothing.
    void SetPlanFileDialogOpener(std::function<bool(PlanState&)> opener) {
        seams_.FileDialog = std::move(opener);
    }

    // After a dialog or command the window started (Save As, the plan's print preview, the
    // map's weather sent to its weather page): the window is in front and active again. A
    // dialog owned by the main window leaves the main window active when it closes.
    void ComeBackToFront();

    void C_Generate_Click();
    void C_GenerateMain_Click();
    void C_Cancel_Click();
    void C_Exit_Click();
    void C_Save_Click();
    void C_SaveAs_Click();
    void TAB_Main_Click(int previousTab);
    void G_FP_DblClick(int line);
    // Run once when the window is loaded hidden at start, and at program end.
    void FormLoad();
    void FormUnload();

    // PlanWindowCloser
    bool Visible() const override { return isVisible(); }
    bool ExitEnabled() const override;
    void Exit() override;
    void Cancel() override { C_Cancel_Click(); }

    QTabWidget* TAB_Main = nullptr;
    RoutesPage* Routes = nullptr;
    QTabWidget* TB_AP = nullptr;
    QTableWidget* G_FP = nullptr;
    int32_t PlanGridRowHeight = 0;  // twips, set by the load; the grid's line heights follow it
    QLabel* T_FpDist = nullptr;
    QLabel* T_FpETA = nullptr;
    QLabel* T_FpFuel = nullptr;
    QPushButton* C_Save = nullptr;
    QPushButton* C_SaveAs = nullptr;
    QPushButton* C_Generate = nullptr;
    QPushButton* C_PreviewDirect = nullptr;
    QPushButton* C_Exit = nullptr;
    QPushButton* C_GenerateMain = nullptr;
    QPushButton* C_Cancel = nullptr;
    CalculatorTab* Calculator = nullptr;
    AirplanePage* Airplane = nullptr;
    AtcPage* Atc = nullptr;
    CopilotPage* Copilot = nullptr;
    ExportPage* Export = nullptr;

  private:
    friend FAdventure& InstallFlightPlanWindow(Main& main);
    void BuildWindow();
    void BuildGeneratePage();
    void BuildFpPage();
    void SetPlanShown(bool shown);
    void ShowPlan();
    void LeavePlan(bool clearCache);
    void FitMapToAirports();
    void ClearChartCache();
    void ShowCaption();
    // The plan went into its file: the caption names it and the notes of typed names go.
    void Saved();
    void StoreWeatherArea();
    int PageFrameWidth(bool weather);
    void FitWidthToPage(int tab);
    void changeEvent(QEvent* event) override;
    void RefreshPageSizes();
    // A chart brought an airport: its published frequencies into the plan, shown on the ATC page.
    void TakeFrequencies(bool departure);

    Main& main_;
    bool filling_ = false;  // PlanFormFilling
    int shownTab_ = 0;      // the tab before a tab click
    bool widened_ = false;  // the window has the weather page's width
    PlanWindowSeams seams_;
    PlanWindowPlacement placement_;
};

// Creates the window (owned by the main window), registers its load, unload and the New and
// Open Flightplan targets, joins the shutdown and hooks generation's grid fill to it.
FAdventure& InstallFlightPlanWindow(Main& main);

}  // namespace vp
