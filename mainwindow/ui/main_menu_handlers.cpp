// SPDX-License-Identifier: GPL-3.0-or-later
// Menu and tool-button dispatch of the main window. Items whose windows belong to other parts
// of the program run the target those parts register (SetMenuTarget) after their own checks.
#include <QSlider>

#include "core/ui/about_box.h"
#include "core/world/world_files.h"
#include "mainwindow/developer/dummy_charts.h"
#include "mainwindow/map/date_line_mode.h"
#include "mainwindow/map/map_painters.h"
#include "mainwindow/shell/main_commands.h"
#include "mainwindow/shell/map_picture.h"
#include "mainwindow/toolbar/design_mode_layers.h"
#include "mainwindow/toolbar/zoom_scale.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "mainwindow/ui/world_outline_window.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/painter_canvas.h"
#include "scenery/areas/load_scenery_area.h"
#include "scenery/ui/area_chooser_dialog.h"

namespace vp {

namespace {

// Routes clicks on menu items and tool buttons to the main window's actions. A menu name is looked
// up among the handlers, then the map layers, then the registered targets; a button key goes
// through its own chain of tests. The actions check what they need, change state_ and redraw, or
// pass control to a registered target. A layer's menu check and its button are both kept in state_
// and are changed together, before the menus and the map are brought up to date.
constexpr int kKindSid = 2;
constexpr int kKindEnRoute = 3;
constexpr int kKindStar = 4;
constexpr int kKindApproach = 5;

}  // namespace

// Built on the first call and then shared. The entries capture nothing and get the window as an
// argument, so the table is not tied to one window. The name is passed along for handlers that
// serve several items, such as MnuViewMapOrGrid_Click.
const std::map<std::string, Main::Handler>& Main::Handlers() {
    using M = Main;
    static const std::map<std::string, Handler> handlers = {
        {"MnuFileNewSID", [](M& m, const std::string&) { m.NewChart(kKindSid); }},
        {"MnuFileNewEnRoute", [](M& m, const std::string&) { m.NewChart(kKindEnRoute); }},
        {"MnuFileNewSTAR", [](M& m, const std::string&) { m.NewChart(kKindStar); }},
        {"MnuFileNewApp", [](M& m, const std::string&) { m.NewChart(kKindApproach); }},
        {"MnuFileOpenChart", [](M& m, const std::string&) { m.MnuFileOpenChart_Click(); }},
        {"MnuFileSave", [](M& m, const std::string&) { m.MnuFileSave_Click(); }},
        {"MnuFileSaveAs", [](M& m, const std::string&) { m.MnuFileSaveAs_Click(); }},
        {"MnuFilePrint", [](M& m, const std::string&) { m.MnuFilePrint_Click(); }},
        {"MnuFileExit", [](M& m, const std::string&) { m.close(); }},
        {"MnuSceneryLoadArea", [](M& m, const std::string&) { m.MnuSceneryLoadArea_Click(); }},
        {"MnuSceneryAddArea", [](M& m, const std::string&) { m.MnuSceneryAddArea_Click(); }},
        {"MnuSceneryEditArea",
         [](M& m, const std::string&) { m.OpenAreaChooser(AreaChooserCommand::Edit); }},
        {"MnuSceneryDelArea",
         [](M& m, const std::string&) { m.OpenAreaChooser(AreaChooserCommand::Delete); }},
        {"MnuSceneryExport", [](M& m, const std::string&) { m.MnuSceneryExport_Click(); }},
        {"MnuSceneryUnloadAll", [](M& m, const std::string&) { m.MnuSceneryUnloadAll_Click(); }},
        {"MnuViewZoomIn", [](M& m, const std::string&) { m.ZoomMapIn(); }},
        {"MnuViewZoomOut", [](M& m, const std::string&) { m.ZoomMapOut(); }},
        {"MnuViewSelRect", [](M& m, const std::string&) { m.MnuViewSelRect_Click(); }},
        {"MnuViewCursor", [](M& m, const std::string&) { m.MnuViewCursor_Click(); }},
        {"MnuViewShowWX", [](M& m, const std::string&) { m.MnuViewShowWX_Click(); }},
        {"MnuViewMap", [](M& m, const std::string& i) { m.MnuViewMapOrGrid_Click(i); }},
        {"MnuViewGrid", [](M& m, const std::string& i) { m.MnuViewMapOrGrid_Click(i); }},
        {"MnuViewVisuals", [](M& m, const std::string&) { m.MnuViewVisuals_Click(); }},
        {"MnuViewCenter", [](M& m, const std::string&) { m.MnuViewCenter_Click(); }},
        {"MnuExtrasWeatherFillMissing",
         [](M& m, const std::string&) {
             m.MnuWeatherCommand_Click(MainTarget::MnuExtrasWeatherFillMissing);
         }},
        {"MnuExtrasWeatherWIndsAloft",
         [](M& m, const std::string&) {
             m.MnuWeatherCommand_Click(MainTarget::MnuExtrasWeatherWIndsAloft);
         }},
        {"MnuExtrasWeatherWrite",
         [](M& m, const std::string&) {
             m.MnuWeatherCommand_Click(MainTarget::MnuExtrasWeatherWrite);
         }},
        {"MnuDevAddDumyCharts", [](M& m, const std::string& i) { m.MnuDeveloper_Click(i); }},
        {"MnuSetScenDBInvalid", [](M& m, const std::string& i) { m.MnuDeveloper_Click(i); }},
        {"MnuDevConvAdv", [](M& m, const std::string& i) { m.MnuDeveloper_Click(i); }},
        {"MnuExtrasAreaList", [](M&, const std::string&) {}},  // no effect
        {"MnuExtrasMaps", [](M& m, const std::string&) { m.ShowWorldOutlineTool(); }},
        {"MnuExtrasAdvCharts", [](M& m, const std::string&) { m.SaveMapPicture(); }},
        {"MenuDevMergeSurface", [](M& m, const std::string& i) { m.MnuDeveloper_Click(i); }},
        {"MenuDevAreaFiles", [](M& m, const std::string& i) { m.MnuDeveloper_Click(i); }},
        {"MnuHelpGettingStarted",
         [](M& m, const std::string&) { m.OpenHelpPage(kHelpGettingStarted); }},
        {"MnuHelpContents", [](M& m, const std::string&) { m.OpenHelpPage(kHelpContents); }},
        {"MnuHelpIndex", [](M& m, const std::string&) { m.OpenHelpPage(kHelpIndex); }},
        {"MnuHelpInfo", [](M& m, const std::string&) { ShowAboutBox(m.startPicture_, &m); }},
    };
    return handlers;
}

// Collects the names under which the window may look for a registered target: those in
// kMainTargets, then the pop-up menu's items that run one. The list is made once, from the pop-up
// menu's initial items.
const std::vector<std::string>& Main::TargetsRun() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const MainTargetEntry& e : kMainTargets) n.push_back(e.Name);
        for (const PopUpItem& item : MapPopUpMenu::Initial().Items)
            if (PopUpItemRunsTarget(item)) n.push_back(item.Name);
        return n;
    }();
    return names;
}

