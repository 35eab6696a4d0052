// The main window Main: its load runs the program's start, its menus, toolbar and map are the
// entry to every command, closing it writes the settings and the data store.
// It owns the program's state for the whole run (MainState).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "core/start/program_settings.h"
#include "core/start/start_up.h"
#include "mainwindow/map/map_mouse.h"
#include "mainwindow/map/map_renderer.h"
#include "mainwindow/options/various_options.h"
#include "mainwindow/shell/main_state.h"
#include "mainwindow/shell/shutdown.h"
#include "mainwindow/shell/start_sequence.h"
#include "mainwindow/toolbar/mouse_modes.h"
#include "mainwindow/ui/main_targets.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/hook_list.h"
#include "platform/printer.h"
#include "scenery/areas/area_chooser.h"
#include "scenery/areas/load_scenery_area.h"
#include "scenery/ui/qt_scenery_load_window.h"

class QDialog;
class QLabel;
class QSlider;
class QTimer;

namespace vp {

class HelpWindow;
class MainMenuBar;
class ProgressGaugeWidget;
class ToolbarStrip;

// What other parts of the program lend the main window, each set through its setter below.
struct MainSeams {
    Printer* Printing = nullptr;  // asked for installed printers (not owned)
    std::function<bool()> WeatherLoader;
    std::function<void(int32_t objectId, bool besideList)> DetailOpener;
    std::function<int(Chart&)> SaveAsDialog;
    std::function<int(Chart&)> SaveCommand;
    std::function<void(int kind, bool saved)> AfterChartSaved;
    PlanWindowCloser* PlanCloser = nullptr;
    DesignWindowCloser* DesignCloser = nullptr;
    std::function<void(const std::filesystem::path&)> HelpOpener;
    std::function<bool(const std::filesystem::path&)> DesktopHelpOpener;
    std::vector<std::function<void()>> MenuStatesApplied;
};

template <HooksOf<MainSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("SetPrinter", s.Printing);
    visit("SetWeatherLoader", s.WeatherLoader);
    visit("SetDetailWindowOpener", s.DetailOpener);
    visit("SetSaveChartAsDialog", s.SaveAsDialog);
    visit("SetSaveChartCommand", s.SaveCommand);
    visit("SetAfterChartSaved", s.AfterChartSaved);
    visit("SetShutdownWindows plan", s.PlanCloser);
    visit("SetShutdownWindows designs", s.DesignCloser);
    visit("SetHelpOpener", s.HelpOpener);
    visit("SetDesktopHelpOpener", s.DesktopHelpOpener);
    visit("OnMenuStatesApplied", s.MenuStatesApplied);
}
VP_SEAMS_LISTED(MainSeams, 7, 3, 1);

class Main : public QMainWindow {
    Q_OBJECT
  public:
    // commandLine: the whole command-line text (the home folder).
    explicit Main(std::string commandLine, QWidget* parent = nullptr);
    ~Main() override;

    // Form_Load: the start sequence. Returns false when the program is ending (fatal start
    // condition); the window then stays hidden and nothing is written at close.
    bool FormLoad();
    // The same with the start's hooks given (StartHooks(); the tests count their calls).
    bool FormLoad(const StartSequenceHooks& hooks);

    MainState& State() { return *state_; }
    CoreState& Core() { return state_->Core; }
    const CoreState& Core() const { return state_->Core; }
    SceneryTables& Scenery() { return state_->Scenery; }
    // P_Map: the map pane.
    QWidget* MapPane() const;
    MapWidget* Map() const { return map_; }
    MapRenderer& Renderer() { return *renderer_; }
    // The map's mouse; the design windows, weather map and link join it through its sides.
    MapMouse& Mouse() { return *mouse_; }
    MainMenuBar& Menus() const { return *menus_; }
    ToolbarStrip& Toolbar() const { return *strip_; }
    ProgressGaugeWidget& Gauge() const { return *gauge_; }
    // LG_AltFt: the weather map's altitude gauge inside the map pane (hidden until the weather
    // map is shown), in flight levels 0 to 450.
    QSlider* AltitudeGauge() const { return altGauge_; }
    // Status bar panels 1 to 4.
    QLabel* StatusPanel(int panel) const;

    // The caption: "Vantorplanner" followed by the loaded areas' part.
    void UpdateCaption();
    // The menu and button rules applied, and the window's menus and buttons set to the state;
    // then the windows whose own buttons follow the same conditions are told.
    void ApplyMenuStates();
    // A window whose buttons follow the menu conditions (the plan window's Save while a package
    // window is open) joins the rules: told each time they are applied.
    void OnMenuStatesApplied(std::function<void()> listener) {
        seams_.MenuStatesApplied.push_back(std::move(listener));
    }

