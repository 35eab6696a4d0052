// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window: the editor of the one open plan. Loaded hidden at start, shown by
// New and Open Flightplan, hidden again when the plan is left. The route, ATC and export
// pages are still empty frames; the airplane page holds the calculator, the weather page
// the widget its owner places there.
#pragma once

#include <QWidget>
#include <functional>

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
struct PlanState;

class FAdventure : public QWidget {
    Q_OBJECT
  public:
    enum Tab { kRoutes, kGenerate, kAtc, kWeather, kAirplane, kCopilot, kFp };

    explicit FAdventure(Main& main, QWidget* parent = nullptr);

    // Opens plan `fileNumber` of the plan catalogue, or a new plan for 0; false when the plan
    // could not be read (the window stays hidden).
    bool LoadFAdventure(int fileNumber);
    // The weather page's widget (the weather side builds it over this window's plan).
    void SetWeatherPage(QWidget* page);
    // Generation's grid hook: the rows and totals of the plan just generated.
    void FillFlightPlanGrid(const PlanState& plans);
    void EnablePlanButtons();
    // The plan file dialog (Open and Save As); until it is set, Open Flightplan does nothing.
    void SetPlanFileDialogOpener(std::function<bool(PlanState&)> opener) {
        fileDialog_ = std::move(opener);
    }

    void C_Generate_Click();
    void C_Cancel_Click();
    void G_FP_DblClick(int line);

    QTabWidget* TAB_Main = nullptr;
    QTabWidget* TB_AP = nullptr;
    QTableWidget* G_FP = nullptr;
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

    // Run once when the window is loaded hidden at start.
    void FormLoad();

  private:
    friend FAdventure& InstallFlightPlanWindow(Main& main);
    void BuildWindow();
    void BuildGeneratePage();
    void BuildFpPage();
    void SetPlanShown(bool shown);
    void ShowPlan();
    void LeavePlan();

    Main& main_;
    bool filling_ = false;  // PlanFormFilling
    std::function<bool(PlanState&)> fileDialog_;
};

// Creates the window (owned by the main window), registers its load, unload and the New and
// Open Flightplan targets, and hooks generation's grid fill to it.
FAdventure& InstallFlightPlanWindow(Main& main);

}  // namespace vp
