// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/design_windows.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <string>

#include "chartdesign/design_edit.h"
#include "chartdesign/design_grid.h"
#include "chartdesign/design_spins.h"
#include "chartdesign/fix_on_navaid.h"
#include "chartdesign/ui/approach_design_window.h"
#include "chartdesign/ui/enroute_design_window.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "charts/chart_feedback.h"
#include "charts/chart_holdings.h"
#include "charts/chart_lookups.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_pools.h"
#include "charts/chart_store_commands.h"
#include "charts/chart_upkeep.h"
#include "charts/fix_editing.h"
#include "charts/main_chart_env.h"
#include "charts/ui/chart_file_targets.h"
#include "core/areas/area_file.h"
#include "mainwindow/map/map_renderer.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/paths.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/stored_text_note.h"

namespace vp {

namespace {

// Creates, replaces and looks up the chart design windows, one slot per chart kind, and joins them
// to the main window. InstallDesignWindows builds the owner and hands callbacks to the menus, the
// chart file commands, the map's pop-up and mouse and the options dialog. Those callbacks look a
// window up when they run, by kind or as the active one, because Open may have replaced it since.
// The chart elements live in the main state's Design, indexed by kind, and not in the owner.
// Figures drawn over the map go through OnMapPane, which sets up a new drawing view for each call.
constexpr int kBesideMainWindow = 5;
// Pixels at most between a frame's rows and above and below its controls.
constexpr int kDesignRowSpacing = 3;
constexpr int kDesignEdgeMargin = 4;

// Rows close together and frames close to their edges: the grid of fixes takes the height the
// rest leaves, and keeps six rows on a small screen also under a desktop's taller font.
void TightenVertically(QWidget& window) {
    // The search is recursive, so the layouts of nested frames and tab pages are tightened along
    // with the window's own. std::min only lowers a value: a top margin of 9 becomes 4, one of 0
    // stays 0. Side margins are kept, and a horizontal box matches neither cast below, so its
    // spacing stays too.
    for (QLayout* layout : window.findChildren<QLayout*>()) {
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(m.left(), std::min(m.top(), kDesignEdgeMargin), m.right(),
                                   std::min(m.bottom(), kDesignEdgeMargin));
        if (auto* grid = qobject_cast<QGridLayout*>(layout))
            grid->setVerticalSpacing(std::min(grid->verticalSpacing(), kDesignRowSpacing));
        else if (auto* column = qobject_cast<QVBoxLayout*>(layout))
            column->setSpacing(std::min(column->spacing(), kDesignRowSpacing));
    }
}
// Passed as both longitude and latitude of the pointer end; 600 lies outside any position in
// degrees, so it cannot be mistaken for a real one.
constexpr float kNoReferencePoint = 600;  // the rubber band without a reference point

// Draws an inverting feedback figure on the map pane's image and shows it.
template <typename F>
void OnMapPane(Main& main, F&& draw) {
    MapWidget* pane = main.Map();
    // Without a map pane there is no image to draw on, and the request is dropped.
    if (!pane) return;
    MainState& state = main.State();
    ChartDrawView v = ChartViewOf(main.Renderer().Context(pane->Canvas()));
    const ChartEnv env = MakeChartEnv(state);
    // The view borrows env and the design state by pointer. env is local to this call, so a draw
    // function must not keep the view after it returns.
    v.Env = &env;
    v.Design = &state.Design;
    v.SelectFixDown = state.Buttons.Pressed("MMSelFix");
    draw(v, state.Design);
    // update() queues a repaint instead of painting at once, so figures drawn in quick succession
    // reach the screen together.
    pane->update();
}

}  // namespace

DesignWindows::DesignWindows(Main& main) : main_(main) {}

DesignWindows::~DesignWindows() {
    // A QPointer turns null when the main window has already deleted the window as its child, and
    // deleting null does nothing. So this works whichever of the two goes first.
    for (QPointer<DesignWindowBase>& w : windows_) delete w.data();
}

// Prepares the map services for the kind, removes the kind's old window, builds the window class
// that fits, then loads, sizes, places and shows it. The slot in windows_ is filled at the end.
// Calling it for a kind that is already open therefore gives a new window on the same chart
// element.
void DesignWindows::Open(int kind) {
    // The kind indexes several arrays below through a cast to size_t, where a negative number
    // would become a huge index. Kinds outside the range are ignored.
    if (kind < kChartSid || kind >= kChartKindCount) return;
    MainState& state = main_.State();
    DesignMapServices map;
    map.Repaint = [this] { main_.RefreshMap(); };
    map.DrawMap = [this] { main_.DrawMap(); };
    // The centre is written to the view state first, because ApplyMapView takes no position of its
    // own.
    map.Centre = [this](float lon, float lat) {
        main_.State().View.MapCentreLon = lon;
        main_.State().View.MapCentreLat = lat;
        main_.ApplyMapView();
    };
    // Capturing m by reference binds the lambdas to the Main object itself, not to this local
    // name, so they stay valid after Open returns. kind is copied for the same reason.
    Main& m = main_;
    // The preview callbacks take a segment number and look the chart up by kind at each call, so
    // they draw the chart's current contents and hold no pointer into its pools.
    map.EditHandle = [&m, kind](int32_t seg) {
        OnMapPane(m, [&](ChartDrawView& v, ChartDesignState& d) {
            DrawFixEditHandle(v, d.ChartDesigns[static_cast<size_t>(kind)], seg, false);
        });
    };
    map.ReferenceLines = [&m, kind](int32_t seg) {
        OnMapPane(m, [&](ChartDrawView& v, ChartDesignState& d) {
            DrawFixReferenceLines(v, d.ChartDesigns[static_cast<size_t>(kind)], seg);
        });
    };
    // The fix being moved has no pointer position here, so both reference coordinates get the
    // value that stands for none. The map mouse's own drag feedback passes the real pointer
    // instead.
    map.DragFeedback = [&m](float lon, float lat) {
        OnMapPane(m, [&](ChartDrawView& v, ChartDesignState& d) {
            DrawDragFeedback(v, d.FixEdit, lon, lat, kNoReferencePoint, kNoReferencePoint);
        });
    };
    // The segment supplies course, turn side and the mandatory mark, its ToFix the place of the
    // holding. The turn radius comes from the ChartEnv that OnMapPane puts into the view before it
    // calls this.
    map.HoldingPreview = [&m, kind](int32_t seg) {
        OnMapPane(m, [&](ChartDrawView& v, ChartDesignState& d) {
            const Chart& c = d.ChartDesigns[static_cast<size_t>(kind)];
            const ChartSegment& s = PoolAt(c.Segments, seg);
            const ChartWaypoint& f = PoolAt(c.Waypoints, s.ToFix);
            DrawHolding(v, GeoPoint{f.Lon, f.Lat}, v.Env->TurnRadius, s.HoldCourse, s.HoldTurn,
                        s.HoldMandatory, true);
        });
    };
    map.ProcTurnPreview = [&m, kind](int32_t seg, int32_t leg, int32_t position) {
        OnMapPane(m, [&](ChartDrawView& v, ChartDesignState& d) {
            DrawProcedureTurnAtFix(v, d.ChartDesigns[static_cast<size_t>(kind)], seg, leg, position,
                                   true);
        });
    };
    // The old window of the kind goes first: at most one window of each kind exists.
    if (DesignWindowBase* old = windows_[static_cast<size_t>(kind)]) {
        // Cleared before the delete so that it never points at a destroyed window. When another
        // kind's window is the active form, it is left alone.
        if (ActiveDesignForm == old) ActiveDesignForm = nullptr;
        // The delete also empties the QPointer in the slot. Until the end of Open, Window(kind)
        // returns null, and callbacks that look this kind up do nothing.
        delete old;
    }
    // A reference to the option itself, not a copy: the en-route window, for one, takes it as
    // int32_t&. The settings must therefore outlive the window.
    int32_t& stayOnTop =
        state.Core.Settings.Options.DesignWindowStayOnTop[static_cast<size_t>(kind)];
    DesignWindowBase* window = nullptr;
    // SID and STAR share one window class; the configuration for the kind tells them apart.
    if (kind == kChartSid || kind == kChartStar) {
        TerminalSettings settings;
        settings.FirstFixHeightFt = state.Core.Chart.FirstFixHeightFt;
        settings.NavaidRadiusNm = state.Core.Chart.TerminalNavaidRadiusNm;
        settings.IcaoFirst = state.Core.Settings.Various.ShowAptNamesType != 0;
        // The window gets main_ as its Qt parent, which owns it from here on, and this object as
        // its shell. map is moved from in whichever branch runs and must not be used after the
        // branches.
        window = new TerminalDesignWindow(
            DesignConfigForKind(kind), state.Design, MakeChartEnv(state), std::move(map), this,
            stayOnTop, std::make_unique<MainTerminalShell>(main_, *this), settings, &main_);
    } else if (kind == kChartEnRoute) {
        EnRouteSettings settings;
        settings.NavaidRadiusNm = state.Core.Chart.EnRouteNavaidRadiusNm;
        settings.IcaoFirst = state.Core.Settings.Various.ShowAptNamesType != 0;
        // This window takes a status text callback besides the shell, and its settings carry no
        // height for the first fix.
        window = new EnRouteDesignWindow(
            DesignConfigForKind(kind), state.Design, MakeChartEnv(state), std::move(map), this,
            stayOnTop, [this](const std::string& text) { main_.SetStatusText(text); },
            std::make_unique<MainTerminalShell>(main_, *this), settings, &main_);
    } else if (kind == kChartApproach) {
        TerminalSettings settings;
        settings.FirstFixHeightFt = state.Core.Chart.FirstFixHeightFt;
        // The navaid radius is the approach's own value; the other two settings are read as for
        // SID and STAR.
        settings.NavaidRadiusNm = state.Core.Chart.ApproachNavaidRadiusNm;
        settings.IcaoFirst = state.Core.Settings.Various.ShowAptNamesType != 0;
        window = new ApproachDesignWindow(
            DesignConfigForKind(kind), state.Design, MakeChartEnv(state), std::move(map), this,
            stayOnTop, std::make_unique<MainTerminalShell>(main_, *this), settings, &main_);
    } else {
        // A kind within the range that has no class of its own gets the plain base window.
        window = new DesignWindowBase(DesignConfigForKind(kind), state.Design, MakeChartEnv(state),
                                      std::move(map), this, stayOnTop, &main_);
    }
    // Closing then only hides the window. Exit depends on this: it asks the window whether it is
    // still visible after the exit click, which would read a deleted object otherwise.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Must come before the height is chosen and the size fixed below, since the margins and
    // spacings decide how much room the grid gets.
    TightenVertically(*window);
    // Counted before the window's load marks its own kind open: each open window shifts it.
    const int openBefore = OpenDesignWindowCount(state.Design);
    window->FormLoad();
    // As tall as the screen allows: the grid of fixes gets the room.
    UseAvailableHeight(window, &main_);
    // A design window has a fixed border: the pilot cannot resize it.
    window->setFixedSize(window->size());
    // Placed after the size is fixed, so that the position is worked out for the final size.
    // openBefore is 0 when no design window was open, which gives no shift.
    PlaceDialog(&main_, window, kBesideMainWindow, openBefore);
    window->show();
    windows_[static_cast<size_t>(kind)] = window;
    // Runs after the slot is filled, so that anything asking for this kind's window while the
    // menus are set finds the new one.
    main_.ApplyMenuStates();
}

// Returns null for a kind out of range, for one never opened and for a window already deleted, so
// callers test the result and need not check the kind themselves. A hidden window is still
// returned.
DesignWindowBase* DesignWindows::Window(int kind) const {
    return kind >= 0 && kind < kChartKindCount ? windows_[static_cast<size_t>(kind)].get()
                                               : nullptr;
}

// An active kind that is out of range, as when none is active, gives null through the check in
// Window.
DesignWindowBase* DesignWindows::Active() const {
    return Window(main_.State().Design.ActiveDesignKind);
}

ChartDesignState& DesignWindows::Design() {
    return main_.State().Design;
}

// The menu rules read the design flags: the states follow from them.
void DesignWindows::SetChartFileMenus(bool, bool) {
    main_.ApplyMenuStates();
}

bool DesignWindows::SaveMenuEnabled() const {
    return main_.State().Menus.Enabled("MnuFileSave");
}

// Returns -1, the same side of 0 as a cancelled save, when no save command was set. The menus are
// brought up to date after either outcome. The kind indexes the chart array unchecked, so it must
// be a valid one.
int DesignWindows::SaveChartCommand(int kind) {
    Chart& chart = main_.State().Design.ChartDesigns[static_cast<size_t>(kind)];
    const int result = seams_.Save ? seams_.Save(chart) : -1;
    main_.ApplyMenuStates();
    return result;
}

// The window is hidden, not deleted: it keeps its slot until Open replaces it.
void DesignWindows::HideDesignWindow(int kind) {
    if (DesignWindowBase* w = Window(kind)) w->hide();
}

void DesignWindows::FocusDesignWindow(int kind) {
    if (DesignWindowBase* w = Window(kind)) w->TakeFocus();
}

void DesignWindows::SetDesignModeNone() {
    main_.SetDesignModeLayers(0);
}

// Goes back to the region tool only when the fix tool is the pressed one, so another tool the user
// picked stays in use. The pressed state is read before the button is disabled.
void DesignWindows::LeaveSelectFixMode() {
    ToolbarStates& buttons = main_.State().Buttons;
    if (buttons.Pressed("MMSelFix")) main_.SetMouseModeSelectRegion();
    buttons.SetEnabled("MMSelFix", false);
    main_.ApplyMenuStates();
}

void DesignWindows::DrawMap() {
    main_.DrawMap();
}

// The error_code form of is_regular_file reports a missing folder or an unreadable path as false
// instead of throwing. A directory of that name also counts as no file.
bool DesignWindows::AreaFileExists(int16_t dbFileNumber) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(
        AreaFilePath(NativePath(main_.Core().HomeFolder), dbFileNumber), ec);
}

