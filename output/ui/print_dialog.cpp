// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ui/print_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "output/paper_check.h"
#include "output/plan_page_surface.h"
#include "output/printer_orientation.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/close_request.h"
#include "platform/ui/default_button.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {
// Runs the print dialog as an editor of the shared `state_.Dialog` model. User commands first copy
// the controls into that model with `TakeModel`, then act on it; choosing what to print also
// copies the adjusted model back with `ShowModel`. Print and Preview look for printers anew, set
// the orientation, check the paper size and then hand the drawing to the callbacks in `links_`.
// The printer's name field decides whether Print and Preview can be used, so the constructor
// connects its signal before `Form_Load` fills it.
constexpr int kWidthTwips = 5910, kHeightTwips = 2580;
}  // namespace

FPrint::FPrint(Printer& printer, OutputState& state, PrintDialogLinks links, QWidget* parent)
    : QDialog(parent), printer_(printer), state_(state), links_(std::move(links)) {
    setWindowTitle("Print");
    auto* grid = new QGridLayout(this);
    title_ = new QLineEdit(this);
    printerName_ = new QLineEdit(this);
    printerName_->setReadOnly(true);
    setup_ = new QPushButton("Printer ...", this);
    // The caption stays beside the box, above the note's kept place.
    auto* titleCaption = new QLabel("Title:", this);
    titleCaption->setMinimumHeight(title_->sizeHint().height());
    grid->addWidget(titleCaption, 0, 0, Qt::AlignTop);
    // The title is printed in the pages' one-byte letters; Print and Preview keep their own
    // rules, so letters those cannot hold stay out of the box.
    auto* titleNote = new StoredTextNote(this);
    titleNote->KeepOut(title_);
    auto* titleCell = new QVBoxLayout;
    titleCell->addWidget(title_);
    titleCell->addWidget(titleNote);
    grid->addLayout(titleCell, 0, 1, 1, 3);
    grid->addWidget(new QLabel("Printer:", this), 1, 0);
    grid->addWidget(printerName_, 1, 1, 1, 2);
    grid->addWidget(setup_, 1, 3);

    auto* what = new QGroupBox("Print", this);
    auto* whatBox = new QVBoxLayout(what);
    optChart_ = new QRadioButton("Current Chart", what);
    optPlan_ = new QRadioButton("Flightplan", what);
    whatBox->addWidget(optChart_);
    whatBox->addWidget(optPlan_);
    auto* orientation = new QGroupBox("Orientation", this);
    auto* orientBox = new QGridLayout(orientation);
    optPortrait_ = new QRadioButton("Portrait", orientation);
    optLandscape_ = new QRadioButton("Landscape", orientation);
    optLandscape_->setChecked(true);
    portraitImage_ = new QLabel(QString::fromUtf8("\u25AF"), orientation);
    landscapeImage_ = new QLabel(QString::fromUtf8("\u25AD"), orientation);
    orientBox->addWidget(optPortrait_, 0, 0);
    orientBox->addWidget(optLandscape_, 1, 0);
    // Both pictures share one grid cell, so only one may be visible at a time;
    // `OPT_Orientation_Click` sees to that.
    orientBox->addWidget(portraitImage_, 0, 1, 2, 1, Qt::AlignCenter);
    orientBox->addWidget(landscapeImage_, 0, 1, 2, 1, Qt::AlignCenter);
    grid->addWidget(what, 2, 0, 1, 2);
    grid->addWidget(orientation, 2, 2, 1, 2);
    useColour_ = new QCheckBox("Use Color Fill  -  beautiful but more expensive", this);
    grid->addWidget(useColour_, 3, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    print_ = new QPushButton("Print", this);
    // Off until a printer name arrives in the field; the `textChanged` handler below turns it on.
    print_->setEnabled(false);
    preview_ = new QPushButton("Preview", this);
    SetDefaultButton(preview_);
    cancel_ = new QPushButton("Exit", this);
    buttons->addWidget(print_);
    buttons->addWidget(preview_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 4, 0, 1, 4);
    // Its designed size on this screen, never smaller than its layout needs (a larger font)
    // with the title's note shown.
    const QSize designed(TwipsToPixels(kWidthTwips, screen()),
                         TwipsToPixels(kHeightTwips, screen()));
    const QSize noteRoom(0, titleNote->fontMetrics().lineSpacing() + grid->verticalSpacing());
    // The note's room adds height only, as its width is 0. Width and height are compared
    // separately: at 96 dpi the design is 394 by 172 pixels (15 twips to a pixel), and a layout
    // needing 380 by 210 would give 394 by 210.
    setFixedSize(designed.expandedTo(minimumSizeHint() + noteRoom));

    connect(optChart_, &QRadioButton::clicked, this, [this] { OPT_PrintChart_Click(); });
    connect(optPlan_, &QRadioButton::clicked, this, [this] { OPT_PrintFP_Click(); });
    connect(optPortrait_, &QRadioButton::clicked, this,
            [this] { OPT_Orientation_Click(PaperOrientation::Portrait); });
    connect(optLandscape_, &QRadioButton::clicked, this,
            [this] { OPT_Orientation_Click(PaperOrientation::Landscape); });
    // Any text counts as a name here, also the "No Printer available" one, which is why
    // `Form_Load` has to turn Print off after showing it. The signal comes only when the text
    // really changes.
    connect(printerName_, &QLineEdit::textChanged, this, [this](const QString& t) {
        print_->setEnabled(!t.isEmpty());
        preview_->setEnabled(!t.isEmpty());
    });
    connect(setup_, &QPushButton::clicked, this, [this] { C_Setup_Click(); });
    connect(print_, &QPushButton::clicked, this, [this] { C_Print_Click(); });
    connect(preview_, &QPushButton::clicked, this, [this] { C_Preview_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });
    // The close box is Cancel: the choices made are kept and the map drawn again.
    SetCloseButton(*this, *cancel_);
    // Checking a radio button from code sends no `clicked`, so the landscape picture is chosen by
    // hand to match the button checked above.
    OPT_Orientation_Click(PaperOrientation::Landscape);
    Form_Load();
}

void FPrint::Form_Load() {
    BusyScope busy;
    if (HasPrinter()) {
        ShowPrinterInUse();
    } else {
        // Must come before Print is disabled: the new text sets off the `textChanged` handler,
        // which enables Print and Preview. Preview is left enabled on purpose, as
        // `C_Preview_Click` also works without a printer.
        ShowNameText(printerName_, kNoPrinterAvailable);
        setup_->setEnabled(false);
        print_->setEnabled(false);
    }
    optChart_->setChecked(true);
    // Called by hand because `setChecked` sends no `clicked`. It starts with `TakeModel`, so
    // values in the model from an earlier opening give way to those of the new controls.
    OPT_PrintChart_Click();
}

// Each showing asks again whether the plan can be printed, since the plan window may have been
// opened or closed in the meantime.
void FPrint::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void FPrint::Form_Activate() {
    const ChartTitleFacts f = Facts();
    optPlan_->setEnabled(f.PlanWindowVisible && f.PlanPageVisible);
}

// The model follows the controls before any command reads it.
void FPrint::TakeModel() {
    PrintDialogModel& m = state_.Dialog;
    // The model holds the title in Windows-1252 bytes, not in Qt's text; `ShowModel` turns it back
    // with `FromCp1252`.
    m.Title = ToCp1252(title_->text());
    m.Choice = optPlan_->isChecked() ? PrintChoice::Flightplan : PrintChoice::CurrentChart;
    m.Orientation =
        optPortrait_->isChecked() ? PaperOrientation::Portrait : PaperOrientation::Landscape;
    m.UseColour = useColour_->isChecked();
    m.ColourEnabled = useColour_->isEnabled();
    TextsStored(*this);
}

// Writes back the title, whether colour can be chosen, and the orientation. The choice of chart or
// plan and the colour tick are not written back, so those controls stay as they are.
void FPrint::ShowModel() {
    const PrintDialogModel& m = state_.Dialog;
    ShowNameText(title_, FromCp1252(m.Title));
    useColour_->setEnabled(m.ColourEnabled);
    OPT_Orientation(m.Orientation)->setChecked(true);
    OPT_Orientation_Click(m.Orientation);
}

// The order matters: `TakeModel` saves what was typed or ticked, `ChoosePrintWhat` works on that
// model, and `ShowModel` then overwrites the controls. Without the first step, unsaved edits to
// the title would be lost.
void FPrint::OPT_PrintChart_Click() {
    TakeModel();
    ChoosePrintWhat(state_.Dialog, PrintChoice::CurrentChart, Facts());
    ShowModel();
}

void FPrint::OPT_PrintFP_Click() {
    TakeModel();
    ChoosePrintWhat(state_.Dialog, PrintChoice::Flightplan, Facts());
    ShowModel();
}

void FPrint::OPT_Orientation_Click(PaperOrientation o) {
    portraitImage_->setVisible(o == PaperOrientation::Portrait);
    landscapeImage_->setVisible(o == PaperOrientation::Landscape);
}

void FPrint::C_Setup_Click() {
    // Kept from before the set-up runs, so a failure names the printer it was asked for.
    const std::string name = printer_.DeviceName();
    std::string error;
    if (!printer_.RunSetupDialog(error)) {
        ShowMessage("Could not call Setup for Printer " + MessageText(name) +
                        " !\r\n\r\nReason: " + MessageText(error),
                    MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    // The set-up may have changed the orientation or the printer, so the controls follow the
    // printer here. `TakeModel` comes last to carry the new orientation into the model.
    OPT_Orientation(printer_.Orientation())->setChecked(true);
    OPT_Orientation_Click(printer_.Orientation());
    ShowNameText(printerName_, FromSystemText(printer_.DeviceName()));
    TakeModel();
}

// Prints the chart as a one-page job. A job that cannot begin gives a null page and goes straight
// to the failure report; one that fails in `EndDocument` ends there too, with the reason in
// `error`. With no `PrintChart` callback the page is still begun and ended, with nothing drawn on
// it.
bool FPrint::PrintChartNow() {
    std::string error;
    Canvas* page = printer_.BeginDocument(error);
    if (page) {
        page->SetFillStyle(FillStyle::Solid);
        const ChartFrame frame = StandardChartFrame(*page);
        if (links_.PrintChart) links_.PrintChart(*page, frame, state_.Dialog);
        if (printer_.EndDocument(error)) return true;
    }
    // Reported before the search below, which may change the printer in use and so the name
    // `DeviceName` gives.
    ReportPrintFailure(printer_.DeviceName(), error);
    // A printer gone or refusing gives way to what is there for the next Print: one that takes
    // jobs, else the PDF printer.
    printer_.LookForPrintersAfterFailure();
    return false;
}

// Each step can stop the job: a refused orientation returns at once, and a failed paper check
// skips the printing. The orientation is set first, so that the paper is checked with the printer
// set as it will print. The paper limits differ for chart and plan.
void FPrint::C_Print_Click() {
    TakeModel();
    LookForPrintersBeforeJob();
    const PrintDialogModel& m = state_.Dialog;
    if (!SetPrinterOrientation(printer_, m.Orientation == PaperOrientation::Portrait)) return;
    if (m.Choice == PrintChoice::CurrentChart) {
        if (CheckPrinterPaperSize(printer_, kChartMinWidthCm, kChartMinHeightCm, state_))
            PrintChartNow();
    } else if (CheckPrinterPaperSize(printer_, kPlanMinWidthCm, kPlanMinHeightCm, state_) &&
               links_.PrintPlan) {
        links_.PrintPlan();
    }
    // A failed print may have switched to another printer, so the name shown is brought up to
    // date.
    ShowPrinterInUse();
}

void FPrint::ShowPrinterInUse() {
    // With no printer the field keeps the text that `Form_Load` put there.
    if (!HasPrinter()) return;
    // When a printer turns up after there was none, this change of text is also what enables Print
    // again, through the `textChanged` handler.
    ShowNameText(printerName_, FromSystemText(printer_.DeviceName()));
    // The PDF printer, there while the system lists none, has nothing to set up.
    setup_->setEnabled(!printer_.IsPdfPrinter());
}

void FPrint::LookForPrintersBeforeJob() {
    printer_.LookForPrintersBeforeJob();
    ShowPrinterInUse();
}

// Unlike Print, this goes on without a printer: the orientation and paper steps are then left out
// and the preview opens directly. With a printer, both must succeed first.
void FPrint::C_Preview_Click() {
    TakeModel();
    const PrintDialogModel& m = state_.Dialog;
    const bool chart = m.Choice == PrintChoice::CurrentChart;
    LookForPrintersBeforeJob();
    if (HasPrinter()) {
        if (!SetPrinterOrientation(printer_, m.Orientation == PaperOrientation::Portrait)) return;
        const bool fits =
            chart ? CheckPrinterPaperSize(printer_, kChartMinWidthCm, kChartMinHeightCm, state_)
                  : CheckPrinterPaperSize(printer_, kPlanMinWidthCm, kPlanMinHeightCm, state_);
        if (!fits) return;
    }
    // A reference to one of the two callbacks, not a copy. An empty one ends the command quietly.
    const auto& show = chart ? links_.PreviewChart : links_.PreviewPlan;
    if (!show) return;
    show();
    // The preview gets the same printer and can print by itself, so the printer in use may have
    // changed by the time it returns.
    ShowPrinterInUse();
}

void FPrint::C_Cancel_Click() {
    // Saved before the dialog closes, so the choices outlive it in `state_.Dialog`.
    TakeModel();
    if (links_.RepaintMap) links_.RepaintMap();
    reject();
}

}  // namespace vp
