// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ui/chart_preview_window.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "output/plan_page_surface.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {
// Twips: the page's corner in the window, the shadow's offset from the page.
constexpr int kPageLeft = 300, kPageTop = 360, kShadowOffset = 30;
const QColor kGround(0x80, 0x80, 0x80), kShadow(0x40, 0x40, 0x40);
const QColor kColourPage(192, 255, 255), kWhitePage(255, 255, 255);
}  // namespace

// Creates the child widgets but places none of them; Form_Activate does that once the window is
// shown. The printer and the output state are held by reference, so both must outlive the dialog.
FPrintPreview::FPrintPreview(Printer& printer, const OutputState& state, ChartPainter printChart,
                             QWidget* parent)
    : QDialog(parent), printer_(printer), state_(state), printChart_(std::move(printChart)) {
    setWindowTitle("Print Preview");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGround);
    setPalette(pal);
    print_ = new QPushButton("Print", this);
    close_ = new QPushButton("Close", this);
    shadow_ = new QLabel(this);
    shadow_->setAutoFillBackground(true);
    QPalette sp = shadow_->palette();
    sp.setColor(QPalette::Window, kShadow);
    shadow_->setPalette(sp);
    page_ = new QLabel(this);
    QFont pageFont(QString::fromStdString(PageFont().name));
    pageFont.setPointSizeF(PageFont().sizePoints);
    page_->setFont(pageFont);
    connect(print_, &QPushButton::clicked, this, [this] { C_Print_Click(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

// Asked again at each layout, so a changed printer list shows in the page size and the Print
// button at the next Form_Activate.
bool FPrintPreview::HasPrinter() const {
    return !printer_.PrinterNames().empty();
}

void FPrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

// The page follows the window's size.
void FPrintPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resizes before the window is visible are skipped, since showEvent draws the page anyway.
    if (isVisible()) Form_Activate();
}

void FPrintPreview::Form_Activate() {
    const QScreen* screen = this->screen();
    const int left = TwipsToPixels(kPageLeft, screen);
    // The page starts at least 2 pixels below the Print button's height, however small the twips
    // come out on this screen.
    const int top = std::max(TwipsToPixels(kPageTop, screen), print_->sizeHint().height() + 2);
    const int shadow = TwipsToPixels(kShadowOffset, screen);
    // The buttons above the page, at their size hints.
    print_->setGeometry(QRect(QPoint(left, 0), print_->sizeHint()));
    close_->setGeometry(QRect(QPoint(print_->geometry().right() + 8, 0), close_->sizeHint()));
    page_->move(left, top);
    shadow_->move(left + shadow, top + shadow);
    // Page size in pixels: the printer's sheet, or without printers the window itself.
    const double pw = HasPrinter() ? TwipsToPixels(printer_.PageWidthTwips(), screen) : width();
    const double ph = HasPrinter() ? TwipsToPixels(printer_.PageHeightTwips(), screen) : height();
    // The left and top offsets are taken off twice, which leaves the same room on the far sides.
    const double roomW = width() - 2.0 * left, roomH = height() - 2.0 * top;
    // The page is shrunk to fit but never enlarged, and the smaller factor serves both sides to
    // keep its shape. A page of 800 by 1000 in a room of 600 by 500 has factors 0.75 and 0.5 and
    // becomes 400 by 500. In a tiny window the room can fall below 0, so the size is held at 1
    // pixel or more.
    const double fx = pw > roomW ? roomW / pw : 1, fy = ph > roomH ? roomH / ph : 1;
    const double s = std::min(fx, fy);
    const int w = std::max(1, static_cast<int>(pw * s)), h = std::max(1, static_cast<int>(ph * s));
    page_->resize(w, h);
    shadow_->resize(w, h);
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(state_.Dialog.UseColour ? kColourPage : kWhitePage);
    print_->setEnabled(HasPrinter());
    // With another print choice, or without a painter, the page stays an empty sheet in its fill
    // colour.
    if (state_.Dialog.Choice == PrintChoice::CurrentChart && printChart_) {
        DeviceCanvas canvas(&image_, false);
        canvas.SetFont(PageFont());
        const ChartFrame frame = StandardChartFrame(canvas);
        printChart_(canvas, frame);
        // The drawing must have reached image_ before the pixmap is copied from it below.
        canvas.Flush();
    }
    page_->setPixmap(QPixmap::fromImage(image_));
}

void FPrintPreview::C_Print_Click() {
    std::string error;
    // A null page means the job did not start. That case and a failing EndDocument both run on to
    // the report below, with the reason in error.
    Canvas* page = printer_.BeginDocument(error);
    if (page) {
        page->SetFillStyle(FillStyle::Solid);
        const ChartFrame frame = StandardChartFrame(*page);
        if (printChart_) printChart_(*page, frame);
        if (printer_.EndDocument(error)) return;
    }
    ReportPrintFailure(printer_.DeviceName(), error);
    // A printer gone or refusing gives way to what is there for the next Print: one that takes
    // jobs, else the PDF printer.
    printer_.LookForPrintersAfterFailure();
}

}  // namespace vp