    // Commands other windows run.
    void RunMenuItem(const std::string& name);         // a menu item's click
    void TB_Main_ButtonClick(const std::string& key);  // a tool button's click, by key
    void SetViewMenuCheck(const std::string& item);    // a View layer switch with its button
    void SetDesignModeLayers(int kind);
    void SetMouseModeSelectRegion() { SetMouseModeAndRefresh(MouseMode::SelectRegion); }
    void SetMouseModeMeasure() { SetMouseModeAndRefresh(MouseMode::Measure); }
    void SetMouseModeSelectFix() { SetMouseModeAndRefresh(MouseMode::SelectFix); }
    void ZoomMapIn();
    void ZoomMapOut();
    // CB_Scale: a list entry (index >= 0) or the typed text (index -1).
    void ScaleEntered(int listIndex, const std::string& typed);
    void DrawMap();     // full drawing
    void RefreshMap();  // repaint: persistent image and overlays
    void ApplyMapView();
    void ShowCursorPosition(float lon, float lat);
    void SetStatusText(const std::string& text);  // panel 4
    void StartProgressGauge(float value, const std::string& text, bool showPercent);
    void StepProgressGauge(float value, bool isIncrement);
    // StartShowNavaid: the detail window shows the object (the position is not used); it opens
    // beside the list window while that is open, else beside the main window.
    void StartShowNavaid(float lon, float lat, int32_t objectId);
    void SetDetailWindowOpener(std::function<void(int32_t objectId, bool besideList)> opener) {
        seams_.DetailOpener = std::move(opener);
    }
    // CentreMapOnObject: the map centred on an object (an airway on one of its segments).
    void CentreMapOnObject(int32_t objectId, int32_t segment);
    // Loads a scenery area (the area chooser's Load and Add buttons, a design window's areas);
    // the map is drawn afterwards only when redraw is set.
    bool LoadSceneryArea(int32_t areaId, bool fromScenery, bool adding, bool redraw);
    // Runs work with the scenery load of this window (its progress, status line and menus).
    void WithSceneryLoad(const std::function<void(SceneryLoadContext&)>& work);

    // Windows of other parts of the program register what a menu item opens; the item's own
    // checks (for example "no area defined yet") run first.
    void SetMenuTarget(const std::string& item, std::function<void()> target);
    void SetMenuTarget(MainTarget target, std::function<void()> run) {
        SetMenuTarget(MainTargetName(target), std::move(run));
    }
    // The printer the print command asks for installed printers (not owned).
    void SetPrinter(Printer* printer) { seams_.Printing = printer; }
    bool HasMenuTarget(const std::string& item) const { return targets_.count(item) != 0; }
    // Every target the window runs besides its menu items' names: kMainTargets and the map
    // pop-up's items that run a target. Each is registered by the program's wiring.
    static const std::vector<std::string>& TargetsRun();
    // A menu item the window handles without a target (its own handler or a View layer).
    static bool RunsMenuItemItself(const std::string& item);
    // The window's seams that other parts of the program fill, by name (the check of the
    // program's wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }
    // The start's hooks as the window's load passes them (the check of the wiring).
    StartSequenceHooks StartHooks();
    // The simulator weather step of the start: true when the weather was loaded.
    void SetWeatherLoader(std::function<bool()> loader) {
        seams_.WeatherLoader = std::move(loader);
    }
    // The Write command's target reports a successful write with the name it wrote.
    void WeatherWritten(const std::string& outputName) { weatherWritten_ = outputName; }
    // Runs the weather loader; false when none is set or the load failed.
    bool LoadSimulatorWeather() { return seams_.WeatherLoader && seams_.WeatherLoader(); }
    // The plan and design windows' side of the general options dialog, and its grid loader.
    VariousOptionsHooks& OptionsHooks() { return optionsHooks_; }
    // The main window's parts a scenery load's windows reach (gauge, status, caption, menus).
    MainWindowHooks& SceneryLoadHooks() { return sceneryLoadHooks_; }
    // The map pane's background colour (platform colour number).
    void SetMapBackground(int32_t colour);
    // The chart file dialog in its Save As form, and the design window's refresh after a save.
    void SetSaveChartAsDialog(std::function<int(Chart&)> dialog) {
        seams_.SaveAsDialog = std::move(dialog);
    }
    // The chart store's Save Chart (a saved chart in place, a new one through Save As).
    void SetSaveChartCommand(std::function<int(Chart&)> save) {
        seams_.SaveCommand = std::move(save);
    }
    // After Save Chart (whether it wrote the chart or not) and a Save Chart As that saved.
    void SetAfterChartSaved(std::function<void(int kind, bool saved)> f) {
        seams_.AfterChartSaved = std::move(f);
    }
    // Runs work with the window disabled and the hourglass shown (loading a chart); both are
    // restored whatever way the work ends.
    bool RunBusy(const std::function<bool()>& work);
    // The hourglass on and off, in pairs (a long step of another window).
    void SetBusy(bool busy);
    // The flight-plan window is shown (false until that window joined the shutdown).
    bool PlanWindowVisible() const { return seams_.PlanCloser && seams_.PlanCloser->Visible(); }
    // The plan and design windows asked at shutdown; each installer passes its own and
    // nullptr for the other, which keeps the one set before.
    void SetShutdownWindows(PlanWindowCloser* plan, DesignWindowCloser* designs) {
        if (plan) seams_.PlanCloser = plan;
        if (designs) seams_.DesignCloser = designs;
    }
    // Opens a help page; the default is the desktop's handler, shown normally, and the
    // program's help window where the desktop opens nothing.
    void SetHelpOpener(std::function<void(const std::filesystem::path&)> opener) {
        seams_.HelpOpener = std::move(opener);
    }
    // The desktop's handler for a help page: true when it opened the page (a browser).
    void SetDesktopHelpOpener(std::function<bool(const std::filesystem::path&)> opener) {
        seams_.DesktopHelpOpener = std::move(opener);
    }
    // The program's help window, null until a page was shown in it.
    HelpWindow* HelpPages() const { return helpWindow_; }
    void SetStartPicture(const QPixmap& picture) { startPicture_ = picture; }

