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

constexpr double kSecondsFromZoom = 512;

template <typename F, typename... A>
void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

MapMouse::MapMouse(MainState& state, MapRenderer& renderer, Canvas& pane, MapMouseWindow window)
    : state_(state), renderer_(renderer), pane_(pane), window_(std::move(window)) {}

Colour MapMouse::FigureColour() const {
    return state_.Style.Fixed.FixHandleColor;
}

bool MapMouse::Checked(const char* item) const {
    return state_.Menus.Checked(item);
}

bool MapMouse::Releasing() const {
    return link_.Releasing && link_.Releasing();
}

bool MapMouse::WeatherMapShown() const {
    return Checked("MnuViewShowWX");
}

int32_t MapMouse::WeatherTip(float x, float y, bool show) {
    if (!WeatherMapShown() || !weather_.WeatherTip) return -1;
    const float limit = MmToGroundMetres(pane_, 1, state_.View.MapCosLat);
    return weather_.WeatherTip(x, y, limit, show);
}

void MapMouse::DrawBand() {
    DrawZoomRect(pane_, state_.MapSelection, FigureColour());
}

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
    if (setPlaneState_ > 0) {
        if (!Releasing()) SetPlanePress(button, x, y);
        return;
    }
    if (button & kLeftButton) {
        WeatherTip(x, y, true);
        MapFigureFlags& f = state_.Figures;
        if (f.SelectionRectShown) {
            f.SelectionRectShown = false;
            DrawBand();
        }
        frozen_ = false;
        if (f.MeasureLineShown) {
            DrawMeasureLine();
            f.MeasureLineShown = false;
            Call(window_.SetStatusText, std::string());
        }
        state_.MapSelection = ViewRect{x, y, x, y};
        Call(window_.ApplyMenuStates);
        if (CurrentMouseMode(state_.Buttons) == MouseMode::SelectFix &&
            state_.Design.Selection.Kind > 0)
            FixPick(x, y);
        return;
    }
    if (button & kRightButton) {
        if (window_.MainVisible && !window_.MainVisible()) {
            Call(window_.ShowTrackingMenu);
            return;
        }
        PreparePopUp(x, y);
        std::string chosen;
        if (window_.ShowPopUp) chosen = window_.ShowPopUp(menu_);
        if (!chosen.empty()) RunPopUpItem(chosen);
        popUpPosition_ = GeoPoint{kNoPopUp, kNoPopUp};
    }
}

void MapMouse::SetPlanePress(int button, float x, float y) {
    const bool trackPlane = Checked("MnuTrackPlane");
    if (!(button & kLeftButton)) {
        CancelSetPlane();
        return;
    }
    if (!link_.ConnectSimulator) return;
    const std::optional<float> heading = link_.ConnectSimulator();
    if (!heading) return;
    setPlanePoint_ = GeoPoint{x, y};
    setPlaneHeading_ = *heading;
    setPlaneState_ = 2;
    Call(window_.SetPointer, 0);
    Call(link_.DrawPlaneSymbol, setPlanePoint_, setPlaneHeading_, trackPlane);
}

void MapMouse::BeginSetPlane(int savedPointer) {
    savedPointer_ = savedPointer;
    setPlaneState_ = 1;
}

void MapMouse::CancelSetPlane() {
    if (setPlaneState_ == 0) return;
    const bool trackPlane = Checked("MnuTrackPlane");
    if (setPlaneState_ >= 2 || trackPlane) Call(link_.DrawPlaneOnMap, trackPlane);
    Call(link_.ReleaseSimulatorLink);
    EndSetPlane();
}

void MapMouse::EndSetPlane() {
    Call(window_.SetTrackTimer, Checked("MnuTrackPlane") || Checked("MnuTrackRoute"));
    setPlaneState_ = 0;
    Call(window_.SetPointer, savedPointer_);
}

void MapMouse::FixPick(float x, float y) {
    const int rows = design_.RowCount ? design_.RowCount() : 0;
    int best = 0;
    float bestD = 0;
    for (int row = 1; row <= rows; ++row) {
        // Rows without a segment or a placed fix cannot be picked.
        const std::optional<GeoPoint> fix = design_.RowFix ? design_.RowFix(row) : std::nullopt;
        if (!fix || fix->Lon >= kNoPosition || fix->Lat >= kNoPosition) continue;
        const float d = RhumbDistance(x, y, fix->Lon, fix->Lat);
        if (best == 0 || d < bestD) {
            best = row;
            bestD = d;
        }
    }
    const float limit = MmToGroundMetres(pane_, kFixPickMm, state_.View.MapCosLat);
    if (best > 0 && limit > bestD) {
        fixDragArmed_ = design_.SelectRow ? design_.SelectRow(best) : false;
    } else {
        fixDragArmed_ = false;
    }
}

// ---- Move ----

