// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ui/plan_preview_window.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "output/plan_pages.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/qt_printer.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// Shows the printed flight plan one page at a time in a scrollable view and prints the current
// page or all of them. Form_Load sizes image_ to the printable area and starts at page 1; ShowPage
// then renders pageNumber_ through canvas_ into image_ and copies that to the label. state_
// carries the outcome of the last rendering, which decides whether a next page exists. Resizing
// sets the scroll ranges, and ScrollTo turns their values into the label's position.
constexpr double kNoPrinterWidthMm = 210, kNoPrinterHeightMm = 287;
constexpr int kMarginPx = 8;

int Px(double mm) {
    return static_cast<int>(std::lround(mm * kTwipsPerMm / kTwipsPerPixel));
}
// The reverse of Px, but without rounding, so sizes in pixels can enter the millimetre sums below.
double Mm(double px) {
    return px * kTwipsPerPixel / kTwipsPerMm;
}

// A scroll range in steps of `step` mm from 3 mm to `maximumMm`, at its minimum.
void SetRange(QScrollBar* bar, double maximumMm, double step) {
    const double mx = std::max(3.0, std::round(maximumMm));
    // A step of 0 would divide by zero, so it counts as 1 mm.
    const double s = step != 0 ? step : 1;
    // With a maximum of 150 mm and a step of 5 mm the bar runs from 1 to 30. When the page fits,
    // the maximum is raised to 3 mm and both ends meet, leaving nothing to scroll.
    const int lo = static_cast<int>(std::lround(3 / s)), hi = static_cast<int>(std::lround(mx / s));
    bar->setRange(lo, std::max(lo, hi));
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setValue(lo);
}

// The wheel over the page or the room around it scrolls the page as the scroll bars do: up and
// down, or sideways for a sideways wheel.
class WheelScrollsPage : public QObject {
  public:
    // The viewport is the filter's parent and deletes it, so nobody else has to.
    WheelScrollsPage(QWidget* viewport, QScrollBar* vertical, QScrollBar* horizontal)
        : QObject(viewport), vertical_(vertical), horizontal_(horizontal) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint turn = wheel->angleDelta();
        // A turn with any vertical part goes to the vertical bar; a purely sideways one goes to
        // the horizontal bar. Returning true afterwards keeps the event from also reaching the
        // widget under the pointer.
        QApplication::sendEvent(turn.y() == 0 && turn.x() != 0 ? horizontal_ : vertical_, wheel);
        return true;
    }

  private:
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
};

}  // namespace

