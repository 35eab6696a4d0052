// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/scenery_area_windows.h"

#include <QPointer>

#include "mainwindow/map/map_geometry.h"
#include "mainwindow/map/map_labels.h"
#include "mainwindow/services/place_dialog.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/paths.h"
#include "platform/ui/screen_fit.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/exclusion_editor_window.h"
#include "scenery/ui/quick_finder_window.h"
#include "scenery/ui/surface_editor_window.h"

namespace vp {
namespace {

// Connects the scenery entries of the main window's menu to their windows and lets those windows
// act on the map. InstallSceneryAreaWindows makes one SceneryAreaWindows object, and the menu
// callbacks call into it. The area editor runs modally; the finder, surface and exclusion windows
// are modeless, and a second request raises the open one instead of building another. They reach
// the map through MainMapHost, which stores a change in MainState first and then has the main
// window apply it. On a repaint the renderer's hook draws the boxes selected in the finder.
class MainMapHost : public SceneryMapHost {
  public:
    explicit MainMapHost(Main& main) : main_(main), state_(main.State()) {}

    bool SelectionRectShown() const override { return state_.Figures.SelectionRectShown; }
    ViewRect MapSelection() const override { return state_.MapSelection; }
    bool DateLineMode() const override { return state_.DateLineMode; }
    double ZoomFactor() const override { return state_.View.ZoomFactor; }
    // Until the map exists the answer is a default ViewRect, so callers need no check of their
    // own.
    ViewRect MapViewRect() const override {
        return main_.Map() ? GetMapViewRect(main_.Map()->Canvas()) : ViewRect{};
    }
    bool DegreesAndMinutes() const override {
        return state_.Core.Settings.Various.LatLonMinDegree != 0;
    }
    void SetStatusText(const std::string& text) override { main_.SetStatusText(text); }
    // The style is synchronised before the refresh, so that the redraw already uses the changed
    // state.
    void RepaintMap() override {
        state_.SyncMapStyle();
        main_.RefreshMap();
    }
    void DrawMap() override { main_.DrawMap(); }
    // ApplyMapView takes no arguments and works from the state, so both coordinates must be stored
    // before the call.
    void CenterMap(float lon, float lat) override {
        state_.View.MapCentreLon = lon;
        state_.View.MapCentreLat = lat;
        main_.ApplyMapView();
    }
    // The fit depends on the canvas size, so without a map the request is dropped and the view
    // stays as it was.
    void FitMap(const ViewRect& rect) override {
        if (!main_.Map()) return;
        ViewRect r = rect;
        FitViewToRect(state_.View, r, main_.Map()->Canvas().Width(),
                      main_.Map()->Canvas().Height());
        main_.ApplyMapView();
    }
    void SetZoomFactor(double zoomFactor) override {
        state_.View.ZoomFactor = zoomFactor;
        main_.ApplyMapView();
    }
    // The menu rules decide Zoom In from the zoom itself.
    void SetZoomInAllowed(bool) override { main_.ApplyMenuStates(); }
    void SetSurfaceEditorOpen(bool open) override {
        state_.Conditions.SurfaceEditorOpen = open;
        main_.ApplyMenuStates();
    }
    void SetEditedSurfaceIndex(int32_t index) override { state_.EditedSurfaceIndex = index; }
    // Unlike the surface editor's switch, this one also synchronises the map style, and it does so
    // after the flag is set so that the style sees the new value.
    void SetExclusionEditorOpen(bool open) override {
        state_.Conditions.ExclusionEditorOpen = open;
        state_.SyncMapStyle();
        main_.ApplyMenuStates();
    }
    void SetSelectedExclusion(int32_t index) override { state_.SelectedExclusion = index; }
    // The answers come back through choice and flags, which the callback captures by reference;
    // they must stay alive until the work has run.
    void AskSaveScan(SaveScanChoice& choice, SaveScanFlags& flags) override {
        main_.WithSceneryLoad(
            [&](SceneryLoadContext& c) { c.window.ShowSaveScanDialog(choice, flags); });
    }
    void WithSceneryLoad(const std::function<void(SceneryLoadContext&)>& work) override {
        main_.WithSceneryLoad(work);
    }

  private:
    Main& main_;
    MainState& state_;
};

// Owns the host and remembers the modeless windows, for the life of the main window.
class SceneryAreaWindows : public QObject {
  public:
    explicit SceneryAreaWindows(Main& main) : QObject(&main), main_(main), host_(main) {}

