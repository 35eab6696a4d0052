// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <filesystem>

#include "core/start/settings_file.h"
#include "core/start/window_placement.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// Initial size and position of the window before the stored placement is restored (twips).
constexpr int kInitialLeft = 345;
constexpr int kInitialTop = 1095;
constexpr int kInitialWidth = 11265;
constexpr int kInitialHeight = 7290;

QColor FromColourNumber(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void SetBackground(QWidget* w, int32_t colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, FromColourNumber(colour));
    w->setPalette(pal);
}

}  // namespace

Main::Main(std::string commandLine, QWidget* parent)
    : QMainWindow(parent), commandLine_(std::move(commandLine)) {
    setObjectName("Main");
    setWindowTitle(kProgramTitle);
    pMap_ = new QWidget(this);
    pMap_->setObjectName("P_Map");
    pMap_->setAutoFillBackground(true);
    SetBackground(pMap_, Rgb(192, 255, 255));
    setCentralWidget(pMap_);
    QScreen* s = screen();
    setGeometry(TwipsToPixels(kInitialLeft, s), TwipsToPixels(kInitialTop, s),
                TwipsToPixels(kInitialWidth, s), TwipsToPixels(kInitialHeight, s));
}

StartUpHooks Main::MakeStartUpHooks() {
    StartUpHooks hooks;
    hooks.SetMapBackground = [this](int32_t colour) { SetBackground(pMap_, colour); };
    hooks.ResetSceneryArrays = [this] { scenery_.ResetSceneryArrays(); };
    return hooks;
}

bool Main::FormLoad() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool started = StartUpInit(core_, commandLine_, MakeStartUpHooks());
    if (!started) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    loaded_ = true;
    RestorePlacement();
    UpdateCaption();
    show();
    QApplication::restoreOverrideCursor();
    return true;
}

void Main::UpdateCaption() {
    // No scenery area is loaded yet.
    setWindowTitle(QStringLiteral("Vantorplanner - no Scenery Area active"));
}

void Main::RestorePlacement() {
    QScreen* s = screen();
    if (!s) return;
    QRect screenRect = s->geometry();
    WindowPlacement p = RestoreWindowPlacement(PixelsToTwips(screenRect.width(), s),
                                               PixelsToTwips(screenRect.height(), s));
    setGeometry(TwipsToPixels(p.Left, s), TwipsToPixels(p.Top, s), TwipsToPixels(p.Width, s),
                TwipsToPixels(p.Height, s));
}

bool Main::QueryUnload() {
    QScreen* s = screen();
    QRect g = geometry();
    WindowPlacement p{PixelsToTwips(g.x(), s), PixelsToTwips(g.y(), s), PixelsToTwips(g.width(), s),
                      PixelsToTwips(g.height(), s)};
    SaveWindowPlacement(p, isMinimized() || isMaximized());
    return true;
}

void Main::Unload() {
    SaveAllSettings(core_);
    std::error_code ec;
    std::filesystem::current_path(NativePath(core_.HomeFolder), ec);
}

void Main::closeEvent(QCloseEvent* event) {
    if (!loaded_ || unloaded_) {
        event->accept();
        return;
    }
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    unloaded_ = true;
    Unload();
    event->accept();
}

}  // namespace vp
