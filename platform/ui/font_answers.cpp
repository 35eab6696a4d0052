// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/font_answers.h"

#include <QFont>
#include <QStringList>

namespace vp {

const std::vector<FontAnswer>& FontAnswers() {
    // "MS Sans Serif" has no free twin; the sans font with Arial's widths comes closest to it.
    static const std::vector<FontAnswer> table = {
        {"Arial", {"Liberation Sans"}},
        {"MS Sans Serif", {"Liberation Sans"}},
        {"Arial Narrow", {"Liberation Sans Narrow", "Liberation Sans"}},
        {"Courier New", {"Liberation Mono"}},
        {"Times New Roman", {"Liberation Serif"}},
    };
    return table;
}

void InstallFontAnswers() {
    for (const FontAnswer& a : FontAnswers()) {
        QStringList answers;
        for (const char* f : a.Answers) answers << QString::fromLatin1(f);
        QFont::insertSubstitutions(QString::fromLatin1(a.Family), answers);
    }
}

}  // namespace vp