bool DesignWindows::LoadSceneryArea(int32_t areaId, bool fromScenery, bool adding, bool redraw) {
    return main_.LoadSceneryArea(areaId, fromScenery, adding, redraw);
}

// Both arguments are ignored, as in SetChartFileMenus: the menu states are worked out from the
// design state.
void DesignWindows::SetNewChartItem(int, bool) {
    main_.ApplyMenuStates();
}

int DesignWindows::LoadedAreaCount() const {
    return main_.State().Areas.LoadedAreas.UpperBound();
}

const AreaState& DesignWindows::Areas() const {
    return main_.State().Areas;
}

// A hidden window counts as having nothing to exit, even if its exit control is still marked
// enabled.
bool DesignWindows::ExitEnabled(int kind) const {
    DesignWindowBase* w = Window(kind);
    return w && w->isVisible() && w->Controls().ExitEnabled;
}

void DesignWindows::Focus(int kind) {
    FocusDesignWindow(kind);
}

// Runs the window's own exit handler, with whatever it asks the user, and reads the answer from
// the visibility afterwards: still visible means that the exit was refused. A kind without a
// window counts as closed, so it cannot hold up a shutdown.
CloseAnswer DesignWindows::Exit(int kind) {
    DesignWindowBase* w = Window(kind);
    if (!w) return CloseAnswer::Closed;
    w->CB_Exit_Click();
    return w->isVisible() ? CloseAnswer::Refused : CloseAnswer::Closed;
}

