// SPDX-License-Identifier: GPL-3.0-or-later
// The "EnRoute Design" window: the shared design window with the "&Route" tab, whose "Build
// Route" replaces the segment ending at the selected row by a route over the shipped airways
// and whose "Remove Route" deletes the selected fixes.
#pragma once

#include <functional>
#include <string>

#include "chartdesign/airway_route.h"
#include "chartdesign/ui/design_window_base.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vp {

class EnRouteDesignWindow : public DesignWindowBase, public AirwayRouteHost {
    Q_OBJECT
  public:
    // status: status panel 4 of the main window (may be empty).
    EnRouteDesignWindow(DesignWindowConfig config, ChartDesignState& design, ChartEnv env,
                        DesignMapServices map, DesignShell* shell, int32_t& stayOnTop,
                        std::function<void(const std::string&)> status, QWidget* parent = nullptr);

    void CB_BuildAutoRoute_Click();
    void CB_DelRoute_Click();
    const std::string& StatusText() const { return status_; }

    // AirwayRouteHost
    void SetStatusText(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    double NowSeconds() override;
    void ShowWarning(const std::string& text) override;
    int32_t AddNavaid(const ChartNavaid& navaid) override;

  protected:
    void SyncKindControls() override;

  private:
    void BuildRouteTab();

    std::function<void(const std::string&)> statusPanel_;
    std::string status_;
    QLineEdit *routeFrom_ = nullptr, *routeTo_ = nullptr;
    QComboBox* routeMode_ = nullptr;
    QPushButton *buildRoute_ = nullptr, *delRoute_ = nullptr;
    QCheckBox *ifrVor_ = nullptr, *ifrNdb_ = nullptr, *ifrChart_ = nullptr, *ifrScenery_ = nullptr;
};

}  // namespace vp
