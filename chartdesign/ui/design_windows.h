// SPDX-License-Identifier: GPL-3.0-or-later
// The owner of the four design windows on the main window: opens them from the New-chart
// items and the chart file dialog, answers their questions to the main window, closes them at
// shutdown and joins the map's pop-up and mouse.
#pragma once

#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "chartdesign/design_activation.h"
#include "chartdesign/ui/design_window_base.h"
#include "charts/ui/chart_file_targets.h"
#include "mainwindow/shell/shutdown.h"
#include "platform/hook_list.h"

namespace vp {

class Main;

// What the chart store and the chart file dialog lend the design windows.
struct DesignWindowsSeams {
    std::function<int(Chart&)> Save;
    ChartFileWiring FileWiring;
};

template <HooksOf<DesignWindowsSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("SetSaveCommand", s.Save);
    ForEachHook(s.FileWiring, visit);
}
VP_HOOKS_LISTED(DesignWindowsSeams, 1 + 1);

class DesignWindows : public DesignShell, public DesignWindowCloser {
  public:
    explicit DesignWindows(Main& main);
    ~DesignWindows() override;

    // Opens the window of a kind for its chart element (cleared or loaded before).
    void Open(int kind);
    DesignWindowBase* Window(int kind) const;
    DesignWindowBase* Active() const;

    // DesignShell
    ChartDesignState& Design() override;
    void SetChartFileMenus(bool saveEnabled, bool sceneryEnabled) override;
    bool SaveMenuEnabled() const override;
    int SaveChartCommand(int kind) override;
    void HideDesignWindow(int kind) override;
    void FocusDesignWindow(int kind) override;
    void SetDesignModeNone() override;
    void LeaveSelectFixMode() override;
    void DrawMap() override;
    bool AreaFileExists(int16_t dbFileNumber) const override;
    bool LoadSceneryArea(int32_t areaId, bool fromScenery, bool adding, bool redraw) override;
    void SetNewChartItem(int kind, bool enabled) override;
    int LoadedAreaCount() const override;
    const AreaState& Areas() const override;

    // DesignWindowCloser
    bool ExitEnabled(int kind) const override;
    void Focus(int kind) override;
    CloseAnswer Exit(int kind) override;

    // Save Chart of the chart store (the save dialog for a new chart); below 0 when cancelled.
    void SetSaveCommand(std::function<int(Chart&)> save) { seams_.Save = std::move(save); }
    // What the chart file dialog asks of the design windows; the dialog's commands read it.
    ChartFileWiring& FileWiring() { return seams_.FileWiring; }

    // The save command and the chart file dialog's wiring, by name (the check of the wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }

  private:
    Main& main_;
    DesignWindowsSeams seams_;
    // Children of the main window, which deletes them when it goes first.
    std::array<QPointer<DesignWindowBase>, kChartKindCount> windows_;
};

// Builds the owner, registers the design windows' targets (kDesignWindowTargets), the shutdown
// closer, the refresh after a save, the map pop-up's design items (picked: the object the
// pop-up found) and the design side of the map mouse. The caller keeps the owner as long as the
// main window.
std::unique_ptr<DesignWindows> InstallDesignWindows(Main& main,
                                                    std::shared_ptr<ChartNavaid> picked);

}  // namespace vp
