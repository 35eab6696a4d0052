// SPDX-License-Identifier: GPL-3.0-or-later
// The "En Route Design" window: the shared design window with the departure and destination
// lists, the airway of the shown segment and its minimum altitude on "&Waypoint", and the
// "&Route" tab, whose "Build Route" replaces the segment ending at the selected row by a route
// over the shipped airways and whose "Remove Route" deletes the selected fixes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chartdesign/airway_route.h"
#include "chartdesign/enroute_chart.h"
#include "chartdesign/ui/design_window_base.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vp {

// What the main window lends the en-route window.
struct EnRouteWindowSeams {
    std::function<void(const std::string&)> StatusPanel;  // status panel 4 (may be empty)
};

template <HooksOf<EnRouteWindowSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("StatusPanel", s.StatusPanel);
}
VP_HOOKS_LISTED(EnRouteWindowSeams, 1);

class EnRouteDesignWindow : public DesignWindowBase, public AirwayRouteHost {
    Q_OBJECT
  public:
    // status: status panel 4 of the main window (may be empty); terminal: the main window's
    // map and menus (none: nothing is fitted or pressed).
    EnRouteDesignWindow(DesignWindowConfig config, ChartDesignState& design, ChartEnv env,
                        DesignMapServices map, DesignShell* shell, int32_t& stayOnTop,
                        std::function<void(const std::string&)> status,
                        std::unique_ptr<TerminalShell> terminal = nullptr,
                        EnRouteSettings settings = {}, QWidget* parent = nullptr);
    ~EnRouteDesignWindow() override;

    void CB_BuildAutoRoute_Click();
    void CB_DelRoute_Click();
    const std::string& StatusText() const { return status_; }
    EnRouteControls& EnRoute() { return ec_; }
    // The status panel, by name (the check of the program's wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }

    // DesignWindow: "&Waypoint" and "&Route" of this window.
    void WriteSegTabWaypoint(int32_t leg, int32_t segment, int32_t row) override;

    // AirwayRouteHost
    void SetStatusText(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    double NowSeconds() override;
    void ShowWarning(const std::string& text) override;
    int32_t AddNavaid(const ChartNavaid& navaid) override;

  protected:
    void SyncKindControls() override;
    void ShowLoadedChart() override;
    void ListAirports() override;
    void SpinRowAltitude(float step) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void BuildAirportPair();
    void BuildWaypointTab();
    void BuildRouteTab();
    void AirportClicked(AirportSide side, int index);
    void SyncAirportList(QComboBox* combo, const AirportListControl& list,
                         std::vector<std::string>& shown);
    void SyncWaypointTab();
    void SyncRouteTab();

    std::unique_ptr<TerminalShell> terminal_;
    EnRouteSettings settings_;
    EnRouteControls ec_;
    std::array<std::vector<std::string>, 2> shownAirports_;  // entries in CB_ApDept, CB_ApDest
    QComboBox *departure_ = nullptr, *destination_ = nullptr, *airways_ = nullptr;
    QLabel* altitude_ = nullptr;
    QRadioButton *constantHeading_ = nullptr, *greatCircle_ = nullptr;
    QWidget *segType_ = nullptr, *repType_ = nullptr;

    EnRouteWindowSeams seams_;
    std::string status_;
    QLineEdit *routeFrom_ = nullptr, *routeTo_ = nullptr;
    QComboBox* routeMode_ = nullptr;
    QPushButton *buildRoute_ = nullptr, *delRoute_ = nullptr;
    QCheckBox *ifrVor_ = nullptr, *ifrNdb_ = nullptr, *ifrChart_ = nullptr, *ifrScenery_ = nullptr;
};

}  // namespace vp
