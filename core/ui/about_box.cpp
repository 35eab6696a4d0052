// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/about_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/ui/close_request.h"
#include "platform/ui/default_button.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {
// Shows the about box: ShowAboutBox builds an FInfo, centres it on the owner and runs it until it
// is closed. The constructor fixes the window size first, because the label and the button are
// placed from width() and height(). paintEvent then draws the picture behind these two child
// widgets.
constexpr int kAboutWidthTwips = 6090;
constexpr int kAboutHeightTwips = 4410;
}  // namespace

FInfo::FInfo(const QPixmap& picture, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      background_(picture) {
    setObjectName("FInfo");
    setWindowTitle(QStringLiteral("About Vantorplanner"));
    setModal(true);
    // The screen sets the scale from twips to pixels; without a parent the primary screen stands
    // in.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    setFixedSize(TwipsToPixels(kAboutWidthTwips, screen), TwipsToPixels(kAboutHeightTwips, screen));

    version_ = new QLabel(VersionText(), this);
    version_->setObjectName("L_Version");
    version_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // A copy of the palette, so the white text stays with this label.
    QPalette pal = version_->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    version_->setPalette(pal);
    // One line, as tall as the desktop's font needs.
    version_->setGeometry(width() / 2, 6, width() / 2 - 8,
                          std::max(20, version_->sizeHint().height()));

    exit_ = new QPushButton(QStringLiteral("Exit"), this);
    exit_->setObjectName("C_Exit");
    // The button takes its final size before the move, which uses that size to keep 10 pixels to
    // the right and bottom edges.
    exit_->adjustSize();
    exit_->move(width() - exit_->width() - 10, height() - exit_->height() - 10);
    SetDefaultButton(exit_);
    connect(exit_, &QPushButton::clicked, this, &QDialog::accept);
    // No control box; a close request that still comes is Exit, the one way out.
    RemoveCloseBox(*this, *exit_);
}

QString FInfo::VersionText() const {
    // Two fixed decimals turn 1.1 into "1.10".
    return QStringLiteral("CodeVersion ") + QString::number(kCodeVersion, 'f', 2);
}

void FInfo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), background_);  // IMG_Bg, stretched
}

void ShowAboutBox(const QPixmap& picture, QWidget* owner) {
    FInfo box(picture, owner);
    CentreFrameOn(&box, owner);
    // Blocks until the dialog closes, so the box can live on the stack.
    box.exec();
}

}  // namespace vp
