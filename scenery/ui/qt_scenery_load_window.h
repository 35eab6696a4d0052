// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of a scenery load: the scan options, progress and save-scan dialogs, and the
// main window's parts (gauge, status panel, caption, menu items, map) through hooks the main
// window sets.
#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <string>

#include "platform/hook_list.h"
#include "scenery/areas/load_scenery_area.h"

class QWidget;

namespace vp {

class ScanProgressWindow;

// What the main window offers; unset hooks do nothing.
struct MainWindowHooks {
    std::function<void(const std::string& caption, bool showPercent)> startGauge;
    std::function<void(float percent)> stepGauge;
    std::function<void(const std::string&)> setStatusText;  // status panel 4
    std::function<void(const std::string&)> setCaption;     // main window caption
    std::function<void()> redrawMap;                        // full drawing of the map
    // Menu items by their names: "MnuSceneryEditSurfaces", "MnuSceneryEditExclusions",
    // "MnuSceneryAddArea", "MnuSceneryUnloadAll", "MnuFileNewSID", "MnuFileNewEnRoute",
    // "MnuFileNewSTAR", "MnuFileNewApp". The main window's menu rules keep a new-chart item off
    // while that kind's design window is open, so the load asks for no design window here.
    std::function<void(const char* item, bool enabled)> setMenuEnabled;
    // Takes the area chooser the load was started from off the screen.
    std::function<void()> unloadAreaChooser;
};

template <HooksOf<MainWindowHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("startGauge", h.startGauge);
    visit("stepGauge", h.stepGauge);
    visit("setStatusText", h.setStatusText);
    visit("setCaption", h.setCaption);
    visit("redrawMap", h.redrawMap);
    visit("setMenuEnabled", h.setMenuEnabled);
    visit("unloadAreaChooser", h.unloadAreaChooser);
}
VP_HOOKS_LISTED(MainWindowHooks, 7);

class QtSceneryLoadWindow : public SceneryLoadWindow {
  public:
    QtSceneryLoadWindow(QWidget* mainWindow, ScanState& scan, MainWindowHooks hooks);
    ~QtSceneryLoadWindow() override;

    // The picture of the progress window (the start picture).
    void SetProgressPicture(const QPixmap& picture) { picture_ = picture; }

    // LoadProgress
    void StartGauge(const std::string& caption, bool showPercent) override;
    void StepGauge(float percent) override;
    void SetBusyPointer(bool busy) override;
    // ScanProgress and MergeProgress
    void SetBandPercent(int percent) override;
    void SetBlockPercent(int percent) override;
    void SetFileText(const std::string& text) override;
    void BringToFront() override;
    std::string FileText() const override { return fileText_; }
    void SetBlockText(const std::string& text) override;
    void SetBlockBar(int percent) override;
    // ScanWindow
    void UnloadAreaChooser() override;
    bool ShowScanOptions(ScanDefaults& options) override;
    void OpenProgress(const std::string& caption) override;
    void CloseProgress() override;
    void SetLabel1(const std::string& text) override;
    void SetLabel2(const std::string& text) override;
    void SetBlockShowsCaption(bool caption) override;
    void YieldEvents() override;
    void SetMainCaption(const std::string& caption) override;
    void RedrawMap() override;
    // SceneryLoadWindow
    void SetEditSurfacesEnabled(bool on) override { Menu("MnuSceneryEditSurfaces", on); }
    void SetEditExclusionsEnabled(bool on) override { Menu("MnuSceneryEditExclusions", on); }
    void SetAddAreaEnabled(bool on) override { Menu("MnuSceneryAddArea", on); }
    void SetUnloadAllEnabled(bool on) override { Menu("MnuSceneryUnloadAll", on); }
    void SetStatusText(const std::string& text) override;
    void SetNewChartEnabled(int kind, bool on) override;
    void ShowSaveScanDialog(SaveScanChoice& choice, SaveScanFlags& flags) override;

  private:
    void Menu(const char* item, bool on) {
        if (hooks_.setMenuEnabled) hooks_.setMenuEnabled(item, on);
    }
    QWidget* main_;
    ScanState& scan_;
    MainWindowHooks hooks_;
    QPointer<ScanProgressWindow> progress_;
    QPixmap picture_;
    std::string fileText_;
    int busyDepth_ = 0;
    QElapsedTimer blockShown_;  // since the block bar last took a value
};

}  // namespace vp
