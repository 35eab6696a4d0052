// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_mouse.h"

#include <algorithm>

#include "core/text/text_formats.h"
#include "mainwindow/map/map_measure.h"
#include "mainwindow/map/map_painters.h"
#include "mainwindow/map/map_pick_radius.h"
#include "mainwindow/toolbar/mouse_modes.h"

namespace vp {

namespace {

// Turns mouse events on the map pane into zoom bands, measuring lines, fix drags, aircraft placing
// and the pop-up menu. A press starts an action and stores its point in MapSelection, moves extend
// it, and the release ends it; while an aircraft is being placed, that takes the events first.
// Band and measuring line are reversible: drawing one again with the same selection erases it, so
// MapSelection may change only after the shown figure has been erased, and the flags in Figures
// must match the screen. Everything outside the pane is reached through hooks in seams_, and Call
// skips an empty one.
template <typename F, typename... A>
void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

// Only the window hooks are set here. The link, weather, design and picker hooks may still be
// empty, so their uses must keep testing for that.
MapMouse::MapMouse(MainState& state, MapRenderer& renderer, Canvas& pane, MapMouseWindow window)
    : state_(state), renderer_(renderer), pane_(pane) {
    seams_.Window = std::move(window);
}

Colour MapMouse::FigureColour() const {
    return state_.Style.Fixed.FixHandleColor;
}

bool MapMouse::Checked(const char* item) const {
    return state_.Menus.Checked(item);
}

bool MapMouse::Releasing() const {
    return seams_.Link.Releasing && seams_.Link.Releasing();
}

bool MapMouse::WeatherMapShown() const {
    return Checked("MnuViewShowWX");
}

// Returns -1 when the weather map is off or no hook is set. The search radius is 1 mm on the pane,
// converted to metres on the ground. A left press asks for the tip to be shown, while the pop-up
// only wants the station.
int32_t MapMouse::WeatherTip(float x, float y, bool show) {
    if (!WeatherMapShown() || !seams_.Weather.WeatherTip) return -1;
    const float limit = MmToGroundMetres(pane_, 1, state_.View.MapCosLat);
    return seams_.Weather.WeatherTip(x, y, limit, show);
}

// Draws or erases, depending on whether the same band is already on the pane. The caller keeps
// SelectionRectShown in step.
void MapMouse::DrawBand() {
    DrawZoomRect(pane_, state_.MapSelection, FigureColour());
}

// Works as a toggle like DrawBand, so erasing needs the same selection, colour and scale as the
// drawing did.
void MapMouse::DrawMeasureLine() {
    MapDrawContext ctx = renderer_.Context(pane_);
    DrawRouteLine(ctx, state_.MapSelection, FigureColour(), 2, DrawStyle::Solid);
}

float MapMouse::Diagonal(const ViewRect& r) const {
    return RectDiagonalOnScreen(pane_, r);
}

std::string MapMouse::PointText(float lon, float lat, const char* separator) const {
    const int16_t seconds = state_.View.ZoomFactor >= kSecondsFromZoom ? 1 : 0;
    const bool dm = state_.Core.Settings.Various.LatLonMinDegree != 0;
    return FormatLon(lon, seconds, dm) + separator + FormatLat(lat, seconds, dm);
}

// ---- Press ----

void MapMouse::MouseDown(int button, int shift, float x, float y) {
    (void)shift;
    // While placing is under way no press reaches the map's own actions, and presses are ignored
    // during the release of the link.
    if (setPlaneState_ > 0) {
        if (!Releasing()) SetPlanePress(button, x, y);
        return;
    }
    if (button & kLeftButton) {
        WeatherTip(x, y, true);
        MapFigureFlags& f = state_.Figures;
        // Old figures are erased before MapSelection is overwritten below; afterwards their
        // coordinates would be lost and a trace would stay on the pane.
        if (f.SelectionRectShown) {
            f.SelectionRectShown = false;
            DrawBand();
        }
        frozen_ = false;
        if (f.MeasureLineShown) {
            DrawMeasureLine();
            f.MeasureLineShown = false;
            Call(seams_.Window.SetStatusText, std::string());
        }
        // The selection starts with no extent, so the move handlers can measure how far the
        // pointer has gone from the press.
        state_.MapSelection = ViewRect{x, y, x, y};
        Call(seams_.Window.ApplyMenuStates);
        if (CurrentMouseMode(state_.Buttons) == MouseMode::SelectFix &&
            state_.Design.Selection.Kind > 0)
            FixPick(x, y);
        return;
    }
    if (button & kRightButton) {
        // With the main window hidden, the tracking menu replaces the map's pop-up.
        if (seams_.Window.MainVisible && !seams_.Window.MainVisible()) {
            Call(seams_.Window.ShowTrackingMenu);
            return;
        }
        PreparePopUp(x, y);
        std::string chosen;
        if (seams_.Window.ShowPopUp) chosen = seams_.Window.ShowPopUp(menu_);
        if (!chosen.empty()) RunPopUpItem(chosen);
        // The position is cleared only after the chosen item has run, since the headline item
        // reads it.
        popUpPosition_ = GeoPoint{kNoPopUp, kNoPopUp};
    }
}

// Any press without the left button cancels the placing. If the simulator gives no heading, the
// state stays as it was and the user can press again.
void MapMouse::SetPlanePress(int button, float x, float y) {
    const bool trackPlane = Checked("MnuTrackPlane");
    if (!(button & kLeftButton)) {
        CancelSetPlane();
        return;
    }
    if (!seams_.Link.ConnectSimulator) return;
    const std::optional<float> heading = seams_.Link.ConnectSimulator();
    if (!heading) return;
    setPlanePoint_ = GeoPoint{x, y};
    setPlaneHeading_ = *heading;
    setPlaneState_ = 2;
    Call(seams_.Window.SetPointer, 0);
    Call(seams_.Link.DrawPlaneSymbol, setPlanePoint_, setPlaneHeading_, trackPlane);
}

// State 1 waits for a press, 2 means the aircraft has been placed, and 3 that its heading has been
// turned by dragging. 0 means no placing.
void MapMouse::BeginSetPlane(int savedPointer) {
    savedPointer_ = savedPointer;
    setPlaneState_ = 1;
}

void MapMouse::CancelSetPlane() {
    if (setPlaneState_ == 0) return;
    const bool trackPlane = Checked("MnuTrackPlane");
    // In state 1 no symbol has been drawn yet, so a redraw is needed only when the aircraft is
    // being tracked.
    if (setPlaneState_ >= 2 || trackPlane) Call(seams_.Link.DrawPlaneOnMap, trackPlane);
    Call(seams_.Link.ReleaseSimulatorLink);
    EndSetPlane();
}

// Sets the tracking timer according to the two tracking menu items and gives back the pointer
// saved by BeginSetPlane.
void MapMouse::EndSetPlane() {
    Call(seams_.Window.SetTrackTimer, Checked("MnuTrackPlane") || Checked("MnuTrackRoute"));
    setPlaneState_ = 0;
    Call(seams_.Window.SetPointer, savedPointer_);
}

// Selects the row whose fix is nearest to the press and arms the drag. The drag itself starts only
// in FixDragMove, after enough movement.
void MapMouse::FixPick(float x, float y) {
    const int rows = seams_.Design.RowCount ? seams_.Design.RowCount() : 0;
    int best = 0;
    float bestD = 0;
    for (int row = 1; row <= rows; ++row) {
        // Rows without a segment or a placed fix cannot be picked.
        const std::optional<GeoPoint> fix =
            seams_.Design.RowFix ? seams_.Design.RowFix(row) : std::nullopt;
        if (!fix || fix->Lon >= kNoPosition || fix->Lat >= kNoPosition) continue;
        const float d = RhumbDistance(x, y, fix->Lon, fix->Lat);
        // The strict comparison keeps the earlier row when two fixes are equally near.
        if (best == 0 || d < bestD) {
            best = row;
            bestD = d;
        }
    }
    const float limit = MmToGroundMetres(pane_, kFixPickMm, state_.View.MapCosLat);
    // A fix exactly at the limit is not picked. Even a picked one arms the drag only if SelectRow
    // accepts the row.
    if (best > 0 && limit > bestD) {
        fixDragArmed_ = seams_.Design.SelectRow ? seams_.Design.SelectRow(best) : false;
    } else {
        fixDragArmed_ = false;
    }
}

// ---- Move ----

void MapMouse::MouseMove(int button, int shift, float rawX, float rawY) {
    // The scale height may be negative, which makes the top the larger value; hence the ordered
    // bounds in the clamps below.
    const double left = pane_.ScaleLeft(), right = left + pane_.ScaleWidth();
    const double top = pane_.ScaleTop(), bottom = top + pane_.ScaleHeight();
    const float x =
        static_cast<float>(std::clamp<double>(rawX, std::min(left, right), std::max(left, right)));
    const float y =
        static_cast<float>(std::clamp<double>(rawY, std::min(top, bottom), std::max(top, bottom)));
    if (dragging_) {
        // Clamping changes the coordinates only when the pointer is off the pane, so equality
        // means inside. DragOver then gets 0 on entering, 1 on leaving and 2 while moving inside;
        // further moves outside are not reported.
        const bool inside = x == rawX && y == rawY;
        if (inside != dragInside_) {
            DragOver(rawX, rawY, inside ? 0 : 1);
            dragInside_ = inside;
        } else if (inside) {
            DragOver(rawX, rawY, 2);
        }
        return;
    }
    Call(seams_.Window.ShowCursorPosition, x, y);
    if (setPlaneState_ > 0) {
        // Only a placed aircraft turns; before that there is no symbol and no link.
        if (setPlaneState_ >= 2 && (button & kLeftButton) && !Releasing()) {
            setPlaneCursor_ = GeoPoint{x, y};
            const ViewRect r{setPlaneCursor_.Lon, setPlaneCursor_.Lat, setPlanePoint_.Lon,
                             setPlanePoint_.Lat};
            // Small movements are ignored, because a course taken over a few twips would jump
            // about.
            if (Diagonal(r) > kPlaneHeadingThresholdTwips) {
                setPlaneHeading_ = RhumbCourse(setPlanePoint_.Lon, setPlanePoint_.Lat, x, y);
                Call(seams_.Link.DrawPlaneSymbol, setPlanePoint_, setPlaneHeading_, true);
                setPlaneState_ = 3;
            }
        }
        return;
    }
    if (!(button & kLeftButton)) return;
    switch (CurrentMouseMode(state_.Buttons)) {
        case MouseMode::SelectRegion:
            // A left release freezes the band and the next left press frees it, so a finished band
            // keeps its shape.
            if (!frozen_) BandMove(x, y);
            break;
        case MouseMode::Measure:
            MeasureMove(shift, x, y);
            break;
        case MouseMode::SelectFix:
            if (state_.Design.ActiveDesignKind != 0 && fixDragArmed_) FixDragMove(x, y);
            break;
    }
}

void MapMouse::BandMove(float x, float y) {
    ViewRect& sel = state_.MapSelection;
    MapFigureFlags& f = state_.Figures;
    // The old band is erased with the old corner before the new corner is stored and drawn.
    // Swapping these steps would leave the old band on the pane.
    if (f.SelectionRectShown) {
        DrawBand();
        sel.X2 = x, sel.Y2 = y;
        DrawBand();
        Call(seams_.Window.ApplyMenuStates);
        return;
    }
    sel.X2 = x, sel.Y2 = y;
    // Until the pointer has moved far enough nothing is drawn and the flag stays off, so a plain
    // click leaves no band.
    if (Diagonal(sel) <= kBandThresholdTwips) return;
    Call(seams_.Window.HideWeatherTip);
    DrawBand();
    f.SelectionRectShown = true;
    Call(seams_.Window.ApplyMenuStates);
    Call(seams_.Window.SetStatusText, "(" + PointText(sel.X1, sel.Y1, ", ") + ")");
}

// Follows the same erase, change and draw order as BandMove, but renews the status text on each
// move, so pressing Shift or Ctrl takes effect with the next one.
void MapMouse::MeasureMove(int shift, float x, float y) {
    ViewRect& sel = state_.MapSelection;
    MapFigureFlags& f = state_.Figures;
    if (f.MeasureLineShown) {
        DrawMeasureLine();
        sel.X2 = x, sel.Y2 = y;
        DrawMeasureLine();
    } else {
        sel.X2 = x, sel.Y2 = y;
        if (Diagonal(sel) <= kBandThresholdTwips) return;
        Call(seams_.Window.HideWeatherTip);
        DrawMeasureLine();
        f.MeasureLineShown = true;
    }
    Call(seams_.Window.SetStatusText, ShowMeasureText(sel, shift, state_.MagVar));
}

// MapSelection serves here only to measure the distance from the press; no figure is drawn from
// it.
void MapMouse::FixDragMove(float x, float y) {
    ViewRect& sel = state_.MapSelection;
    sel.X2 = x, sel.Y2 = y;
    if (Diagonal(sel) > kFixDragThresholdTwips) StartFixDrag(x, y);
}

void MapMouse::StartFixDrag(float x, float y) {
    fixDragPosition_ = GeoPoint{x, y};
    // The position kept here is where DragOver puts the fix back when the pointer leaves the map.
    dragSavedFix_ = seams_.Design.DragStart ? seams_.Design.DragStart() : GeoPoint{x, y};
    // Disarmed so that another drag needs a new press on a fix. From now on dragging_ routes the
    // moves.
    fixDragArmed_ = false;
    dragging_ = true;
    dragInside_ = true;
    pointer_ = previousPointer_ = GeoPoint{x, y};
    DragOver(x, y, 0);
}

// ---- Drag over and drop ----

void MapMouse::DragOver(float x, float y, int dragState) {
    Call(seams_.Window.ShowCursorPosition, x, y);
    if (CurrentMouseMode(state_.Buttons) != MouseMode::SelectFix ||
        state_.Design.ActiveDesignKind == 0)
        return;
    const bool navaidTab = seams_.Design.NavaidTabShown && seams_.Design.NavaidTabShown();
    // Stored before SnapFix receives x and y. Call forwards them as lvalues, so pointer_ keeps the
    // raw cursor position even if the hook changes them.
    pointer_ = GeoPoint{x, y};
    switch (dragState) {
        case 0:
            // The reference lines are drawn on entering and again on leaving or dropping, so the
            // calls come in pairs.
            if (!navaidTab) Call(seams_.Design.DrawReferenceLines);
            Call(seams_.Window.SetFixDragPointer, FixDragPointer::OverMap);
            Call(seams_.Design.SnapFix, x, y);
            break;
        case 2:
            Call(seams_.Design.SnapFix, x, y);
            // Feedback is called with the positions of the previous event first, and with the new
            // ones after the switch.
            Call(seams_.Design.DrawDragFeedback, fixDragPosition_, previousPointer_);
            break;
        case 1:
            // The fix goes back through MoveFix, so its courses and the grid follow it, and
            // then the saved record replaces what the move wrote.
            Call(seams_.Design.MoveFix, dragSavedFix_.Lon, dragSavedFix_.Lat);
            Call(seams_.Design.RestoreWaypoint);
            if (!navaidTab) Call(seams_.Design.DrawReferenceLines);
            Call(seams_.Window.SetFixDragPointer, FixDragPointer::OffMap);
            Call(seams_.Design.DrawDragFeedback, fixDragPosition_, previousPointer_);
            previousPointer_ = pointer_;
            // Returns before the shared steps below, which would move the fix to the cursor
            // outside the map.
            return;
        default:
            previousPointer_ = pointer_;
            return;
    }
    Call(seams_.Design.DrawDragFeedback, GeoPoint{x, y}, pointer_);
    fixDragPosition_ = GeoPoint{x, y};
    Call(seams_.Design.MoveFix, x, y);
    previousPointer_ = pointer_;
}

// The drag flag is cleared before the mode test, so the drag ends even when the mode or the active
// design no longer allows a drop.
void MapMouse::DragDrop(float x, float y) {
    dragging_ = false;
    Call(seams_.Window.SetFixDragPointer, FixDragPointer::Ended);
    if (CurrentMouseMode(state_.Buttons) != MouseMode::SelectFix ||
        state_.Design.ActiveDesignKind == 0)
        return;
    const bool navaidTab = seams_.Design.NavaidTabShown && seams_.Design.NavaidTabShown();
    if (!navaidTab) Call(seams_.Design.DrawReferenceLines);
    Call(seams_.Design.SnapFix, x, y);
    Call(seams_.Design.MoveFix, x, y);  // the waypoint takes the drop's position
    Call(seams_.Design.AfterDrop);
    // The refresh comes last, so the map is repainted with the fix already moved and AfterDrop
    // done.
    Call(seams_.Window.RefreshMap);
}

void MapMouse::EndFixDrag(float x, float y, bool inside) {
    if (inside) {
        DragDrop(x, y);
        return;
    }
    dragging_ = false;  // dropped elsewhere: the fix was put back on leaving
    Call(seams_.Window.SetFixDragPointer, FixDragPointer::Ended);
}

// ---- Release and double click ----

void MapMouse::MouseUp(int button, int shift, float x, float y) {
    (void)shift;
    if (setPlaneState_ > 0) {
        // Needs a placed aircraft, so the release of a press that got no connection does nothing.
        if ((button & kLeftButton) && setPlaneState_ >= 2 && !Releasing())
            Call(seams_.Link.PlacePlane, setPlanePoint_, setPlaneHeading_);
        return;
    }
    if (!(button & kLeftButton)) return;
    // Whether the drop counts is decided by the last move event, not by the release position.
    if (dragging_) EndFixDrag(x, y, dragInside_);
    frozen_ = true;
}

void MapMouse::DoubleClick() {
    // The placing's presses take the aircraft's target, not the map's selection: the map stays.
    if (setPlaneState_ > 0) return;
    // The first corner is the point of the last left press, so the map is centred where the user
    // clicked.
    const ViewRect& sel = state_.MapSelection;
    state_.View.MapCentreLon = sel.X1;
    state_.View.MapCentreLat = sel.Y1;
    // The flags are cleared before the view is applied. A flag left on would make the next press
    // draw the figure instead of erasing it.
    state_.Figures.SelectionRectShown = false;
    state_.Figures.MeasureLineShown = false;
    Call(seams_.Window.ApplyMapView);
    Call(seams_.Window.SetStatusText, "Center is at " + PointText(sel.X1, sel.Y1, " / "));
}

// Returns false and leaves the view alone when no band is shown. Otherwise the band must be erased
// before FitViewToRect changes the view.
bool MapMouse::ZoomToBand() {
    if (!state_.Figures.SelectionRectShown) return false;
    // Erased in the colour it was drawn in, so no trace is left.
    DrawBand();
    state_.Figures.SelectionRectShown = false;
    FitViewToRect(state_.View, state_.MapSelection, pane_.Width(), pane_.Height());
    return true;
}

// For figures that are already gone from the pane: the flags are reset without drawing. The
// measuring flag is read first, because its status text has to go too.
void MapMouse::FiguresRemoved() {
    const bool measured = state_.Figures.MeasureLineShown;
    state_.ClearFigureFlags();
    if (measured) Call(seams_.Window.SetStatusText, std::string());
}

// ---- Pop-up ----

void MapMouse::PreparePopUp(float x, float y) {
    const int32_t station = WeatherTip(x, y, false);
    popUpPosition_ = GeoPoint{x, y};
    const int kind = state_.Design.ActiveDesignKind;
    const bool design = kind != 0;
    // Emptied first, so that without a picker the menu cannot refer to the object of an earlier
    // click.
    popUp_ = PopUpObject{};
    if (seams_.Picker)
        popUp_ = seams_.Picker(x, y, MmToGroundMetres(pane_, kObjectPickMm, state_.View.MapCosLat),
                               kind);
    const bool found = popUp_.Id >= 1;

    // These items start disabled and are enabled below only for a found object that fits the
    // active design, so no earlier state is carried over.
    menu_.Item(kPopUpSetNewRef).Enabled = false;
    menu_.Item(kPopUpToChart).Enabled = false;
    menu_.Item(kPopUpSetFixPosition).Enabled = false;

    const bool weather = WeatherMapShown() && seams_.Weather.PlanWeatherTabShown &&
                         seams_.Weather.PlanWeatherTabShown();
    if (weather) {
        std::string text = "GLOBAL";
        // Station 1 is the default under the caption GLOBAL; a station near the click replaces
        // both.
        popUpWxStation_ = 1;
        if (station >= 1) {
            popUpWxStation_ = station;
            text = seams_.Weather.StationIcao ? seams_.Weather.StationIcao(station) : std::string();
        }
        menu_.Item(kPopUpWxToFp).Caption = "Send " + text + " Weather to &FlightPlan";
    }
    menu_.Item(kPopUpWxToFp).Visible = weather;
    menu_.Item(kPopUpWxSeparator).Visible = weather;

    PopUpItem& head = menu_.Item(kPopUpHeadline);
    if (!found) {
        head.Caption = kNoNavaidFound;
    } else {
        head.Caption =
            "Show " + popUp_.KindText + " " + popUp_.Ident + " " + popUp_.Name + popUp_.RangeLabel;
        if (design) {
            const bool fits = popUp_.FitsActiveChart;
            auto on = [](const std::function<bool()>& f) { return f && f(); };
            menu_.Item(kPopUpSetNewRef).Enabled = fits;
            menu_.Item(kPopUpToChart).Enabled = fits && on(seams_.Design.InsertEnabled);
            menu_.Item(kPopUpSetFixPosition).Enabled =
                fits && on(seams_.Design.SelectedRowEditable);
        }
    }
    head.Enabled = found;
    // Unlike the reference and chart items, inserting and deleting do not depend on an object
    // being found under the click.
    menu_.Item(kPopUpInsertFix).Enabled =
        design && seams_.Design.InsertEnabled && seams_.Design.InsertEnabled();
    menu_.Item(kPopUpDeleteFix).Enabled =
        design && seams_.Design.DeleteEnabled && seams_.Design.DeleteEnabled();
}

void MapMouse::RunPopUpItem(const std::string& item) {
    if (item == kPopUpHeadline) {
        if (popUp_.Id > 0)
            Call(seams_.Window.StartShowNavaid, popUpPosition_.Lon, popUpPosition_.Lat, popUp_.Id);
    } else if (item == kPopUpTopWindow) {
        PopUpItem& top = menu_.Item(kPopUpTopWindow);
        // The new state is sent before the check mark changes, so both lines work from the same
        // old value.
        Call(seams_.Window.SetTopMost, !top.Checked);
        top.Checked = !top.Checked;
    } else if (seams_.Window.RunTarget) {
        // The design items and the weather item belong to their windows.
        seams_.Window.RunTarget(item);
    }
}

}  // namespace vp