// Also true for an item like MnuFilePrint, whose handler goes on to a registered target. It says
// only that RunMenuItem finds the item before its last branch.
bool Main::RunsMenuItemItself(const std::string& item) {
    return Handlers().count(item) != 0 || FindLayerByMenuItem(item) != nullptr;
}

// A name has one target, and a later call replaces it. An empty function removes the entry, so
// what CallNamedTarget finds can be called without a further test.
void Main::SetMenuTarget(const std::string& item, std::function<void()> target) {
    if (target)
        targets_[item] = std::move(target);
    else
        targets_.erase(item);
}

// False means that nothing is registered under the name. True means that a target ran, not that it
// succeeded.
bool Main::CallNamedTarget(const std::string& item) {
    auto it = targets_.find(item);
    if (it == targets_.end()) return false;
    // Copied: the target may replace itself.
    std::function<void()> target = it->second;
    target();
    return true;
}

// The handlers must come first: MnuFilePrint is both a handler and a target name, and going
// straight to the target would skip the look for printers.
void Main::RunMenuItem(const std::string& name) {
    const auto& handlers = Handlers();
    if (auto it = handlers.find(name); it != handlers.end()) {
        it->second(*this, name);
    } else if (FindLayerByMenuItem(name)) {
        SetViewMenuCheck(name);
    } else {
        // Windows and commands of other parts of the program.
        CallNamedTarget(name);
    }
    // MnuFileExit closes the window from inside its handler, so the menus are refreshed only while
    // unloaded_ is not set.
    if (!unloaded_) ApplyMenuStates();
}