void MapMouse::MouseMove(int button, int shift, float rawX, float rawY) {
    const double left = pane_.ScaleLeft(), right = left + pane_.ScaleWidth();
    const double top = pane_.ScaleTop(), bottom = top + pane_.ScaleHeight();
    const float x =
        static_cast<float>(std::clamp<double>(rawX, std::min(left, right), std::max(left, right)));
    const float y =
        static_cast<float>(std::clamp<double>(rawY, std::min(top, bottom), std::max(top, bottom)));
    if (dragging_) {
        const bool inside = x == rawX && y == rawY;
        if (inside != dragInside_) {
            DragOver(rawX, rawY, inside ? 0 : 1);
            dragInside_ = inside;
        } else if (inside) {
            DragOver(rawX, rawY, 2);
        }
        return;
    }
    Call(window_.ShowCursorPosition, x, y);
    if (setPlaneState_ > 0) {
        // Only a placed aircraft turns; before that there is no symbol and no link.
        if (setPlaneState_ >= 2 && (button & kLeftButton) && !Releasing()) {
            setPlaneCursor_ = GeoPoint{x, y};
            const ViewRect r{setPlaneCursor_.Lon, setPlaneCursor_.Lat, setPlanePoint_.Lon,
                             setPlanePoint_.Lat};
            if (Diagonal(r) > kPlaneHeadingThresholdTwips) {
                setPlaneHeading_ = RhumbCourse(setPlanePoint_.Lon, setPlanePoint_.Lat, x, y);
                Call(link_.DrawPlaneSymbol, setPlanePoint_, setPlaneHeading_, true);
                setPlaneState_ = 3;
            }
        }
        return;
    }
    if (!(button & kLeftButton)) return;
    switch (CurrentMouseMode(state_.Buttons)) {
        case MouseMode::SelectRegion:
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
    if (f.SelectionRectShown) {
        DrawBand();
        sel.X2 = x, sel.Y2 = y;
        DrawBand();
        Call(window_.ApplyMenuStates);
        return;
    }
    sel.X2 = x, sel.Y2 = y;
    if (Diagonal(sel) <= kBandThresholdTwips) return;
    Call(window_.HideWeatherTip);
    DrawBand();
    f.SelectionRectShown = true;
    Call(window_.ApplyMenuStates);
    Call(window_.SetStatusText, "(" + PointText(sel.X1, sel.Y1, ", ") + ")");
}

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
        Call(window_.HideWeatherTip);
        DrawMeasureLine();
        f.MeasureLineShown = true;
    }
    Call(window_.SetStatusText, ShowMeasureText(sel, shift, state_.MagVar));
}

void MapMouse::FixDragMove(float x, float y) {
    ViewRect& sel = state_.MapSelection;
    sel.X2 = x, sel.Y2 = y;
    if (Diagonal(sel) > kFixDragThresholdTwips) StartFixDrag(x, y);
}

void MapMouse::StartFixDrag(float x, float y) {
    fixDragPosition_ = GeoPoint{x, y};
    dragSavedFix_ = design_.DragStart ? design_.DragStart() : GeoPoint{x, y};
    fixDragArmed_ = false;
    dragging_ = true;
    dragInside_ = true;
    pointer_ = previousPointer_ = GeoPoint{x, y};
    DragOver(x, y, 0);
}

// ---- Drag over and drop ----

void MapMouse::DragOver(float x, float y, int dragState) {
    Call(window_.ShowCursorPosition, x, y);
    if (CurrentMouseMode(state_.Buttons) != MouseMode::SelectFix ||
        state_.Design.ActiveDesignKind == 0)
        return;
    const bool navaidTab = design_.NavaidTabShown && design_.NavaidTabShown();
    pointer_ = GeoPoint{x, y};
    switch (dragState) {
        case 0:
            if (!navaidTab) Call(design_.DrawReferenceLines);
            Call(window_.SetFixDragPointer, FixDragPointer::OverMap);
            Call(design_.SnapFix, x, y);
            break;
        case 2:
            Call(design_.SnapFix, x, y);
            Call(design_.DrawDragFeedback, fixDragPosition_, previousPointer_);
            break;
        case 1:
            // The fix goes back through MoveFix, so its courses and the grid follow it, and
            // then the saved record replaces what the move wrote.
            Call(design_.MoveFix, dragSavedFix_.Lon, dragSavedFix_.Lat);
            Call(design_.RestoreWaypoint);
            if (!navaidTab) Call(design_.DrawReferenceLines);
            Call(window_.SetFixDragPointer, FixDragPointer::OffMap);
            Call(design_.DrawDragFeedback, fixDragPosition_, previousPointer_);
            previousPointer_ = pointer_;
            return;
        default:
            previousPointer_ = pointer_;
            return;
    }
    Call(design_.DrawDragFeedback, GeoPoint{x, y}, pointer_);
    fixDragPosition_ = GeoPoint{x, y};
    Call(design_.MoveFix, x, y);
    previousPointer_ = pointer_;
}

