// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window's "&Routes" page: one tab per route slot with what the plan holds and
// what generation may use, and the chart tree from which "Select" takes charts into the slots.
// Every list is a view of a choice list of the open plan; clicks write into it at once.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "flightplan/chart_selection.h"
#include "flightplan/route_choices.h"
#include "platform/hook_list.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace vp {

class CruiseLevelGauge;
class GaugeControl;
class Main;
class TreeWidgetBinding;

class RoutesPage : public QWidget {
  public:
    // What the page asks of its window after a chart brought airports.
    struct Hooks {
        // Both airports became known: the map fits them, and the menu states that applies bring
        // the plan buttons on.
        std::function<void()> FitMapToAirports;
        std::function<void()> ClearChartCache;
        std::function<void(bool departure)> TakeFrequencies;  // the ATC page's part
    };

    RoutesPage(Main& main, Hooks hooks, QWidget* parent = nullptr);
    ~RoutesPage() override;

    // LoadPlanCharts: the slot charts of the plan just opened, the tree and the four pages.
    void LoadPlanCharts();
    void ShowSidChoices();
    void ShowStarChoices();
    void ShowApproachChoices();
    void ShowEnRouteChoices();
    // The preview switches from the settings (window load).
    void ReadPreviewSwitches();

    void C_ChartSel_Click();
    void C_ChartRefresh_Click();
    void TV_Charts_NodeClick(TreeNodeId node);
    PlanChartSelection& Selection() { return *selection_; }
    Hooks& PageHooks() { return hooks_; }
    TreeWidgetBinding& Binding() { return *binding_; }

    QTabWidget* TAB_Charts = nullptr;
    QTreeWidget* TV_Charts = nullptr;
    QPushButton* C_ChartSel = nullptr;
    QPushButton* C_ChartRefresh = nullptr;
    QCheckBox* CHK_PreviewChart = nullptr;
    QCheckBox* CHK_PreviewRoutes = nullptr;
    QCheckBox* CHK_PreviewATCRoutes = nullptr;
    QLabel* T_DeptAptNam = nullptr;
    QListWidget* LC_RwyDept = nullptr;
    QLabel* T_DestAptNam = nullptr;
    QListWidget* LC_RwyDest = nullptr;
    QLabel* T_ERChartName = nullptr;
    QLabel* T_ERRoute = nullptr;
    std::array<QRadioButton*, 4> OPT_CruiseAlt{};
    CruiseLevelGauge* CruiseLevel = nullptr;  // LG_FL with its label L_FL
    GaugeControl* LG_FL = nullptr;
    QLabel* L_FL = nullptr;
    QCheckBox* CHK_VactorsToIAF = nullptr;

    // One procedure slot (SID, STAR, approach): mode options, candidates, two leg boxes.
    struct ProcedureSlot {
        int Slot = 0;
        const char* ListCaption = "";
        std::array<QRadioButton*, 3> Modes{};
        QListWidget* Candidates = nullptr;
        std::array<QListWidget*, 2> Legs{};
        ChoiceItems CandidateItems;
        std::array<ChoiceItems, 2> LegItems;
    };
    ProcedureSlot Sid, Star, App;

  private:
    void BuildSlotPages();
    void BuildProcedurePage(ProcedureSlot& slot, const std::array<const char*, 3>& captions,
                            const std::array<const char*, 2>& legCaptions);
    void BuildTreeArea();
    void ShowProcedureSlot(ProcedureSlot& slot);
    void ShowRunways();
    void ShowList(QListWidget* box, const ChoiceItems& items);
    void CandidateClicked(ProcedureSlot& slot, int row, bool checked);
    void LegClicked(ProcedureSlot& slot, int box, int row, bool checked);
    void ModeClicked(ProcedureSlot& slot, int mode);
    void RunwayClicked(bool departure, int row, bool checked);
    void CruiseAltClicked(int airspace);
    void ShowFlightLevelRange(int32_t airspace);
    void AfterChartTaken(const ChartTaken& taken);
    void RepaintWhen(bool condition);
    Table1<ChoiceEntry>& CandidatesOf(const ProcedureSlot& slot);
    Table1<ChoiceEntry>& LegsOf(const ProcedureSlot& slot);
    const Table1<ChartHeader>& Catalogue() const;

    Main& main_;
    Hooks hooks_;
    std::unique_ptr<PlanChartSelection> selection_;
    std::unique_ptr<TreeWidgetBinding> binding_;
    ChoiceItems depRunways_, destRunways_;
    bool filling_ = false;  // controls filled by the page: their handlers do not store
};

template <HooksOf<RoutesPage::Hooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("FitMapToAirports", h.FitMapToAirports);
    visit("ClearChartCache", h.ClearChartCache);
    visit("TakeFrequencies", h.TakeFrequencies);
}
VP_HOOKS_LISTED(RoutesPage::Hooks, 3);

}  // namespace vp