// ---- File ----

void Main::NewChart(int kind) {
    // Lives until the method returns, so it spans both the clearing and the design window's
    // target.
    BusyScope busy;
    // The clearing comes before the lookup: for a kind without a design window the chart would
    // still be cleared, and nothing would open.
    ClearDesignChart(*state_, kind);
    // The design window places itself beside the main window (mode 5) and starts the chart.
    if (const auto target = DesignWindowTarget(kind)) CallMenuTarget(*target);
}

void Main::MnuFileOpenChart_Click() {
    // Reset before the target runs, so that it starts with Kind 0 in this slot whatever was left
    // there.
    state_->Store.ChartCatalog[0].Kind = 0;
    CallMenuTarget(MainTarget::MnuFileOpenChart);
}

void Main::MnuFileSave_Click() {
    // Read before the save, so the callback gets the kind that was active when the command began,
    // even if the save changes it.
    const int k = state_->Design.ActiveDesignKind;
    const bool saved = SaveActiveChart(*state_, seams_.SaveCommand);
    // The design window shows the saved chart whatever the save gave.
    if (seams_.AfterChartSaved) seams_.AfterChartSaved(k, saved);
}

void Main::MnuFileSaveAs_Click() {
    const int k = state_->Design.ActiveDesignKind;
    const bool saved = SaveActiveChartAs(*state_, seams_.SaveAsDialog);
    // Unlike MnuFileSave_Click, this tells the design window only of a save that succeeded; after
    // a cancelled dialog there is nothing new to show.
    if (saved && seams_.AfterChartSaved) seams_.AfterChartSaved(k, true);
}