namespace {

// The map pop-up's design items on the active window.
void RegisterPopUpTargets(Main& main, DesignWindows& windows, std::shared_ptr<ChartNavaid> picked) {
    // Wraps an item's action so that the active window is looked up when the item is chosen, not
    // when it is registered. The controls and the map are refreshed even when the action returned
    // early. main and windows are held by reference and must outlive the menu targets.
    auto onActive = [&main, &windows](auto f) {
        return [&main, &windows, f] {
            if (DesignWindowBase* w = windows.Active()) {
                f(*w);
                w->ControlsChanged();
                main.RefreshMap();
            }
        };
    };
    // A picked navaid or intersection becomes the fix itself: its ident, name and a slot.
    main.SetMenuTarget(kPopUpSetFixPosition, onActive([picked](DesignWindowBase& w) {
                           const int32_t row = w.Row();
                           // With no picked object or no selected row nothing is added to the
                           // chart.
                           if (!picked || row <= 0) return;
                           // The navaid goes into the chart first, because its slot number n is
                           // what ties the fix to it. Then the fix is moved to the navaid's
                           // position, and selecting the row last shows the finished result.
                           const int32_t n = AddNavaidToChart(*picked, w);
                           Chart& c = w.ChartOf();
                           PutFixOnNavaid(c, SegmentOfRow(c, w.RowIndex(), row), n);
                           MoveFix(w, w.Design().NavaidTabShown != 0, picked->Lon, picked->Lat,
                                   true);
                           SelectGridRow(w, row, true);
                       }));
    // Inserts a fix after the selected row and makes it the selected one: with row 3 selected, the
    // new fix becomes row 4. A navaid number of 0 means that the fix lies on no navaid.
    auto insertAt = [](DesignWindowBase& w, float lon, float lat, int32_t navaid) {
        const int32_t row = w.Row();
        if (row <= 0) return;
        PutFixOnNavaid(w.ChartOf(), InsertFixAfterRow(w, row, lon, lat), navaid);
        ShowChosenLeg(w);
        w.Controls().Grid.Row = w.Controls().Grid.RowSel = row + 1;
        SelectGridRow(w, row + 1, true);
    };
    main.SetMenuTarget(kPopUpToChart, onActive([picked, insertAt](DesignWindowBase& w) {
                           // The row is tested here although insertAt tests it too:
                           // AddNavaidToChart is evaluated as an argument before insertAt starts,
                           // and would leave a navaid in the chart without a fix.
                           if (picked && w.Row() > 0)
                               insertAt(w, picked->Lon, picked->Lat, AddNavaidToChart(*picked, w));
                       }));
    main.SetMenuTarget(kPopUpInsertFix, onActive([&main, insertAt](DesignWindowBase& w) {
                           // The position is read when the item is chosen, so it belongs to the
                           // pop-up that is open then.
                           const GeoPoint p = main.Mouse().PopUpPosition();
                           insertAt(w, p.Lon, p.Lat, 0);
                       }));
    main.SetMenuTarget(kPopUpDeleteFix, onActive([](DesignWindowBase& w) { w.CB_Del_Click(); }));
    // Adds the picked object to the chart's navaids and changes no fix, so no row needs to be
    // selected.
    main.SetMenuTarget(kPopUpSetNewRef, onActive([picked](DesignWindowBase& w) {
                           if (picked) AddNavaidToChart(*picked, w);
                       }));
}

// The map mouse's design side on the active window.
void JoinMapMouse(Main& main, DesignWindows& windows) {
    MapDesignSide& side = main.Mouse().Design();
    side.DrawReferenceLines = [&windows] {
        if (DesignWindowBase* w = windows.Active())
            w->DrawFixReferenceLines(SegmentOfRow(w->ChartOf(), w->RowIndex(), w->Row()));
    };
    side.DrawDragFeedback = [&main](GeoPoint fix, GeoPoint pointer) {
        OnMapPane(main, [&](ChartDrawView& v, ChartDesignState& d) {
            DrawDragFeedback(v, d.FixEdit, fix.Lon, fix.Lat, pointer.Lon, pointer.Lat);
        });
    };
    // One waypoint shared by DragStart, which fills it, and RestoreWaypoint, which writes it back.
    // The shared pointer keeps it alive after this function returns. A restore without an earlier
    // DragStart would write an empty waypoint.
    auto saved = std::make_shared<ChartWaypoint>();
    auto segmentOf = [&windows](DesignWindowBase& w) {
        return SegmentOfRow(w.ChartOf(), w.RowIndex(), w.Row());
    };
    side.RowCount = [&windows] {
        DesignWindowBase* w = windows.Active();
        return w ? w->RowIndex().UpperBound() : 0;
    };
    // Gives no position without a window, for a row whose segment leads to no fix in the pool, and
    // for a fix not yet placed. The pool test must come before the indexing.
    side.RowFix = [&windows](int row) -> std::optional<GeoPoint> {
        DesignWindowBase* w = windows.Active();
        if (!w) return std::nullopt;
        const Chart& c = w->ChartOf();
        const int32_t fix = PoolAt(c.Segments, SegmentOfRow(c, w->RowIndex(), row)).ToFix;
        if (!InPool(c.Waypoints, fix)) return std::nullopt;
        const ChartWaypoint& f = c.Waypoints[static_cast<size_t>(fix)];
        if (f.Lon == kNoPosition || f.Lat == kNoPosition) return std::nullopt;
        return GeoPoint{f.Lon, f.Lat};
    };
    // Marks columns 1 to 4 of the row, loads the row into the window and returns whether its
    // segment may be edited. Without a window the answer is false.
    side.SelectRow = [&windows](int row) {
        DesignWindowBase* w = windows.Active();
        if (!w) return false;
        w->Controls().Grid.Row = w->Controls().Grid.RowSel = row;
        w->Controls().Grid.Col = 1;
        w->Controls().Grid.ColSel = 4;
        SelectGridRow(*w, row, true);
        const Chart& c = w->ChartOf();
        return PoolAt(c.Segments, SegmentOfRow(c, w->RowIndex(), row)).Editable != 0;
    };
    side.InsertEnabled = [&windows] {
        return windows.Active() && windows.Active()->Controls().InsertEnabled;
    };
    side.DeleteEnabled = [&windows] {
        return windows.Active() && windows.Active()->Controls().DeleteEnabled;
    };
    side.SelectedRowEditable = [&windows, segmentOf] {
        DesignWindowBase* w = windows.Active();
        // The row is tested before its segment is looked up; row 0 stands for no selected fix.
        return w && w->Row() > 0 && PoolAt(w->ChartOf().Segments, segmentOf(*w)).Editable != 0;
    };
    side.NavaidTabShown = [&main] { return main.State().Design.NavaidTabShown != 0; };
    side.DragStart = [&windows, saved, segmentOf]() -> GeoPoint {
        DesignWindowBase* w = windows.Active();
        if (!w) return {};
        // The waypoint is copied whole before anything moves, so a restore can bring back more
        // than the position. RowEndpoints is given the same FixEdit that the drag feedback draws
        // from, so it has to run before the first feedback.
        const Chart& c = w->ChartOf();
        *saved = PoolAt(c.Waypoints, PoolAt(c.Segments, segmentOf(*w)).ToFix);
        RowEndpoints(w->Design().FixEdit, c, w->RowIndex(), w->Row());
        return GeoPoint{saved->Lon, saved->Lat};
    };
    // x and y are the caller's own variables and are adjusted in place; without a window they keep
    // their values.
    side.SnapFix = [&windows, segmentOf](float& x, float& y) {
        DesignWindowBase* w = windows.Active();
        if (!w) return;
        const int32_t seg = segmentOf(*w);
        FixFromNavaids(w->ChartOf(), seg, FixNavaidGeometry(w->ChartOf(), seg), x, y);
    };
    side.MoveFix = [&windows](float x, float y) {
        if (DesignWindowBase* w = windows.Active())
            MoveFix(*w, w->Design().NavaidTabShown != 0, x, y, true);
    };
    // Returns a pointer into the chart's waypoint pool, or null when the segment has no fix there.
    // It must be used at once, since a pool that grows may move its elements.
    auto fixOfRow = [segmentOf](DesignWindowBase& w) -> ChartWaypoint* {
        Chart& c = w.ChartOf();
        const int32_t fix = PoolAt(c.Segments, segmentOf(w)).ToFix;
        return InPool(c.Waypoints, fix) ? &c.Waypoints[static_cast<size_t>(fix)] : nullptr;
    };
    side.RestoreWaypoint = [&windows, saved, fixOfRow] {
        DesignWindowBase* w = windows.Active();
        if (ChartWaypoint* f = w ? fixOfRow(*w) : nullptr) {
            *f = *saved;
            // The move back may have put the fix's altitude on the glide slope: the window
            // shows the saved altitude again.
            ShowRestoredFix(*w);
        }
    };
    // Selecting the same row again makes the window show the values the fix has after the drop.
    side.AfterDrop = [&windows] {
        if (DesignWindowBase* w = windows.Active()) SelectGridRow(*w, w->Row(), true);
    };
}

// The general options' refresh of the selected fixes after the variation setting changed.
void JoinOptionsDialog(Main& main, DesignWindows& windows) {
    // These hooks are asked by kind, not for the active window, so the options dialog can go
    // through the design windows one by one.
    DesignFixHooks& hooks = main.OptionsHooks().DesignFixes;
    // A window is handed its ChartEnv at construction, so changed settings have to be passed to it
    // anew.
    hooks.TakeSettings = [&main, &windows](int kind) {
        if (DesignWindowBase* w = windows.Window(kind)) w->TakeEnv(MakeChartEnv(main.State()));
    };
    hooks.SelectedFix = [&windows](int kind) -> std::optional<DesignFixView> {
        DesignWindowBase* w = windows.Window(kind);
        // A hidden window has no fix to refresh, though it still has its slot.
        if (!w || !w->isVisible()) return std::nullopt;
        const int32_t seg = SegmentOfRow(w->ChartOf(), w->RowIndex(), w->Row());
        return DesignFixView{w->Row(), seg, PoolAt(w->ChartOf().Segments, seg).SegmentType,
                             w->Controls().Tab};
    };
    // Tab 1 is the navaid tab: its radial and distance texts are written again.
    hooks.ShowFixAnew = [&windows](int kind, bool refreshTab) {
        if (DesignWindowBase* w = windows.Window(kind)) ShowFixAnew(*w, refreshTab);
    };
    hooks.RefreshInterceptRadial = [&windows](int kind, int32_t row) {
        if (DesignWindowBase* w = windows.Window(kind)) ShowInterceptRadial(*w, row);
    };
}

}  // namespace

