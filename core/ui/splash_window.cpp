// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/splash_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "core/ui/start_picture.h"
#include "platform/ui/close_request.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {
constexpr int kSplashWidthTwips = 6165;
constexpr int kSplashHeightTwips = 4065;
constexpr int kFrameInset = 22;  // pixels between the window edge and the framed picture
}  // namespace

FStartup::FStartup(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("FStartup");
    QScreen* screen = QGuiApplication::primaryScreen();
    setFixedSize(TwipsToPixels(kSplashWidthTwips, screen),
                 TwipsToPixels(kSplashHeightTwips, screen));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setCursor(Qt::BusyCursor);
    pStartup_ = DrawStartPicture(size());

    version_ = new QLabel(QStringLiteral("Version 1.1a - Beta "), this);
    QFont font = version_->font();
    font.setBold(true);
    font.setPointSizeF(9.75);
    version_->setFont(font);
    QPalette labelPal = version_->palette();
    labelPal.setColor(QPalette::WindowText, Qt::red);
    version_->setPalette(labelPal);
    version_->move(6, 4);
    // No control box: the window leaves when the start is done, never by a close request.
    RemoveCloseBox(*this);
}

void FStartup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // IMG_Startup_Back: the picture over the whole window.
    p.drawPixmap(rect(), pStartup_);
    // IMG_Startup: the picture again inside a frame of two rectangles.
    QRect inner = rect().adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(inner.adjusted(-2, -2, 1, 1));
    p.setPen(Qt::white);
    p.drawRect(inner.adjusted(-1, -1, 0, 0));
    p.drawPixmap(inner, pStartup_);
}

void FStartup::Load(const std::function<void()>& showMain) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    show();
    starting_ = true;
    qApp->installEventFilter(this);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setPixmap(pStartup_);
    repaint();
    QApplication::processEvents();
    if (showMain) showMain();
    qApp->removeEventFilter(this);
    starting_ = false;
    boxes_.clear();
    unsetCursor();
    hide();
}

bool FStartup::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    // A box of the start: a message box, a question, a file or folder chooser, any dialog or
    // modal window. The main window and tool windows stay under the splash as they show.
    if (!window || window == this || !window->isWindow() ||
        (window->windowType() != Qt::Dialog && !window->isModal()))
        return false;
    std::erase_if(boxes_, [window](const QPointer<QWidget>& b) { return !b || b == window; });
    // The Show event comes before the box is put on the screen: the splash is off it first.
    if (type == QEvent::Show) boxes_.emplace_back(window);
    StepAsideForBoxes();
    return false;
}

void FStartup::StepAsideForBoxes() {
    const bool boxShown =
        std::any_of(boxes_.begin(), boxes_.end(), [](const QPointer<QWidget>& b) { return b; });
    if (boxShown && isVisible()) hide();
    if (!boxShown && starting_ && !isVisible()) show();
}

}  // namespace vp
