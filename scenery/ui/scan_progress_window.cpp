// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/scan_progress_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "platform/ui/close_request.h"

namespace vp {

ScanProgressWindow::ScanProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    IMG_Bg = new QLabel(this);
    IMG_Bg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    IMG_Bg->setScaledContents(true);
    IMG_Bg->setMinimumHeight(80);
    IMG_Bg->hide();
    PNL_Fname = new QLabel(this);
    PNL_Fname->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PNL_Lab1 = new QLabel(this);
    PNL_Lab2 = new QLabel(this);
    PNL_Lat = new QProgressBar(this);
    PNL_Block = new QProgressBar(this);
    for (QProgressBar* bar : {PNL_Lat, PNL_Block}) bar->setRange(0, 100);
    C_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(C_Cancel, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });
    // No close box: a close request that the window manager still sends cancels the scan, which
    // then ends and hides the window itself.
    RemoveCloseBox(*this, *C_Cancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(IMG_Bg, 0, 0, 1, 2);
    grid->addWidget(PNL_Fname, 1, 0, 1, 2);
    grid->addWidget(PNL_Lab1, 2, 0);
    grid->addWidget(PNL_Lat, 2, 1);
    grid->addWidget(PNL_Lab2, 3, 0);
    grid->addWidget(PNL_Block, 3, 1);
    grid->addWidget(C_Cancel, 4, 1, Qt::AlignRight);
    setMinimumWidth(420);
}

void ScanProgressWindow::MakeRoomForLabels(const QStringList& texts) {
    for (QLabel* label : {PNL_Lab1, PNL_Lab2}) {
        const QString shown = label->text();
        int width = 0;
        for (const QString& t : texts) {
            label->setText(t);
            width = std::max(width, label->sizeHint().width());
        }
        label->setText(shown);
        label->setMinimumWidth(width);
    }
}

void ScanProgressWindow::SetFileText(const QString& text) {
    if (PNL_Fname->text() == text) return;
    PNL_Fname->setText(text);
    // Painted at once, as the bars paint their values: the scan lets window events run only
    // between files, and a note such as "Reserving Memory ..." is gone again by then.
    PNL_Fname->repaint();
}

void ScanProgressWindow::SetBlockCaption(const QString& text) {
    if (blockCaption_ == text) return;
    blockCaption_ = text;
    if (showsCaption_) PNL_Block->setFormat(blockCaption_);
}

void ScanProgressWindow::SetBlockShowsCaption(bool caption) {
    showsCaption_ = caption;
    PNL_Block->setFormat(caption ? blockCaption_ : QStringLiteral("%p%"));
}

void ScanProgressWindow::C_Cancel_Click() {
    C_Cancel->setEnabled(false);
    C_Cancel->repaint();
    if (seams.onCancel) seams.onCancel();
}

}  // namespace vp