std::unique_ptr<DesignWindows> InstallDesignWindows(Main& main,
                                                    std::shared_ptr<ChartNavaid> picked) {
    auto owner = std::make_unique<DesignWindows>(main);
    // Returning the owner moves only the unique_ptr, not the object, so this reference stays valid
    // in the callbacks for as long as the caller keeps the owner.
    DesignWindows& windows = *owner;
    for (const DesignWindowTargetEntry& e : kDesignWindowTargets)
        main.SetMenuTarget(e.Target, [&windows, kind = e.Kind] { windows.Open(kind); });
    // A chart opened in the chart file dialog shows in the window of its kind; closing with
    // Yes saves through the chart store's command.
    ChartFileWiring& wiring = windows.FileWiring();
    // Set before the wiring is handed to the commands and the opener below, so that both get it
    // complete.
    wiring.ShowLoadedChart = [&windows](int kind) { windows.Open(kind); };
    InstallChartFileCommands(main, wiring);
    const ChartFileDialogOpener opener = MakeChartFileDialogOpener(main, wiring);
    // The opener is copied into the command. The number returned here is what
    // DesignWindows::SaveChartCommand passes on to its caller.
    windows.SetSaveCommand([&main, opener](Chart& chart) {
        MainState& s = main.State();
        return vp::SaveChartCommand(chart, s.Store, s.Design, FillChartHeaderFn(FillChartHeader),
                                    opener);
    });
    // The flight-plan window joins the shutdown here too once it exists.
    main.SetShutdownWindows(nullptr, &windows);
    main.SetAfterChartSaved([&windows](int kind, bool saved) {
        DesignWindowBase* w = windows.Window(kind);
        if (!w) return;
        // The caption is built again because a save can change what it names; ControlsChanged then
        // carries it to the window. The file menus are updated after a failed save as well.
        w->Controls().Caption =
            DesignWindowCaption(w->ChartOf(), kChartKindNames[static_cast<size_t>(kind)]);
        w->ControlsChanged();
        // A save that failed stored nothing: the refused letters stay named.
        if (saved) TextsStored(*w);
        UpdateChartFileMenus(windows, kind);
    });
    // While an approach is designed the map shows only the approach chart's own ILS.
    main.Renderer().Hooks().ApproachChartIls = [&main]() -> const Table1<IlsRecord>* {
        // Asked anew at each call, so the answer follows the chart. It is a pointer into the
        // design state, not a copy, and null when the approach chart has no ILS.
        const Chart& approach = main.State().Design.ChartDesigns[kChartApproach];
        return approach.ApproachIls > 0 ? &approach.ApproachIlsRecords : nullptr;
    };
    RegisterPopUpTargets(main, windows, std::move(picked));
    JoinMapMouse(main, windows);
    JoinOptionsDialog(main, windows);
    return owner;
}

}  // namespace vp