    // Differs from EditArea only in clearing the index first, so an area picked earlier is not
    // opened.
    void CreateArea() {
        main_.Core().EditedAreaIndex = 0;
        EditArea();
    }
    void EditArea() {
        CoreState& core = main_.Core();
        AreaEditorSettings settings{SceneryFolder(), core.Settings.Options.BglFilePattern,
                                    core.PreferredSimulator};
        {
            // The inner block destroys the editor before the index is reset and the menus are
            // updated. The index is read here, so a caller that wants a certain area must set it
            // before calling EditArea.
            SelBglForm editor(NativePath(core.HomeFolder), main_.State().Areas, settings,
                              &main_.State().Finder, core.EditedAreaIndex, &main_);
            PlaceDialog(&main_, &editor, kPlaceCentreOnOwner, kNoDesignCascade);
            editor.exec();
        }
        // Back to 0 however the editor was closed, so the choice does not carry over to a later
        // run.
        core.EditedAreaIndex = 0;
        main_.ApplyMenuStates();
    }
    void QuickFinder() {
        // A QPointer turns null when its window is deleted, so a set pointer means that the finder
        // still exists.
        if (finder_) {
            BringToFront(finder_);
            return;
        }
        CoreState& core = main_.Core();
        finder_ = new FShowBGLCoverage(main_.State().Finder, host_, SceneryFolder(),
                                       core.Settings.Options.BglFilePattern, &main_);
        // Closing deletes the window and thereby clears finder_. Without this attribute a close
        // would merely hide it, and the next request would find the old window instead of building
        // a new one.
        finder_->setAttribute(Qt::WA_DeleteOnClose);
        // Placed before it is shown, so that it does not appear elsewhere first and then jump.
        PlaceDialog(&main_, finder_, kPlaceBesideOwner, kNoDesignCascade);
        finder_->show();
    }
    void EditSurfaces() {
        if (surfaces_) {
            BringToFront(surfaces_);
            return;
        }
        MainState& s = main_.State();
        surfaces_ = new FSrfcEdit(host_, NativePath(s.Core.HomeFolder), s.Areas, s.Scenery, s.Scan,
                                  s.Core.Settings.Scan.KeepFlags, &main_);
        surfaces_->setAttribute(Qt::WA_DeleteOnClose);
        PlaceDialog(&main_, surfaces_, kPlaceTopLeft, kNoDesignCascade);
        surfaces_->show();
    }
    void EditExclusions() {
        if (exclusions_) {
            BringToFront(exclusions_);
            return;
        }
        MainState& s = main_.State();
        exclusions_ = new FExclEdit(host_, s.Areas, s.Scenery, &main_);
        exclusions_->setAttribute(Qt::WA_DeleteOnClose);
        // The exclusion window hands its add dialog over to be placed and run here; exec returns
        // once that dialog is closed. The callback is set before the window is shown, so it is
        // ready for the first use.
        exclusions_->seams.RunAddDialog = [this](FExclAdd& dialog) {
            PlaceDialog(&main_, &dialog, kPlaceScreenCentre, kNoDesignCascade);
            dialog.exec();
        };
        PlaceDialog(&main_, exclusions_, kPlaceTopLeft, kNoDesignCascade);
        exclusions_->show();
    }
    // Runs during a map repaint and asks the finder for its selection each time, so a changed
    // selection shows with the next repaint. Without a finder window nothing is drawn.
    void DrawCoverage(Canvas& pane) const {
        if (!finder_) return;
        DrawSelectedCoverage(pane, main_.State().Finder, finder_->SelectedCoverage());
    }

  private:
    // The windows browse the file system: the folder as this system names it.
    std::string SceneryFolder() const { return NativePath(main_.Core().SceneryFolder).string(); }

    Main& main_;
    MainMapHost host_;
    // These windows delete themselves on closing, so plain pointers would be left dangling.
    QPointer<FShowBGLCoverage> finder_;
    QPointer<FSrfcEdit> surfaces_;
    QPointer<FExclEdit> exclusions_;
};

}  // namespace

// Draws one box per record in list order, later ones over earlier ones. The shared open flag is
// tested here as well, so records passed while it is off draw nothing.
void DrawSelectedCoverage(Canvas& pane, const QuickFinderShared& finder,
                          const std::vector<CoverageRecord>& selected) {
    if (!finder.QuickFinderOpen) return;
    for (const CoverageRecord& r : selected)
        DrawCoverageBox(pane, r.FileName, r.South, r.North, r.West, r.East);
}

void InstallSceneryAreaWindows(Main& main) {
    // The main window is the QObject parent and deletes this object, so the callbacks below can
    // hold a plain pointer to it.
    auto* windows = new SceneryAreaWindows(main);
    main.SetMenuTarget("MnuSceneryCreateArea", [windows] { windows->CreateArea(); });
    main.SetMenuTarget(MainTarget::SelBglForm, [windows] { windows->EditArea(); });
    main.SetMenuTarget("MnuSceneryBGLCoverage", [windows] { windows->QuickFinder(); });
    main.SetMenuTarget("MnuSceneryEditSurfaces", [windows] { windows->EditSurfaces(); });
    main.SetMenuTarget("MnuSceneryEditExclusions", [windows] { windows->EditExclusions(); });
    main.Renderer().Hooks().DrawSelectedCoverage = [windows](Canvas& pane) {
        windows->DrawCoverage(pane);
    };
}

}  // namespace vp
