// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/terminal_design_window.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "chartdesign/design_grid.h"
#include "chartdesign/ui/leg_dialogs.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/toolbar/toolbar_buttons.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/stays_on_top.h"
#include "platform/ui/stored_text.h"

namespace vp {

// Ties the terminal design window to the main window's map, buttons and menus, and runs its
// airport list, leg dialogs and row deletion. The shell methods change the main window's state and
// then have it applied; without a map pane the view queries give an empty rectangle. The window
// keeps its control state in tc_: handlers change it, and SyncTerminal then copies it to the
// widgets.
ViewRect MainTerminalShell::MapViewRect() const {
    MapWidget* pane = main_.Map();
    return pane ? GetMapViewRect(pane->Canvas()) : ViewRect{};
}

const AreaState& MainTerminalShell::Areas() const {
    return design_.Areas();
}

void MainTerminalShell::SetDesignModeLayers(int kind) {
    main_.SetDesignModeLayers(kind);
}

void MainTerminalShell::PressSelectFix(bool skipRefresh) {
    MainState& state = main_.State();
    state.Buttons.SetEnabled("MMSelFix", true);
    state.Buttons.SetPressed("MMSelFix", true);
    // The skip mark is set just for this click and taken back right after, so that later draws are
    // not skipped.
    if (skipRefresh) state.View.SkipNextMapDraw = SkipMapDraw::Repaint;
    main_.TB_Main_ButtonClick("MMSelFix");
    if (skipRefresh) state.View.SkipNextMapDraw = SkipMapDraw::None;
}

void MainTerminalShell::FitMapView(const ViewRect& box, bool skipDrawing) {
    MapWidget* pane = main_.Map();
    if (!pane) return;
    ViewRect rect = box;
    MainState& state = main_.State();
    FitViewToRect(state.View, rect, pane->width(), pane->height());
    // Set after the fit and cleared after ApplyMapView, so it covers this one update; without
    // skipDrawing the map is drawn as usual.
    if (skipDrawing) state.View.SkipNextMapDraw = SkipMapDraw::FullDrawing;
    main_.ApplyMapView();
    if (skipDrawing) state.View.SkipNextMapDraw = SkipMapDraw::None;
}

void MainTerminalShell::EnableSceneryMenu() {
    // The call sets both menus at once, so the present save state is passed back in to keep it.
    design_.SetChartFileMenus(design_.SaveMenuEnabled(), true);
}

void MainTerminalShell::UpdateChartFileMenus(int kind) {
    // The qualifier is needed: the bare name would find this method itself, which takes only one
    // argument.
    vp::UpdateChartFileMenus(design_, kind);
}

ViewRect MainTerminalShell::ExtendedViewRect() const {
    MapWidget* pane = main_.Map();
    return pane ? GetExtendedViewRect(pane->Canvas()) : ViewRect{};
}

void MainTerminalShell::ShowRunwayLayers() {
    MainState& state = main_.State();
    for (const char* key : {"ShowRWY", "ShowILS", "ShowMRK"}) {
        // Button and menu item of a layer are switched together to stay in step; a key without a
        // layer pair gets its button only.
        state.Buttons.SetPressed(key, true);
        if (const LayerPair* pair = FindLayerByButton(key))
            state.Menus.SetChecked(pair->MenuItem, true);
    }
    main_.ApplyMenuStates();
}

void MainTerminalShell::SetBusyPointer(bool busy) {
    ShowBusyPointer(busy);
}

TerminalDesignWindow::TerminalDesignWindow(DesignWindowConfig config, ChartDesignState& design,
                                           ChartEnv env, DesignMapServices map, DesignShell* shell,
                                           int32_t& stayOnTop,
                                           std::unique_ptr<TerminalShell> terminal,
                                           TerminalSettings settings, QWidget* parent)
    : DesignWindowBase(std::move(config), design, env, std::move(map), shell, stayOnTop, parent),
      terminal_(std::move(terminal)),
      settings_(settings) {
    SizeAirportList(AirportComboWidget(), settings_.IcaoFirst);
    // activated does not fire for a selection made by code, which is why ListAirports calls
    // AirportChosen itself.
    connect(AirportComboWidget(), qOverload<int>(&QComboBox::activated), this,
            [this](int index) { AirportChosen(index); });
    connect(NewLegButton(), &QPushButton::clicked, this, [this] { RunLegDialog(true); });
    connect(LegPropButton(), &QPushButton::clicked, this, [this] { RunLegDialog(false); });
}

// Loads the leg's values from the chart, lets a modal dialog edit them, and hands them to the
// matching close function. add makes a new leg; otherwise the selected leg's properties are
// edited.
void TerminalDesignWindow::RunLegDialog(bool add) {
    // A topmost window would hide its own dialog: it stays behind while the dialog is open.
    const bool topmost = Controls().StayOnTop;
    if (topmost) {
        SetStaysOnTop(this, false);
    }
    LegDialogResult result;
    result.Mode = add ? "ADD" : "PROP";
    Chart& chart = ChartOf();
    const int32_t leg = Controls().Legs.SelectedData();
    int answer = QDialog::Rejected;
    // Declared before dialog, which keeps a reference to one of them: locals are destroyed in
    // reverse order, so the dialog goes first.
    SidLegValues sid;
    StarLegValues star;
    std::unique_ptr<QDialog> dialog;
    if (Kind() == kChartStar) {
        LoadStarLegDialog(star, chart, add, leg);
        dialog = std::make_unique<StarLegDialogWindow>(star, chart, this);
    } else {
        LoadSidLegDialog(sid, chart, add, leg);
        dialog = std::make_unique<SidLegDialogWindow>(sid, chart, this);
    }
    PlaceDialog(this, dialog.get(), -1, kNoDesignCascade);
    // Set only while exec runs. The local unique_ptr owns the dialog, so the pointer must be
    // cleared before that goes out of scope.
    legDialog_ = dialog.get();
    answer = dialog->exec();
    legDialog_ = nullptr;
    result.Cancelled = answer != QDialog::Accepted;
    RunHandler([&] {
        // The close function runs after Cancel too and learns of it from result.Cancelled; only
        // the display steps below are skipped.
        if (Kind() == kChartStar)
            CloseStarLegDialog(chart, star, result, Env());
        else
            CloseSidLegDialog(chart, sid, result, Env());
        if (result.Cancelled) return;
        // An add that leaves NewLeg at 0 shows nothing new.
        if (add && result.NewLeg > 0)
            ShowAddedLeg(*this, result.NewLeg);
        else if (!add)
            ShowChangedLeg(*this);
    });
    if (topmost) {
        SetStaysOnTop(this, true);
    }
}

void TerminalDesignWindow::ListAirports() {
    FillAirportList(tc_.Airports, Env().Airports(), terminal_->MapViewRect(), settings_.IcaoFirst);
    SyncTerminal();
    // An only airport is chosen at once, as its selection's click would.
    if (tc_.Airports.Selected >= 0) AirportChosen(tc_.Airports.Selected);
}

// Used for the user's pick and for the automatic one. The index is stored before ChooseAirport,
// which works from tc_, and the widgets follow afterwards.
void TerminalDesignWindow::AirportChosen(int index) {
    tc_.Airports.Selected = index;
    RunHandler([&] { ChooseAirport(*terminal_, *this, tc_, settings_, Env().Airports()); });
    SyncTerminal();
}

void TerminalDesignWindow::ShowLoadedChart() {
    ShowStoredChart(*terminal_, *this, tc_, settings_);
    // An empty chart has no row 1 to select.
    if (RowIndex().UpperBound() >= 1) SelectGridRow(*this, 1, true);
    SyncTerminal();
}

void TerminalDesignWindow::CB_Del_Click() {
    RunHandler([&] {
        DeleteTerminalRow(*this);
        // Row is asked again after the deletion; below 1 there is no row left to select.
        if (Row() >= 1) SelectGridRow(*this, Row(), true);
    });
}

// Copies one way, from tc_ to the widgets. Signals are blocked because clearing and refilling the
// combo changes its current index.
void TerminalDesignWindow::SyncTerminal() {
    QComboBox* combo = AirportComboWidget();
    const QSignalBlocker block(combo);
    combo->clear();
    for (const std::string& text : tc_.Airports.Texts) combo->addItem(FromCp1252(text));
    // Must follow the refill, during which Qt selects the first entry by itself; -1 shows no
    // airport.
    combo->setCurrentIndex(tc_.Airports.Selected);
    combo->setEnabled(tc_.Airports.Enabled);
    NewLegButton()->setEnabled(tc_.NewLegEnabled);
    LegPropButton()->setEnabled(tc_.LegPropEnabled);
    // The tabs edit the chart's rows: none exist until an airport is chosen.
    TabsWidget()->setEnabled(tc_.TabEnabled);
    FitListsToTexts();
}

}  // namespace vp
