// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ui/printing.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTabWidget>

#include "charts/main_chart_env.h"
#include "core/start/settings_file.h"
#include "flightplan/atc_page_rules.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_chart_print.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "output/plan_pages.h"
#include "output/plan_preview_start.h"
#include "output/ui/chart_preview_window.h"
#include "output/ui/plan_preview_window.h"
#include "output/ui/print_dialog.h"
#include "platform/account_name.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/qt_printer.h"
#include "platform/ui/screen_fit.h"
#include "platform/windows_1252.h"
#include "scenery/areas/area_operations.h"

namespace vp {

namespace {
// Ties the print dialog, both previews and the plan pages to the main window, around one printer
// and one `OutputState` shared by them all. The menu entry opens the dialog with callbacks built
// in `OpenPrintDialog`; the plan window reaches the plan preview directly through
// `ConnectPlanWindow`. Plan pages, on paper or on screen, get their data from `PlanInputs`, while
// charts go through one shared drawing function. The windows are local objects run with `exec`, so
// what their callbacks capture stays alive while they are open.
constexpr int kPlaceCentred = -1;

// The default locale decides the form of the date. It is worked out at each call, so a preview
// left open past midnight shows the new day at its next drawing.
std::string TodayShort() {
    return ToCp1252(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

// The account's name as the system gives it, in the page's 8-bit letters.
std::string PageUserName() {
    return Utf8ToCp1252Shown(AccountUserName());
}
}  // namespace

Printing::Printing(Main& main, std::unique_ptr<Printer> printer)
    : QObject(&main), main_(main), printer_(std::move(printer)) {
    // Takes the pointer from the member, as the parameter `printer` is already moved from and
    // empty. The main window gets a plain pointer; ownership stays here.
    main_.SetPrinter(printer_.get());
    main_.SetMenuTarget(MainTarget::MnuFilePrint, [this] { OpenPrintDialog(); });
}

// Gathers the state and settings as they are at the moment of the call. `Plans` points into the
// live main state instead of holding a copy, so the result must not outlive that state.
PlanPageInputs Printing::PlanInputs(const std::string& title) {
    const MainState& s = main_.State();
    const ProgramSettings& settings = main_.Core().Settings;
    PlanPageInputs in;
    in.Plans = &PlanOf(main_.State());
    in.Env = MakeChartEnv(s);
    in.Settings.ShowMachAboveFL = settings.FlightPlanner.ShowMachAboveFL;
    in.Settings.TasDepreciation = settings.FlightPlanner.TASDepriciation;
    in.Settings.Use025Spacing = settings.Various.Use025ATCIncrement;
    // The setting is a number, of which only zero or not zero matters here: 0 gives false, 1 or 2
    // gives true.
    in.Settings.IcaoFirst = settings.Various.ShowAptNamesType != 0;
    in.Settings.DegreesAndMinutes = settings.Various.LatLonMinDegree != 0;
    in.Settings.AtcDefaults = ReadAtcComDefaults(SettingsFilePath(s.Core));
    in.Title = title;
    in.Date = TodayShort();
    in.FontReduction = state_.PrintFontReduction;
    return in;
}

// Takes the title as a function because the preview asks for its inputs at every drawing, and each
// time the title is fetched again.
void Printing::ShowPlanPreview(std::function<std::string()> title) {
    FPrintFP preview(
        *printer_, [this, title] { return PlanInputs(title()); }, &main_);
    FillTheScreen(&preview, &main_);  // exec shows it modal
    preview.exec();
}

void Printing::C_PreviewDirect_Click() {
    ShowBusyPointer(true);
    const bool open = PrepareDirectPlanPreview(*printer_, state_);
    // Put back before the result is looked at, so the pointer is normal both when the checks fail
    // and when the preview opens.
    ShowBusyPointer(false);
    if (!open) return;
    const std::string title = DirectPreviewTitle(PlanOf(main_.State()).CurrentPlan);
    // The title is worked out once and held by value, so it stays the same while this preview is
    // open.
    ShowPlanPreview([title] { return title; });
}

void Printing::OpenPrintDialog() {
    PrintDialogLinks links;
    links.Facts = [this] {
        ChartTitleFacts f;
        MainState& s = main_.State();
        f.ActiveDesignKind = s.Design.ActiveDesignKind;
        // Kinds from 1 to `kChartKindCount` - 1 have a design to point to. For 0, a negative kind
        // or one past the end, `Design` keeps its default, and the table is not read out of range.
        if (f.ActiveDesignKind > 0 && f.ActiveDesignKind < kChartKindCount)
            f.Design = &s.Design.ChartDesigns[f.ActiveDesignKind];
        f.IcaoFirst = main_.Core().Settings.Various.ShowAptNamesType != 0;
        f.AreaCaption = AreaCaption(s.Areas);
        f.PlanWindowVisible = PlanOf(s).PrintLink.IsWindowShown();
        f.PlanPageVisible = PlanOf(s).PrintLink.IsFpPageShown();
        f.Plan = &PlanOf(s).CurrentPlan;
        return f;
    };
    // Used for the printer and for the preview alike, so both show the same chart, text and font.
    const auto printChart = [this](Canvas& page, const ChartFrame& frame,
                                   const PrintDialogModel& m) {
        PrintMapChart(main_.Renderer(), page, frame, main_.Map()->Canvas(),
                      MapChartText{m.Title, PageUserName(), TodayShort(), m.UseColour,
                                   FPrintPreview::PageFont()});
    };
    links.PrintChart = printChart;
    links.RepaintMap = [this] { main_.RefreshMap(); };
    links.PreviewChart = [this, printChart] {
        MapStyle& style = main_.Renderer().Style();
        // Set in the renderer's own style, which other map drawing shares, so it must be cleared
        // once `exec` returns.
        style.PrintPreviewShown = true;
        FPrintPreview preview(
            *printer_, state_,
            [&](Canvas& page, const ChartFrame& frame) { printChart(page, frame, state_.Dialog); },
            &main_);
        FillTheScreen(&preview, &main_);  // exec shows it modal
        preview.exec();
        style.PrintPreviewShown = false;
    };
    links.PrintPlan = [this] {
        ShowBusyPointer(true);
        PlanSurface paper(*printer_);
        // New for each job, so no page state is carried over from an earlier print or a preview.
        PlanPageState pages;
        PrintFlightPlan(paper, PlanInputs(state_.Dialog.Title), pages);
        ShowBusyPointer(false);
    };
    links.PreviewPlan = [this] { ShowPlanPreview([this] { return state_.Dialog.Title; }); };
    FPrint dialog(*printer_, state_, std::move(links), &main_);
    PlaceDialog(&main_, &dialog, kPlaceCentred, kNoDesignCascade);
    dialog.exec();
}

// The callbacks hold references to both objects, so both must live as long as these callbacks can
// be called. The print dialog reads the two answers through `PlanPrintLink` to decide whether
// "Flightplan" is offered.
void ConnectPlanWindow(Printing& printing, FAdventure& planWindow) {
    planWindow.SetPreviewFlightplanHandler([&printing] { printing.C_PreviewDirect_Click(); });
    PlanPrintLink& link = PlanOf(printing.Owner().State()).PrintLink;
    link.WindowShown = [&planWindow] { return planWindow.isVisible(); };
    link.FpPageShown = [&planWindow] {
        // `isTabVisible` tells whether the tab is there to choose, not whether it is in front. It
        // knows nothing of the window being hidden, hence the first test.
        return planWindow.isVisible() && planWindow.TAB_Main->isTabVisible(FAdventure::kFp);
    };
}

Printing& InstallPrinting(Main& main) {
    // Not a leak: the constructor makes `main` the parent, which deletes this object. The
    // reference is good only as long as the main window lives.
    return *new Printing(main, std::make_unique<QtPrinter>());
}

}  // namespace vp
