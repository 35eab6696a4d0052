// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/qt_scenery_load_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "platform/ui/busy_pointer.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/window_frame.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "scenery/ui/scan_progress_window.h"

namespace vp {

QtSceneryLoadWindow::QtSceneryLoadWindow(QWidget* mainWindow, ScanState& scan,
                                         MainWindowHooks hooks)
    : main_(mainWindow), scan_(scan), hooks_(std::move(hooks)) {}

QtSceneryLoadWindow::~QtSceneryLoadWindow() {
    CloseProgress();
    while (busyDepth_ > 0) SetBusyPointer(false);
}

void QtSceneryLoadWindow::StartGauge(const std::string& caption, bool showPercent) {
    if (hooks_.startGauge) hooks_.startGauge(caption, showPercent);
}

void QtSceneryLoadWindow::StepGauge(float percent) {
    if (hooks_.stepGauge) hooks_.stepGauge(percent);
}

void QtSceneryLoadWindow::SetBusyPointer(bool busy) {
    if (busy) {
        ShowBusyPointer(true);
        ++busyDepth_;
    } else {
        while (busyDepth_ > 0) {
            ShowBusyPointer(false);
            --busyDepth_;
        }
    }
}

void QtSceneryLoadWindow::SetBandPercent(int percent) {
    if (progress_) progress_->PNL_Lat->setValue(percent);
}

void QtSceneryLoadWindow::BringToFront() {
    if (progress_) progress_->raise();
}

namespace {
// The block bar's values during a scan only show that it is alive: it wraps at 100 once a file
// or every few hundred objects. Qt paints a bar at once for each value it takes, which over the
// hundreds of files of an area cost more than looking them up, so the bar takes at most one
// value a frame.
constexpr qint64 kBlockFrameMs = 40;
}  // namespace

void QtSceneryLoadWindow::SetBlockPercent(int percent) {
    if (!progress_) return;
    // A pass's first 0 shows at once: the bar starts afresh.
    if (percent != 0 && blockShown_.isValid() && blockShown_.elapsed() < kBlockFrameMs) return;
    progress_->PNL_Block->setValue(percent);
    blockShown_.start();
}

void QtSceneryLoadWindow::SetBlockBar(int percent) {
    // The merge's bar counts its steps: every value shows.
    if (progress_) progress_->PNL_Block->setValue(percent);
}

void QtSceneryLoadWindow::SetFileText(const std::string& text) {
    // An empty text gives the panel its previous text back.
    if (!text.empty()) fileText_ = text;
    if (progress_) progress_->SetFileText(FromCp1252(fileText_));
}

void QtSceneryLoadWindow::SetBlockText(const std::string& text) {
    if (progress_) progress_->SetBlockCaption(FromCp1252(text));
}

void QtSceneryLoadWindow::UnloadAreaChooser() {
    if (hooks_.unloadAreaChooser) hooks_.unloadAreaChooser();
}

bool QtSceneryLoadWindow::ShowScanOptions(ScanDefaults& options) {
    ScanOptionsDialog dialog(options, main_);
    dialog.adjustSize();
    CentreFrameOn(&dialog, main_);
    dialog.exec();
    return dialog.started();
}

void QtSceneryLoadWindow::OpenProgress(const std::string& caption) {
    CloseProgress();
    progress_ = new ScanProgressWindow(main_);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowTitle(FromCp1252(caption));
    // The scan lets window events run after every file: of the clicks, only Cancel's may, so
    // nothing else changes the tables the scan fills (all windows still repaint).
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->seams.onCancel = [this] { scan_.ScanCancelled = true; };
    QStringList labels;
    for (const char* text : kScanLabelTexts) labels << FromCp1252(text);
    progress_->MakeRoomForLabels(labels);
    if (!picture_.isNull()) progress_->IMG_Bg->setPixmap(picture_);
    progress_->IMG_Bg->show();
    progress_->adjustSize();
    CentreFrameOn(progress_, main_);
    progress_->show();
    progress_->repaint();
}

void QtSceneryLoadWindow::CloseProgress() {
    if (progress_) {
        // The scan's own end: hidden first, so the close is no close request (that cancels).
        progress_->hide();
        progress_->close();
    }
    progress_ = nullptr;
}

void QtSceneryLoadWindow::SetLabel1(const std::string& text) {
    if (progress_) progress_->PNL_Lab1->setText(FromCp1252(text));
}

void QtSceneryLoadWindow::SetLabel2(const std::string& text) {
    if (progress_) progress_->PNL_Lab2->setText(FromCp1252(text));
}

void QtSceneryLoadWindow::SetBlockShowsCaption(bool caption) {
    if (progress_) progress_->SetBlockShowsCaption(caption);
}

void QtSceneryLoadWindow::YieldEvents() {
    QApplication::processEvents();
}

void QtSceneryLoadWindow::SetMainCaption(const std::string& caption) {
    if (hooks_.setCaption) hooks_.setCaption(caption);
}

void QtSceneryLoadWindow::RedrawMap() {
    if (hooks_.redrawMap) hooks_.redrawMap();
}

void QtSceneryLoadWindow::SetStatusText(const std::string& text) {
    if (hooks_.setStatusText) hooks_.setStatusText(text);
}

void QtSceneryLoadWindow::SetNewChartEnabled(int kind, bool on) {
    static const char* const kItems[] = {
        nullptr, nullptr, "MnuFileNewSID", "MnuFileNewEnRoute", "MnuFileNewSTAR", "MnuFileNewApp"};
    if (kind >= 2 && kind <= 5) Menu(kItems[kind], on);
}

void QtSceneryLoadWindow::ShowSaveScanDialog(SaveScanChoice& choice, SaveScanFlags& flags) {
    {
        PointerAtRest atRest;
        SaveScanDialog dialog(choice, flags, main_);
        dialog.adjustSize();
        CentreFrameOn(&dialog, main_);
        dialog.exec();
    }
    if (main_) main_->activateWindow();
}

}  // namespace vp
