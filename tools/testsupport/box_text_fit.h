// SPDX-License-Identifier: GPL-3.0-or-later
// What a pilot would see wrong in a shown message box once it has settled: a line of its text
// wider than its label, the label reaching past the box, the box's frame past the screen, a
// letter of the text lost, or a long line broken where the pilot loses the thread of a path:
// inside a folder's name where a folder separator before it would do, or earlier than its room.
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

// Where a line may break, by how a pilot reads a path: after a folder separator, or after a blank
// outside the names of a path's folders and files (a blank after a separator and before the
// quotation mark that closes the path lies inside a name). position i: after the letter i - 1.
inline bool BreaksBetweenNamesAt(const QString& line, int i) {
    if (IsFolderSeparatorAt(line, i - 1)) return true;
    if (line[i - 1] != QLatin1Char(' ')) return false;
    for (int j = i - 2; j >= 0; --j) {
        if (IsFolderSeparatorAt(line, j)) return false;
        if (line[j] == QLatin1Char('\'') || line[j] == QLatin1Char('"')) return true;
    }
    return true;
}

// The problems of a line shown broken into parts, each part but the last room pixels wide at the
// most: a part holding a folder separator ends after one, or after a blank between names, the
// latest that fits; a part without one (the rest of a name longer than the room) ends after its
// last blank, or where the room ends where it holds none. Where the room is not known exactly, the
// widest part is room enough for a later end (the room holds it).
inline std::vector<std::string> LineBreakProblems(const QString& line, const QStringList& parts,
                                                  const QFontMetrics& metrics, int room) {
    std::vector<std::string> problems;
    int start = 0;
    for (int k = 0; k + 1 < parts.size(); ++k) {
        const QString& part = parts[k];
        const int end = start + static_cast<int>(part.size());
        const std::string name = "\"" + part.toStdString() + "\"";
        bool separator = false, blank = false;
        for (int i = 0; i < part.size(); ++i) {
            separator = separator || IsFolderSeparatorAt(part, i);
            blank = blank || part[i] == QLatin1Char(' ');
        }
        // The ends the rule takes before the one this part has, and whether it has the first.
        const auto taken = [&](int i) {
            return separator ? BreaksBetweenNamesAt(line, i)
                             : IsFolderSeparatorAt(line, i - 1) || line[i - 1] == QLatin1Char(' ');
        };
        if (separator && !BreaksBetweenNamesAt(line, end))
            problems.push_back(name +
                               " is broken inside a name, not after its last folder "
                               "separator");
        else if (!separator && blank && line[end - 1] != QLatin1Char(' '))
            problems.push_back(name + " is broken inside a word, not after its last blank");
        // As late as its kind of end allows: the next such end does not fit the room.
        const bool anyLetter = !separator && !blank;
        for (int i = end + 1; i <= line.size(); ++i) {
            if (!anyLetter && !taken(i)) continue;
            if (metrics.horizontalAdvance(line.mid(start, i - start)) <= room)
                problems.push_back(name + " is broken earlier than its room of " +
                                   std::to_string(room) + " pixels: \"" +
                                   line.mid(start, i - start).toStdString() + "\" fits");
            break;
        }
        start = end;
    }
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
        for (const std::string& p : LineBreakProblems(line, parts, metrics, widest))
            problems.push_back(p);
    }
    if (next != shown.size()) problems.push_back("more lines shown than the text has");
    return problems;
}

}  // namespace vp::testing