    // The watch timer's tick (TIM_WatchF9).
    void WatchTimerTick();
    QTimer* WatchTimer() const { return watch_; }
    // The system asks the program to end (a logout, a service manager): nobody can be asked, so
    // what the run changed is written as at every end, then the program's end is requested.
    void EndOnSystemRequest();
    // TIM_FSLink: the tracking tick (1000 ms, stopped); the simulator link connects to it.
    QTimer* TrackingTimer() const { return tracking_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The core start's steps that belong to the main window and its neighbours.
    StartUpHooks MakeStartUpHooks();
    // Form_QueryUnload: true when the shutdown may go on; stores the window's placement.
    bool QueryUnload();
    // Form_Unload: writes the settings and the data store and returns to the home folder.
    void Unload();

  private:
    void BuildWindow();
    // The hooks of the scenery loads, set once: every load gets these.
    void BuildSceneryLoadHooks();
    void RestorePlacement();
    void AlignToolbar();
    // On a screen with room, the window opened at its designed width widens for the tool
    // strip's buttons in one row.
    void OpenWideEnoughForOneRow();
    void FormResize();
    // The window's least width: the strip wrapped onto its most rows, the gauge beside it.
    void SetLeastWidth();
    // The status line's message panel as tall as its message needs at its width, two lines at
    // least.
    void FitStatusLine();
    void PMapPaint();
    void PMapResize();
    bool MapMouseEvent(QEvent* event);
    MapMouseWindow MakeMouseWindow();
    void SetMouseModeAndRefresh(MouseMode mode);
    void ApplyMousePointer();
    bool CallMenuTarget(MainTarget target) { return CallNamedTarget(MainTargetName(target)); }
    // By a menu item's or a map pop-up item's own name.
    bool CallNamedTarget(const std::string& item);
    void OpenHelpPage(const char* page);
    void SaveMapPicture();
    void ShowWorldOutlineTool();

    // Menu handlers with checks of their own (main_menu_handlers.cpp).
    void NewChart(int kind);
    void MnuFileOpenChart_Click();
    void MnuFileSave_Click();
    void MnuFileSaveAs_Click();
    void MnuFilePrint_Click();
    void MnuSceneryLoadArea_Click();
    void MnuSceneryAddArea_Click();
    void OpenAreaChooser(AreaChooserCommand command);
    void MnuSceneryExport_Click();
    void MnuSceneryUnloadAll_Click();
    void MnuViewSelRect_Click();
    void MnuViewCursor_Click();
    void MnuViewShowWX_Click();
    void MnuViewMapOrGrid_Click(const std::string& item);
    void MnuViewVisuals_Click();
    void MnuViewCenter_Click();
    void MnuWeatherCommand_Click(MainTarget command);
    void MnuDeveloper_Click(const std::string& item);
    using Handler = std::function<void(Main&, const std::string&)>;
    static const std::map<std::string, Handler>& Handlers();

    std::string commandLine_;
    std::unique_ptr<MainState> state_;
    std::unique_ptr<MapRenderer> renderer_;
    std::unique_ptr<MapMouse> mouse_;
    MainMenuBar* menus_ = nullptr;
    ToolbarStrip* strip_ = nullptr;
    int statusLinesHeight_ = 0;  // the message panel's two lines
    ProgressGaugeWidget* gauge_ = nullptr;
    QPointer<MapWidget> map_;  // an outside host may take (and drop) the pane
    QWidget* client_ = nullptr;
    QLabel* panels_[4] = {};
    QSlider* altGauge_ = nullptr;
    QTimer* watch_ = nullptr;
    QTimer* tracking_ = nullptr;
    QPixmap startPicture_;
    std::map<std::string, std::function<void()>> targets_;
    std::optional<std::string> weatherWritten_;
    MainSeams seams_;
    VariousOptionsHooks optionsHooks_;
    MainWindowHooks sceneryLoadHooks_;
    HelpWindow* helpWindow_ = nullptr;
    QPointer<QDialog> areaChooser_;  // the area chooser while it is open
    bool drawingReady_ = false;      // the first full drawing has run
    bool loaded_ = false;
    // The window opened at its designed width, the pilot having stored none of his own.
    bool designedWidth_ = false;
    bool unloaded_ = false;
};

}  // namespace vp