FPrintFP::FPrintFP(Printer& printer, InputsSource inputs, QWidget* parent)
    : QDialog(parent), printer_(printer), inputs_(std::move(inputs)) {
    setWindowTitle("Flightplan Preview");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    printAll_ = new QPushButton("Print all Pages", this);
    printPage_ = new QPushButton("Print current Page", this);
    prev_ = new QPushButton("<< Prev Page", this);
    next_ = new QPushButton("Next Page >>", this);
    close_ = new QPushButton("Close", this);
    int x = kMarginPx;
    for (QPushButton* b : {printAll_, printPage_, prev_, next_, close_}) {
        b->resize(b->sizeHint());
        b->move(x, kMarginPx);
        x += b->width() + kMarginPx;
    }
    viewport_ = new QWidget(this);
    viewport_->setAutoFillBackground(true);
    page_ = new QLabel(viewport_);
    page_->setAutoFillBackground(true);
    vertical_ = new QScrollBar(Qt::Vertical, viewport_);
    horizontal_ = new QScrollBar(Qt::Horizontal, viewport_);
    // Form_Resize reads this top position back from the viewport, so the space for the button row
    // is set here.
    viewport_->move(kMarginPx, 2 * kMarginPx + printAll_->height());

    // The page label covers part of the viewport, so the same filter is put on both.
    auto* wheel = new WheelScrollsPage(viewport_, vertical_, horizontal_);
    viewport_->installEventFilter(wheel);
    page_->installEventFilter(wheel);

    connect(printAll_, &QPushButton::clicked, this, [this] { C_PrintAll_Click(); });
    connect(printPage_, &QPushButton::clicked, this, [this] { C_PrintPage_Click(); });
    connect(prev_, &QPushButton::clicked, this, [this] { C_PrevPage_Click(); });
    connect(next_, &QPushButton::clicked, this, [this] { C_NextPage_Click(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(vertical_, &QScrollBar::valueChanged, this, [this] { ScrollTo(); });
    connect(horizontal_, &QScrollBar::valueChanged, this, [this] { ScrollTo(); });
    Form_Load();
}

// Defined here, where DeviceCanvas is a complete type, as deleting the canvas requires.
FPrintFP::~FPrintFP() = default;

void FPrintFP::Form_Load() {
    const bool printers = HasPrinter();
    printAll_->setEnabled(printers);
    printPage_->setEnabled(printers);
    pageWmm_ = printers ? printer_.PrintableWidthTwips() / kTwipsPerMm : kNoPrinterWidthMm;
    pageHmm_ = printers ? printer_.PrintableHeightTwips() / kTwipsPerMm : kNoPrinterHeightMm;
    // The old canvas draws on image_, so it has to go before the image is replaced.
    canvas_.reset();
    image_ = QImage(Px(pageWmm_), Px(pageHmm_), QImage::Format_RGB32);
    image_.fill(Qt::white);
    canvas_ = std::make_unique<DeviceCanvas>(&image_, false);
    canvas_->SetBackColor(MakeColour(255, 255, 255));
    // The page is laid out as on the paper: the printer's fonts at its resolution take other
    // whole pixels than the screen's, and a few hundredths of a millimetre a row would move
    // the page breaks.
    if (printers) canvas_->MeasureTextAt(printer_.ResolutionDpi());
    page_->resize(image_.size());
    page_->move(Px(3), Px(3));
    // The page state and the page number start over together, since the state belongs to the page
    // last rendered.
    state_ = {};
    pageNumber_ = 1;
    const QFontMetricsF m(font());
    // One vertical scroll step is a text line's height and one horizontal step the width of an M,
    // both in millimetres.
    th_ = Mm(m.height());
    tw_ = Mm(m.horizontalAdvance('M'));
}

void FPrintFP::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void FPrintFP::Form_Resize() {
    const int iw = width(), ih = height();
    const int left = kMarginPx, top = viewport_->y();
    const int vsW = vertical_->sizeHint().width(), hsH = horizontal_->sizeHint().height();
    const bool printers = HasPrinter();
    // The view takes the page plus some room and the scroll bar, but no more than the window
    // offers. Without a printer a fixed size in millimetres takes the page's place.
    const int w = printers ? std::min(page_->width() + Px(8) + vsW, iw - 2 * left)
                           : std::min(Px(213), iw - 2 * left);
    const int h = printers ? std::min(page_->height() + Px(8) + hsH, ih - top - Px(3))
                           : std::min(Px(290), ih - top - Px(3));
    // Centred, never left of the margin (so that resizing does not walk it to the right).
    viewport_->setGeometry(std::max(left, (iw - w) / 2), top, std::max(w, 1), std::max(h, 1));
    // Each bar stops short of the other, which leaves the lower right corner free.
    vertical_->setGeometry(w - vsW, 0, vsW, std::max(h - hsH, 1));
    horizontal_->setGeometry(0, h - hsH, std::max(w - vsW, 1), hsH);
    vertical_->raise();
    horizontal_->raise();
    // For a page 287 mm high, a view of 150 mm and a bar of 5 mm the maximum is 151 mm. ScrollTo
    // then puts the page's top at -145 mm and its bottom at 142 mm, 3 mm above the bar, apart from
    // rounding to whole steps. SetRange also returns the view to the top left at each resize.
    SetRange(vertical_, pageHmm_ + 9 - Mm(h) + Mm(hsH), th_);
    SetRange(horizontal_, pageWmm_ + 9 - Mm(w) + Mm(vsW), tw_);
    // Called directly because a bar whose value did not change sends no signal.
    ScrollTo();
}

void FPrintFP::ScrollTo() {
    // At the minimum of about 3 mm the page lies about 3 mm inside the view; larger values move it
    // up and to the left.
    page_->move(Px(-(tw_ * horizontal_->value() - 6)), Px(-(th_ * vertical_->value() - 6)));
}

void FPrintFP::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void FPrintFP::Form_Activate() {
    ShowPage();
}

void FPrintFP::ShowPage() {
    BusyScope busy;
    PlanSurface picture(*canvas_, InstalledFontFamilies());
    // The inputs are fetched anew for each drawing, and state_ is updated for the page drawn.
    RenderFlightPlanPage(picture, picture, pageNumber_, inputs_(), state_);
    canvas_->Flush();
    page_->setPixmap(QPixmap::fromImage(image_));
}

void FPrintFP::C_NextPage_Click() {
    // Relies on state_ still belonging to the page on screen.
    if (PlanPrintFinished(state_)) return;
    ++pageNumber_;
    ShowPage();
    // Going forward lands at the top of the new page and going back at the bottom of the earlier
    // one, so reading carries on where it left off.
    vertical_->setValue(vertical_->minimum());
}

void FPrintFP::C_PrevPage_Click() {
    if (pageNumber_ < 2) return;
    --pageNumber_;
    ShowPage();
    vertical_->setValue(vertical_->maximum());
}

// Both print buttons keep the page state of the page shown, so "Next Page >>" still knows
// whether a page follows.
void FPrintFP::C_PrintAll_Click() {
    BusyScope busy;
    PlanSurface paper(printer_);
    const PlanPageState shown = state_;
    PrintFlightPlan(paper, inputs_(), state_);
    state_ = shown;
}

void FPrintFP::C_PrintPage_Click() {
    BusyScope busy;
    PlanSurface paper(printer_);
    PlanSurface picture(*canvas_, InstalledFontFamilies());
    const PlanPageState shown = state_;
    // The page is rendered with the paper and the screen picture together, under the same page
    // number. If that fails, the saved state is put back; the picture is flushed and shown again
    // either way.
    if (!RenderFlightPlanPage(paper, picture, pageNumber_, inputs_(), state_)) state_ = shown;
    canvas_->Flush();
    page_->setPixmap(QPixmap::fromImage(image_));
}

}  // namespace vp
