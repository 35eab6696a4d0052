// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/combo_width.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace vp {

namespace {

// The label is drawn one pixel in from each side of the edit field.
constexpr int kLabelInset = 2;
// Kerning and shaping take less than this share off a text's letter-by-letter advance, so the
// widest text is among those whose letters reach this share of the largest such sum.
constexpr double kShapingShare = 0.9;

QStringList EntryTexts(const QComboBox& combo) {
    QStringList texts;
    texts.reserve(combo.count());
    for (int i = 0; i < combo.count(); ++i) texts.push_back(combo.itemText(i));
    return texts;
}

}  // namespace

int WidestTextAdvance(const QFontMetrics& metrics, const QStringList& texts) {
    QHash<char16_t, int> letters;
    std::vector<int> sums;
    sums.reserve(static_cast<size_t>(texts.size()));
    int largest = 0;
    for (const QString& t : texts) {
        int sum = 0;
        for (const QChar c : t) {
            auto at = letters.find(c.unicode());
            if (at == letters.end()) at = letters.insert(c.unicode(), metrics.horizontalAdvance(c));
            sum += *at;
        }
        sums.push_back(sum);
        largest = std::max(largest, sum);
    }
    int widest = 0;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (sums[static_cast<size_t>(i)] >= largest * kShapingShare)
            widest = std::max({widest, metrics.horizontalAdvance(texts[i]),
                               metrics.boundingRect(texts[i]).width()});
    return widest;
}

int ComboWidthForTexts(const QComboBox& combo, const QStringList& texts) {
    const QFontMetrics metrics = combo.fontMetrics();
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QSize contents(WidestTextAdvance(metrics, texts) + kLabelInset, metrics.height());
    return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &combo).width();
}

void ComboWidthKeeper::SetSamples(const QComboBox* combo, QStringList samples) {
    combos_[combo].Samples = std::move(samples);
}

void ComboWidthKeeper::Fit(QWidget& window) {
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        Widths& w = combos_[combo];
        if (!w.Samples.isEmpty()) {
            w.SampleWidth = ComboWidthForTexts(*combo, w.Samples);
            w.Samples.clear();
        }
        QStringList entries = EntryTexts(*combo);
        if (entries != w.Measured) {
            w.EntriesWidth = ComboWidthForTexts(*combo, entries);
            w.Measured = std::move(entries);
        }
        // The width no longer follows the entries held when the box first shows.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        const int width = std::max(w.SampleWidth, w.EntriesWidth);
        if (combo->minimumWidth() != width) combo->setMinimumWidth(width);
    }
}

}  // namespace vp
