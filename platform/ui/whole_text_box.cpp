// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/whole_text_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "platform/ui/usable_area.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

// Pixels beside the widest line: the label's own edges and a little air.
constexpr int kLineAir = 8;

// Where a line too long for width breaks: after the last separator or blank of the part that
// fits, where that part keeps at least half its length; else where the room ends.
int BreakAt(const QString& line, const QFontMetrics& metrics, int width) {
    int fits = 1;
    while (fits < line.size() && metrics.horizontalAdvance(line.left(fits + 1)) <= width) ++fits;
    for (int i = fits; i > fits / 2; --i) {
        const QChar c = line[i - 1];
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(' ')) return i;
    }
    return fits;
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

void WholeTextMessageBox::showEvent(QShowEvent* event) {
    // Qt sizes the box first (at most part of a wide screen); its text then gets its room.
    QMessageBox::showEvent(event);
    FitTextToScreen();
}

void WholeTextMessageBox::FitTextToScreen() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* shownOn = screen();
    if (!label || !shownOn || !layout()) return;
    layout()->activate();
    // The icon, the margins and the spacing beside the text.
    const int beside = width() - label->width();
    const int room =
        UsableArea(shownOn).width() - FrameSizeFor(this, QSize(0, 0)).width() - beside - kLineAir;
    const QFontMetrics metrics(label->font());
    const QString shown = BreakLongLines(text(), metrics, room);
    int widest = 0;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The lines break where the text says, never where Qt's narrower box would.
    label->setWordWrap(false);
    label->setText(shown);
    label->setMinimumWidth(widest + kLineAir);
    layout()->activate();
    const QSize needed = layout()->totalMinimumSize();
    setFixedSize(std::max(width(), needed.width()), std::max(height(), needed.height()));
}

}  // namespace vp