void MapMouse::DragDrop(float x, float y) {
    dragging_ = false;
    Call(window_.SetFixDragPointer, FixDragPointer::Ended);
    if (CurrentMouseMode(state_.Buttons) != MouseMode::SelectFix ||
        state_.Design.ActiveDesignKind == 0)
        return;
    const bool navaidTab = design_.NavaidTabShown && design_.NavaidTabShown();
    if (!navaidTab) Call(design_.DrawReferenceLines);
    Call(design_.SnapFix, x, y);
    Call(design_.StoreFix, x, y);
    Call(design_.MoveFix, x, y);
    Call(design_.AfterDrop);
    Call(window_.RefreshMap);
}

void MapMouse::EndFixDrag(float x, float y, bool inside) {
    if (inside) {
        DragDrop(x, y);
        return;
    }
    dragging_ = false;  // dropped elsewhere: the fix was put back on leaving
    Call(window_.SetFixDragPointer, FixDragPointer::Ended);
}

// ---- Release and double click ----

void MapMouse::MouseUp(int button, int shift, float x, float y) {
    (void)shift;
    if (setPlaneState_ > 0) {
        if ((button & kLeftButton) && setPlaneState_ >= 2 && !Releasing())
            Call(link_.PlacePlane, setPlanePoint_, setPlaneHeading_);
        return;
    }
    if (!(button & kLeftButton)) return;
    if (dragging_) EndFixDrag(x, y, dragInside_);
    frozen_ = true;
}

void MapMouse::DoubleClick() {
    const ViewRect& sel = state_.MapSelection;
    state_.View.MapCentreLon = sel.X1;
    state_.View.MapCentreLat = sel.Y1;
    state_.Figures.SelectionRectShown = false;
    state_.Figures.MeasureLineShown = false;
    Call(window_.ApplyMapView);
    Call(window_.SetStatusText, "Center is at " + PointText(sel.X1, sel.Y1, " / "));
}

bool MapMouse::ZoomToBand() {
    if (!state_.Figures.SelectionRectShown) return false;
    // Erased in the colour it was drawn in, so no trace is left.
    DrawBand();
    state_.Figures.SelectionRectShown = false;
    FitViewToRect(state_.View, state_.MapSelection, pane_.Width(), pane_.Height());
    return true;
}

void MapMouse::FiguresRemoved() {
    const bool measured = state_.Figures.MeasureLineShown;
    state_.ClearFigureFlags();
    if (measured) Call(window_.SetStatusText, std::string());
}

// ---- Pop-up ----

void MapMouse::PreparePopUp(float x, float y) {
    const int32_t station = WeatherTip(x, y, false);
    popUpPosition_ = GeoPoint{x, y};
    const int kind = state_.Design.ActiveDesignKind;
    const bool design = kind != 0;
    popUp_ = PopUpObject{};
    if (picker_)
        popUp_ = picker_(x, y, MmToGroundMetres(pane_, kObjectPickMm, state_.View.MapCosLat), kind);
    const bool found = popUp_.Id >= 1;

    menu_.Item(kPopUpSetNewRef).Enabled = false;
    menu_.Item(kPopUpToChart).Enabled = false;
    menu_.Item(kPopUpSetFixPosition).Enabled = false;

    const bool weather =
        WeatherMapShown() && weather_.PlanWeatherTabShown && weather_.PlanWeatherTabShown();
    if (weather) {
        std::string text = "GLOBAL";
        popUpWxStation_ = 1;
        if (station >= 1) {
            popUpWxStation_ = station;
            text = weather_.StationIcao ? weather_.StationIcao(station) : std::string();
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
            menu_.Item(kPopUpToChart).Enabled = fits && on(design_.InsertEnabled);
            menu_.Item(kPopUpSetFixPosition).Enabled = fits && on(design_.SelectedRowEditable);
        }
    }
    head.Enabled = found;
    menu_.Item(kPopUpInsertFix).Enabled =
        design && design_.InsertEnabled && design_.InsertEnabled();
    menu_.Item(kPopUpDeleteFix).Enabled =
        design && design_.DeleteEnabled && design_.DeleteEnabled();
}

void MapMouse::RunPopUpItem(const std::string& item) {
    if (item == kPopUpHeadline) {
        if (popUp_.Id > 0)
            Call(window_.StartShowNavaid, popUpPosition_.Lon, popUpPosition_.Lat, popUp_.Id);
    } else if (item == kPopUpTopWindow) {
        PopUpItem& top = menu_.Item(kPopUpTopWindow);
        Call(window_.SetTopMost, !top.Checked);
        top.Checked = !top.Checked;
    } else if (window_.RunTarget) {
        // The design items and the weather item belong to their windows.
        window_.RunTarget(item);
    }
}

}  // namespace vp
