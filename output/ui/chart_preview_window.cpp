// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ui/chart_preview_window.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "platform/message_service.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {
constexpr int kPageLeft = 300 / kTwipsPerPixel, kPageTop = 360 / kTwipsPerPixel;
constexpr int kShadowOffset = 30 / kTwipsPerPixel;
const QColor kGround(0x80, 0x80, 0x80), kShadow(0x40, 0x40, 0x40);
const QColor kColourPage(192, 255, 255), kWhitePage(255, 255, 255);
}  // namespace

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
    print_->move(kPageLeft, 0);
    close_->move(kPageLeft + print_->sizeHint().width() + 8, 0);
    shadow_ = new QLabel(this);
    shadow_->setAutoFillBackground(true);
    QPalette sp = shadow_->palette();
    sp.setColor(QPalette::Window, kShadow);
    shadow_->setPalette(sp);
    shadow_->move(kPageLeft + kShadowOffset, kPageTop + kShadowOffset);
    page_ = new QLabel(this);
    page_->move(kPageLeft, kPageTop);
    connect(print_, &QPushButton::clicked, this, [this] { C_Print_Click(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

bool FPrintPreview::HasPrinter() const {
    return !printer_.PrinterNames().empty();
}

void FPrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void FPrintPreview::Form_Activate() {
    // Page size in pixels: the printer's sheet, or without printers the window itself.
    const double pw = HasPrinter() ? printer_.PageWidthTwips() / kTwipsPerPixel : width();
    const double ph = HasPrinter() ? printer_.PageHeightTwips() / kTwipsPerPixel : height();
    const double roomW = width() - 2.0 * kPageLeft, roomH = height() - 2.0 * kPageTop;
    const double fx = pw > roomW ? roomW / pw : 1, fy = ph > roomH ? roomH / ph : 1;
    const double s = std::min(fx, fy);
    const int w = std::max(1, static_cast<int>(pw * s)), h = std::max(1, static_cast<int>(ph * s));
    page_->resize(w, h);
    shadow_->resize(w, h);
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(state_.Dialog.UseColour ? kColourPage : kWhitePage);
    print_->setEnabled(HasPrinter());
    if (state_.Dialog.Choice == PrintChoice::CurrentChart && printChart_) {
        DeviceCanvas canvas(&image_, false);
        const ChartFrame frame = StandardChartFrame(canvas);
        printChart_(canvas, frame);
        canvas.Flush();
    }
    page_->setPixmap(QPixmap::fromImage(image_));
}

void FPrintPreview::C_Print_Click() {
    std::string error;
    Canvas* page = printer_.BeginDocument(error);
    if (page) {
        page->SetFillStyle(FillStyle::Solid);
        const ChartFrame frame = StandardChartFrame(*page);
        if (printChart_) printChart_(*page, frame);
        if (printer_.EndDocument(error)) return;
    }
    ShowMessage("Could not print on " + printer_.DeviceName() + " !\r\n\r\nReason: " + error,
                MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace vp
