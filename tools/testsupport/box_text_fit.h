// SPDX-License-Identifier: GPL-3.0-or-later
// What a pilot would see wrong in a shown message box once it has settled: a line of its text
// wider than its label, the label reaching past the box, the box's frame past the screen, a
// letter of the text lost, or a long line broken where the pilot loses the thread of a path: in
// the first half of the room, or not after a folder's separator where the last half of the part
// before the break holds one (else a blank there).
#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "tools/testsupport/window_fit.h"

namespace vp::testing {

inline bool IsFolderSeparatorAt(const QString& text, int i) {
    return text[i] == QLatin1Char('\\') || text[i] == QLatin1Char('/');
}

// The problems of one part of a broken line (not its last), in a box whose widest line is widest
// and whose text could be room wide with the box at the screen's edges: the part lies in the
// last half of the room (of the widest line, which the room holds) and ends after a folder's
// separator where its last half holds one, else after a blank where its last half holds one.
inline std::vector<std::string> BreakProblems(const QString& part, const QFontMetrics& metrics,
                                              int widest, int room) {
    std::vector<std::string> problems;
    const std::string name = "\"" + part.toStdString() + "\"";
    if (2 * metrics.horizontalAdvance(part) < widest)
        problems.push_back(name + " is broken in the first half of the widest line's " +
                           std::to_string(widest) + " pixels");
    if (IsFolderSeparatorAt(part, part.size() - 1)) return problems;
    bool separator = false, blank = false;
    for (int i = part.size() - 1; i >= 0 && 2 * metrics.horizontalAdvance(part.left(i + 1)) >= room;
         --i) {
        separator = separator || IsFolderSeparatorAt(part, i);
        blank = blank || part[i] == QLatin1Char(' ');
    }
    if (separator)
        problems.push_back(name + " is not broken after its last folder separator");
    else if (blank && part.back() != QLatin1Char(' '))
        problems.push_back(name + " is not broken after its last blank");
    return problems;
}

// The problems of a shown message box with the text given (lines broken by LF) on a screen of
// the available area given, the box's frame as the window manager drew it.
inline std::vector<std::string> BoxTextProblems(const QMessageBox& box, const QString& whole,
                                                const QRect& frame, const QRect& available) {
    std::vector<std::string> problems;
    if (!available.contains(frame))
        problems.push_back("frame " + RectText(frame) + " past the screen's " +
                           RectText(available));
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !label->isVisible()) return {"no text label shown"};
    if (!box.rect().contains(label->geometry()))
        problems.push_back("label " + RectText(label->geometry()) + " past the box's " +
                           RectText(box.rect()));
    const QFontMetrics& metrics = label->fontMetrics();
    const QStringList shown = label->text().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : shown) {
        const int advance = metrics.horizontalAdvance(line);
        widest = std::max(widest, advance);
        if (advance > label->contentsRect().width())
            problems.push_back("\"" + line.toStdString() + "\" (" + std::to_string(advance) +
                               " px) wider than its label's " +
                               std::to_string(label->contentsRect().width()));
    }
    // The widest text the box could show on the screen: its frame at the screen's edges.
    const int room = available.width() - frame.width() + label->contentsRect().width();
    // Each line of the text as one or more shown lines, every letter in its order.
    int next = 0;
    for (const QString& line : whole.split(QLatin1Char('\n'))) {
        QStringList parts;
        QString joined;
        while (next < shown.size() && joined.size() < line.size() && line.startsWith(joined)) {
            parts << shown[next++];
            joined += parts.back();
        }
        if (line.isEmpty() && next < shown.size() && shown[next].isEmpty()) ++next;
        if (joined != line) {
            problems.push_back("\"" + line.toStdString() + "\" shown as \"" +
                               parts.join(QLatin1Char('|')).toStdString() + "\"");
            return problems;
        }
        for (int i = 0; i + 1 < parts.size(); ++i)
            for (const std::string& p : BreakProblems(parts[i], metrics, widest, room))
                problems.push_back(p);
    }
    if (next != shown.size()) problems.push_back("more lines shown than the text has");
    return problems;
}

}  // namespace vp::testing