void Main::MnuFilePrint_Click() {
    // The look comes before the names are read. Without a Printing object the command ends as it
    // does with an empty list of printers, in the same warning.
    if (seams_.Printing) seams_.Printing->LookForPrinters();
    if (!seams_.Printing || seams_.Printing->PrinterNames().empty()) {
        ShowMessage(kNoPrinterMessage, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    CallMenuTarget(MainTarget::MnuFilePrint);
}

// ---- Scenery ----

void Main::MnuSceneryLoadArea_Click() {
    // With no areas the command stops here, so the Load chooser opens with at least one to offer.
    if (state_->Areas.AreaCount() < 1) {
        ShowMessage(kNoAreaToLoad, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    OpenAreaChooser(AreaChooserCommand::Load);
}

void Main::MnuSceneryAddArea_Click() {
    if (state_->Areas.AreaCount() < 1) {
        ShowMessage(kNoAreaToAdd, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    OpenAreaChooser(AreaChooserCommand::Add);
}

void Main::OpenAreaChooser(AreaChooserCommand command) {
    // The chooser loads through this function while it is open. Whether the area comes from BGL
    // and whether it is added are taken from the request; only the last argument is fixed here.
    const auto load = [this](const AreaLoadRequest& r) {
        return LoadSceneryArea(r.AreaId, r.FromBgl, r.Adding, true);
    };
    // Zero stands for no area to edit. The index is copied out of the chooser, which is destroyed
    // at the end of the block, before the area editor opens.
    int32_t edited = 0;
    {
        SelArea chooser(command, NativePath(state_->Core.HomeFolder), state_->Areas, load, this);
        areaChooser_ = &chooser;
        PlaceDialog(this, &chooser, -1, kNoDesignCascade);
        chooser.exec();
        edited = chooser.EditedAreaIndex();
    }
    if (edited == 0) return;
    // The area editor places itself (mode -1) and runs modally on EditedAreaIndex.
    state_->Core.EditedAreaIndex = edited;
    CallMenuTarget(MainTarget::SelBglForm);
}

void Main::MnuSceneryExport_Click() {
    if (state_->Areas.AreaCount() < 1) {
        ShowMessage(kNoAreaToLoad, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    CallMenuTarget(MainTarget::MnuSceneryExport);
}

void Main::MnuSceneryUnloadAll_Click() {
    // The unload has to come first: the map and the counts in the status text are taken from the
    // state it leaves. The title it returns is 8-bit text and is converted for Qt.
    const std::string caption = UnloadAllAreas(*state_);
    DrawMap();
    setWindowTitle(FromCp1252(caption));
    SetStatusText(LoadedCountsText(state_->Scenery));
}

// ---- View ----

void Main::SetViewMenuCheck(const std::string& item) {
    // An item that is no layer changes nothing. Otherwise the menu check decides and the button
    // follows: a checked item flips to false, its button is released, and the map is drawn with
    // the new state.
    const LayerPair* pair = FindLayerByMenuItem(item);
    if (!pair) return;
    const bool on = state_->Menus.FlipChecked(item);
    state_->Buttons.SetPressed(pair->ButtonKey, on);
    ApplyMenuStates();
    DrawMap();
}

void Main::MnuViewSelRect_Click() {
    // ZoomMapIn would take a plain step in when no band is shown; the test keeps this item to the
    // selected area.
    if (state_->Figures.SelectionRectShown)
        ZoomMapIn();
    else
        ShowMessage(kSelectAreaFirst, MsgButtons::Ok, MsgIcon::Warning);
}

void Main::MnuViewCursor_Click() {
    // The current mode is read from the item's caption, and whether MMSelFix is enabled also
    // counts in the choice. With no next mode, everything stays as it is.
    const auto next =
        NextMouseMode(state_->Menus.Caption("MnuViewCursor"), state_->Buttons.Enabled("MMSelFix"));
    if (!next) return;
    // The menus are not applied here, because RunMenuItem does that after the handler returns.
    SetMouseMode(*next, state_->Menus, state_->Buttons);
    ApplyMousePointer();
}

void Main::MnuViewShowWX_Click() {
    // The altitude gauge is shown or hidden before the map is drawn again: the closing text
    // makes room for it in that drawing.
    const bool shown = !state_->Menus.Checked("MnuViewShowWX");
    // The check itself is flipped only later, in SetViewMenuCheck, so shown is the opposite of the
    // present check and both end up equal. If the item is checked now, shown is false, the gauge
    // is hidden, and the flip then gives false too.
    altGauge_->setVisible(shown);
    state_->Style.AltitudeGaugeVisible = shown;
    SetViewMenuCheck("MnuViewShowWX");
    // The weather tip T_Wx is the weather map's; it is hidden now.
    CallMenuTarget(MainTarget::WeatherMapSwitched);
}

void Main::MnuViewMapOrGrid_Click(const std::string& item) {
    // On is stored as -1 and off as 0. With MnuViewGrid unchecked, the flip gives true and MapGrid
    // becomes -1. A name other than MnuViewMap writes MapGrid, so only these two items may be sent
    // here.
    const bool on = state_->Menus.FlipChecked(item);
    ViewsSettings& v = state_->Core.Settings.Views;
    (item == "MnuViewMap" ? v.Map : v.MapGrid) = on ? -1 : 0;
    DrawMap();
}

void Main::MnuViewVisuals_Click() {
    // With no target registered nothing can have changed, and the redraw is spared.
    if (CallMenuTarget(MainTarget::MnuViewVisuals)) DrawMap();
}

void Main::MnuViewCenter_Click() {
    // The mode takes the new check before ToggleMapCentre is called, which is given the mode to
    // change to and not the one being left.
    state_->DateLineMode = state_->Menus.FlipChecked("MnuViewCenter");
    BusyScope busy;
    ToggleMapCentre(state_->DateLineMode,
                    NativePath(JoinProgramPath(state_->Core.HomeFolder, "db\\System")),
                    state_->World, state_->Scenery, state_->View);
    // The scale box goes back to the first text of its list along with the changed centre, before
    // the view is applied.
    strip_->SetScaleText(ScaleListTexts().front());
    ApplyMapView();
}

void Main::SetDesignModeLayers(int kind) {
    // The vp:: is needed: inside the class the plain name finds this method, which hides the free
    // function.
    vp::SetDesignModeLayers(kind, state_->Design.ActiveDesignKind, state_->Menus, state_->Buttons);
    ApplyMenuStates();
}

void Main::SetMouseModeAndRefresh(MouseMode mode) {
    // The mode must be stored first, since ApplyMousePointer reads it back from the buttons.
    SetMouseMode(mode, state_->Menus, state_->Buttons);
    ApplyMenuStates();
    ApplyMousePointer();
    // The repaint shows or hides the edit handles of chart fixes.
    RefreshMap();
}

void Main::ApplyMousePointer() {
    // The mode is worked out from the button states, so a pointer set before SetMouseMode has run
    // would be that of the old mode.
    switch (MouseModeOf(CurrentMouseMode(state_->Buttons)).Pointer) {
        case MapPointer::Arrow:
            map_->setCursor(Qt::ArrowCursor);
            break;
        case MapPointer::CrossHair:
            map_->setCursor(Qt::CrossCursor);
            break;
        case MapPointer::FixIcon:
            map_->setCursor(Qt::PointingHandCursor);
            break;
    }
}

// ---- Toolbar ----

void Main::TB_Main_ButtonClick(const std::string& key) {
    // No common refresh follows this chain as it does in RunMenuItem, so a branch that changes
    // menu checks has to see to ApplyMenuStates itself or through the method it calls.
    if (key == "ZoomIn") {
        ZoomMapIn();
    } else if (key == "ZoomOut") {
        ZoomMapOut();
    } else if (key == "MMSelRegion") {
        SetMouseModeSelectRegion();
    } else if (key == "MMMeasure") {
        SetMouseModeMeasure();
    } else if (key == "MMSelFix") {
        SetMouseModeSelectFix();
    } else if (key == "ShowFP") {
        // Charts and the plan are overlays: a repaint shows them.
        const bool on = state_->Menus.FlipChecked("MnuViewShowFP");
        state_->Buttons.SetPressed("ShowFP", on);
        // Placed after the flip and before the repaint, so that the repaint works with a style
        // synced to the new check.
        state_->SyncMapStyle();
        ApplyMenuStates();
        RefreshMap();
    } else if (key == "ListDet") {
        CallMenuTarget(MainTarget::MnuExtrasShow);
    } else if (key == "ShowWX") {
        // Goes through the menu's handler, so that the altitude gauge and the weather tip follow
        // the button as they follow the menu item.
        MnuViewShowWX_Click();
    } else if (const LayerPair* pair = FindLayerByButton(key)) {
        // The same steps as SetViewMenuCheck, reached from the button's key. The new state comes
        // from the menu check, not from how the button looks.
        const bool on = state_->Menus.FlipChecked(pair->MenuItem);
        state_->Buttons.SetPressed(key, on);
        ApplyMenuStates();
        DrawMap();
    }
}

void Main::ZoomMapIn() {
    MapView& v = state_->View;
    // A band shown is erased and becomes the view; otherwise one step in.
    if (!mouse_->ZoomToBand()) v.ZoomFactor = ZoomedIn(v.ZoomFactor);
    ApplyMapView();
}

void Main::ZoomMapOut() {
    state_->View.ZoomFactor = ZoomedOut(state_->View.ZoomFactor);
    ApplyMapView();
}

void Main::ScaleEntered(int listIndex, const std::string& typed) {
    // A rejected entry leaves both the view and the text in the box alone. An accepted one writes
    // back the text EnterScale gives, which need not be what was typed.
    const ScaleEntry e = EnterScale(listIndex, typed);
    if (!e.Accepted) return;
    state_->View.ZoomFactor = e.Zoom;
    strip_->SetScaleText(e.Text);
    ApplyMenuStates();
    ApplyMapView();
}

// ---- Weather, developer, help ----

void Main::MnuWeatherCommand_Click(MainTarget command) {
    // Filling shows the busy pointer, writing ends in a message instead of a redraw, and winds
    // aloft, with both flags false, just runs and redraws.
    const bool fill = command == MainTarget::MnuExtrasWeatherFillMissing;
    const bool write = command == MainTarget::MnuExtrasWeatherWrite;
    if (fill) ShowBusyPointer(true);
    // Emptied before the call, so that a value found afterwards was set during this run and an
    // earlier write is not announced again.
    weatherWritten_.reset();
    const bool ran = CallMenuTarget(command);
    if (ran && !write) DrawMap();
    // Switched off only after the redraw, so the busy pointer covers the filling and the drawing.
    if (fill) ShowBusyPointer(false);
    // Only a write that reported success is announced.
    if (ran && write && weatherWritten_)
        ShowMessage(WeatherWrittenMessage(*weatherWritten_), MsgButtons::Ok, MsgIcon::Information);
    weatherWritten_.reset();
}

void Main::MnuDeveloper_Click(const std::string& item) {
    // The names must match the keys of the handler table letter for letter, MnuDevAddDumyCharts
    // included; a name that matches none does nothing.
    if (item == "MnuDevAddDumyCharts")
        AddDummyCharts(state_->Store.ChartCatalog);
    else if (item == "MnuSetScenDBInvalid")
        SetSceneryDbInvalid(state_->Areas);
    else if (item == "MnuDevConvAdv")
        ConvertAdventure();
    else if (item == "MenuDevMergeSurface")
        MergeSurfacesRetired();
    else if (item == "MenuDevAreaFiles")
        UpdateAreaFiles(state_->Areas);
}

void Main::OpenHelpPage(const char* page) {
    const auto path = HelpPagePath(state_->Core, page);
    std::error_code ec;
    // With the error code given, a failing file query returns false instead of throwing, and is
    // reported like a missing page.
    if (!std::filesystem::is_regular_file(path, ec)) {
        ShowMessage("Help page '" + MessagePath(path) + "' not found !", MsgButtons::Ok,
                    MsgIcon::Warning);
        return;
    }
    if (seams_.HelpOpener) seams_.HelpOpener(path);
}

}  // namespace vp

namespace vp {

void Main::SaveMapPicture() {
    // Settled before the canvas is touched: without a file the method ends with the map image
    // unchanged.
    const std::optional<std::filesystem::path> file = PrepareMapPictureFile(state_->Core);
    if (!file) return;
    ImageCanvas& c = map_->Canvas();
    // The overlays go into the persistent image, which is then saved.
    c.SetAutoRedraw(true);
    renderer_->DrawMapOverlays(c);
    // The conversion gives an image of its own with three bytes a pixel, in the order red, green,
    // blue. Later drawing on the canvas does not reach it, so redraw mode can be ended and the map
    // refreshed before the file is written.
    const QImage image = c.PersistentImage().convertToFormat(QImage::Format_RGB888);
    c.SetAutoRedraw(false);
    RefreshMap();
    std::vector<uint8_t> rgb;
    // The factors are widened before they are multiplied, so a large picture does not overflow
    // int.
    rgb.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        rgb.insert(rgb.end(), line, line + image.width() * 3);
    }
    SaveMapPictureFile(*file, EncodePcx24(image.width(), image.height(), rgb));
}

}  // namespace vp

namespace vp {

void Main::ShowWorldOutlineTool() {
    // The tool is a local object, so it is run with exec, which returns only when the dialog has
    // closed; with a plain show it would be destroyed at once.
    FExtras tool(NativePath(state_->Core.HomeFolder), this);
    tool.exec();
}

}  // namespace vp
