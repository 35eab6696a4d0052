// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/whole_text_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "platform/ui/screen_fit.h"
#include "platform/ui/usable_area.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

// Pixels beside the widest line: the label's own edges and a little air.
constexpr int kLineAir = 8;

bool IsFolderSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// A quotation mark ends a quoted path and with it the name of its last folder or file.
bool EndsQuotedName(QChar c) {
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// Where a line too long for width breaks: after the last folder separator of the part that fits,
// wherever it lies, so that a folder's name starts the next line whole where it fits there; after
// a blank where one lies later, unless it lies inside the name of a folder or file (after a
// separator, before the path's closing quotation mark); a part without a separator (the rest of
// a name longer than the room) after its last blank; else where the room ends.
int BreakAt(const QString& line, const QFontMetrics& metrics, int width) {
    int fits = 1;
    while (fits < line.size() && metrics.horizontalAdvance(line.left(fits + 1)) <= width) ++fits;
    int end = 0;
    bool inName = false;
    for (int i = 0; i < fits; ++i) {
        const QChar c = line[i];
        if (IsFolderSeparator(c)) {
            end = i + 1;
            inName = true;
        } else if (EndsQuotedName(c)) {
            inName = false;
        } else if (c == QLatin1Char(' ') && !inName) {
            end = i + 1;
        }
    }
    return end > 0 ? end : fits;
}

}  // namespace

QString BreakLongLines(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (line.size() > 1 && metrics.horizontalAdvance(line) > width) {
            const int at = BreakAt(line, metrics, width);
            lines.push_back(line.left(at));
            line = line.mid(at);
        }
        lines.push_back(line);
    }
    return lines.join(QLatin1Char('\n'));
}

bool WholeTextMessageBox::event(QEvent* event) {
    // Qt's box sizes itself again at each layout request, no wider than its own limit (a part of
    // a screen wider than 1024 pixels), which would cut the text fitted to the screen. Once shown,
    // the box takes its size from its text alone, in one step: a window sized twice over crosses
    // the window manager's answers to the first size.
    if (event->type() == ScreenChangedEvent()) {
        if (isVisible()) FitTextToScreen();
        return true;
    }
    if (event->type() != QEvent::LayoutRequest || !isVisible()) return QMessageBox::event(event);
    const bool handled = QDialog::event(event);
    FitTextToScreen();
    return handled;
}

void WholeTextMessageBox::showEvent(QShowEvent* event) {
    // Qt sizes the box first (at most part of a wide screen); its text then gets its room.
    QMessageBox::showEvent(event);
    FitTextToScreen();
}

void WholeTextMessageBox::FitTextToScreen() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* shownOn = screen();
    if (!label || !shownOn || !layout()) return;
    // A text set since the last fit is the whole text, which Qt has just sized the box for; else
    // the lines are broken anew from it, for the screen as it is now.
    if (text() != shown_) {
        whole_ = text();
        asked_ = width();
    }
    // The lines break where the text says, never where Qt's narrower box would.
    label->setWordWrap(false);
    label->setMinimumWidth(0);
    layout()->activate();
    // The icon, the margins and the spacing beside the text.
    const int beside = width() - label->width();
    const int screenRoom = UsableArea(shownOn).width() - FrameSizeFor(this, QSize(0, 0)).width();
    const int room = screenRoom - beside - kLineAir;
    const QFontMetrics metrics(label->font());
    shown_ = BreakLongLines(whole_, metrics, room);
    int widest = 0;
    for (const QString& line : shown_.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    label->setText(shown_);
    label->setMinimumWidth(widest + kLineAir);
    layout()->activate();
    const QSize needed = layout()->totalMinimumSize();
    // As wide as Qt's box wanted (its title whole) within the screen, and as the text needs.
    setFixedSize(std::max(needed.width(), std::min(asked_, screenRoom)), needed.height());
    // What the changes above asked of the layout is done.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

}  // namespace vp
