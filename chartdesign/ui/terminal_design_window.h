// SPDX-License-Identifier: GPL-3.0-or-later
// The departure ("SID Design") and arrival ("STAR Design") windows: the shared design window
// with the airport list, the new chart for the chosen airport, the stored chart and Delete.
#pragma once

#include <memory>

class QDialog;

#include "chartdesign/terminal_chart.h"
#include "chartdesign/ui/design_window_base.h"

namespace vp {

class Main;

// The main window's part of these windows.
class MainTerminalShell : public TerminalShell {
  public:
    MainTerminalShell(Main& main, DesignShell& design) : main_(main), design_(design) {}
    ViewRect MapViewRect() const override;
    const AreaState& Areas() const override;
    void SetDesignModeLayers(int kind) override;
    void PressSelectFix(bool skipRefresh) override;
    void FitMapView(const ViewRect& box, bool skipDrawing) override;
    void EnableSceneryMenu() override;
    void UpdateChartFileMenus(int kind) override;
    void SetBusyPointer(bool busy) override;
    ViewRect ExtendedViewRect() const override;
    void ShowRunwayLayers() override;

  private:
    Main& main_;
    DesignShell& design_;
};

class TerminalDesignWindow : public DesignWindowBase {
    Q_OBJECT
  public:
    TerminalDesignWindow(DesignWindowConfig config, ChartDesignState& design, ChartEnv env,
                         DesignMapServices map, DesignShell* shell, int32_t& stayOnTop,
                         std::unique_ptr<TerminalShell> terminal, TerminalSettings settings,
                         QWidget* parent = nullptr);

    TerminalControls& Terminal() { return tc_; }
    // "&Add" (add) and "&Prop.": the kind's leg dialog, modal, over this window.
    void RunLegDialog(bool add);
    // The shown leg dialog while it is open (for tests), else null.
    QDialog* OpenLegDialog() const { return legDialog_; }
    void CB_Del_Click() override;

  protected:
    void ShowLoadedChart() override;
    void ListAirports() override;

  private:
    void AirportChosen(int index);
    void SyncTerminal();

    std::unique_ptr<TerminalShell> terminal_;
    TerminalSettings settings_;
    TerminalControls tc_;
    QDialog* legDialog_ = nullptr;
};

}  // namespace vp
